#include "match/MatchAchievements.h"

#include <string>

#include "platform/Debug.h"
#include "platform/Journal.h"

namespace MatchAchievements {

void Award(int32_t achievement) {
    // Until the achievement registry of the app keeps progress, the report is logged in its words.
    const std::string number = std::to_string(achievement);
    platform::Debug::Log("#ACHIEVEMENTS# Update Achievement " + number + " by 1");
    platform::Journal::Record("achievement", number);
}

}  // namespace MatchAchievements
