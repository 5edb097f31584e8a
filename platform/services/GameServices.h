#pragma once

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
// "game-services.log".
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
