/*
 * Drives the profile page by taps in a booted game and checks what it shows, what it stores on the
 * service and what it leaves in the local preferences. Most tests start with Ann signed in,
 * prepare her session or stored data, and then open the page on it. The service answers over later
 * frames, so a result is awaited by stepping until a condition holds. A second fixture starts
 * signed out, to check that the login popup comes before the page.
 */
#include <filesystem>
#include <fstream>

#include "app/DataManager.h"
#include "app/RememberedLogin.h"
#include "backend/BackendConnection.h"
#include "backend/api/DirectCalls.h"
#include "platform/PlayerPrefs.h"
#include "social/AccountPopups.h"
#include "social/EditProfile.h"
#include "social/FriendGraphicSlot.h"
#include "social/LoginPopup.h"
#include "social/TrophiesPopup.h"
#include "social/TrophySlot.h"
#include "social/UserCard.h"
#include "social/tests/ProfileSceneSupport.h"

namespace {

using platform::GameObject;
using ui_probe::TextOf;
namespace api = backend::api;

class ProfileTest : public ProfileScene {
protected:
    void SetUp() override {
        Boot();
        SignUp("Ann");
        annId = LogIn("Ann");
        // A fatal failure here keeps the test body from running without a signed-in player.
        ASSERT_FALSE(annId.empty());
    }

    // The signed-in player's stored user data.
    std::map<std::string, std::string> OwnData(bool publisher = false) {
        std::map<std::string, std::string> data;
        // Both callbacks set this, so a refused call ends the wait with an empty map instead of
        // using up the whole wait.
        bool done = false;
        auto got = [&](const api::GetUserDataResult& r) {
            data = r.Data;
            done = true;
        };
        auto failed = [&](const api::CallError&) { done = true; };
        // The two stores are separate: the showcase is read from the user data, the avatar from
        // the publisher data.
        if (publisher)
            api::GetUserPublisherData(BackendConnection::Client(), {}, got, failed);
        else
            api::GetUserData(BackendConnection::Client(), {}, got, failed);
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return data;
    }

    std::string annId;
};

TEST_F(ProfileTest, GeneralTabShowsLevelShowcaseAndEightyThreeTilesAndTheTabsSwitch) {
    FriendList& profile = OpenProfile();
    GameObject& root = profile.gameObject();
    EXPECT_EQ(profile.loggedNameText->text(), "Ann");
    EXPECT_EQ(profile.currentLevelText->text(), "1");
    EXPECT_EQ(profile.currentExpText->text(), "0/25 XP");
    EXPECT_FLOAT_EQ(profile.currentLevelImage->value(), 0);
    EXPECT_EQ(profile.currentMedalImage->sprite, "MedalsNew/0 medal");
    // Locked trophies have tiles too, so the count is 83 although Ann has just signed up.
    EXPECT_EQ(ActiveChildren(*profile.trophiesScrollParent), 83);
    auto* first = profile.trophiesScrollParent->GetChild(0)->GetComponent<TrophySlot>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->trophyId, 0);
    // A locked trophy is dimmed to 0.6 and carries a lock; an owned one is drawn at full strength,
    // as the showcase test checks on trophy 5.
    EXPECT_FLOAT_EQ(first->trophyIcon->color.a, 0.6f);
    EXPECT_TRUE(first->locked->activeSelf());

    // The tab table, by taps.
    struct Step {
        const char* tab;
        bool general, decks, friends;
    };
    // General is already open, so the round starts with another tab and comes back to it last;
    // each tap then causes a real change.
    for (const Step& step : {Step{"DecksTab", false, true, false}, Step{"FriendsTab", false, false, true},
                             Step{"GeneralTab", true, false, false}}) {
        Tap(Part(root, step.tab));
        EXPECT_EQ(profile.generalProfileParent->activeSelf(), step.general) << step.tab;
        EXPECT_EQ(profile.deckProfileParent->activeSelf(), step.decks) << step.tab;
        EXPECT_EQ(profile.friendListParent->activeSelf(), step.friends) << step.tab;
        EXPECT_EQ(profile.generalProfileSelectedGo->activeSelf(), step.general) << step.tab;
        EXPECT_EQ(profile.generalProfileNotSelectedGo->activeSelf(), !step.general) << step.tab;
        EXPECT_EQ(profile.friendListSelectedGo->activeSelf(), step.friends) << step.tab;
        // These buttons are shown and hidden through the holder above them, so the parent's state
        // is what counts.
        EXPECT_EQ(profile.addFriendButton->gameObject().parent()->activeSelf(), step.friends) << step.tab;
        EXPECT_EQ(profile.editTrophiesButton->gameObject().parent()->activeSelf(), !step.friends) << step.tab;
    }

