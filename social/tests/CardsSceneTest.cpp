/*
 * Drives player rows, the user card they open, the match's seat panel and two name popups through
 * a booted menu, and checks that sprites exist for the art names those screens build. Two accounts
 * are signed up and Ann stays logged in, so she is the viewer and Bob is the stranger. The row
 * tests fill a row through Init, tap it and wait for a card, whose visible buttons depend on who
 * the row shows and what board text came with it. Cards must be closed between taps, because an
 * open card blocks the next one.
 */
#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/art/MenuArt.h"
#include "app/startup/InitHelper.h"
#include "app/startup/LoadingScreenManager.h"
#include "match/PlayerDetails.h"
#include "platform/sdl/SpriteRegistry.h"
#include "social/AccountPopups.h"
#include "social/FriendGraphicSlot.h"
#include "social/PlayerRowPlan.h"
#include "social/UserCard.h"
#include "social/art/ProfileArt.h"
#include "social/tests/ProfileSceneSupport.h"

namespace {

using platform::GameObject;
using platform::Object;
using Verdax::LeaderboardType;

class CardsTest : public ProfileScene {
protected:
    // Bob logs in only so that his id can be read. Ann has to log in last: the tests that expect
    // no friend button on the viewer's own row or seat compare against her id.
    void SetUp() override {
        Boot();
        SignUp("Bob");
        bobId = LogIn("Bob");
        LogOut();
        SignUp("Ann");
        annId = LogIn("Ann");
    }

    // Each call adds another row under the canvas and leaves the earlier ones in place. A caller
    // that wants only one row has to destroy the old one itself.
    FriendGraphicSlot& Row() {
        const auto* row = platform::Resources::Load<GameObject>("Slots/Final/FriendGraphicSlot");
        GameObject* node = Object::Instantiate(*row, Menu().Element("DefaultCanvas"));
        return *node->GetComponent<FriendGraphicSlot>();
    }
    std::vector<UserCard*> Cards() { return Object::FindObjectsOfType<UserCard>(true); }
    // Returns null when no card turns up in time, so callers assert on the result before using it.
    // The list is read again after the two extra frames, because a card could have gone in
    // between.
    UserCard* WaitForCard() {
        StepUntil([&] { return !Cards().empty(); });
        Frames(2);
        return Cards().empty() ? nullptr : Cards().front();
    }
    // A button can be hidden in two ways: its parent is off when the choice does not apply, and
    // the button itself is off once it was pressed. Both flags are read, since activeSelf tells
    // nothing about the parent.
    static bool HolderShown(const platform::Component* part) {
        return part && part->gameObject().parent()->activeSelf() && part->gameObject().activeSelf();
    }
    // A board text of a small base game, as a finished match stores it.
    static std::string Snapshot() {
        // The text is made by DataManager's own writer rather than typed in here, so it follows
        // the stored format if that changes.
        GameInstance game;
        game.type = MatchType::CustomGame;
        game.playerInstanceList = {{"Bob", PlayerType::Human, 1, 0}};
        auto& c = game.config;
        c.randomSeed = 5;
        c.baseDiceNames = {"Base0", "Base0", "Base0", "Base1"};
        c.specialDiceNames = {"Special0", "Special1", "Special2", "Special3", "Special4", "Special5"};
        c.expansionDiceNames = {"None", "None"};
        c.availableGoals = {ZEV::Rules::GoalType::None, ZEV::Rules::GoalType::None,
                            ZEV::Rules::GoalType::None};
        c.turnCount = 7;
        return DataManager::Instance().ConfigAsString(game);
    }

