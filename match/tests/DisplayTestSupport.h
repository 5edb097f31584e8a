/*
 * Gives display tests the gameplay scene loaded headless, with a fake controller and fake controls
 * that record what the display asks of them. The fixture's constructor loads the scene and steps
 * frames until the display exists. Without a configuration the scene's own controller is switched
 * off; a test then calls Start for a rule book, Do to play causes on it and Show to run the
 * display's routine for a consequence. Timing is read from the journal, whose entries carry their
 * frame number, so it depends on stepped frames and not on the wall clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/startup/ZEVScenes.h"
#include "app/tests/UiProbe.h"
#include "engine/tests/rules/EngineTestSupport.h"
#include "match/IMatchController.h"
#include "match/IMatchControls.h"
#include "match/MatchJournal.h"
#include "match/MatchScene.h"
#include "match/MatchStartPanel.h"
#include "match/ZEVBridge.h"
#include "match/ZEVGraphicManager.h"
#include "platform/Debug.h"
#include "platform/Journal.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/input/Screen.h"
#include "platform/tests/TestSupport.h"

namespace MatchTest {

using namespace EngineTest;
using platform::GameObject;
using Snapshot = ZEV::PublicAndInterfaces::Snapshot;

inline constexpr double kFrame = 1.0 / 60;

// The input side as the display sees it: counts what it is asked and hands the factory refresh on to the
// tray.
class FakeControls : public IMatchControls {
public:
    // Start sets the tray only after the display's Init, so until then a refresh request is
    // ignored.
    void UpdateFactory(const Snapshot& snapshot) override {
        if (tray) tray->UpdateFactory(snapshot, isFactoryModeActive);
    }
    // Also noted in the journal, so that a test can place the call among the display's own steps.
    void UpdateInteractions(const Snapshot&) override {
        ++rebinds;
        MatchJournal::Note("controls UpdateInteractions");
    }
    void ManagePossibleCausesInteractions(const Snapshot&, bool) override { ++enables; }
    platform::Button* CloseButton() const override { return closeButton.Get(); }
    platform::Button* OpenButton() const override { return openButton.Get(); }
    void HideResetTurnButton() override { ++resetButtonHidden; }

    // Not owned: it points at the dice manager of the loaded scene.
    ZEVGraphicDiceManager* tray = nullptr;
    platform::Ref<platform::Button> closeButton, openButton;
    int rebinds = 0;
    int enables = 0;
    int resetButtonHidden = 0;
};

// The controller as the display sees it, over a live rule book.
class FakeController : public IMatchController {
public:
    // Null until Start has made the rule book. Ownership stays here, and the next Start replaces
    // the book, so a pointer taken earlier must not be kept across it.
    ZEV::Rules::ZEVRules* Rulebook() override { return rules.get(); }
    IMatchControls* Controls() override { return &controls; }
    void Quit() override { ++quits; }
    void OpenErrorPopup(PelkorError error) override { errors.push_back(error); }
    void OpenModifiersInfoPopup(bool isDaily) override { rulesPopups.push_back(isDaily); }
    std::vector<bool> rulesPopups;
    void TutorialDestroyBox() override { ++tutorialBoxes; }
    void TutorialCheckProgress(const ConsequencePtr&) override { ++tutorialChecks; }

    std::unique_ptr<ZEVRules> rules;
    FakeControls controls;
    int quits = 0;
    std::vector<PelkorError> errors;
    int tutorialBoxes = 0;
    int tutorialChecks = 0;
};

// The gameplay scene loaded headless over the shipped resources, with a match to show in it: the display
// alone, or the whole screen with its controller over a custom game of the configuration.
class MatchScreenTest : public platform::testing::EngineTest {
protected:
    // The configuration is copied into the current game here, so the pointer need only be valid
    // during construction.
    explicit MatchScreenTest(bool landscape = false, const ZEVRulesConfig* withController = nullptr) {
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        ZEVGraphicHelper::ResetColorMap();
        if (landscape)
            platform::Screen::SetResolution(960, 540);
        else
            platform::Screen::SetResolution(540, 960);
        ResetGame();
        MatchScene::Register();
        // The game is stored before the scene is loaded, so that it is already there when the
        // scene's controller comes up.
        if (withController) {
            GameInstance game;
            game.config = *withController;
            game.type = MatchType::CustomGame;
            game.playerInstanceList = {PlayerInstance("Tester", PlayerType::Human, 2, 0)};
            DataManager::Instance().CurrentGame = game;
        }
        // The display alone: the controller stays off and the match is started here, as if its gate had
        // opened.
        const auto& entry = Scenes::kAll[Scenes::Index(ZEVScenes::Gameplay)];
        // Registers the gameplay scene again under its own index, with a builder that switches the
        // controller off and hides the start panel as soon as the objects exist, before any frame
        // is stepped from here.
        if (!withController)
            platform::SceneManager::Register(platform::SceneDefinition{
                Scenes::Index(entry.scene), entry.name, entry.path, [](platform::Scene scene) {
                    Scenes::BuildFromTemplate(MatchScene::TemplateForScreen());
                    for (GameObject* root : scene.GetRootGameObjects()) {
                        if (auto* off = root->GetComponentInChildren<ZEVBridge>(true)) off->SetEnabled(false);
                        if (auto* panel = root->GetComponentInChildren<MatchStartPanel>(true))
                            panel->gameObject().SetActive(false);
                    }
                }});
        // The callback captures this, so the destructor has to remove it. The lines it collects
        // explain a failed load below.
        subscriber = platform::Debug::AddSubscriber([this](platform::LogType type, std::string_view line) {
            if (type == platform::LogType::Error || type == platform::LogType::Exception)
                errors.emplace_back(line);
        });
        platform::SceneManager::LoadSceneAsync(3);
        // Loading is asynchronous, so the display may take a few frames to appear; the loop stops
        // at the first frame that has it and gives up after five.
        for (int i = 0; i < 5 && !graphic; ++i) {
            engine.Step(kFrame);
            graphic = platform::Object::FindObjectOfType<ZEVGraphicManager>(true);
        }
        bridge = platform::Object::FindObjectOfType<ZEVBridge>(true);
        // A non-fatal failure, because the fatal assertions return from the function and cannot be
        // used in a constructor. The test body still runs, with graphic null.
        if (!graphic) {
            std::string all;
            for (const auto& e : errors) all += e + "\n";
            ADD_FAILURE() << "the gameplay scene has no display:\n" << all;
        }
        // Switched on only after loading, so the journal begins with the test's own steps.
        platform::Journal::Enable(true);
        platform::Journal::Clear();
    }
    // Undoes the process-wide changes: the log callback, the journal, the current game and the
    // colours. Registering the scenes again replaces the builder that the constructor may have put
    // in.
    ~MatchScreenTest() override {
        platform::Debug::RemoveSubscriber(subscriber);
        platform::Journal::Enable(false);
        ResetGame();
        ZEVGraphicHelper::ResetColorMap();
        MatchScene::Register();
    }

    static void ResetGame() {
        auto& data = DataManager::Instance();
        data.CurrentGame.reset();
        data.isTutorialMode = false;
        data.saveList.clear();
    }

    // A current game of the configuration, its rule book and the display set up from its start.
    ConsequencePtr Start(const ZEVRulesConfig& config, MatchType type = MatchType::CustomGame) {
        GameInstance game;
        game.config = config;
        game.type = type;
        game.playerInstanceList = {PlayerInstance("Tester", PlayerType::Human, 2, 0)};
        DataManager::Instance().CurrentGame = game;
        // The start's consequences are collected but not shown: the display is only initialised
        // from the snapshot, and the first consequence is returned for the test to Show. The
        // result is null when there is no display or the list is empty.
        ConsequenceList start;
        controller.rules = MakeRules(config, &start);
        EXPECT_TRUE(graphic);
        if (!graphic || start.empty()) return nullptr;
        graphic->Init(controller, controller.rules->CreateSnapshot());
        controller.controls.tray = graphic->currentDiceManager.Get();
        return start.front();
    }

    // Starts the consequence's routine as the controller does and steps the fake clock until it ends; the
    // frames it took.
    int Show(const ConsequencePtr& cons, double dt = kFrame, int limit = 3000) {
        // The default limit of 3000 frames is 50 s at 60 frames a second. A routine still running
        // then fails the check instead of hanging the test, and a routine that ends without
        // waiting counts as 0 frames.
        const auto routine = graphic->StartCoroutine(graphic->ApplyConsequence(cons));
        int frames = 0;
        while (engine.scheduler().IsRunning(routine) && frames < limit) {
            engine.Step(dt);
            ++frames;
        }
        EXPECT_FALSE(engine.scheduler().IsRunning(routine)) << "still showing " << cons->ToString();
        return frames;
    }
    // Each consequence of the list, one after the other.
    void ShowAll(const ConsequenceList& list, double dt = kFrame) {
        for (const auto& c : list) Show(c, dt);
    }
    // Changes the rule book only; the screen stays as it was until the returned list is passed to
    // ShowAll. A refusal is reported as a failure, but the list is still returned.
    ConsequenceList Do(const std::shared_ptr<GeneralCause>& cause) {
        auto out = Apply(*controller.rules, *cause);
        EXPECT_FALSE(Refused(out)) << (out.empty() ? "no consequence" : out.front()->ToString());
        return out;
    }
    // Draws every route die on the first cell that takes it, showing each placement.
    void PlaceRouteDice() {
        // Sweeps again after any success, since a tile just laid can make a cell valid that was
        // refused before. It ends with the first sweep that places nothing.
        for (bool progress = true; progress;) {
            progress = false;
            for (int32_t die = 0; die < 4; ++die)
                for (int32_t x = 1; x <= 7; ++x)
                    for (int32_t y = 1; y <= 7; ++y) {
                        auto& state = controller.rules->matchState;
                        // Tested for each cell and not once per die, because a placement inside
                        // these loops changes both the die's availability and the board.
                        if (!state.dices.baseDiceAvailable[die] || !state.board.IsCellEmpty(CellIndex(x, y)))
                            continue;
                        // Uses Apply and not Do, because a refusal here only means that the cell
                        // does not take the die.
                        auto out =
                            Apply(*controller.rules, *CellCause(CauseId::PlaceTile, {die}, CellIndex(x, y)));
                        if (Refused(out)) continue;
                        progress = true;
                        ShowAll(out);
                    }
        }
    }
    // Returns the first match, or null when the list has none.
    ConsequencePtr Find(const ConsequenceList& list, ConsequenceId id) {
        for (const auto& c : list)
            if (c->consequenceId == id) return c;
        return nullptr;
    }
    // Adding 0.5 rounds to the nearest whole frame: 0.33 s is 19.8 frames and steps 20.
    void Skip(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Step(kFrame);
    }

    // The journal's entries of the match screen, and the frame of the first one after `after` that reads so.
    static std::vector<std::string> Steps(const std::string& prefix = "") {
        // The prefix both filters and is cut off: with "controls " the entry "controls
        // UpdateInteractions" comes back as "UpdateInteractions".
        std::vector<std::string> steps;
        for (const auto& d : platform::Journal::Details(MatchJournal::kKind))
            if (d.starts_with(prefix)) steps.push_back(prefix.empty() ? d : d.substr(prefix.size()));
        return steps;
    }
    // The comparison is strict, so an entry in the frame `after` itself does not count; the
    // default of -1 admits frame 0.
    static std::optional<int64_t> FrameOf(const std::string& detail, int64_t after = -1) {
        for (const auto& e : platform::Journal::Entries())
            if (e.kind == MatchJournal::kKind && e.detail == detail && e.frame > after) return e.frame;
        return std::nullopt;
    }
    static double SecondsBetween(const std::string& from, const std::string& to) {
        const auto a = FrameOf(from);
        // Searching from one frame earlier lets both entries share a frame, which gives 0 s.
        // Entries at frames 120 and 150 give 30 / 60 = 0.5 s. If either is absent the check fails
        // and the result is -1.
        const auto b = a ? FrameOf(to, *a - 1) : std::nullopt;
        EXPECT_TRUE(a && b) << from << " .. " << to;
        return a && b ? static_cast<double>(*b - *a) * kFrame : -1;
    }
    static bool Journaled(const std::string& kind, const std::string& detail) {
        const auto all = platform::Journal::Details(kind);
        return std::find(all.begin(), all.end(), detail) != all.end();
    }

    // A tap on the middle of the node as a player makes it, then one frame.
    void Tap(const std::string& path) {
        GameObject* node = Node(path);
        ASSERT_TRUE(node) << path;
        ui_probe::Tap(engine, *node);
    }

    // The path is looked up from the display's own object; without a display the answer is null.
    GameObject* Node(const std::string& path) const {
        return graphic ? graphic->gameObject().FindChild(path) : nullptr;
    }
    // Asks for activity in the hierarchy, so a banner under a hidden parent counts as not shown.
    // Unlike Node, it needs the display to exist.
    bool BannerShown() const {
        auto* banner = graphic->turnTransitionManager.Get();
        return banner && banner->mainAnimator && banner->mainAnimator->gameObject().activeInHierarchy();
    }

    FakeController controller;
    ZEVGraphicManager* graphic = nullptr;
    ZEVBridge* bridge = nullptr;  // on only with the controller
    std::vector<std::string> errors;
    int subscriber = 0;
};

}  // namespace MatchTest
