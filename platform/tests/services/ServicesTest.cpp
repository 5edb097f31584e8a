/*
 * Checks the local versions of remote configuration and game services. Both take a request, answer
 * it through a callback or listener on a later engine step, and write what happened to a service
 * log that the tests read back. Configuration comes from a file in the persistent data folder if
 * that can be read, else from the one shipped under the resources root. The fixture supplies the
 * shipped file, and tests add the local one when they need it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Application.h"
#include "platform/Resources.h"
#include "platform/services/GameServices.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceLog.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

using testing::EngineTest;

class ServicesTest : public EngineTest {
protected:
    ServicesTest() {
        Resources::SetRoot(data.path() / "resources");
        Write(data.path() / "resources" / "RemoteConfig" / "production.json",
              R"({"CurrentIndex": 0, "NeedButton": false, "EnglishDescription": ""})");
    }
    // Creates the parent folders first, since opening a stream for writing does not make them and
    // the text would be lost.
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Where a fetch looks first; the shipped file has the same name below the resources root.
    std::filesystem::path LocalFile(const std::string& environment) {
        return Application::persistentDataPath() / "RemoteConfig" / (environment + ".json");
    }
};

TEST_F(ServicesTest, RemoteConfigAnswersNextFrameFromTheDataFolderElseTheShippedDefaults) {
    int answers = 0;
    // A success adds 1 and a failure 100, so one total shows both how many answers came and
    // whether any failed.
    RemoteConfig::FetchCompleted().AddListener([&](bool ok) { answers += ok ? 1 : 100; });
    RemoteConfig::SetEnvironmentID("production");
    RemoteConfig::FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    EXPECT_EQ(RemoteConfig::GetInt("CurrentIndex", 7), 7);  // nothing fetched yet
    engine.Step(0.02);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(RemoteConfig::GetInt("CurrentIndex", 7), 0);
    EXPECT_TRUE(RemoteConfig::HasKey("NeedButton"));

    Write(LocalFile("production"),
          R"({"CurrentIndex": 3, "NeedButton": true, "EnglishLink": "https://x.test"})");
    RemoteConfig::FetchConfigs({}, {});
    engine.Step(0.02);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(RemoteConfig::GetInt("CurrentIndex"), 3);
    EXPECT_TRUE(RemoteConfig::GetBool("NeedButton"));
    EXPECT_EQ(RemoteConfig::GetString("EnglishLink"), "https://x.test");
    EXPECT_EQ(RemoteConfig::GetString("CurrentIndex", "d"), "d");  // another type reads as the default
    // This key is only in the shipped file, and while the local file is in force it reads as the
    // default.
    EXPECT_EQ(RemoteConfig::GetString("EnglishDescription", "d"), "d");

    Write(LocalFile("production"), "{broken");  // falls back to the shipped values
    RemoteConfig::FetchConfigs({}, {});
    engine.Step(0.02);
    // Reading 0 rather than 3 also shows that the values of the previous fetch are gone.
    EXPECT_EQ(RemoteConfig::GetInt("CurrentIndex", 7), 0);

    const auto lines = ServiceLog::Lines(RemoteConfig::kLogFile);
    // Stops the test before the indexing below if lines are missing. Later fetches add more, so
    // this is a lower bound.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "SetEnvironmentID production");
    EXPECT_EQ(lines[1], "FetchConfigs production {} {}");
    EXPECT_EQ(lines[2], "answered production");
}

TEST_F(ServicesTest, RemoteConfigRefusesEnvironmentsThatAreNotPlainNames) {
    bool failed = false;
    RemoteConfig::FetchCompleted().AddListener([&](bool ok) { failed = !ok; });
    // One name contains a path, the other is plain but has no file in either folder.
    for (const char* environment : {"../production", "staging"}) {
        SCOPED_TRACE(environment);
        // Reset for each name, so that one failure cannot stand in for the next; a missing answer
        // leaves it false and fails the check.
        failed = false;
        RemoteConfig::SetEnvironmentID(environment);
        RemoteConfig::FetchConfigs({}, {});
        engine.Step(0.02);
        EXPECT_TRUE(failed);
    }
}

TEST_F(ServicesTest, GameServicesSignInNextFrameAndTheFailingVariant) {
    std::vector<bool> answers;
    EXPECT_FALSE(GameServices::IsSignedIn());
    GameServices::SignIn([&](bool ok) { answers.push_back(ok); });
    // The callback must not run inside SignIn itself, only during the next step.
    EXPECT_TRUE(answers.empty());
    engine.Step(0.02);
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(GameServices::IsSignedIn());
    EXPECT_EQ(GameServices::PlayerName(), GameServices::kLocalPlayerName);

    int shown = 0;
    GameServices::AchievementsScreenRequested().AddListener([&] { ++shown; });
    GameServices::ShowAchievementsUI();
    // Unlike signing in, the request for the screen reaches its listener at once, with no step
    // between.
    EXPECT_EQ(shown, 1);

    GameServices::SignOut();
    GameServices::SetSignInFails(true);
    GameServices::SignIn([&](bool ok) { answers.push_back(ok); });
    engine.Step(0.02);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(GameServices::IsSignedIn());
    // Each attempt logs two lines, one at the call and one at its answer. Switching the failing
    // variant on leaves no line of its own.
    EXPECT_EQ(ServiceLog::Lines(GameServices::kLogFile),
              (std::vector<std::string>{"SignIn", "signed in", "ShowAchievementsUI", "SignOut", "SignIn",
                                        "sign-in failed"}));
}

}  // namespace
}  // namespace platform