    // Every refresh rebuilds the grid, whatever was there.
    profile.GetPlayerInfo(FriendListMode::ProfileMode);
    ASSERT_TRUE(StepUntil([&] { return ActiveChildren(*profile.trophiesScrollParent) == 83; }));
    Frames(3);
    // childCount includes hidden nodes as well, so 83 here means that the old tiles are gone and
    // not just switched off.
    EXPECT_EQ(profile.trophiesScrollParent->childCount(), 83);
}

TEST_F(ProfileTest, TheTopLevelShowsTheTopTextAndAFullBar) {
    // The experience is set in the live session before the page opens, which spares the test from
    // earning it.
    OnlineManager::LiveSession()->exp = 123750;
    FriendList& profile = OpenProfile();
    EXPECT_EQ(profile.currentLevelText->text(), "100");
    EXPECT_EQ(profile.currentExpText->text(), "Top level reached");
    EXPECT_FLOAT_EQ(profile.currentLevelImage->value(), 1);
    EXPECT_EQ(profile.currentMedalImage->sprite, "MedalsNew/99 medal");
}

TEST_F(ProfileTest, PickingTrophiesStoresThemInTheOrderChosen) {
    // The picker offers only owned trophies, hence three slots, while its counter is out of all
    // 83.
    OnlineManager::LiveSession()->playerTrophies = {3, 12, 70};
    FriendList& profile = OpenProfile();
    struct Case {
        std::vector<int> taps;
        const char* stored;
    };
    // In the second case the second tap on 70 takes it out again: 12, 70, 3 becomes 12, 3, and the
    // last place is filled with -1. The third case confirms without a tap, which overwrites the
    // earlier choice with three empty places.
    const Case cases[] = {
        {{12, 70, 3}, R"({"trophie1":12,"trophie2":70,"trophie3":3})"},
        {{12, 70, 3, 70}, R"({"trophie1":12,"trophie2":3,"trophie3":-1})"},
        {{}, R"({"trophie1":-1,"trophie2":-1,"trophie3":-1})"},
    };
    for (const Case& c : cases) {
        Tap(*profile.editTrophiesButton);
        auto* picker = platform::Object::FindObjectOfType<TrophiesPopup>();
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->instantiatedTrophiesSlots.size(), 3u);
        // The picker opens with nothing chosen, even when an earlier round has stored a showcase.
        EXPECT_EQ(picker->trophiesCount->text(), "0/83");
        auto tile = [&](int id) -> TrophySlot& {
            // Tiles are looked up by trophy id, so the test does not depend on their order in the
            // picker.
            for (const auto& slot : picker->instantiatedTrophiesSlots)
                if (slot->trophyId == id) return *slot;
            return *picker->instantiatedTrophiesSlots.front();
        };
        for (int id : c.taps) Tap(tile(id));
        if (c.taps.size() == 3) {
            // With three chosen only the chosen can be tapped.
            EXPECT_TRUE(picker->selectedCounters[2]->activeSelf());
        }
        Tap(*picker->confirmButton);
        // The stored data is read only after the picker has closed.
        ASSERT_TRUE(StepUntil([] { return platform::Object::FindObjectOfType<TrophiesPopup>() == nullptr; }));
        EXPECT_EQ(OwnData()["selectedTrophies"], c.stored);
    }
}

TEST_F(ProfileTest, ShowcaseButtonsTakeTapsOnlyOnEmptyPlaces) {
    OnlineManager::LiveSession()->playerTrophies = {5};
    bool stored = false;
    // The showcase is written to the service first, because the page is to show it on opening.
    // Either answer ends the wait; a refused write then shows up in the checks below.
    api::UpdateUserData(
        BackendConnection::Client(),
        {{{"selectedTrophies", R"({"trophie1":-1,"trophie2":5,"trophie3":-1})"},
          {"playerTrophies", R"({"playerTrophies":[5]})"}},
         true},
        [&] { stored = true; }, [&](const api::CallError&) { stored = true; });
    ASSERT_TRUE(StepUntil([&] { return stored; }));
    FriendList& profile = OpenProfile();
    EXPECT_FALSE(profile.trophyIconParents[0]->activeSelf());
    EXPECT_TRUE(profile.trophyIconParents[1]->activeSelf());
    // Trophy 5 stays in the middle place, with the empty place before it kept.
    EXPECT_EQ(profile.trophyIcons[1]->sprite, "Trophies/AllTrophies/Trophy_5");
    EXPECT_TRUE(profile.trophyThumbsButtons[0]->interactable());
    EXPECT_FALSE(profile.trophyThumbsButtons[1]->interactable());
    EXPECT_TRUE(profile.trophyThumbsButtons[2]->interactable());
    // Tiles stand in id order from 0, so the child at index 5 is trophy 5.
    auto* five = profile.trophiesScrollParent->GetChild(5)->GetComponent<TrophySlot>();
    EXPECT_FLOAT_EQ(five->trophyIcon->color.a, 1.0f);
    EXPECT_FALSE(five->locked->activeSelf());
}

