/*
 * Starts the gameplay scene in tutorial mode without a player and works it through simulated taps.
 * The harness's constructor sets global options, clears the current games, loads the scene and
 * finds its managers; its destructor puts part of that global state back. A test then steps frames
 * and taps nodes through the harness, or calls PlayStep to do one whole tutorial step: it picks
 * the box's button or the control that Expected reads from the step's filters, waits until it can
 * be used, and works it. Waits are counted in fixed frames rather than in wall time.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/LoginState.h"
#include "app/ZEVGraphicHelper.h"
#include "app/startup/ZEVScenes.h"
#include "match/AutoPlayer.h"
#include "match/MatchScene.h"
#include "match/TutorialManager.h"
#include "match/TutorialStep.h"
#include "match/ZEVBridge.h"
#include "match/ZEVGraphicManager.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"

namespace MatchTest {

// The gameplay scene started in tutorial mode, as the menu's tutorial button starts it, headless: taps go to
// a node's screen centre through the input system and the fake clock is stepped.
class TutorialHarness {
public:
    // Seconds passed to the engine for each frame. Until counts in the same unit, so its default
    // of 30 seconds allows about 1800 frames.
    static constexpr double kFrame = 1.0 / 60;

    // The tutorial flag, the cleared games, the signed-out state and the screen size are all set
    // before the scene is loaded, so its components find them in place from their first frame.
    explicit TutorialHarness(bool landscape = false) {
        platform::Debug::SetEchoToStderr(false);
        DataManager::OptionsPlayerPrefs::SpeedModeEnabled(true);
        DataManager::OptionsPlayerPrefs::SkipDiceEnabled(true);
        // Errors and exceptions go to `errors`, and every other kind of line, warnings included,
        // goes to `log`. The callback holds `this`, so the subscription must end before the
        // harness does.
        logId_ = platform::Debug::AddSubscriber([this](platform::LogType type, std::string_view line) {
            (type == platform::LogType::Error || type == platform::LogType::Exception ? errors : log)
                .emplace_back(line);
        });
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        ZEVGraphicHelper::ResetColorMap();
        platform::Screen::SetResolution(landscape ? 960 : 540, landscape ? 540 : 960);
        DataManager& data = DataManager::Instance();
        data.CurrentGame.reset();
        data.CurrentOnlineGame.reset();
        data.saveList.clear();
        data.isTutorialMode = true;
        data.tutorialStep = 0;
        LoginState::SignedOut();
        MatchScene::Register();
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
        // Loading is asynchronous, so frames are stepped until a bridge is found that also holds
        // its rulebook, ten at most. The search includes inactive objects.
        for (int i = 0; i < 10 && !(bridge && bridge->rulebook); ++i) {
            engine.Step(kFrame);
            bridge = platform::Object::FindObjectOfType<ZEVBridge>(true);
        }
        if (bridge) {
            controls = bridge->interactions.Get();
            tutorial = bridge->tutorialManager.Get();
        }
        graphic = platform::Object::FindObjectOfType<ZEVGraphicManager>(true);
        // A fatal assertion cannot be used in a constructor, and ADD_FAILURE does not stop the
        // test. A test that would go on to use a null manager has to check the pointer itself
        // first.
        if (!bridge || !controls || !graphic || !tutorial) ADD_FAILURE() << "the tutorial did not start";
    }
    // Unsubscribing comes first for a reason: `log` and `errors` are declared after `engine` and
    // so are destroyed before it, and a line logged while the engine goes down would otherwise be
    // appended to a dead vector.
    ~TutorialHarness() {
        platform::Debug::RemoveSubscriber(logId_);
        platform::Debug::SetEchoToStderr(true);
        DataManager& data = DataManager::Instance();
        data.CurrentGame.reset();
        data.saveList.clear();
        data.isTutorialMode = false;
        data.tutorialStep = 0;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Layouts are rebuilt first so that the centre is taken from current bounds, not from those
    // before the last change of content. The frame after it lets the input system handle the tap.
    void Tap(const platform::GameObject& node) {
        platform::LayoutRebuilder::RebuildAll();
        platform::Input::SimulateTap(platform::rect::WorldBounds(node).center());
        engine.Step(kFrame);
    }
    // Frames until the condition holds; false when `seconds` of game time went by first.
    bool Until(const std::function<bool()>& done, double seconds = 30) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last frame.
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            engine.Step(kFrame);
        }
        return done();
    }
    // Looks for a part of a line, and not among the errors, which are kept apart.
    bool Logged(const std::string& part) const {
        for (const auto& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    TutorialStatus Status() const { return tutorial->currentStatus; }

    platform::Engine engine;
    // These four belong to the scene loaded by the constructor and are not looked up again. After
    // a scene reload, such as the outro's replay, they point at destroyed objects and the new ones
    // must be found afresh.
    ZEVBridge* bridge = nullptr;
    ZEVInteractionManager* controls = nullptr;
    ZEVGraphicManager* graphic = nullptr;
    TutorialManager* tutorial = nullptr;
    std::vector<std::string> log, errors;

private:
    int logId_ = 0;
};

// A null control counts as not usable, so callers can pass what a reference holds without testing
// it.
inline bool Usable(const platform::Selectable* control) {
    return control && control->interactable() && control->gameObject().activeInHierarchy();
}

// The control the step asks the player to use, as the arrow and the step's filters name it.
inline platform::GameObject* Expected(TutorialHarness& h, const TutorialStep& step) {
    ZEVInteractionManager& c = *h.controls;
    // An index outside the list, or an empty slot, gives null; PlayStep turns that into a failure
    // that says the step names no control.
    const auto at = [](const auto& buttons, int32_t i) -> platform::GameObject* {
        if (i < 0 || static_cast<size_t>(i) >= buttons.size() || !buttons[static_cast<size_t>(i)])
            return nullptr;
        return &buttons[static_cast<size_t>(i)]->gameObject();
    };
    if (step.NeedBoardFilter())
        return &c.boardButtons[static_cast<size_t>(step.mainBoardIndex.x)]
                              [static_cast<size_t>(step.mainBoardIndex.y)]
                                  ->gameObject();
    if (step.NeedNormalFilter()) return at(c.normalDiceButton, step.normalIndex);
    if (step.NeedNormalUndoFilter()) return at(c.undoNormalDiceButton, step.normalIndex);
    if (step.NeedSpecialFilter()) return at(c.specialDiceButton, step.specialIndex);
    if (step.HasInteractionAvailable(InteractionFilters::PASSTURN)) return &c.passTurnButton->gameObject();
    if (step.HasInteractionAvailable(InteractionFilters::STARTGAME)) return &c.startGameButton->gameObject();
    return nullptr;
}

// Plays the current step as a player reading its box would: its button, or the control it points at.
inline void PlayStep(TutorialHarness& h) {
    const TutorialStep step = *h.tutorial->GetCurrentStep();
    // These three kinds of step move on through the button in the text box. For the others the
    // player has to use a control of the match itself.
    const bool byButton = step.type == TutorialStepType::Intro || step.type == TutorialStepType::Forward ||
                          step.type == TutorialStepType::Outro;
    if (byButton) {
        ASSERT_TRUE(h.Until([&] {
            TutorialTextBox* box = h.tutorial->currentTextBox.Get();
            return box && Usable(box->button.Get());
        })) << "the step's button never became usable";
        h.Tap(h.tutorial->currentTextBox->button->gameObject());
        return;
    }
    platform::GameObject* target = Expected(h, step);
    ASSERT_TRUE(target) << "the step names no control";
    // Besides a usable control and a box on screen, a started match must have no consequence left
    // in the bridge's buffer, so the input comes only after the previous move has played out.
    // Before the start the buffer is not looked at.
    ASSERT_TRUE(h.Until([&] {
        const auto* selectable = target->GetComponent<platform::Selectable>();
        return h.tutorial->currentTextBox && Usable(selectable) &&
               (!h.bridge->triggeredStart || !h.bridge->HasConsequenceInBuffer());
    })) << "the step's control never became usable";
    // Passing the turn takes a drag where the other controls take a tap. Perform gets the
    // harness's engine and frame length, so the drag runs on the same clock as everything else.
    if (step.HasInteractionAvailable(InteractionFilters::PASSTURN)) {
        AutoPlayer::Perform({AutoPlayer::Action::Kind::Drag, target, 1.0f, "pass"}, h.engine,
                            TutorialHarness::kFrame);
        // A half confirmation waits for the plain button.
        if (h.controls->passTurnButton2 && Usable(h.controls->passTurnButton2.Get()) &&
            h.tutorial->GetCurrentStep() == &step)
            h.Tap(h.controls->passTurnButton2->gameObject());
        return;
    }
    h.Tap(*target);
}

}  // namespace MatchTest
