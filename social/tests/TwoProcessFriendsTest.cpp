#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "backend/tests/support/LoopClient.h"
#include "backend/tests/support/ServerProcess.h"
#include "server/tests/TempDir.h"
#include "social/AccountPopups.h"
#include "social/EditProfile.h"
#include "social/FriendGraphicSlot.h"
#include "social/UserCard.h"
#include "social/tests/ProfileSceneSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Env(const char* name) {
    const char* value = ::getenv(name);
    return value ? value : "";
}
void Touch(const fs::path& path) {
    std::ofstream(path) << "1";
}
bool WaitFor(const fs::path& path, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!fs::exists(path) && Clock::now() < deadline) std::this_thread::sleep_for(20ms);
    return fs::exists(path);
}

// One game process of the pair: the game booted against the server, signed in, its profile driven by taps.
class FriendsRole : public ProfileScene {
protected:
    void SetUp() override {
        if (Env("JUNCTION_ROLE").empty()) GTEST_SKIP() << "run by TwoProcessFriends.RequestAcceptAndAvatar";
        Boot::Options options;
        options.server = "http://127.0.0.1:" + Env("JUNCTION_PORT");
        Boot(options);
        Answer answer;
        Auth::Login(Env("JUNCTION_EMAIL"), "secret1", answer.Callback());
        ASSERT_TRUE(StepUntil([&] { return answer.count == 1; }));
        ASSERT_EQ(answer.result, std::nullopt);
    }
    // Opens the friends tab afresh until a row of the name and kind has its data.
    FriendGraphicSlot* FindRow(FriendList*& profile, const std::string& name, bool request,
                               const std::function<bool(FriendGraphicSlot&)>& also = {}) {
        const auto deadline = Clock::now() + 60s;
        while (Clock::now() < deadline) {
            if (profile) platform::Object::Destroy(&profile->gameObject());
            Frames(2);
            profile = &OpenProfile();
            Tap(*profile->friendListButton);
            FriendGraphicSlot* found = nullptr;
            StepUntil(
                [&] {
                    for (const auto& row : profile->friendGraphicSlots) {
                        if (!row || row->friendRef.playerInfo.selectedTrophyShowcase.empty()) continue;
                        if (row->displayName->text() == name &&
                            row->addMe->gameObject().activeInHierarchy() == request && (!also || also(*row)))
                            found = row.Get();
                    }
                    return found != nullptr;
                },
                3);
            if (found) return found;
        }
        return nullptr;
    }
};

TEST_F(FriendsRole, DISABLED_Play) {
    const fs::path sync = Env("JUNCTION_SYNC");
    FriendList* profile = nullptr;
    if (Env("JUNCTION_ROLE") == "ann") {
        profile = &OpenProfile();
        Tap(*profile->friendListButton);
        Tap(*profile->addFriendButton);
        profile->addFriendPopup->inputField->SetText("Bob");
        Tap(*profile->addFriendPopup->confirmButton);
        ASSERT_TRUE(StepUntil([&] { return PopupText("Description") == "Friend request sent."; }));
        Tap(Part(*Menu().currentPopupInstance(), "ConfirmButton"));
        Touch(sync / "sent");
        ASSERT_TRUE(WaitFor(sync / "accepted", 120s));
        ASSERT_NE(FindRow(profile, "Bob", false), nullptr);
        Tap(*profile->generalProfileButton);  // the edit button is not on the friends tab
        Tap(Part(profile->gameObject(), "Edit"));
        Tap(*profile->changeAvatarButton);
        Tap(*profile->editProfile->avatarButtons[3]);
        EXPECT_EQ(DataManager::GamePlayerPrefs::LastAvatarOnline(), 3);
        StepUntil([] { return false; }, 2);  // the avatar write lands
        Touch(sync / "avatar");
    } else {
        ASSERT_TRUE(WaitFor(sync / "sent", 120s));
        FriendGraphicSlot* request = FindRow(profile, "Ann", true);
        ASSERT_NE(request, nullptr);
        Tap(*request);
        UserCard* card = platform::Object::FindObjectOfType<UserCard>();
        ASSERT_NE(card, nullptr);
        Tap(*card->confirmButton);
        ASSERT_NE(FindRow(profile, "Ann", false), nullptr);
        Touch(sync / "accepted");
        ASSERT_TRUE(WaitFor(sync / "avatar", 120s));
        EXPECT_NE(FindRow(profile, "Ann", false,
                          [](FriendGraphicSlot& row) {
                              return row.avatar->sprite == ZEVGraphicHelper::GetPlayerAvatar(3, false);
                          }),
                  nullptr);
    }
}

struct Child {
    pid_t pid = -1;
    std::string log;
    ~Child() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

void Spawn(Child& child, const std::string& role, int port, const std::string& email,
           const fs::path& folder) {
    fs::create_directories(folder / role);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("JUNCTION_DATA_DIR=", 0) != 0) env.emplace_back(*e);
    env.push_back("JUNCTION_ROLE=" + role);
    env.push_back("JUNCTION_PORT=" + std::to_string(port));
    env.push_back("JUNCTION_EMAIL=" + email);
    env.push_back("JUNCTION_SYNC=" + folder.string());
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=FriendsRole.DISABLED_Play",
                                     "--gtest_also_run_disabled_tests"};
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (auto& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    auto argv = pointers(args);
    auto envp = pointers(env);
    child.log = (folder / (role + ".log")).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, child.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

bool Passed(Child& child, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    bool exited = false;
    while (Clock::now() < deadline && !exited) {
        exited = ::waitpid(child.pid, &status, WNOHANG) == child.pid;
        if (!exited) std::this_thread::sleep_for(20ms);
    }
    if (!exited) return false;
    child.pid = -1;
    std::ifstream in(child.log);
    std::stringstream text;
    text << in.rdbuf();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           text.str().find("[  PASSED  ] 1 test") != std::string::npos;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TwoProcessFriends, RequestAcceptAndAvatar) {
    server::test_support::TempDir dir;
    const fs::path folder = dir.path();
    backend::api::testing::ServerProcess server((folder / "backend.sqlite3").string());
    backend::api::testing::LoopClient setup(backend::api::testing::LocalSettings(server.port()));
    setup.SignUp("Ann");
    setup.SignUp("Bob");
    Child ann, bob;
    Spawn(ann, "ann", server.port(), "Ann@example.com", folder);
    Spawn(bob, "bob", server.port(), "Bob@example.com", folder);
    ASSERT_GT(ann.pid, 0);
    ASSERT_GT(bob.pid, 0);
    const bool annPassed = Passed(ann, 240s);
    const bool bobPassed = Passed(bob, 120s);
    EXPECT_TRUE(annPassed) << ReadAll(ann.log);
    EXPECT_TRUE(bobPassed) << ReadAll(bob.log);
}

}  // namespace