TEST_F(ProfileTest, AGuestSeesTheGuestNotice) {
    // Ann's session is replaced by a bare guest one before the page opens. OpenProfile still waits
    // for myInfo, so a guest must get it too.
    OnlineManager::Instance()->ses = std::make_unique<OnlineManager::Session>();
    OnlineManager::Instance()->ses->isGuest = true;
    FriendList& profile = OpenProfile();
    EXPECT_TRUE(profile.noFriendsGuest->activeSelf());
    // The guest notice takes the place of the ordinary notice for an empty friend list; the two
    // are not shown together.
    EXPECT_FALSE(profile.noFriendsGo->activeSelf());
    EXPECT_EQ(profile.loggedAvatarImage->sprite, "DIGITAL_AVATAR-00");
}

TEST_F(ProfileTest, ChoosingAnAvatarWritesItAndShowsItInBothHeaders) {
    // Avatar 17 lies on the second page, so the picker must open there, and the next page wraps
    // round to the first.
    DataManager::GamePlayerPrefs::LastAvatarOnline(17);
    FriendList& profile = OpenProfile();
    Tap(Part(profile.gameObject(), "Edit"));
    Tap(*profile.changeAvatarButton);
    EditProfile& picker = *profile.editProfile;
    EXPECT_EQ(picker.pageLabel->text(), "2/2");
    EXPECT_TRUE(picker.avatarButtons[17]->isOn());
    // The avatar in use is marked and cannot be tapped again. Choosing 3 moves that state over and
    // frees 17.
    EXPECT_FALSE(picker.avatarButtons[17]->interactable());
    Tap(*picker.nextPageButton);
    EXPECT_EQ(picker.pageLabel->text(), "1/2");
    Tap(*picker.avatarButtons[3]);
    EXPECT_EQ(DataManager::GamePlayerPrefs::LastAvatarOnline(), 3);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerAvatarCode(), "3");
    // Sprite numbers run one ahead of avatar codes, so code 3 shows sprite 04; sprite 00 is the
    // one a guest gets.
    EXPECT_EQ(profile.loggedAvatarImage->sprite, "DIGITAL_AVATAR-04");
    EXPECT_EQ(profile.loggedAvatarImageEditProfile->sprite, "DIGITAL_AVATAR-04");
    EXPECT_FALSE(picker.avatarButtons[3]->interactable());
    EXPECT_TRUE(picker.avatarButtons[17]->interactable());
    // The local preference and the headers change at once, but the service is written later, so
    // this is polled. Each try makes a new call and steps frames itself.
    ASSERT_TRUE(StepUntil([&] { return OwnData(true)["AvatarID"] == "3"; }));
}

TEST_F(ProfileTest, LogoutClearsTheRememberedLoginAndGoesToTheMainPage) {
    ASSERT_TRUE(RememberedLogin::Store(Email("Ann"), kPassword));
    FriendList& profile = OpenProfile();
    // The reference turns false once the page is destroyed. After that, profile must not be used.
    platform::Ref<FriendList> ref(&profile);
    Tap(Part(profile.gameObject(), "Edit"));
    Tap(Part(*profile.logoutParent, "Button"));
    EXPECT_EQ(PopupText("PlayerName"), "Ann");
    // Cancelling comes first, to show that merely opening the popup does not forget the login.
    Tap(Part(*Menu().currentPopupInstance(), "CancelButton"));
    Frames(2);
    EXPECT_EQ(RememberedLogin::Email(), Email("Ann"));
    Tap(Part(*profile.logoutParent, "Button"));
    Tap(Part(*Menu().currentPopupInstance(), "ConfirmButton"));
    ASSERT_TRUE(StepUntil([&] { return !ref; }));
    EXPECT_EQ(platform::PlayerPrefs::GetString("x", ""), "");
    EXPECT_EQ(platform::PlayerPrefs::GetString("y", ""), "");
    EXPECT_EQ(RememberedLogin::Email(), "");
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_EQ(Menu().LastPageIdentifier(), "MainScreen");
}

