#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/popups/GenericPopup.h"
#include "backend/tests/support/RoleProcess.h"
#include "backend/tests/support/ServerProcess.h"
#include "lobbies/CustomGameDetails.h"
#include "lobbies/tests/CustomGamesLobbyScene.h"

using platform::GameObject;

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Exists(const std::filesystem::path& path) {
    return std::filesystem::exists(path);
}

class CustomGamesLobbyTwoProcessTest : public CustomGamesLobbyScene {
protected:
    void BootOn(const std::string& address) {
        Boot::Options options;
        options.headless = true;
        options.server = address;
        Boot(options);
        Seconds(1.2);
    }
    CustomGameSlot* RowOf(const std::string& id) {
        for (const auto& node : lobby->onlineGamesSlotList) {
            auto* slot = node ? node->GetComponent<CustomGameSlot>() : nullptr;
            if (slot && slot->onlineGame && slot->onlineGame->Id == id && node->activeSelf()) return slot;
        }
        return nullptr;
    }
    bool Completed(const std::string& id) {
        const auto rows = RowsOf(lobby->completedTransform);
        return rows.size() == 1 && rows[0]->onlineGame->Id == id;
    }
    // The menu's popup left by a failed poll, answered as a player would: it brings a fresh menu.
    void AnswerErrorPopups() {
        while (GameObject* popup = Menu().currentPopupInstance()) {
            auto* generic = popup->GetComponent<GenericPopup>();
            if (!generic || !generic->confirmButton) break;
            Tap(generic->confirmButton->gameObject());
            ASSERT_TRUE(StepUntil([this] { return InMenu(); }));
            Seconds(1.5);
        }
    }
};

// Bea's process: she takes the invitation from her lobby, plays the match, and watches her lobby through the
// server's outage until the game is finished.
TEST_F(CustomGamesLobbyTwoProcessTest, DISABLED_BeaRole) {
    const std::filesystem::path sync = Env("JUNCTION_SYNC");
    if (sync.empty()) GTEST_SKIP() << "run by AGameSurvivesTheServersRestart";
    BootOn(Env("JUNCTION_SERVER"));
    LogIn("Bea");
    const std::string id = Env("JUNCTION_GAME");
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(StepUntil([&] { return RowOf(id) != nullptr; }, 60));
    Tap(RowOf(id)->gameObject());
    auto* details = platform::Object::FindObjectOfType<CustomGameDetails>();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->gameMode, GameDetailsMode::INVITED);
    Tap(details->playButton->gameObject());
    PlayToTheEndAndBackToMenu(8);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(StepUntil([&] { return RowOf(id) != nullptr; }, 60));
    std::ofstream(sync / "bea-done") << "1";
    // The server goes down and comes back; the game finishes once Ann's board is in.
    bool finished = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            AnswerErrorPopups();
            if (!lobby || !CustomGamesLobby::Find()) OpenLobby();
            finished = Exists(sync / "restarted") && lobby && Completed(id);
            return finished;
        },
        240));
}

// One online game between two game processes on one junction-server, killed and started again while both
// lobbies poll: Bea's board sent before the outage is kept, and both lobbies show the finished game once the
// server is back.
TEST_F(CustomGamesLobbyTwoProcessTest, AGameSurvivesTheServersRestart) {
    backend::api::testing::ServerProcess server((folder / "server.db").string());
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    BootOn(address);
    SignUp("Ann");
    SignUp("Bea");
    const std::string bea = LogIn("Bea");
    LogIn("Ann");
    const std::string id = CreateOnBackend({bea}, 41);
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(StepUntil([&] { return RowOf(id) != nullptr; }, 60));

    const std::filesystem::path sync = folder / "sync";
    std::filesystem::create_directories(sync);
    backend::api::testing::RoleProcess role(
        "CustomGamesLobbyTwoProcessTest.DISABLED_BeaRole",
        {"JUNCTION_SYNC=" + sync.string(), "JUNCTION_SERVER=" + address, "JUNCTION_GAME=" + id},
        (folder / "bea.log").string());
    ASSERT_TRUE(role.started());
    auto keepPolling = [&] {
        engine->Step(Boot::kFrameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (!Exists(sync / "bea-done") && std::chrono::steady_clock::now() < giveUp) keepPolling();
    ASSERT_TRUE(Exists(sync / "bea-done")) << role.Log();

    server.Kill();
    Seconds(6);  // polls against a dead server
    server.Start(true);
    std::ofstream(sync / "restarted") << "1";
    ASSERT_TRUE(StepUntil(
        [&] {
            AnswerErrorPopups();
            if (!CustomGamesLobby::Find()) OpenLobby();
            return lobby && RowOf(id) != nullptr;
        },
        60));
    // Ann's own board, after the outage: the game is complete for both.
    SendFinalOnBackend(id, 33);
    ASSERT_TRUE(StepUntil(
        [&] {
            AnswerErrorPopups();
            if (!CustomGamesLobby::Find()) OpenLobby();
            return lobby && Completed(id);
        },
        60));
    EXPECT_TRUE(role.Passed(std::chrono::seconds(240), keepPolling)) << role.Log();
}

}  // namespace
