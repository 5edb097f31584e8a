/*
 * Drives the confirm slider with simulated pointer input and fixed frames, then checks its value,
 * its timing, the events it raises and the nodes it shows or hides. The fixture builds the slider
 * by hand and records its events; each test presses, moves and releases, then steps the engine
 * until the slider's animation ends. Input takes effect only when the engine steps, so every
 * simulated action is followed by a frame. A last test, outside the fixture, builds the slider
 * from a scene template and checks how its references resolve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match/ControllerComponents.h"
#include "match/DraggableConfirmButton.h"
#include "platform/Journal.h"
#include "platform/Template.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/anim/Animator.h"
#include "platform/tests/TestSupport.h"
#include "platform/tests/ui/UiTestSupport.h"

namespace {

using platform::GameObject;
using platform::Input;
using platform::Vector2;

// Durations are measured in whole frames, so the tests allow 2.5 of them, about 0.042 s, around an
// expected time.
constexpr double kFrame = 1.0 / 60;

// A 400 px track from x 300 to 700 at y 500, its handle at the left, the right end marked; the plain button
// and the node a drag confirmation hides beside it.
class ConfirmSliderTest : public platform::testing::UiTest {
protected:
    // Positions are relative to the parent's centre, and the canvas centre lies at (500, 500): the
    // handle at -200 is at x 300 and the end mark at 200 is at x 700.
    ConfirmSliderTest() {
        GameObject* node = Node("Slider", canvas, {0, 0}, {400, 40});
        node->AddComponent<platform::Image>();
        GameObject* area = Node("Handle Slide Area", node, {0, 0}, {400, 40});
        GameObject* handle = Node("Handle", area, {-200, 0}, {20, 40});
        handle->AddComponent<platform::Image>();
        // Nothing here assigns the slider's rightSide; the slider finds this node among its
        // children, so it has to exist before the component starts.
        Node("RightSide", node, {200, 0}, {2, 2})->AddComponent<QuickRef>();
        button = Node("Button2", canvas, {0, -100}, {100, 40});
        button->SetActive(false);
        hidden = Node("Hidden", canvas, {0, 100}, {10, 10});
        slider = node->AddComponent<DraggableConfirmButton>();
        slider->handleRect = platform::Ref<GameObject>(handle);
        slider->myButton = platform::Ref<GameObject>(button);
        slider->toDeactivate = platform::Ref<GameObject>(hidden);
        slider->SetValueWithoutNotify(0);
        slider->onClick.AddListener([this] { log.push_back("click"); });
        slider->onComplete.AddListener([this] { log.push_back("complete"); });
        // Cancels go to a counter and not to the log, so the log holds clicks, completions and
        // drag starts only, and a test can compare its last entries directly.
        slider->onCancel.AddListener([this] { cancels++; });
        slider->onBeginDrag.AddListener([this] { log.push_back("begin"); });
        platform::Journal::Enable(true);
        platform::Journal::Clear();
        // One frame passes before the test body, so the slider has started by the first press.
        engine.Step(kFrame);
    }
    // The journal is global, so it is switched off again to keep it from recording during other
    // tests.
    ~ConfirmSliderTest() override { platform::Journal::Enable(false); }

    // Press at the handle, move by dx in one step beyond the drag threshold and then to dx, release there.
    void DragBy(float dx) {
        Input::SimulatePress({300, 500});
        engine.Step(kFrame);
        // The drag starts from this point and not from the press, so the slider's value is (x -
        // 310) / 390, while dx still counts from 300. DragBy(205) releases at 505 and leaves the
        // value at 0.5.
        Input::SimulateMove({310, 500});
        engine.Step(kFrame);
        Input::SimulateMove({300 + dx, 500});
        engine.Step(kFrame);
        Input::SimulateRelease({300 + dx, 500});
        engine.Step(kFrame);
    }
    // Returns the game time stepped, 0 if the condition already holds. Reaching the limit is not a
    // failure in itself; a caller notices it by comparing the returned time.
    double StepsUntil(const std::function<bool()>& done, double limit = 3) {
        double t = 0;
        while (!done() && t < limit) {
            engine.Step(kFrame);
            t += kFrame;
        }
        return t;
    }

    DraggableConfirmButton* slider = nullptr;
    GameObject* button = nullptr;
    GameObject* hidden = nullptr;
    // Holds the events in the order they fired, across the whole test unless the test clears it.
    std::vector<std::string> log;
    int cancels = 0;
};

TEST_F(ConfirmSliderTest, APointerThatMovedTwentyPixelsIsATapAndTwentyOneIsNot) {
    for (float moved : {0.0f, 20.0f, 21.0f}) {
        log.clear();
        // Puts the slider back to its start, so one distance cannot influence the next.
        slider->ResetGraphic();
        Input::SimulatePress({300, 500});
        engine.Step(kFrame);
        Input::SimulateMove({300 + moved, 500});
        engine.Step(kFrame);
        Input::SimulateRelease({300 + moved, 500});
        engine.Step(kFrame);
        const bool clicked = std::find(log.begin(), log.end(), "click") != log.end();
        EXPECT_EQ(clicked, moved <= 20) << moved;
        // A tap tells its listeners a drag began before it clicks.
        if (clicked) {
            EXPECT_EQ(log.back(), "click");
        }
        // The next press needs a slider at rest, so any animation the release started runs out
        // first.
        StepsUntil([&] { return !slider->animating; });
    }
}

TEST_F(ConfirmSliderTest, AReleaseAtEightyPercentFallsBackInHalfASecond) {
    // The drag begins at 310: the track's end lies 390 px on, so 0.8 is 312 px further.
    DragBy(10 + 312);
    EXPECT_TRUE(slider->animating);
    // Just after the release the value is still high, which shows that the handle glides back and
    // does not jump to 0.
    EXPECT_GT(slider->value(), 0.5f);
    const double took = StepsUntil([&] { return !slider->animating; });
    EXPECT_NEAR(took, 0.5, 2.5 * kFrame);
    EXPECT_EQ(slider->value(), 0);
    // The exact number is left open because moves below the threshold report a cancel too, not
    // just the release.
    EXPECT_GE(cancels, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 0);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(ConfirmSliderTest, JustAboveEightyPercentConfirmsInATenthOfASecond) {
    // One pixel further than the fallback case: 313 / 390 is about 0.803, and the threshold itself
    // does not confirm.
    DragBy(10 + 313);
    EXPECT_TRUE(slider->animating);
    const double took = StepsUntil([&] { return !slider->animating; });
    EXPECT_NEAR(took, 0.1, 2.5 * kFrame);
    EXPECT_EQ(slider->value(), 1);
    // The completion is told, then the click twice: the first half confirms, the second confirms.
    const std::vector<std::string> tail(log.end() - 3, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"complete", "click", "click"}));
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(ConfirmSliderTest, AHalfConfirmationFillsAndShowsThePlainButtonAndTakesNoInput) {
    // The flag is set by hand since the coroutine is started directly, without a drag. The first
    // argument is the fill time in seconds, as the measured duration shows.
    slider->preConfirmed = true;
    slider->StartCoroutine(slider->CompleteCO(0.33f, false, nullptr));
    const double took = StepsUntil([&] { return !slider->animating; });
    EXPECT_NEAR(took, 0.33, 2.5 * kFrame);
    EXPECT_TRUE(button->activeSelf());
    // Unlike a confirmation by drag, this one leaves the other node visible and brings up the
    // plain button.
    EXPECT_TRUE(hidden->activeSelf());
    log.clear();
    // The release would be at (660 - 310) / 390, about 0.9, which confirms on a slider that still
    // takes input.
    DragBy(10 + 350);
    EXPECT_TRUE(log.empty()) << "a half-confirmed slider ignores the pointer";
    // Resetting undoes all of the half confirmation: the value, the flag and the plain button.
    slider->ResetGraphic();
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(slider->preConfirmed);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(ConfirmSliderTest, WhileDraggingTheListenersHearCompleteOrCancelByTheValue) {
    // A separate list, because the order of completions and cancels matters here and the fixture
    // only counts cancels.
    std::vector<std::string> seen;
    slider->onComplete.AddListener([&] { seen.push_back("complete"); });
    slider->onCancel.AddListener([&] { seen.push_back("cancel"); });
    Input::SimulatePress({300, 500});
    engine.Step(kFrame);
    Input::SimulateMove({310, 500});
    engine.Step(kFrame);
    // 0.85 of the 390 px left after the drag start, so x is 641.5 and the value should read 0.85.
    Input::SimulateMove({310 + 0.85f * 390, 500});
    engine.Step(kFrame);
    EXPECT_NEAR(slider->value(), 0.85f, 1e-3);
    EXPECT_EQ(seen.back(), "complete");
    Input::SimulateMove({310 + 0.5f * 390, 500});
    engine.Step(kFrame);
    // Going back below the threshold within the same drag turns the answer round, so a completion
    // heard while dragging is not final.
    EXPECT_EQ(seen.back(), "cancel");
    Input::SimulateRelease({310 + 0.5f * 390, 500});
    engine.Step(kFrame);
    // The listeners refer to the local list, so the fallback runs out while that list still
    // exists.
    StepsUntil([&] { return !slider->animating; });
}

TEST_F(ConfirmSliderTest, APressedListenerTellsItsAnimator) {
    // Offset 300 from the canvas centre puts the node's middle at (500, 800), where the press
    // below lands.
    GameObject* node = Node("Pressed", canvas, {0, 300}, {100, 100});
    node->AddComponent<platform::Image>();
    auto* animator = node->AddComponent<platform::Animator>();
    auto* listener = node->AddComponent<OnPressedListener>();
    listener->normalAnimator = platform::Ref<platform::Animator>(animator);
    // Drops whatever was recorded before the press, so the comparison sees exactly one line for
    // the press and one for the release.
    platform::Journal::Clear();
    Input::SimulatePress({500, 800});
    engine.Step(kFrame);
    Input::SimulateRelease({500, 800});
    engine.Step(kFrame);
    EXPECT_EQ(platform::Journal::Details("animator"),
              (std::vector<std::string>{"Pressed pressed=true", "Pressed pressed=false"}));
}

}  // namespace

namespace {

// The slider as the gameplay scene's template carries it: its track end found among its children, its plain
// button and the node a drag confirmation hides set by reference.
TEST(ConfirmSliderTemplate, TheSceneWiresTheSliderByReference) {
    platform::testing::DataFolder data;
    platform::Engine engine;
    // The template names its component types as strings, so they have to be registered before it
    // is built.
    RegisterControllerComponents();
    platform::RegisterUiComponents();
    platform::RegisterAnimationComponents();
    // Reference fields are paths from the node that carries the component: "../PassButton2" is a
    // sibling and "." the node itself. The track's end is given by no field and sits under an
    // inactive parent, so only a search that includes inactive children can find it.
    const nlohmann::json scene = {
        {"name", "Controls"},
        {"children",
         {{{"name", "PassSlider"},
           {"components",
            {{{"type", "DraggableConfirmButton"},
              {"fields",
               {{"myButton", "../PassButton2"}, {"toDeactivate", "."}, {"timeToFallback", 0.25}}}}}},
           {"children",
            {{{"name", "Inactive"},
              {"active", false},
              {"children", {{{"name", "End"}, {"components", {{{"type", "QuickRef"}}}}}}}}}}},
          {{"name", "PassButton2"}},
          {{"name", "Pressed"},
           {"components",
            {{{"type", "Animator"}},
             {{"type", "OnPressedListener"}, {"fields", {{"normalAnimator", "."}}}}}}}}}};
    auto tree = platform::BuildTemplate(scene, "test");
    GameObject* root = platform::Object::Instantiate(*tree);
    auto* slider = root->FindChild("PassSlider")->GetComponent<DraggableConfirmButton>();
    // Stops the test here if the component is absent, since the checks below dereference it.
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->myButton.Get(), root->FindChild("PassButton2"));
    EXPECT_EQ(slider->toDeactivate.Get(), &slider->gameObject());
    EXPECT_FLOAT_EQ(slider->timeToFallback, 0.25f);
    ASSERT_TRUE(slider->rightSide) << "the track's end is found among inactive children too";
    EXPECT_EQ(slider->rightSide->name(), "End");
    auto* pressed = root->FindChild("Pressed")->GetComponent<OnPressedListener>();
    ASSERT_TRUE(pressed);
    // The same "." gives a node for toDeactivate but an Animator here: the type of the field
    // decides whether the path yields the node or a component on it.
    EXPECT_EQ(pressed->normalAnimator.Get(), root->FindChild("Pressed")->GetComponent<platform::Animator>());
}

}  // namespace
