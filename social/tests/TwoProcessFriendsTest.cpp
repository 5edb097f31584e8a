/*
 * Runs two game processes against one server process and takes a friendship from request to
 * acceptance to a changed avatar. TwoProcessFriends creates the accounts and starts this test
 * program twice with FriendsRole as the test to run, passing role, port, email and shared folder
 * in the environment. The roles take turns through marker files: Ann writes "sent", Bob answers
 * with "accepted", Ann changes her avatar and writes "avatar", and Bob looks for it. A role that
 * fails before its marker leaves the other waiting until its time limit.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "backend/tests/support/LoopClient.h"
#include "backend/tests/support/RoleProcess.h"
#include "backend/tests/support/ServerProcess.h"
#include "server/tests/TempDir.h"
#include "social/AccountPopups.h"
#include "social/EditProfile.h"
#include "social/FriendGraphicSlot.h"
#include "social/UserCard.h"
#include "social/tests/ProfileSceneSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// getenv gives null for an unset variable, and a std::string must not be built from null.
std::string Env(const char* name) {
    const char* value = ::getenv(name);
    return value ? value : "";
}
// The file's existence is the signal; its content is not read. The temporary stream closes it at
// the end of the statement.
void Touch(const fs::path& path) {
    std::ofstream(path) << "1";
}
// Looks every 20 ms on a clock that does not jump with the system time. The last look after the
// loop also counts a file that appears right at the deadline.
bool WaitFor(const fs::path& path, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!fs::exists(path) && Clock::now() < deadline) std::this_thread::sleep_for(20ms);
    return fs::exists(path);
}

// One game process of the pair: the game booted against the server, signed in, its profile driven by taps.
class FriendsRole : public ProfileScene {
protected:
    void SetUp() override {
        // Without a role there is no server to reach. Skipping in SetUp also keeps the test body
        // from running, even when disabled tests are switched on.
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
        // Each round destroys the old profile and opens a new one, so a change made by the other
        // process can come into view. The profile is passed by reference because earlier pointers
        // to it, and to its rows, are dead after a round. A round looks with a limit of 3, and the
        // whole search starts no new round after 60 seconds.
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
                        // An empty trophy showcase marks a row whose player data has not arrived;
                        // its name and avatar cannot be judged yet.
                        if (!row || row->friendRef.playerInfo.selectedTrophyShowcase.empty()) continue;
                        // An active add button tells a pending request from a friend. The extra
                        // condition is optional and is tested last.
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

// The prefix keeps this out of ordinary runs; Spawn asks for it by its full name. Any role other
// than "ann" plays Bob's side.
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
        // The marker follows the confirmed message, so Bob does not start looking before the
        // request has gone through.
        Tap(Part(*Menu().currentPopupInstance(), "ConfirmButton"));
        Touch(sync / "sent");
        ASSERT_TRUE(WaitFor(sync / "accepted", 120s));
        ASSERT_NE(FindRow(profile, "Bob", false), nullptr);
        Tap(*profile->generalProfileButton);  // the edit button is not on the friends tab
        Tap(Part(profile->gameObject(), "Edit"));
        Tap(*profile->changeAvatarButton);
        Tap(*profile->editProfile->avatarButtons[3]);
        EXPECT_EQ(DataManager::GamePlayerPrefs::LastAvatarOnline(), 3);
        // The condition is always false, so this simply runs frames until the limit of 2, and the
        // result is ignored on purpose.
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
        // The same name is now looked for as a friend, not a request, so the acceptance is seen in
        // the list before Ann is told.
        ASSERT_NE(FindRow(profile, "Ann", false), nullptr);
        Touch(sync / "accepted");
        ASSERT_TRUE(WaitFor(sync / "avatar", 120s));
        // Avatar 3 is the one Ann tapped. The search reopens the list until her row shows that
        // sprite, so a late update costs time but does not fail at once.
        EXPECT_NE(FindRow(profile, "Ann", false,
                          [](FriendGraphicSlot& row) {
                              return row.avatar->sprite == ZEVGraphicHelper::GetPlayerAvatar(3, false);
                          }),
                  nullptr);
    }
}

backend::api::testing::RoleProcess Spawn(const std::string& role, int port, const std::string& email,
                                         const fs::path& folder) {
    // The shared folder itself holds the markers, so both roles get the same path; each role's log
    // lies there under its own name.
    fs::create_directories(folder / role);
    return backend::api::testing::RoleProcess(
        "FriendsRole.DISABLED_Play",
        {"JUNCTION_ROLE=" + role, "JUNCTION_PORT=" + std::to_string(port), "JUNCTION_EMAIL=" + email,
         "JUNCTION_SYNC=" + folder.string()},
        (folder / (role + ".log")).string());
}

TEST(TwoProcessFriends, RequestAcceptAndAvatar) {
    // Declared first and so removed last, after the roles and the server that use the folder have
    // been destroyed.
    server::test_support::TempDir dir;
    const fs::path folder = dir.path();
    backend::api::testing::ServerProcess server((folder / "backend.sqlite3").string());
    // The accounts must exist before the roles start, as those log in but do not sign up.
    backend::api::testing::LoopClient setup(backend::api::testing::LocalSettings(server.port()));
    setup.SignUp("Ann");
    setup.SignUp("Bob");
    auto ann = Spawn("ann", server.port(), "Ann@example.com", folder);
    auto bob = Spawn("bob", server.port(), "Bob@example.com", folder);
    ASSERT_TRUE(ann.started());
    ASSERT_TRUE(bob.started());
    // Both results are collected before either is judged, so a failure of one role still prints
    // the other's log if that failed too.
    const bool annPassed = ann.Passed(240s);
    const bool bobPassed = bob.Passed(120s);
    EXPECT_TRUE(annPassed) << ann.Log();
    EXPECT_TRUE(bobPassed) << bob.Log();
}

}  // namespace
