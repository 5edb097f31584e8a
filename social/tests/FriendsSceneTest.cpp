/*
 * Plays a friendship through from both sides in one process: Ann sends a request, Bob accepts it,
 * and Ann then finds him in her list and removes him. Control moves between the accounts by
 * closing the profile, logging out and logging in as the other, so each list is built anew for its
 * viewer. Answers arrive some frames after a tap, so the helpers poll for a row or a popup and
 * close what they read before the next step. A second test answers a request from an unknown
 * player to see the error path.
 */
#include "social/AccountPopups.h"
#include "social/FriendGraphicSlot.h"
#include "social/UserCard.h"
#include "social/tests/ProfileSceneSupport.h"

namespace {

using platform::GameObject;
using ui_probe::TextOf;

class FriendsTest : public ProfileScene {
protected:
    // Nobody is logged in on purpose here; each test picks its account, and the profile is opened
    // after that.
    void SetUp() override {
        Boot();
        SignUp("Ann");
        SignUp("Bob");
    }

    FriendList& OpenFriendsTab() {
        FriendList& profile = OpenProfile();
        Tap(*profile.friendListButton);
        return profile;
    }
    // The profile and its rows are gone after this, so pointers into them must be fetched again.
    // The frames let the removal finish before the account changes.
    void Close(FriendList& profile) {
        platform::Object::Destroy(&profile.gameObject());
        Frames(2);
    }
    // The rows whose player data came in, by name.
    std::vector<FriendGraphicSlot*> Rows(FriendList& profile) {
        // A filled showcase marks a row whose player data has arrived; even a player with no
        // trophies has -1 entries in it. Rows still waiting are left out.
        std::vector<FriendGraphicSlot*> rows;
        for (const auto& row : profile.friendGraphicSlots)
            if (row && !row->friendRef.playerInfo.selectedTrophyShowcase.empty()) rows.push_back(row.Get());
        return rows;
    }
    // A request and a friend can carry the same name, so the visible "addMe" text tells them
    // apart: true asks for a pending request, false for a friend. Returns null when no such row
    // appears in time.
    FriendGraphicSlot* WaitForRow(FriendList& profile, const std::string& name, bool request) {
        FriendGraphicSlot* found = nullptr;
        StepUntil([&] {
            for (FriendGraphicSlot* row : Rows(profile))
                if (row->displayName->text() == name &&
                    row->addMe->gameObject().activeInHierarchy() == request)
                    found = row;
            return found != nullptr;
        });
        Frames(2);
        return found;
    }
    // Types into the add-friend popup, sends, and reads the answer popup's text, then closes it.
    std::string Send(FriendList& profile, const std::string& typed) {
        // The popup must already be open. It stays open after an answer, which lets several names
        // be sent in a row.
        AddFriendPopup& popup = *profile.addFriendPopup;
        popup.inputField->SetText(typed);
        Tap(*popup.confirmButton);
        std::string answer;
        EXPECT_TRUE(StepUntil([&] {
            answer = PopupText("Description");
            return answer != "<no popup>";
        }));
        // The answer has to be closed, or the next call would read this old text at once.
        Tap(Part(*Menu().currentPopupInstance(), "ConfirmButton"));
        Frames(2);
        // After a refusal as well as a success, the popup must be ready for the next name: button
        // usable, field empty.
        EXPECT_TRUE(popup.confirmButton->interactable()) << typed;
        EXPECT_EQ(popup.inputField->text(), "") << typed;
        return answer;
    }
};

TEST_F(FriendsTest, ARequestByNameIsAcceptedOnTheOtherAccountAndBothListsShowTheOtherThenRemoved) {
    const std::string annId = LogIn("Ann");
    FriendList* ann = &OpenFriendsTab();
    Tap(*ann->addFriendButton);
    ASSERT_TRUE(ann->addFriendPopup->gameObject().activeSelf());
    EXPECT_TRUE(ann->addFriendPopup->confirmButton->interactable());  // even with nothing typed
    // Each entry stops at a different check. "Bo" is too short while the three letters of "Bob"
    // pass, Ann's own address is recognised as hers, and nobody signed up as "Zed". Only the last
    // one leaves a request behind.
    const std::pair<const char*, const char*> cases[] = {
        {"Bo", "This text is too short."},
        {"ann@example.com", "You cannot send a request to yourself."},
        {"Zed", "Player not found."},
        {"Bob", "Friend request sent."},
    };
    for (const auto& [typed, shown] : cases) EXPECT_EQ(Send(*ann, typed), shown) << typed;
    Close(*ann);
    LogOut();

    const std::string bobId = LogIn("Bob");
    EXPECT_FALSE(bobId.empty());
    FriendList* bob = &OpenFriendsTab();
    FriendGraphicSlot* request = WaitForRow(*bob, "Ann", true);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->addMe->text(), "Wants to be your friend");
    Tap(*request);
    UserCard* card = platform::Object::FindObjectOfType<UserCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->playerName->text(), "Ann");
    EXPECT_EQ(card->confirmButtonLabel->text(), "Accept");
    EXPECT_EQ(card->cancelButtonLabel->text(), "Decline");
    EXPECT_TRUE(card->confirmButton->gameObject().parent()->activeSelf());
    Tap(*card->confirmButton);
    Frames(2);
    EXPECT_EQ(platform::Object::FindObjectOfType<UserCard>(), nullptr);  // closed before the answer
    // The same name is now looked for as a friend, so the row has to have changed from a request.
    ASSERT_NE(WaitForRow(*bob, "Ann", false), nullptr);
    Close(*bob);
    LogOut();

    LogIn("Ann");
    // The old pointer died with the closed profile, so it is set again.
    ann = &OpenFriendsTab();
    FriendGraphicSlot* friendRow = WaitForRow(*ann, "Bob", false);
    ASSERT_NE(friendRow, nullptr);
    EXPECT_EQ(friendRow->friendRef.id, bobId);
    Tap(*friendRow);
    card = platform::Object::FindObjectOfType<UserCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->confirmButton->gameObject().parent()->activeSelf());
    EXPECT_EQ(card->cancelButtonLabel->text(), "Remove friend");
    Tap(*card->cancelButton);
    // The removal is answered later, so both the emptied list and the "no friends" notice are
    // waited for.
    ASSERT_TRUE(StepUntil([&] { return ann->friendGraphicSlots.empty() && ann->noFriendsGo->activeSelf(); }));
    Frames(5);
    // Counts the nodes on screen, since an empty list alone would not show that the rows
    // themselves are gone.
    EXPECT_EQ(ActiveChildren(*ann->slotParent), 0);
}

}  // namespace