    std::string annId, bobId;
};

TEST_F(CardsTest, LeaderboardRowsShowRankRewardAndShowcaseAndOpenOneCard) {
    Verdax::LeaderboardManager::NewPlayerEntry entry;
    entry.id = bobId;
    entry.displayName = "Bob";
    entry.rank = 7;
    entry.score = 42;
    // The sprite number is the code plus one, padded to two digits: code 4 gives
    // DIGITAL_AVATAR-05.
    entry.avatarCode = 4;
    // -1 marks an empty showcase place, whose holder is hidden. Only the middle place is filled,
    // which shows that places keep their position and are not moved up.
    entry.trophiesShowcase = {-1, 12, -1};
    FriendGraphicSlot& row = Row();
    const std::vector<std::string> friends;
    // The count is checked right after Init with no frame in between, so for a leaderboard entry
    // the callback has to run within Init, and just once.
    int loaded = 0;
    row.Init(entry, LeaderboardType::DailyChallenge, &friends, [&] { ++loaded; });
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(row.rankText->text(), "#7");
    EXPECT_EQ(row.scoreText->text(), "42");
    EXPECT_TRUE(row.pointsGained->activeSelf());
    EXPECT_EQ(row.pointsGainedText->text(), "+400");
    EXPECT_EQ(row.avatar->sprite, "DIGITAL_AVATAR-05");
    EXPECT_FALSE(row.trophyIconParents[0]->activeSelf());
    EXPECT_TRUE(row.trophyIconParents[1]->activeSelf());
    EXPECT_EQ(row.trophyIcons[1]->sprite, "Trophies/AllTrophies/Trophy_12");
    EXPECT_FALSE(row.trophyIconParents[2]->activeSelf());

    Tap(row);
    UserCard* card = WaitForCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->playerName->text(), "Bob");
    EXPECT_TRUE(HolderShown(card->confirmButton.Get()));  // not a friend yet
    EXPECT_EQ(card->confirmButtonLabel->text(), "Add friend");
    EXPECT_FALSE(card->cancelButton->gameObject().parent()->activeSelf());
    EXPECT_FALSE(card->viewBoardButton->gameObject().parent()->activeSelf());  // view board is off at start
    // On a leaderboard card the score follows a leading text, so only the tail is compared. A card
    // opened from a game player's row shows the bare number.
    EXPECT_NE(card->scoreLabel->text().find(": 42"), std::string::npos);

    // A second card never opens over the first.
    Tap(row);
    // The card is waited for after a tap, so a wrong second one could also come late. Counting at
    // once would pass without proving anything.
    Frames(30);
    EXPECT_EQ(Cards().size(), 1u);
    Tap(*card->confirmButton);
    EXPECT_FALSE(card->confirmButton->gameObject().activeSelf());  // one press only
    Tap(*card->closeButton);
    Frames(2);
    EXPECT_TRUE(Cards().empty());

    // The all-time daily board shows no reward; the viewer's own row offers no friendship.
    entry.id = annId;
    entry.displayName = "Ann";
    // The same row is filled a second time, so the reward shown before must be switched off again.
    // The friends list is still empty, which means the missing friend button comes from the id
    // being the viewer's own. The empty callback must be accepted too.
    row.Init(entry, LeaderboardType::DailyChallengeAlltime, &friends, {});
    EXPECT_FALSE(row.pointsGained->activeSelf());
    Tap(row);
    card = WaitForCard();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->confirmButton->gameObject().parent()->activeSelf());
}

TEST_F(CardsTest, GamePlayerRowsShowScoreMarksAndTheCardViewsTheBoard) {
    // The row keeps the raw score in its field and only the text changes: -1 reads "?", and a
    // withdrawn player's 37 reads "0" while row.score stays 37.
    struct Case {
        int score;
        bool withdrawn;
        const char* shown;
    };
    for (const Case& c :
         {Case{-1, false, "?"}, Case{0, false, "0"}, Case{37, false, "37"}, Case{37, true, "0"}}) {
        AsyncGamePlayer player(bobId, "Bob", 0, std::string("2"), false);
        player.score = c.score;
        player.hasWithdrawn = c.withdrawn;
        FriendGraphicSlot& row = Row();
        row.Init(player, std::nullopt, true, nullptr, ZEV::Rules::Expansion::Wood);
        EXPECT_EQ(row.score, c.score);
        // The name is filled in some frames after Init, so the wait comes before the checks on the
        // text, the mark and the avatar.
        ASSERT_TRUE(StepUntil([&] { return row.displayName->text() == "Bob"; }));
        EXPECT_EQ(row.scoreText->text(), c.shown) << c.score;
        EXPECT_EQ(row.withdrawn->activeSelf(), c.withdrawn);
        EXPECT_EQ(row.avatar->sprite, "DIGITAL_AVATAR-03");
        Object::Destroy(&row.gameObject());
    }

    // The card's view-board button: a real board opens the inspect match, an empty text hides it, a broken
    // one shows an error.
    AsyncGamePlayer player(bobId, "Bob", 0, std::string("2"), false);
    player.score = 37;
    player.hasSentScore = true;
    const std::vector<std::string> friends;
    struct Board {
        std::string snapshot;
        bool button;
    };
    // The real board has to come last, since viewing it starts loading the inspect match. The
    // rounds before it close their card, or the next tap would open none and WaitForCard would
    // return the old one.
    for (const Board& b : {Board{"\"\"", false}, Board{"", false}, Board{Snapshot(), true}}) {
        FriendGraphicSlot& row = Row();
        row.Init(player, b.snapshot, true, &friends, ZEV::Rules::Expansion::None);
        ASSERT_TRUE(StepUntil([&] { return row.displayName->text() == "Bob"; }));
        Tap(row);
        UserCard* card = WaitForCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->scoreLabel->text(), "37");
        EXPECT_EQ(card->viewBoardButton->gameObject().parent()->activeSelf(), b.button) << b.snapshot;
        if (!b.button) {
            Tap(*card->closeButton);
            Frames(2);
            continue;
        }
        Tap(*card->viewBoardButton);
        const auto& game = DataManager::Instance().CurrentGame;
        ASSERT_TRUE(game.has_value());
        // The snapshot was made from a CustomGame, so the Inspect type has to be set by the
        // viewing step. The board text itself is handed on unchanged in inspectLoad.
        EXPECT_EQ(game->type, MatchType::Inspect);
        EXPECT_EQ(DataManager::Instance().inspectLoad, b.snapshot);
        EXPECT_TRUE(LoadingScreenManager::Instance()->isLoading());
    }
}

