/*
 * Operates the offline side of the creation page in a booted game and compares what is shown with
 * the record behind it. Every control, from the carousel to the board list and the goal picker,
 * ends in the same place, the page's newGameInstance, which Config() reads live. Changing the
 * expansion comes first in the chain: it resets dice, turns, board and goals, so later choices
 * hold only until the next change. The last test carries the record through Play into the match
 * scene and checks which save on disk was replaced. Waits between steps give animations and the
 * scroll time to settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/DataManager.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "lobbies/BoardPresetPopup.h"
#include "lobbies/CreateGame.h"
#include "lobbies/CustomGameDetails.h"
#include "lobbies/CustomGameSlot.h"
#include "lobbies/GoalsPopup.h"
#include "lobbies/ModifiersInfoPopup.h"
#include "lobbies/SetupWidgets.h"
#include "match/ZEVBridge.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "rules/GoalsExt.h"

using platform::GameObject;
using ui_probe::FindNamed;
using ZEV::Rules::Expansion;
using ZEV::Rules::GoalType;

namespace {

// The creation page as a player reaches it: main menu, custom games, new game.
class CreateGamePageTest : public BootFixture {
protected:
    MenuLogic& Menu() { return *MenuLogic::Instance(); }
    void Tap(const GameObject& node) {
        ui_probe::Tap(*engine, node);
        Frames(1);
    }
    // Returns the first button with that label. If there is none, at(0) throws after the failed
    // check, so no bad reference gets out.
    GameObject& Labelled(const char* text) {
        auto found = ui_probe::ButtonsLabelled(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.at(0)->gameObject();
    }
    // On a wrong path the failure is recorded and the page itself is returned, so the caller still
    // has a valid object and the test can go on.
    GameObject& Part(const std::string& path) {
        GameObject* node = page->gameObject().FindChild(path);
        EXPECT_TRUE(node) << path;
        return node ? *node : page->gameObject();
    }
    // Checks the whole chain of parents, so a part inside a hidden row counts as not shown.
    bool Shown(const std::string& path) { return Part(path).activeInHierarchy(); }

    // Starts the game and leaves the test on a settled creation page. The page pointer must be
    // fetched again whenever the page is left and reopened.
    void Open(bool landscape = false) {
        Boot::Options options;
        options.headless = true;
        options.landscape = landscape;
        Boot(options);
        Seconds(1.2);
        Tap(Labelled("Custom games"));
        Seconds(0.5);
        Tap(Labelled("New game"));
        Seconds(0.5);
        page = platform::Object::FindObjectOfType<CreateGame>();
        ASSERT_TRUE(page);
        Seconds(1);
    }
    // This is a reference to the record the page is editing, so each call sees the latest state; a
    // test that needs an earlier state has to copy it.
    const ZEV::PublicAndInterfaces::ZEVRulesConfig& Config() { return page->newGameInstance.config; }

    // A swipe over the carousel, one page towards the right (left: back).
    void Swipe(bool next) {
        // The layout is brought up to date first, because the drag is aimed at the carousel's
        // current position on screen.
        platform::LayoutRebuilder::RebuildAll();
        const auto bounds = platform::rect::WorldBounds(Part("Creation/Carousel"));
        const float y = bounds.center().y, x = bounds.center().x;
        // The finger moves against the direction of travel: for the next entry it goes from 150
        // right of the centre to 150 left of it.
        platform::Input::SimulateDrag({next ? x + 150 : x - 150, y}, {next ? x - 150 : x + 150, y}, 5);
        Seconds(1.5);
    }

    CreateGame* page = nullptr;
    // Save path of the older of the two prepared games, kept to check that its file survives.
    std::string older;
};

// The goals of the base game as a set, for quick membership checks where the drawn goals are
// random.
std::set<GoalType> Base() {
    auto goals = ZEV::Rules::GoalsExt::GetCompatibleGoals(Expansion::None);
    return {goals.begin(), goals.end()};
}

TEST_F(CreateGamePageTest, SwipingThroughTheExpansionsSetsTheRecord) {
    Open();
    ASSERT_TRUE(DataManager::Instance().CurrentGame);
    // The page shares its record with DataManager as soon as it opens, before anything has been
    // chosen.
    EXPECT_EQ(DataManager::Instance().CurrentGame->config, Config());
    EXPECT_NE(Config().randomSeed, -1);
    EXPECT_EQ(Config().boardLayoutName, "Challenge");
    EXPECT_EQ(ui_probe::TextOf(Part("Creation/ExpansionName")), "Base game");
    EXPECT_TRUE(Shown("Creation/Marks/Slot0/Dot"));
    EXPECT_TRUE(Shown("Creation/Marks/Slot1/New/Badge"));  // the classic variant not seen yet
    // The goals are drawn at random, so the expected picture is worked out from the record: the
    // enum value minus one.
    EXPECT_EQ(Part("Creation/Settings/Goals/Goal0/Thumb").GetComponent<platform::Image>()->sprite,
              "Goals_Thumbs/Goal" + std::to_string(static_cast<int>(Config().availableGoals[0]) - 1));

    Swipe(true);
    EXPECT_EQ(Config().availableExpansion, Expansion::Classic);
    EXPECT_EQ(Config().boardLayoutName, "Classic");
    EXPECT_EQ(Config().baseDiceNames, (std::vector<std::string>{"Base0", "Base0", "Base0", "Base1"}));
    // Classic has no goals, but the list keeps its three places and fills them with None, which
    // the thumbnails rely on.
    EXPECT_EQ(Config().availableGoals, (std::vector<GoalType>(3, GoalType::None)));
    EXPECT_EQ(Part("Creation/Settings/Goals/Goal0/Thumb").GetComponent<platform::Image>()->sprite,
              "Goals_Thumbs/Goal-1");
    EXPECT_FALSE(Shown("Creation/Settings/GoalsButton"));
    EXPECT_TRUE(Shown("Creation/Settings/GoalsNotAvailable"));
    // Reaching the entry stores that it was seen. The badge on this page stays, and only a page
    // made later reads the stored value.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(NewNotificationGraphic::kSawClassic), 1);
    EXPECT_TRUE(Shown("Creation/Marks/Slot1/New/Badge"));  // decided when the page was made
    EXPECT_EQ(ui_probe::TextOf(Part("Creation/ExpansionName")), "Classic");

    Swipe(true);
    EXPECT_EQ(Config().availableExpansion, Expansion::Wood);
    EXPECT_EQ(Config().turnCount, 6);
    EXPECT_EQ(Config().expansionDiceNames, (std::vector<std::string>{"Wood0", "Wood0"}));
    ASSERT_EQ(Config().availableGoals.size(), 3u);
    // Of the three goals the last is the expansion's own, so it can be checked even though the
    // draw is random.
    EXPECT_EQ(ZEV::Rules::GoalsExt::GetCompatibleExpansion(Config().availableGoals[2]), Expansion::Wood);
    EXPECT_TRUE(Shown("Creation/ExpansionInfo"));
    EXPECT_TRUE(Shown("Creation/Settings/GoalsButton"));

    Swipe(true);
    EXPECT_EQ(Config().availableExpansion, Expansion::Desert);
    EXPECT_EQ(Config().expansionDiceNames, (std::vector<std::string>{"Desert0", "Desert1"}));
    EXPECT_EQ(ZEV::Rules::GoalsExt::GetCompatibleExpansion(Config().availableGoals[2]), Expansion::Desert);
    // After several changes the shared game still matches the page, so each change is passed on
    // and not only the first.
    EXPECT_EQ(DataManager::Instance().CurrentGame->config, Config());

    // The expansion's rules popup, and its close.
    Tap(page->expansionInfoButton->gameObject());
    auto* rules = platform::Object::FindObjectOfType<ModifiersInfoPopup>();
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->createGame, page);
    Tap(rules->closeButton->gameObject());
    Seconds(0.5);
    EXPECT_FALSE(platform::Object::FindObjectOfType<ModifiersInfoPopup>());

    // A tap on an entry chooses it too.
    page->expansionsButtons[0]->onClick.Invoke();
    Seconds(1.5);
    EXPECT_EQ(Config().availableExpansion, Expansion::None);
    EXPECT_EQ(Config().turnCount, 7);
    for (GoalType goal : Config().availableGoals) EXPECT_TRUE(Base().count(goal));

    // The tutorial question; its cancel leaves the page as it was.
    Tap(Part("Creation/Footer/TutorialButton"));
    GameObject* question = Menu().currentPopupInstance();
    ASSERT_TRUE(question);
    EXPECT_EQ(ui_probe::TextOf(*FindNamed(*question, "Title")), "Tutorial");
    // Cancel is pressed on the question itself; afterwards no popup may remain open.
    Tap(question->GetComponent<GenericPopup>()->cancelButton->gameObject());
    Frames(30);
    EXPECT_EQ(Menu().openPopupCount(), 0);

    // Back to the lobby and in again: a fresh record, and the classic badge is gone.
    Tap(Part("Creation/Footer/BackButton"));
    Seconds(0.5);
    // Going back removes the page from the menu, so the old pointer is dead and is looked up again
    // below.
    EXPECT_EQ(Menu().Element("CreateCustomGame"), nullptr);
    Tap(Labelled("New game"));
    Seconds(1);
    page = platform::Object::FindObjectOfType<CreateGame>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(Shown("Creation/Marks/Slot1/New/Badge"));
    EXPECT_EQ(Config().availableExpansion, Expansion::None);
}

TEST_F(CreateGamePageTest, BoardPresetsAreListedByNumberAndFollowTheExpansion) {
    Open();
    page->expansionsButtons[2]->onClick.Invoke();  // the forest
    Seconds(1.5);
    Tap(Part("Creation/Settings/BoardButton"));
    Seconds(0.5);
    BoardPresetPopup* popup = page->boardPresetPopup.Get();
    ASSERT_TRUE(popup && popup->initialized);
    std::vector<std::string> names;
    for (const auto& slot : popup->instantiatedBoardSlots) names.push_back(slot->presetName->text());
    // The presets follow the two standard boards and are sorted by number: as text, #10 would come
    // before #2.
    EXPECT_EQ(names, (std::vector<std::string>{"Challenge", "Classic", "#1", "#2", "#3", "#10"}));
    EXPECT_TRUE(popup->instantiatedBoardSlots[0]->selected);

    // Preset #3 has a mountain-free layout: with the forest it is played without its mountains.
    BoardSlot* third = popup->instantiatedBoardSlots[4].Get();
    third->myButton->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(Config().boardLayoutName, "PeaksNoMountains");
    // Two rules meet here: the preset supplies the hidden die Mountains0, and the chosen expansion
    // adds its suffix.
    EXPECT_EQ(Config().hiddenDiceName, "Mountains0_Wood");
    EXPECT_FALSE(Config().prePlacedDict.empty());
    EXPECT_EQ(ui_probe::TextOf(Part("Creation/Settings/BoardType")), "#3");
    // A copy, not a reference, since otherwise the comparison below would compare the record with
    // itself.
    const auto chosen = Config();
    third->myButton->onClick.Invoke();  // again: nothing changes
    EXPECT_EQ(Config(), chosen);

    // #10 has mountains and no variant without them: switching mountains off hides it and falls back.
    popup->instantiatedBoardSlots[5]->myButton->onClick.Invoke();
    // The preset keeps its mountains even with the forest, as there is no other layout to take.
    EXPECT_EQ(Config().boardLayoutName, "Summit");
    Tap(popup->mountainsToggle->gameObject());
    EXPECT_FALSE(popup->mountainsToggle->isOn());
    // Hiding a slot is not enough when it is the selected one: the selection also has to move to a
    // visible board, here the first, and the record has to follow.
    EXPECT_FALSE(popup->instantiatedBoardSlots[5]->gameObject().activeSelf());
    EXPECT_TRUE(popup->instantiatedBoardSlots[4]->gameObject().activeSelf());
    EXPECT_TRUE(popup->instantiatedBoardSlots[0]->selected);
    EXPECT_EQ(Config().boardLayoutName, "Challenge");
    // The pre-placed cells belonged to the preset and must go with it.
    EXPECT_TRUE(Config().prePlacedDict.empty());

    // Back to the base game: new base goals, and the board is the standard one again.
    third->myButton->onClick.Invoke();
    // The third preset stays available with mountains off because it has a layout without them.
    EXPECT_EQ(Config().boardLayoutName, "PeaksNoMountains");
    Tap(Part("BoardPresetPopup/Panel/Confirm"));
    EXPECT_FALSE(popup->gameObject().activeSelf());
    page->expansionsButtons[0]->onClick.Invoke();
    Seconds(1.5);
    // The board was confirmed, but the change of expansion still discards it, together with the
    // hidden die and the cells, and the popup's selection moves along although it is closed.
    EXPECT_EQ(Config().boardLayoutName, "Challenge");
    EXPECT_TRUE(Config().hiddenDiceName.empty());
    EXPECT_TRUE(Config().prePlacedDict.empty());
    EXPECT_TRUE(popup->instantiatedBoardSlots[0]->selected);
    for (GoalType goal : Config().availableGoals) EXPECT_TRUE(Base().count(goal));
}

TEST_F(CreateGamePageTest, TheGoalPickerKeepsItsLimitsAndTheOrderOfSelection) {
    Open();
    Tap(Part("Creation/Settings/GoalsButton"));
    GoalsPopup* picker = page->goalsPopup.Get();
    ASSERT_TRUE(picker && picker->gameObject().activeSelf());
    // The picker starts from the goals already drawn, so it opens complete and can be confirmed at
    // once.
    EXPECT_EQ(picker->selectedGoals, Config().availableGoals);
    EXPECT_TRUE(picker->confirmButton->interactable());
    // Finds the card of a goal among the created slots. The cast on the last return gives both
    // returns the same type, which a lambda needs to deduce its result.
    auto slot = [&](GoalType goal) {
        for (const auto& s : picker->instantiatedGoalsSlots)
            if (s->goalType == goal) return s.Get();
        return static_cast<GoalSlot*>(nullptr);
    };
    // An empty selection cannot be confirmed; exactly three cards are required.
    Tap(Part("GoalsPopup/Panel/Unselect"));
    EXPECT_FALSE(picker->confirmButton->interactable());
    for (GoalType goal : {GoalType::CircularPath, GoalType::FiveCentralSpaces, GoalType::HighwaySixLength})
        slot(goal)->myButton->onClick.Invoke();
    EXPECT_TRUE(picker->confirmButton->interactable());
    EXPECT_FALSE(slot(GoalType::FullRowOrColumn)->myButton->interactable());  // no fourth card
    // Taking out the second of three cards closes the gap: the remaining two keep their order, and
    // the card added next goes to the end.
    slot(GoalType::FiveCentralSpaces)->myButton->onClick.Invoke();
    EXPECT_TRUE(slot(GoalType::FullRowOrColumn)->myButton->interactable());
    EXPECT_FALSE(picker->confirmButton->interactable());
    // The result is CircularPath, HighwaySixLength, MiddleExitNetwork, the order of picking and
    // not the order of declaration.
    slot(GoalType::MiddleExitNetwork)->myButton->onClick.Invoke();
    Tap(Part("GoalsPopup/Panel/Confirm"));
    EXPECT_FALSE(picker->gameObject().activeSelf());
    EXPECT_EQ(Config().availableGoals,
              (std::vector<GoalType>{GoalType::CircularPath, GoalType::HighwaySixLength,
                                     GoalType::MiddleExitNetwork}));

    // With the desert: the expansion card picked first stands first; at most two base cards and one of its
    // own.
    page->expansionsButtons[3]->onClick.Invoke();
    Seconds(1.5);
    Tap(Part("Creation/Settings/GoalsButton"));
    Tap(Part("GoalsPopup/Panel/Unselect"));
    // One expansion card uses up that kind, so the other desert card is blocked although two
    // places are still free.
    slot(GoalType::Cactus2x2)->myButton->onClick.Invoke();
    EXPECT_FALSE(slot(GoalType::OasisSameNetwork3)->myButton->interactable());
    slot(GoalType::FullRowOrColumn)->myButton->onClick.Invoke();
    // One expansion card and one base card make two, which is still short of three.
    EXPECT_FALSE(picker->confirmButton->interactable());
    slot(GoalType::CircularPath)->myButton->onClick.Invoke();
    EXPECT_FALSE(slot(GoalType::MiddleExitNetwork)->myButton->interactable());
    EXPECT_TRUE(picker->confirmButton->interactable());
    Seconds(0.5);
    Tap(Part("GoalsPopup/Panel/Confirm"));
    // The random draw puts the expansion goal third, but a choice by hand keeps the order of
    // picking, so here it stands first.
    EXPECT_EQ(Config().availableGoals, (std::vector<GoalType>{GoalType::Cactus2x2, GoalType::FullRowOrColumn,
                                                              GoalType::CircularPath}));
    // Opening again shows them selected, in that order.
    Tap(Part("Creation/Settings/GoalsButton"));
    EXPECT_EQ(picker->selectedGoals, Config().availableGoals);
    // Close leaves the picker without applying anything, and the record keeps its three goals.
    Tap(Part("GoalsPopup/Panel/Close"));
    EXPECT_EQ(Config().availableGoals.size(), 3u);
}

TEST_F(CreateGamePageTest, PlayStartsTheMatchOfTheRecordAndReplacesOnlyTheNewestSave) {
    // Two saved custom games, the second one newer.
    {
        // A first run of the game only writes the two saves; the page is then tested after a
        // restart, which has to find them on disk.
        Boot::Options options;
        options.headless = true;
        Boot(options);
        DataManager& data = DataManager::Instance();
        std::vector<std::string> paths;
        for (int i = 0; i < 2; ++i) {
            // The seeds 100 and 101 serve as names for the saves and are used at the end to tell
            // which one is left.
            auto game = CreateGameCore::DefaultRecord(100 + i, "Ada", 1);
            game.config.availableGoals = {GoalType::FiveCentralSpaces, GoalType::CircularPath,
                                          GoalType::FullRowOrColumn};
            data.CurrentGame = game;
            data.saveList.clear();
            ASSERT_TRUE(data.Save(-1, true, false));
            paths.push_back(data.CurrentGame->savePath);
            // Waiting more than a second gives the second save a clearly later modification time,
            // on which the choice of the newest depends.
            Seconds(1.1);
        }
        // The current game is cleared so that the list is made up from the saved files alone.
        data.CurrentGame.reset();
        ASSERT_EQ(data.GetGameList(MatchType::CustomGame).size(), 2u);
        older = paths[0];
    }
    Restart();
    Open();
    Seconds(0.5);
    page->expansionsButtons[3]->onClick.Invoke();
    Seconds(1.5);
    // Copied before Play, because the page is gone by the time the match is compared with it.
    const auto record = page->newGameInstance;
    Tap(Part("Creation/Footer/PlayRow/PlayButton"));
    GameObject* question = Menu().currentPopupInstance();
    ASSERT_TRUE(question);
    // Play asks first because a saved custom game already exists; without the answer below no
    // match is started.
    EXPECT_EQ(ui_probe::TextOf(*FindNamed(*question, "Title")), "Replace game");
    auto* details = question->GetComponent<CustomGameDetails>();
    ASSERT_TRUE(details && details->gameSlot) << "the details popup with the save's row";
    Tap(details->playButton->gameObject());

    DataManager& data = DataManager::Instance();
    // The wait is limited to 900 frames, so a match that never loads fails at the next check and
    // does not hang the run.
    for (int frame = 0; frame < 900 && platform::SceneManager::GetActiveScene().buildIndex() != 3; ++frame)
        Frames(1);
    ASSERT_EQ(platform::SceneManager::GetActiveScene().buildIndex(), 3);
    Seconds(1);
    auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
    ASSERT_TRUE(bridge && bridge->rulebook);
    ASSERT_TRUE(data.CurrentGame);
    EXPECT_EQ(data.CurrentGame->config, record.config);
    EXPECT_EQ(data.CurrentGame->playerInstanceList, record.playerInstanceList);
    // The rulebook must have been built from this record too, not just the stored game, so seed
    // and goals are compared there as well.
    EXPECT_EQ(bridge->rulebook->matchState.MatchStateConfig().randomSeed, record.config.randomSeed);
    EXPECT_EQ(bridge->rulebook->matchState.MatchStateConfig().availableGoals, record.config.availableGoals);
    EXPECT_TRUE(data.Folder().FileExists(data.CurrentGame->savePath));
    // The question named the newest save; the older one stays beside the new game's.
    // (The new save may take the freed name: the saves are told apart by their seeds.)
    std::multiset<int32_t> seeds;
    for (const auto& game : data.GetGameList(MatchType::CustomGame)) seeds.insert(game.config.randomSeed);
    // Seed 101, the newer save, has been replaced by the new game, and 100 is still there. A
    // multiset would also reveal a save listed twice.
    EXPECT_EQ(seeds, (std::multiset<int32_t>{100, record.config.randomSeed}));
    // The listing is backed up by the file itself, under the path noted in the first run.
    EXPECT_TRUE(data.Folder().FileExists(older));
}

}  // namespace
