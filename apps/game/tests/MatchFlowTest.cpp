#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/startup/LoadingScreenManager.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "engine/tests/rules/EngineTestSupport.h"
#include "match/MatchJournal.h"
#include "match/MatchStartPanel.h"
#include "match/ZEVBridge.h"
#include "match/ZEVGraphicManager.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Journal.h"
#include "platform/SceneManager.h"

using platform::GameObject;
using platform::SceneManager;
using namespace EngineTest;

namespace {

// A match of the real gameplay scene, started from the main menu the way the game set-up screen starts one
// (the current game, then the loading screen), played by the start button's tap and the causes the input
// side hands over, to its end and back to the menu by the end screens' buttons.
class MatchFlowTest : public BootFixture {
protected:
    using Prefs = DataManager::OptionsPlayerPrefs;

    int ActiveScene() { return SceneManager::GetActiveScene().buildIndex(); }
    bool Loaded(int index) { return SceneManager::GetSceneByBuildIndex(index).IsValid(); }
    void Tap(const GameObject& node) { ui_probe::Tap(*engine, node); }
    GameObject& Part(const std::string& path) {
        GameObject* node = display->gameObject().FindChild(side + "/" + path);
        EXPECT_TRUE(node) << path;
        return node ? *node : display->gameObject();
    }
    bool VeilShown() { return controls->mainVelinaGo && controls->mainVelinaGo->activeInHierarchy(); }

    // A consequence is being shown: the display noted its start and not yet its end.
    static bool Showing() {
        int open = 0;
        for (const auto& line : platform::Journal::Details(MatchJournal::kKind)) {
            if (line.starts_with("consequence ")) ++open;
            if (line.starts_with("done ")) --open;
        }
        return open > 0;
    }
    // Until the controls take input again and the last consequence has been shown (the first of a cause's
    // consequences rebinds the controls too).
    void UntilInput() {
        int frames = 0;
        while ((VeilShown() || bridge->HasConsequenceInBuffer() || Showing()) && frames < 20000) {
            Frames(1);
            ++frames;
        }
        ASSERT_FALSE(VeilShown()) << "the controls never came back";
    }

    void Open(bool landscape, Expansion expansion, int32_t seed) {
        side = landscape ? "Landscape" : "Portrait";
        Boot::Options options;
        options.landscape = landscape;
        options.headless = true;
        Boot(options);
        Seconds(1.2);
        ASSERT_TRUE(Boot::MainMenuShown());
        GameInstance game;
        game.type = MatchType::CustomGame;
        game.config = BaseConfig(seed, expansion);
        game.playerInstanceList = {PlayerInstance("Ada", PlayerType::Human, 2, 0)};
        DataManager::Instance().CurrentGame = game;
        platform::Journal::Enable(true);
        LoadingScreenManager::Instance()->Show(expansion);
        for (int frame = 0; frame < 600 && (ActiveScene() != 3 || Loaded(2)); ++frame) Frames(1);
        ASSERT_EQ(ActiveScene(), 3);
        display = platform::Object::FindObjectOfType<ZEVGraphicManager>();
        bridge = platform::Object::FindObjectOfType<ZEVBridge>();
        controls = platform::Object::FindObjectOfType<ZEVInteractionManager>();
        ASSERT_TRUE(display && bridge && controls);
    }

    // A cause the rules take now, checked on their simulator first so that no refusal is shown.
    bool Takes(const GeneralCause& cause) {
        ZEVRules& rules = *bridge->rulebook;
        ConsequenceList out;
        rules.Simulator()->ForceState(rules.matchState);
        rules.Simulator()->SimulateCause(cause, out);
        return !out.empty() && !Refused(out);
    }
    void Hand(const std::shared_ptr<GeneralCause>& cause) {
        bridge->EnqueueCause(cause);
        UntilInput();
    }
    bool Possible(CauseId id) {
        const auto& causes = bridge->rulebook->matchState.possibleCauses;
        return std::find(causes.begin(), causes.end(), id) != causes.end();
    }

    // Every route die on the first cell that takes it, then the pass; the desert's dry rounds take the malus.
    void PlayTurn() {
        const auto& state = bridge->rulebook->matchState;
        if (Possible(CauseId::AcceptExpansionMalus)) Hand(Cause(CauseId::AcceptExpansionMalus, {0}));
        for (int32_t die = 0; die < 4; ++die)
            for (int32_t x = 1; x <= 7 && state.dices.baseDiceAvailable[die]; ++x)
                for (int32_t y = 1; y <= 7 && state.dices.baseDiceAvailable[die]; ++y)
                    if (state.board.IsCellEmpty(CellIndex(x, y))) {
                        auto place = CellCause(CauseId::PlaceTile, {die}, CellIndex(x, y));
                        if (Takes(*place)) Hand(place);
                    }
        if (Possible(CauseId::PassTurn)) Hand(Cause(CauseId::PassTurn, {0}));
    }