TEST_F(ProfileTest, DeletionTakesTheExactWordAndRemovesTheAccount) {
    ASSERT_TRUE(RememberedLogin::Store(Email("Ann"), kPassword));
    FriendList& profile = OpenProfile();
    platform::Ref<FriendList> ref(&profile);
    Tap(Part(profile.gameObject(), "Edit"));
    Tap(*profile.deleteAccountButton);
    DeleteAccountPopup& popup = *profile.deleteAccountPopup;
    ASSERT_TRUE(popup.gameObject().activeInHierarchy());
    EXPECT_EQ(popup.playerName->text(), "Type DELETE to confirm.");
    // The word must match exactly, in case and without a trailing space. The entries run in order
    // on one field: clearing it disables the button again, and the last entry leaves it usable for
    // the tap that follows.
    for (const auto& [typed, usable] : std::vector<std::pair<std::string, bool>>{
             {"delete", false}, {"DELETE ", false}, {"DELETE", true}, {"", false}, {"DELETE", true}}) {
        popup.inputField->SetText(typed);
        EXPECT_EQ(popup.confirmButton->interactable(), usable) << typed;
    }
    Tap(*popup.confirmButton);
    ASSERT_TRUE(StepUntil([&] { return !ref; }));
    EXPECT_EQ(platform::PlayerPrefs::GetString("x", ""), "");
    EXPECT_EQ(platform::PlayerPrefs::GetString("y", ""), "");
    EXPECT_EQ(RememberedLogin::Email(), "");
    // The account is gone from the service: it no longer logs in.
    Answer answer;
    Auth::Login(Email("Ann"), kPassword, answer.Callback());
    ASSERT_TRUE(StepUntil([&] { return answer.count == 1; }));
    // A login that succeeds gives no error, so a result with a value means it was refused.
    EXPECT_NE(answer.result, std::nullopt);
}

TEST_F(ProfileTest, TheChangePasswordMailReachesTheOutboxAndOnlyThenSaysSent) {
    FriendList& profile = OpenProfile();
    Tap(Part(profile.gameObject(), "Edit"));
    Tap(Part(*profile.changePasswordButtonParent, "Button"));
    EXPECT_EQ(PopupText("Title"), "Change password");
    Tap(Part(*Menu().currentPopupInstance(), "ConfirmButton"));
    // The title changes in answer to the request, so it is awaited and not read straight after the
    // tap.
    ASSERT_TRUE(StepUntil([&] { return PopupText("Title") == "E-mail sent"; }));
    // The built-in service delivers mail as files in this folder, which lets the test read the
    // text and look for Ann's address.
    const auto outbox = folder / "data" / "backend" / "outbox";
    ASSERT_TRUE(std::filesystem::is_directory(outbox));
    std::string mail;
    for (const auto& file : std::filesystem::directory_iterator(outbox)) {
        std::ifstream in(file.path());
        mail.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(mail.find(Email("Ann")), std::string::npos) << mail;
}

}  // namespace

namespace {

// Kept apart from ProfileTest because that fixture's SetUp logs in.
class SignedOutProfileTest : public ProfileScene {};

TEST_F(SignedOutProfileTest, ASignedOutPlayerLogsInFirstAndThenSeesTheProfile) {
    Boot();
    SignUp("Ann");
    GameObject* canvas = Menu().Element("DefaultCanvas");
    // Without a signed-in player, Open returns null and puts up the login popup instead of the
    // page.
    EXPECT_EQ(FriendList::Open(canvas), nullptr);
    Frames(2);
    auto* login = platform::Object::FindObjectOfType<LoginPopup>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(platform::Object::FindObjectOfType<FriendList>(), nullptr);
    login->loginUsername->SetText(Email("Ann"));
    login->loginPassword->SetText(kPassword);
    Tap(*login->loginButton);
    // The page appears by itself after the login; the test does not call Open a second time.
    ASSERT_TRUE(StepUntil([] { return platform::Object::FindObjectOfType<FriendList>() != nullptr; }));
    FriendList* profile = platform::Object::FindObjectOfType<FriendList>();
    ASSERT_TRUE(StepUntil([&] { return profile->myInfo.has_value(); }));
    EXPECT_EQ(profile->loggedNameText->text(), "Ann");
    EXPECT_TRUE(OnlineManager::HasAuthenticatedPlayer());
}

}  // namespace
