#pragma once

#include <cstdint>
#include <functional>

#include "app/online/ScoreAttackResultsBase.h"
#include "backend/PlayerInfo.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The result screen of a signed-in score attack: the final score and the acknowledge button that hands the
// match's end on. The experience reward and its recap are not on it yet; the screen says so.
class ScoreAttackResults : public platform::Component, public ScoreAttackResultsBase {
public:
    static constexpr const char* kTemplate = "Prefabs/Gameplay/ScoreAttackResults";

    platform::Ref<platform::Text> scoreLabel;
    platform::Ref<platform::Button> skipRewardButton;
    platform::Ref<platform::Button> acknowledgeButton;
    platform::Ref<platform::GameObject> leaderboardLoadingPatch;
    PlayerInfo postPlayerInfos;
    bool hasSkipped = false;
    int32_t score = 0;

    template <class V>
    void VisitFields(V& v) {
        v("scoreLabel", scoreLabel);
        v("skipRewardButton", skipRewardButton);
        v("acknowledgeButton", acknowledgeButton);
        v("leaderboardLoadingPatch", leaderboardLoadingPatch);
    }

    void Init(const GameInstance& gameInstance, std::function<void()> gameOverInit, ErrorCallback callback,
              int32_t finalScore) override;
    platform::Routine GetOnlinePlayerInfo(std::function<void()> callback) override;
    void Show() override;

private:
    std::function<void()> gameOverInit_;
};

void RegisterScoreAttackResults();