    // Start button, the turns to the end, the end screens; the save on disk after every pass and gone at the
    // end.
    void PlayToTheEnd() {
        auto* panel = platform::Object::FindObjectOfType<MatchStartPanel>();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(VeilShown());
        EXPECT_TRUE(display->initDone);
        Tap(Part("StartPanel/StartButton"));
        Frames(1);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        UntilInput();
        auto& data = DataManager::Instance();
        const int32_t turns = bridge->rulebook->matchState.MaxTurnIndex();
        int passes = 0;
        for (int turn = 0; turn < 3 * turns && !bridge->rulebook->matchState.possibleCauses.empty(); ++turn) {
            const int32_t before = bridge->rulebook->matchState.TurnIndex();
            PlayTurn();
            if (bridge->rulebook->matchState.TurnIndex() == before) continue;
            ++passes;
            if (bridge->rulebook->matchState.possibleCauses.empty()) break;
            ASSERT_TRUE(data.CurrentGame);
            EXPECT_TRUE(data.Folder().FileExists(data.CurrentGame->savePath)) << "turn " << before;
        }
        EXPECT_TRUE(bridge->rulebook->matchState.possibleCauses.empty()) << "the match did not end";
        EXPECT_GE(passes, turns - 1);
        save = data.CurrentGame ? data.CurrentGame->savePath : "";
        EXPECT_FALSE(save.empty());
        EXPECT_FALSE(data.Folder().FileExists(save)) << "the ended match left its save";
        EXPECT_FALSE(display->menuButton->activeSelf());
        EXPECT_TRUE(display->options->isGameOver);
    }

    // Back at the main menu with no game left.
    void UntilMenu() {
        for (int frame = 0; frame < 900 && !(ActiveScene() == 1 && !Loaded(3) && !Loaded(2)); ++frame)
            Frames(1);
        EXPECT_TRUE(Boot::MainMenuShown());
        EXPECT_FALSE(DataManager::Instance().CurrentGame);
    }

    void TearDown() override {
        Prefs::SpeedModeEnabled(false);
        Prefs::SkipDiceEnabled(false);
    }

    std::string side;
    std::string save;
    ZEVGraphicManager* display = nullptr;
    ZEVBridge* bridge = nullptr;
    ZEVInteractionManager* controls = nullptr;
};

TEST_F(MatchFlowTest, APortraitMatchFromTheMenuPlaysItsTurnsToTheEndAndTheResultLeavesForTheMenu) {
    Prefs::SpeedModeEnabled(true);
    Open(false, Expansion::None, 41);
    ASSERT_FALSE(HasFailure());
    PlayToTheEnd();
    // The result popup over the share screen; back from the share screen brings the popup again, whose
    // button leaves the match.
    EXPECT_TRUE(Part("ResultPopup").activeSelf());
    Tap(Part("ResultPopup/Panel/GoShare"));
    GameObject& share = Part("Share");
    EXPECT_TRUE(share.activeSelf());
    EXPECT_FALSE(Part("ResultPopup").activeSelf());
    Tap(Part("Share/Card/Back"));
    EXPECT_TRUE(Part("ResultPopup").activeSelf());
    EXPECT_EQ(ActiveScene(), 3);
    Tap(Part("ResultPopup/Panel/Menu"));
    UntilMenu();
    EXPECT_EQ(errors, std::vector<std::string>{"Game Deleted"});
}

TEST_F(MatchFlowTest, ALandscapeDesertMatchWithoutTheDiceRollEndsOnTheShareScreenWhichLeaves) {
    Prefs::SpeedModeEnabled(true);
    Prefs::SkipDiceEnabled(true);
    Open(true, Expansion::Desert, 42);
    ASSERT_FALSE(HasFailure());
    PlayToTheEnd();
    EXPECT_EQ(display->gameOverPopupManager.Get(), nullptr) << "no result popup in landscape";
    Tap(Part("Share/Card/Back"));
    UntilMenu();
    EXPECT_EQ(errors, std::vector<std::string>{"Game Deleted"});
}

TEST_F(MatchFlowTest, LeavingFromTheOptionsMidMatchGoesToTheMenuAndKeepsTheSave) {
    Prefs::SpeedModeEnabled(true);
    Prefs::SkipDiceEnabled(true);
    Open(false, Expansion::Classic, 43);
    ASSERT_FALSE(HasFailure());
    Tap(Part("StartPanel/StartButton"));
    UntilInput();
    PlayTurn();
    auto& data = DataManager::Instance();
    ASSERT_TRUE(data.CurrentGame);
    const std::string kept = data.CurrentGame->savePath;
    ASSERT_TRUE(data.Folder().FileExists(kept));
    Tap(Part("MenuButton"));
    ASSERT_TRUE(display->options->gameObject().activeSelf());
    EXPECT_FALSE(display->options->isGameOver);
    Tap(Part("OptionsSlot/OptionsPanel/Dialog/Rows/QuitGame/QuitButton"));
    UntilMenu();
    EXPECT_TRUE(data.Folder().FileExists(kept)) << "a custom game left midway can be taken up again";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
