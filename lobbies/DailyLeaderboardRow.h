#pragma once

#include <string>
#include <vector>

#include "app/online/LeaderboardType.h"
#include "backend/LeaderboardManager.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

// One ranked row of a daily board: rank, name and score, and a mark on the player's friends. The friends
// screens bring the full player row later; the daily boards then take theirs.
class DailyLeaderboardRow : public platform::Component {
public:
    platform::Ref<platform::Text> rankText;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> scoreText;
    platform::Ref<platform::GameObject> friendMark;

    template <class V>
    void VisitFields(V& v) {
        v("rankText", rankText);
        v("nameText", nameText);
        v("scoreText", scoreText);
        v("friendMark", friendMark);
    }

    void Init(const Verdax::LeaderboardManager::NewPlayerEntry& entry, Verdax::LeaderboardType type,
              const std::vector<std::string>& friendIds);
};
