/*
 * Checks that toggles flip when tapped, that a group keeps one of them on, and that changes are
 * reported in order. The fixture puts three toggles in a group on the canvas, with the first one
 * on, and logs each change as the toggle's index followed by + or -. Tests tap a toggle or set it
 * from code, then compare the states with that log. The log must start empty, so the set-up order
 * matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tests/ui/UiTestSupport.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

using testing::UiTest;

class ToggleTest : public UiTest {
protected:
    ToggleTest() {
        group = canvas->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // The offsets -300, 0 and 300 from the canvas centre put the toggles at x 200, 500 and
            // 800, where the tests tap.
            GameObject* node =
                Node("Toggle" + std::to_string(i), canvas, {-300.0f + 300.0f * i, 0}, {100, 100});
            node->AddComponent<Image>();
            GameObject* check = Node("Check", node, {0, 0}, {50, 50});
            auto* mark = check->AddComponent<Image>();
            // The mark covers the middle of the toggle. Taking it out of raycasts leaves the tap
            // to the toggle's own image.
            mark->raycastTarget = false;
            auto* toggle = node->AddComponent<Toggle>();
            toggle->graphic = Ref<Graphic>(mark);
            toggle->SetIsOnWithoutNotify(i == 0);
            toggle->SetGroup(group);
            // Attached after the initial state and the group are set, so the set-up leaves no
            // entries in the log. The index is captured by value because the listener outlives the
            // loop.
            toggle->onValueChanged.AddListener(
                [this, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(toggle);
        }
        engine.Step(0.02);
    }

    std::vector<bool> States() const {
        std::vector<bool> on;
        for (Toggle* t : toggles) on.push_back(t->isOn());
        return on;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
};

TEST_F(ToggleTest, GroupStaysExclusiveWhateverIsTapped) {
    Tap({800, 500});
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle that loses its place is reported before the one that was tapped.
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "2+"}));
    // The check mark's enabled flag follows the toggle's state.
    EXPECT_TRUE(toggles[2]->graphic->enabled());
    EXPECT_FALSE(toggles[0]->graphic->enabled());

    Tap({800, 500});  // the one that is on stays on
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));

    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    ASSERT_EQ(group->ActiveToggles().size(), 1u);
    EXPECT_EQ(group->ActiveToggles()[0], toggles[1]);
}

TEST_F(ToggleTest, SetWithoutNotifyIsSilentAndSwitchOffCanBeAllowed) {
    // Silent refers to the listeners alone: the group rule still applies, so toggle 0 goes off
    // without a report.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(heard.empty());

    // With this set, tapping the toggle that is on turns it off and leaves the group with none on.
    group->allowSwitchOff = true;
    Tap({500, 500});
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(heard, (std::vector<std::string>{"1-"}));
}

TEST_F(ToggleTest, ToggleOutsideAGroupJustFlips) {
    // Without a group, toggle 0 starts on and flips at each tap, so three taps leave it off. The
    // other two stay off, as nothing turns one on in its place.
    toggles[0]->SetGroup(nullptr);
    Tap({200, 500});
    Tap({200, 500});
    Tap({200, 500});
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "0+", "0-"}));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace platform