TEST_F(CardsTest, ABrokenBoardTextShowsAnError) {
    // ViewBoard is static and needs no card. On text it cannot read it returns false, raises a
    // popup and starts no loading, so the player stays in the menu.
    EXPECT_FALSE(UserCard::ViewBoard("{not a board"));
    Frames(2);
    // PopupText answers "<no popup>" when none is up; the wording of the error is left open here.
    EXPECT_NE(PopupText("Description"), "<no popup>");
    EXPECT_FALSE(LoadingScreenManager::Instance()->isLoading());
}

TEST_F(CardsTest, TheLoginNamePopupConfirmsOnlyWithTextAndAddFriendAlways) {
    const auto* login = platform::Resources::Load<GameObject>("Popups/Proto/CustomLoginPopup");
    ASSERT_NE(login, nullptr);
    auto* popup =
        Object::Instantiate(*login, Menu().Element("DefaultCanvas"))->GetComponent<CustomLoginPopup>();
    int confirmed = 0;
    popup->Init([&] { ++confirmed; }, {},
                {"", "FRIENDSLIST_ADD_DESCR", "", "POPUP_BTN_OK", "POPUP_BTN_CANCEL"}, true, true, true);
    // A name set from code does not count as typed text, so the confirm button stays off until the
    // input field changes.
    popup->SetName("Guest123");
    EXPECT_FALSE(popup->confirmButton->interactable());
    EXPECT_TRUE(popup->confirmButton->gameObject().activeInHierarchy());  // hideConfirm is not taken
    // The order shows that the button follows each edit, going off again once the field is
    // cleared. The last entry must not be empty, because the tap below needs a usable button.
    for (const auto& [typed, usable] :
         std::vector<std::pair<std::string, bool>>{{"a", true}, {"", false}, {"Ann", true}}) {
        popup->inputField->SetText(typed);
        EXPECT_EQ(popup->confirmButton->interactable(), usable) << typed;
    }
    Tap(*popup->confirmButton);
    EXPECT_EQ(confirmed, 1);

    FriendList& profile = OpenProfile();
    Tap(*profile.friendListButton);
    Tap(*profile.addFriendButton);
    AddFriendPopup& add = *profile.addFriendPopup;
    // This popup does not block short or empty text up front; such input is answered by a message
    // after sending.
    for (const char* typed : {"", "a", "Bob"}) {
        add.inputField->SetText(typed);
        EXPECT_TRUE(add.confirmButton->interactable()) << typed;
    }
    Tap(*add.cancelButton);
    // Cancel only switches the popup off. It still belongs to the profile, so the reference stays
    // valid.
    EXPECT_FALSE(add.gameObject().activeSelf());
}

