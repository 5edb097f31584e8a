/*
 * Boots the game headless and drives the developer pages by taps, then checks the record left in
 * DataManager and, where a match starts, the rulebook running in it. A test normally calls Open to
 * get from the main page to one page, acts on that page's widgets, and lets RunUntilMatch step
 * frames until the match scene is active. Time moves only through Frames and Seconds, so
 * expectations about animated or loaded state have to come after enough of them. Files and the
 * current game are shared through the DataManager singleton, so a second pass in one test has to
 * restart first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/DataManager.h"
#include "app/GameText.h"
#include "app/expansion/ExpansionButton.h"
#include "app/menu/MenuLogic.h"
#include "app/popups/LoadSaveStatePopup.h"
#include "app/startup/MainScreen.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "lobbies/AdventureLobby.h"
#include "lobbies/DailyDetailsPopup.h"
#include "lobbies/LevelsTestLobby.h"
#include "match/ZEVBridge.h"
#include "platform/SceneManager.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/RulesConfigFromAsset.h"

using platform::GameObject;
using ZEV::Rules::Expansion;

namespace {

// The developer page and the level-test and adventure pages, reached from the main page by taps.
class DevPagesTest : public BootFixture {
protected:
    // The extra frame lets the engine act on the tap before the caller reads the page again.
    void Tap(const GameObject& node) {
        ui_probe::Tap(*engine, node);
        Frames(1);
    }
    // A missing button is recorded as a failure but the test goes on, because a function returning
    // a reference cannot use ASSERT. The Pages element then stands in, so that front() is never
    // called on an empty list.
    GameObject& Labelled(const char* text) {
        auto found = ui_probe::ButtonsLabelled(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.empty() ? *MenuLogic::Instance()->Element("Pages") : found.front()->gameObject();
    }
    // Expects a game that has not booted yet: it boots, waits for the main page, and pauses after
    // each tap so that the next page is there before its buttons are looked up.
    void Open(const char* button) {
        Boot::Options options;
        options.headless = true;
        Boot(options);
        Seconds(1.2);
        Tap(Labelled("Developer"));
        Seconds(0.5);
        Tap(Labelled(button));
        Seconds(1);
    }
    // Gives up after 900 frames and returns the active scene's index either way, so a failed
    // comparison with 3 prints the scene the game was stuck in.
    int RunUntilMatch() {
        for (int frame = 0; frame < 900 && platform::SceneManager::GetActiveScene().buildIndex() != 3;
             ++frame)
            Frames(1);
        return platform::SceneManager::GetActiveScene().buildIndex();
    }
    static std::vector<std::string> DebugFiles() {
        DataManager& data = DataManager::Instance();
        return data.Folder().ListFiles(LevelsTestLobby::DebugFolder());
    }
    // A game text of level 2-3 with two moves.
    static std::string TextWithMoves() {
        // The configuration comes from the real level asset, and the moves are appended behind it,
        // each closed by a slash. That gives the seed and load buttons different results for the
        // same text.
        ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
        GameInstance game;
        game.config = ZEV::Rules::MakeRulesConfig(*assets.LoadGameConfig("GameConfig/Levels/2-3_Config"),
                                                  ZEV::Rules::GameType::Adventure);
        game.playerInstanceList = {PlayerInstance("Ann", PlayerType::Human, 2, 0)};
        return GameText::ConfigAsString(game, 2) + "0,1,0,3,4/0,2,0/";
    }
    // The popup must already be open. Its confirm button is disabled while nothing is entered, so
    // a frame has to pass between setting the text and tapping.
    void Paste(LevelsTestLobby& page, const std::string& text) {
        page.loadSaveStatePopup->inputField->SetText(text);
        Frames(1);
        Tap(page.loadSaveStatePopup->confirmButton->gameObject());
    }
};

TEST_F(DevPagesTest, TheMainPageShowsTheDeveloperButtonOnlyWithTheDebugConfiguration) {
    Boot();
    Seconds(1.2);
    EXPECT_EQ(ui_probe::ButtonsLabelled("Developer").size(), 1u);
    // These labels belong to the developer page, so finding them here would mean that it was
    // already open.
    EXPECT_TRUE(ui_probe::ButtonsLabelled("Level test").empty());
    EXPECT_TRUE(ui_probe::ButtonsLabelled("Online").empty());
    Tap(Labelled("Developer"));
    Seconds(0.5);
    for (const char* label : {"Level test", "Adventure", "Local", "Online"})
        EXPECT_EQ(ui_probe::ButtonsLabelled(label).size(), 1u) << label;
    Tap(Labelled("Local"));
    EXPECT_EQ(MenuLogic::Instance()->LastPageIdentifier(), "Offline");

    // The same resources with a debug configuration that says no.
    const std::filesystem::path root = folder / "resources";
    std::filesystem::copy(JUNCTION_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the new configuration is
    // completely on disk before the restart reads it.
    std::ofstream(root / "Config" / "DebugConfig.json")
        << R"({"assetType": "DebugConfig", "players": [], "config": "GameConfig/Levels/1-1_Config"})";
    const char* before = std::getenv("JUNCTION_ASSETS_DIR");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string kept = before ? before : "";
    ::setenv("JUNCTION_ASSETS_DIR", root.c_str(), 1);
    Restart();
    Boot();
    Seconds(1.2);
    // The variable is put back before the expectations, so later tests see the old environment
    // whatever they report. The pointer is still needed as a flag, since the copied string cannot
    // tell an unset variable from an empty one.
    if (before)
        ::setenv("JUNCTION_ASSETS_DIR", kept.c_str(), 1);
    else
        ::unsetenv("JUNCTION_ASSETS_DIR");
    EXPECT_TRUE(ui_probe::ButtonsLabelled("Developer").empty());
    // Finding this button shows that the main page did come up, so the missing developer button is
    // not just the result of a failed start.
    EXPECT_TRUE(ui_probe::ButtonsLabelled("Daily challenge").size() == 1u);
}

TEST_F(DevPagesTest, TheLevelListIsOrderedByNameLengthAndATapStartsTheLevel) {
    // The parent folder is created before the debug folder inside it. The old file has to exist
    // before Open, because it is the page's start that must remove it.
    DataManager::Instance().Folder().CreateDirectory(DataManager::Instance().SaveFilesFolder());
    DataManager::Instance().Folder().CreateDirectory(LevelsTestLobby::DebugFolder());
    ASSERT_TRUE(DataManager::Instance().Folder().WriteAllText(LevelsTestLobby::DebugSavePath(), "old"));
    Open("Level test");
    auto* page = platform::Object::FindObjectOfType<LevelsTestLobby>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(DebugFiles().empty());  // emptied when the page starts
    ASSERT_EQ(page->instantiatedButtonsGOs.size(), 78u);
    EXPECT_EQ(ui_probe::TextOf(*page->instantiatedButtonsGOs[0]), "1-1");
    // The 27 three-character names fill indexes 0 to 26, so 10-1 follows at 27. A plain text sort
    // would put 10-1 ahead of 2-1.
    EXPECT_EQ(ui_probe::TextOf(*page->instantiatedButtonsGOs[26]), "9-3");
    EXPECT_EQ(ui_probe::TextOf(*page->instantiatedButtonsGOs[27]), "10-1");
    EXPECT_TRUE(page->footerParent->activeInHierarchy());

    // With three levels per world, 2-3 is at index (2 - 1) * 3 + 2 = 5.
    GameObject& level = *page->instantiatedButtonsGOs[5];
    ASSERT_EQ(ui_probe::TextOf(level), "2-3");
    Tap(level);
    auto* details = platform::Object::FindObjectOfType<DailyDetailsPopup>();
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->gameObject().IsChildOf(page->gameObject()));
    EXPECT_FALSE(details->scoresPanel->activeSelf());  // a level has no day's scores
    Tap(details->playButton->gameObject());
    ASSERT_EQ(RunUntilMatch(), 3);
    Seconds(1);
    DataManager& data = DataManager::Instance();
    ASSERT_TRUE(data.CurrentGame);
    EXPECT_EQ(data.CurrentGame->type, MatchType::Adventure);
    ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
    // The expected configuration is built afresh from the asset, so any change made on the way
    // through the popup would show up here.
    EXPECT_EQ(data.CurrentGame->config,
              ZEV::Rules::MakeRulesConfig(*assets.LoadGameConfig("GameConfig/Levels/2-3_Config"),
                                          ZEV::Rules::GameType::Adventure));
    auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
    ASSERT_TRUE(bridge && bridge->rulebook);
    // The record alone does not prove that the match used it, so the board layout is also read
    // back from the running rulebook.
    EXPECT_EQ(bridge->rulebook->matchState.MatchStateConfig().boardLayoutName,
              data.CurrentGame->config.boardLayoutName);
}

TEST_F(DevPagesTest, TheSeedButtonWritesTheConfigurationAndTheLoadButtonTheWholeText) {
    const std::string text = TextWithMoves();
    for (bool seed : {true, false}) {
        SCOPED_TRACE(seed ? "seed" : "load");
        // The first pass ends inside a match, and Open needs a fresh start from the main page.
        if (!seed) Restart();
        Open("Level test");
        auto* page = platform::Object::FindObjectOfType<LevelsTestLobby>();
        ASSERT_TRUE(page);
        Tap(seed ? page->newGameWithFixedSeed->gameObject() : page->loadSaveStateButton->gameObject());
        ASSERT_TRUE(page->loadSaveStatePopup->gameObject().activeInHierarchy());
        EXPECT_FALSE(page->loadSaveStatePopup->confirmButton->interactable());  // nothing entered yet
        Paste(*page, text);
        // The file is read before any frames run towards the match, so it shows what confirming
        // the popup wrote.
        const auto saved = DataManager::Instance().Folder().ReadAllText(LevelsTestLobby::DebugSavePath());
        ASSERT_TRUE(saved);
        // Adding one keeps the dollar sign: from a/b$0,1,0/ the seed button saves a/b$, while the
        // load button saves all of it.
        EXPECT_EQ(*saved, seed ? text.substr(0, text.find('$') + 1) : text);
        ASSERT_TRUE(DataManager::Instance().CurrentGame);
        EXPECT_TRUE(DataManager::Instance().CurrentGame->isDebug);
        EXPECT_EQ(DataManager::Instance().CurrentGame->savePath, LevelsTestLobby::DebugSavePath());
        EXPECT_FALSE(page->loadSaveStatePopup->gameObject().activeInHierarchy());
        EXPECT_EQ(RunUntilMatch(), 3);
    }
}

TEST_F(DevPagesTest, APastedGameTextThatCannotBeReadShowsAnErrorAndWritesNoFile) {
    Open("Level test");
    auto* page = platform::Object::FindObjectOfType<LevelsTestLobby>();
    ASSERT_TRUE(page);
    // The first text has no dollar sign at all. The second has one, and a move behind it, but its
    // configuration part is too short to read.
    for (const char* text : {"no game here", "1/2/3$0,1,0/"}) {
        SCOPED_TRACE(text);
        Tap(page->loadSaveStateButton->gameObject());
        Paste(*page, text);
        EXPECT_TRUE(page->loadSaveStatePopup->gameObject().activeInHierarchy());
        EXPECT_TRUE(page->loadSaveStatePopup->warning->activeInHierarchy());
        EXPECT_NE(ui_probe::TextOf(*page->loadSaveStatePopup->warning).find("This game text cannot be read:"),
                  std::string::npos);
        EXPECT_TRUE(DebugFiles().empty());
        // Cancelling closes the popup, so the next pass opens it again and the warning has to
        // appear anew for the second text.
        Tap(page->loadSaveStatePopup->cancelButton->gameObject());
        EXPECT_FALSE(page->loadSaveStatePopup->gameObject().activeInHierarchy());
    }
    // A match load that had been started by mistake would get time to show before the scene is
    // checked.
    Seconds(1);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(DevPagesTest, TheAdventureCarouselChoosesTheExpansionAndPlayStartsIt) {
    Open("Adventure");
    auto* page = platform::Object::FindObjectOfType<AdventureLobby>();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->expansionsButtons.size(), 4u);
    EXPECT_EQ(page->expansionScrollSnap->CurrentIndex(), 0);
    EXPECT_EQ(page->newGameInstance.config.availableExpansion, Expansion::None);
    EXPECT_EQ(page->newGameInstance.config.gameType, ZEV::Rules::GameType::Adventure);
    EXPECT_TRUE(page->expansionCounter[0]->activeSelf());
    EXPECT_FALSE(page->expansionCounter[3]->activeSelf());
    EXPECT_EQ(page->expansionsThumbs[3]->expansion, Expansion::Desert);

    // The click handler changes the configuration at once, while the carousel index and the
    // counter marks wait for the scroll to finish. That is why the two groups are checked on
    // either side of the 1.5 seconds.
    page->expansionsButtons[3]->onClick.Invoke();
    EXPECT_EQ(page->newGameInstance.config.availableExpansion, Expansion::Desert);
    EXPECT_TRUE(page->expansionCounter[0]->activeSelf());  // the mark follows once the carousel is there
    Seconds(1.5);
    EXPECT_EQ(page->expansionScrollSnap->CurrentIndex(), 3);
    EXPECT_TRUE(page->expansionCounter[3]->activeSelf());
    EXPECT_FALSE(page->expansionCounter[0]->activeSelf());
    // Choosing an expansion also has to bring its dice names into the configuration, not only the
    // expansion value.
    EXPECT_EQ(page->newGameInstance.config.expansionDiceNames,
              (std::vector<std::string>{"Desert0", "Desert1"}));

    // This is a copy, taken before Play, because the page belongs to the scene that the match
    // replaces and must not be read afterwards.
    const auto record = page->newGameInstance;
    Tap(page->playButton->gameObject());
    ASSERT_EQ(RunUntilMatch(), 3);
    Seconds(1);
    DataManager& data = DataManager::Instance();
    ASSERT_TRUE(data.CurrentGame);
    EXPECT_EQ(data.CurrentGame->type, MatchType::Adventure);
    EXPECT_EQ(data.CurrentGame->config, record.config);
    auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
    ASSERT_TRUE(bridge && bridge->rulebook);
    EXPECT_EQ(bridge->rulebook->matchState.MatchStateConfig().availableExpansion, Expansion::Desert);
    EXPECT_TRUE(data.Folder().FileExists(data.ModeFolder(MatchType::Adventure) + "/Save.dcs"));
}

TEST_F(DevPagesTest, TheTemplatesSetUpHandlerMakesAOnePlayerAdventureOfTheLevel) {
    Open("Level test");
    auto* page = platform::Object::FindObjectOfType<LevelsTestLobby>();
    ASSERT_TRUE(page);
    ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
    const auto level = assets.LoadGameConfig("GameConfig/Levels/21-2_Config");
    ASSERT_TRUE(level);
    // Set to true beforehand so that the later check proves SetupGame clears it.
    DataManager::Instance().isTutorialMode = true;
    // The handler is called directly, so only the record it leaves is checked and no match is run.
    page->SetupGame(*level);
    const auto& game = DataManager::Instance().CurrentGame;
    ASSERT_TRUE(game);
    EXPECT_FALSE(DataManager::Instance().isTutorialMode);
    EXPECT_EQ(game->type, MatchType::Adventure);
    EXPECT_EQ(game->config, ZEV::Rules::MakeRulesConfig(*level, ZEV::Rules::GameType::Adventure));
    ASSERT_EQ(game->playerInstanceList.size(), 1u);
    EXPECT_EQ(game->playerInstanceList[0].playerType, PlayerType::Human);
    EXPECT_FALSE(game->isOnline || game->isRanked);
    // Unlike a game from a pasted text, which carries the debug save path, this one is left
    // without a path.
    EXPECT_TRUE(game->savePath.empty());
}

}  // namespace
