#pragma once

#include <memory>
#include <string>

#include "app/popups/GenericPopup.h"
#include "lobbies/DailyAchievements.h"
#include "lobbies/DailyChallengeLobby.h"
#include "lobbies/tests/CustomGamesLobbyScene.h"
#include "match/tests/SubmissionTestSupport.h"

namespace daily_scene {

using MatchTest::kNow;
using MatchTest::kToday;

inline constexpr int64_t kHour = 3600 * 1000;
inline constexpr int64_t kDay = 24 * kHour;

// The daily page on the in-process service (installed by the test after the boot) and its manual clock
// (2024-03-01 12:00 UTC, index 61), reached from the main menu by taps.
class DailyLobbyScene : public CustomGamesLobbyScene {
protected:
    DailyChallengeLobby* OpenDaily() {
        Tap(Labelled("Daily challenge"));
        daily = nullptr;
        EXPECT_TRUE(StepUntil([this] {
            daily = platform::Object::FindObjectOfType<DailyChallengeLobby>();
            return daily && daily->lobbyPanel && daily->lobbyPanel->activeInHierarchy();
        }));
        Frames(2);
        lobby = daily;
        return daily;
    }
    static std::string Text(const platform::Ref<platform::Text>& text) {
        return text ? ui_probe::TextOf(text->gameObject()) : "<none>";
    }
    static bool Visible(const platform::Ref<GameObject>& node) { return node && node->activeInHierarchy(); }
    static std::string Timer(const char* clock) {
        return std::string(DailyChallengePlan::kCountdownPrefix) + clock;
    }
    // A daily score of a player on the service, at the service's current time.
    void PostScore(const std::string& name, int32_t score) {
        service->Serve("ExecuteCloudScript",
                       {{"FunctionName", "UpdatePlayerStats"},
                        {"FunctionParameter", {{"name", "Challenge_DailyElo"}, {"info", score}}}},
                       service->Ticket(name));
    }
    // The same for a fresh player.
    void PostDaily(const std::string& name, int32_t score) {
        service->SignUp(name);
        PostScore(name, score);
    }
    // Ann, signed up already, logged in afresh with the boards' warm-up done.
    std::string LogInAnn() {
        OnlineManager::LogoutPlayFabSes();
        Answer loggedIn;
        Auth::Login("ann@example.com", "secret1", loggedIn.Callback());
        EXPECT_TRUE(StepUntil([&] { return loggedIn.count == 1; }));
        EXPECT_EQ(loggedIn.result, std::nullopt);
        EXPECT_TRUE(StepUntil([] { return Verdax::LeaderboardManager::init(); }));
        Frames(5);
        return OnlineManager::AuthenticatedPlayerId().value_or("");
    }
    std::string SignInAnn() {
        service->SignUp("ann");
        return LogInAnn();
    }

    void BootLandscape() {
        Boot::Options options;
        options.headless = true;
        options.landscape = true;
        Boot(options);
        Seconds(1.2);
    }
    // Ann alone on yesterday's board (first place, so points wait today), then signed in today.
    std::string SignInAnnAfterPlayingYesterday(int32_t score) {
        service->clock->Set(kNow - kDay);
        PostDaily("ann", score);
        service->clock->Set(kNow);
        return LogInAnn();
    }

    std::unique_ptr<MatchTest::ServiceRig> service;
    DailyChallengeLobby* daily = nullptr;
};

}  // namespace daily_scene