namespace {

TEST_F(FriendsTest, AFailedAnswerToARequestShowsItsErrorAndTheCardStillCloses) {
    LogIn("Ann");
    FriendList& ann = OpenFriendsTab();
    GenericFriendsServices::Friend nobody;
    // No account has this id, so each of the three answers must fail. The card is opened directly,
    // without a row or a stored request.
    nobody.displayName = "Nobody";
    nobody.id = "NOSUCHPLAYER";
    nobody.playerInfo.selectedTrophyShowcase = {-1, -1, -1};
    for (const char* answer : {"accept", "deny", "remove"}) {
        // The id is set anew in each round, before the callbacks run, so that no round depends on
        // what the last one left.
        ann.friendRequestId = nobody.id;
        ann.OpenPopup({}, {}, nobody, FriendStatus::Pending);
        ASSERT_NE(platform::Object::FindObjectOfType<UserCard>(), nullptr);
        if (std::string(answer) == "accept")
            ann.AcceptFriendCallback();
        else if (std::string(answer) == "deny")
            ann.DenyFriendCallback();
        else
            ann.RemoveFriendList();
        // The card must be gone after two frames, before the error is waited for: closing does not
        // depend on the outcome.
        Frames(2);
        EXPECT_EQ(platform::Object::FindObjectOfType<UserCard>(), nullptr) << answer;
        std::string shown;
        ASSERT_TRUE(StepUntil([&] {
            shown = PopupText("Description");
            return shown != "<no popup>";
        })) << answer;
        const std::string want = std::string(answer) == "remove" ? "Could not remove this friend."
                                                                 : "Something went wrong. Please try again.";
        // Only the start is compared, so text after the message does not matter.
        EXPECT_EQ(shown.substr(0, want.size()), want) << answer;
        // Without this the next round would find the old popup and pass on its text.
        Tap(Part(*Menu().currentPopupInstance(), "ConfirmButton"));
        Frames(2);
    }
}

}  // namespace
