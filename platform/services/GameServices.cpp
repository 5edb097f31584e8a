#include "platform/services/GameServices.h"

#include "platform/Time.h"
#include "platform/services/ServiceLog.h"

namespace platform {

bool GameServices::IsSignedIn() {
    return Instance()->signedIn_;
}

void GameServices::SignIn(std::function<void(bool)> done) {
    ServiceLog::Append(kLogFile, "SignIn");
    Instance()->pending_.push_back({Time::frameCount(), std::move(done)});
}

void GameServices::SignOut() {
    ServiceLog::Append(kLogFile, "SignOut");
    Instance()->signedIn_ = false;
}

std::string GameServices::PlayerName() {
    return IsSignedIn() ? kLocalPlayerName : "";
}

void GameServices::ShowAchievementsUI() {
    ServiceLog::Append(kLogFile, "ShowAchievementsUI");
    Instance()->achievementsRequested_.Invoke();
}

Event<>& GameServices::AchievementsScreenRequested() {
    return Instance()->achievementsRequested_;
}

void GameServices::SetSignInFails(bool fails) {
    Instance()->signInFails_ = fails;
}

void GameServices::Update() {
    const int64_t frame = Time::frameCount();
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.frame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        const bool success = !signInFails_;
        if (success) signedIn_ = true;
        ServiceLog::Append(kLogFile, success ? "signed in" : "sign-in failed");
        if (p.done) p.done(success);
    }
}

}  // namespace platform
