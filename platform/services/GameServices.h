#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Singleton.h"

namespace platform {

// The platform game services (sign-in and achievements), answered locally: a sign-in signs in the local
// player in the next frame, and the achievements screen is whatever the game shows for
// AchievementsScreenRequested (the menu opens its own achievements page). With signInFails set, every
// sign-in fails in the next frame instead; tests use it for the error paths. Requests go to the service log
// "game-services.log"; the achievement reports are kept, per service id, in "game-services.json" next to it:
// {"<id>": {"unlocked": bool, "steps": int}}. Steps are a percentage and only the highest sent is kept, so
// a late or repeated increment never moves progress back or ahead.
class GameServices : public Singleton<GameServices> {
public:
    static constexpr const char* kLogFile = "game-services.log";
    static constexpr const char* kLocalPlayerName = "Local player";

    static bool IsSignedIn();
    static void SignIn(std::function<void(bool success)> done);
    static void SignOut();
    static std::string PlayerName();  // empty while signed out

    static void ShowAchievementsUI();
    static Event<>& AchievementsScreenRequested();

    static void SetSignInFails(bool fails);

    // Achievements; ignored (and logged) while signed out, as the service would.
    static constexpr const char* kReportsFile = "game-services.json";
    static void UnlockAchievement(const std::string& id);
    static void IncrementAchievement(const std::string& id, int32_t steps);
    // The reports file as kept, for the local achievements screen; empty when there is none.
    static std::string ReportsText();

protected:
    void Update() override;

private:
    struct Pending {
        int64_t frame = 0;
        std::function<void(bool)> done;
    };

    bool signedIn_ = false;
    bool signInFails_ = false;
    std::vector<Pending> pending_;
    Event<> achievementsRequested_;
};

}  // namespace platform