TEST(ProfileArt, EveryTrophyMedalAndAvatarTheScreensAskForIsRegistered) {
    platform::SpriteRegistry::RegisterBuiltins();
    ProfileArt::Register();
    // Trophy ids start at 0 and medal levels at 1, so the two loops have different bounds. Level
    // 101 must find nothing, which fixes 100 as the last level with a medal.
    for (int id = 0; id < kTrophyCount; ++id)
        EXPECT_NE(platform::SpriteRegistry::Find(TrophySprite(id)), nullptr) << id;
    for (int level = 1; level <= 100; ++level)
        EXPECT_NE(platform::SpriteRegistry::Find(MedalSprite(level)), nullptr) << level;
    EXPECT_EQ(platform::SpriteRegistry::Find(MedalSprite(101)), nullptr);
    // The menu art is registered before the avatar names are looked up; the avatar codes run from
    // 0 to 29.
    MenuArt::Register();
    for (int avatar = 0; avatar < 30; ++avatar)
        EXPECT_NE(platform::SpriteRegistry::Find(ZEVGraphicHelper::GetPlayerAvatar(avatar, false)), nullptr)
            << avatar;
    EXPECT_NE(platform::SpriteRegistry::Find(ZEVGraphicHelper::GetPlayerAvatar(0, true)), nullptr);
}

}  // namespace

namespace {

TEST_F(CardsTest, TheMatchPanelOpensTheCardOfASeatAndHidesIt) {
    GameInstance game;
    game.playerInstanceList = {{"Ann", PlayerType::Human, 0, 0}, {"Bob", PlayerType::Human, 6, 0}};
    DataManager::Instance().CurrentGame = game;
    const auto* cardTemplate = platform::Resources::Load<GameObject>(UserCard::kPlayerTemplate);
    GameObject* canvas = Menu().Element("DefaultCanvas");
    GameObject* holder = GameObject::Create("CardHolder", canvas);
    // Anchors at opposite corners with no extra size stretch the holder over the whole canvas.
    holder->transform.anchorMin = {0, 0};
    holder->transform.anchorMax = {1, 1};
    holder->transform.sizeDelta = {0, 0};
    GameObject* cardNode = Object::Instantiate(*cardTemplate, holder);
    // The holder is hidden, not the card inside it. The panel shows and hides the card by
    // switching this parent.
    holder->SetActive(false);
    GameObject* panel = GameObject::Create("Seats", canvas);
    auto* details = panel->AddComponent<PlayerDetails>();
    details->userCard = platform::Ref<GameObject>(cardNode);
    for (int i = 0; i < 2; ++i) {
        GameObject* seat = Object::Instantiate(
            *platform::Resources::Load<GameObject>("Slots/Final/FriendGraphicSlot"), panel);
        // The seats stand 300 units apart (0 and 300), so that a tap on one does not land on the
        // other.
        seat->transform.anchoredPosition = {0, 300.0f * static_cast<float>(i)};
        // The three lists run in parallel and are indexed by seat, so each seat adds one entry to
        // every list in player order.
        details->playerButtons.emplace_back(seat->GetComponent<platform::Button>());
        details->playerAvatars.emplace_back(seat->GetComponent<FriendGraphicSlot>()->avatar.Get());
        details->playerNames.emplace_back(seat->GetComponent<FriendGraphicSlot>()->displayName.Get());
    }
    AsyncGamePlayer ann(annId, "Ann", 0, std::string("0"), false),
        bob(bobId, "Bob", 0, std::string("6"), false);
    bob.hasSentScore = true;
    bob.score = 51;
    PlayerInfo bobInfo;
    bobInfo.exp = 400;
    // Every list holds one entry per seat in the same order as the players: index 1 is Bob in all
    // of them.
    details->Init({ann, bob}, {PlayerInfo{}, bobInfo}, {false, false}, {false, false});
    EXPECT_EQ(details->playerNames[1]->text(), "Bob");
    EXPECT_EQ(details->playerAvatars[1]->sprite, "DIGITAL_AVATAR-07");
    Tap(*details->playerButtons[1]);
    EXPECT_TRUE(holder->activeSelf());
    auto* card = cardNode->GetComponent<UserCard>();
    EXPECT_EQ(card->playerName->text(), "Bob");
    EXPECT_EQ(card->scoreLabel->text(), "51");
    EXPECT_TRUE(card->confirmButton->gameObject().parent()->activeSelf());
    EXPECT_FALSE(card->viewBoardButton->gameObject().parent()->activeSelf());  // no board inside the match
    // Closing hides the holder and keeps the node, unlike the cards opened from rows in the menu.
    // The card pointer therefore stays good and the next tap fills the same card again.
    Tap(*card->closeButton);
    EXPECT_FALSE(holder->activeSelf());
    Tap(*details->playerButtons[0]);
    EXPECT_FALSE(card->confirmButton->gameObject().parent()->activeSelf());  // one's own seat
}

}  // namespace
