/*
 * Checks how pointer gestures become slider values and which of them are reported to listeners.
 * The fixture builds a track from x 300 to 700 and collects each onValueChanged call in a list, so
 * a test can simulate a gesture, step the engine and compare the list. A subclass that replaces
 * the drag handlers logs the callbacks, which pins down their order and shows that a derived
 * control can take over the drag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tests/ui/UiTestSupport.h"
#include "platform/ui/Slider.h"

namespace platform {
namespace {

using testing::UiTest;

// A slider that takes over the drag handlers, as a slide-to-confirm control does.
class ConfirmSlider : public Slider {
public:
    std::vector<std::string> log;
    float startX = 0;

    void OnPointerDown(PointerEventData& data) override {
        log.push_back("down");
        Slider::OnPointerDown(data);
    }
    void OnPointerUp(PointerEventData& data) override {
        log.push_back("up");
        Slider::OnPointerUp(data);
    }
    // The base handler is not called here or in the other two drag handlers, so this class alone
    // sets the value during a drag.
    void OnBeginDrag(PointerEventData& data) override {
        log.push_back("begin");
        // Measured from where the drag begins, not from the press, so the first drag call gives 0.
        startX = data.position.x;
    }
    void OnDrag(PointerEventData& data) override {
        SetValueWithoutNotify((data.position.x - startX) / 400);
        log.push_back("drag " + std::to_string(std::lround(value() * 100)));
    }
    void OnEndDrag(PointerEventData&) override {
        log.push_back("end " + std::to_string(std::lround(value() * 100)));
    }
};

class SliderTest : public UiTest {
protected:
    template <class T>
    T* MakeSlider() {
        GameObject* node = Node("Slider", canvas, {0, 0}, {400, 40});  // x 300 to 700
        node->AddComponent<Image>();
        GameObject* handle = Node("Handle", node, {0, 0}, {20, 40});
        handle->AddComponent<Image>();
        auto* slider = node->AddComponent<T>();
        slider->handleRect = Ref<GameObject>(handle);
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        // Setting the start value silently keeps the list empty although the listener is already
        // attached. It also puts the handle at x 300, where the drags start.
        slider->SetValueWithoutNotify(0);
        return slider;
    }

    std::vector<float> values;
};

TEST_F(SliderTest, DragFromTheHandleReportsEachValue) {
    Slider* slider = MakeSlider<Slider>();
    // Five steps of 40 pixels on a 400 pixel track give 0.1 each. The press at x 300 leaves the
    // value at 0, so it reports nothing.
    Input::SimulateDrag({300, 500}, {500, 500}, 5);
    engine.Step(0.02);
    const std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-5) << i;
    // The handle is moved by its anchors, which hold the value as a fraction of the track.
    EXPECT_FLOAT_EQ(slider->handleRect->transform.anchorMin.x, 0.5f);
}

TEST_F(SliderTest, PressOnTheTrackJumpsAndValuesStayInRange) {
    Slider* slider = MakeSlider<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    Input::SimulateDrag({600, 500}, {900, 500}, 2);
    engine.Step(0.02);
    // The drag steps land at x 750 and 900. Both clamp to 10, and the second changes nothing, so
    // there are two reports and not three.
    EXPECT_EQ(values, (std::vector<float>{8, 10}));  // the jump to 7.5 rounds to 8; past the end stays 10
    slider->SetValueWithoutNotify(3);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

TEST_F(SliderTest, OverriddenHandlersSeeTheWholeGesture) {
    auto* slider = MakeSlider<ConfirmSlider>();
    Input::SimulatePress({300, 500});
    engine.Step(0.02);
    for (float x : {340.0f, 500.0f, 660.0f}) {
        Input::SimulateMove({x, 500});
        engine.Step(0.02);
    }
    Input::SimulateRelease({660, 500});
    engine.Step(0.02);
    // The drag begins at x 340, so the later moves give (500 - 340) / 400 = 0.4 and (660 - 340) /
    // 400 = 0.8. On release, pointer up comes before the end of the drag.
    EXPECT_EQ(slider->log,
              (std::vector<std::string>{"down", "begin", "drag 0", "drag 40", "drag 80", "up", "end 80"}));
    EXPECT_TRUE(values.empty());  // set without notification
}

TEST_F(SliderTest, NonInteractableSliderIgnoresTheDrag) {
    Slider* slider = MakeSlider<Slider>();
    slider->SetInteractable(false);
    Input::SimulateDrag({300, 500}, {500, 500}, 3);
    engine.Step(0.02);
    EXPECT_TRUE(values.empty());
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

}  // namespace
}  // namespace platform
