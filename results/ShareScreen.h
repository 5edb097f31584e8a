#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "match/MatchViews.h"
#include "platform/Routine.h"
#include "results/ResultButtonsView.h"

// The end-of-match score card the player can share as a picture. In landscape there is no result popup:
// the card carries its actions too.
class ShareScreen : public ZEVGraphicShareManager {
public:
    static constexpr const char* kLeaderboardPage = "Pages/Proto/DailyChallenge_IngameLeaderboards_landscape";
    static constexpr const char* kPictureName = "shared img.png";
    static constexpr const char* kSubject = "Subject goes here";
    static constexpr const char* kMessageKey = "SHARE_MSG";

    bool showUsername = true;  // flipped by its button; nothing on the card reads it yet
    platform::Ref<platform::GameObject> showUsernameGo;
    std::vector<platform::Ref<platform::GameObject>> shareOnlyGos;  // flipped while the picture is taken
    std::vector<platform::Ref<platform::Text>> usernameTexts;
    ResultButtonsView::ScoreRows scores;
    ResultButtonsView::ResultActions actions;
    platform::Ref<platform::Button> backButton;
    platform::Ref<platform::Button> shareButton;
    platform::Ref<platform::Button> showUsernameButton;
    std::function<void()> onBack;
    IMatchController* bridge = nullptr;

    template <class V>
    void VisitFields(V& v) {
        v("showUsernameGo", showUsernameGo);
        v("shareOnlyGos", shareOnlyGos);
        v("usernameTexts", usernameTexts);
        scores.VisitFields(v);
        actions.VisitFields(v);
        v("backButton", backButton);
        v("shareButton", shareButton);
        v("showUsernameButton", showUsernameButton);
    }

    void Init(const Snapshot& snapshot, std::function<void()> back,
              IMatchController& matchController) override;
    // Captures the screen with the share-only objects flipped and hands the picture to the share sheet.
    platform::Routine Share();

    static std::filesystem::path PicturePath();

private:
    void FlipShareOnly();
};
