/*
 * Feeds simulated touches to a canvas and checks which object gets them and what follows: clicks,
 * listener calls, tints and trigger events. Presses and releases are queued through Input and are
 * routed when the engine steps, so a test must step before it looks at the result. Nodes are
 * placed from the centre of the canvas, which lies at 500, 500 on the screen. The last test checks
 * the order in which graphics are drawn, the same idea of above and below that decides who catches
 * a tap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/tests/ui/UiTestSupport.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventTrigger.h"

namespace platform {
namespace {

using testing::UiTest;

class EventRoutingTest : public UiTest {};

// Two buttons on the same spot: `back` is drawn first, `front` above it. Each case changes the scene and
// says which one a tap on the spot reaches.
TEST_F(EventRoutingTest, TapReachesTheTopmostInteractableTarget) {
    struct Case {
        const char* name;
        std::function<void(Button& back, Button& front, GameObject& frontPanel)> setUp;
        int backClicks, frontClicks;
    };
    // The two numbers closing each row are the expected clicks on back and front. A pair of zeros
    // means that the front still caught the tap without acting on it, so nothing passed through to
    // the back; 1, 0 means that the front was not hit at all or lay below.
    const std::vector<Case> cases = {
        {"front wins", [](Button&, Button&, GameObject&) {}, 0, 1},
        {"inactive parent hides the front",
         [](Button&, Button&, GameObject& panel) { panel.SetActive(false); }, 1, 0},
        {"disabled front button does not catch, its image still blocks",
         [](Button&, Button& front, GameObject&) { front.SetEnabled(false); }, 0, 0},
        {"non-interactable front blocks without clicking",
         [](Button&, Button& front, GameObject&) { front.SetInteractable(false); }, 0, 0},
        {"group that lets rays through passes the tap on",
         [](Button&, Button&, GameObject& panel) {
             // The group sits on the panel, not on the button, so its setting has to reach the
             // button through the parent.
             panel.AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         1, 0},
        {"non-interactable group blocks and stays silent",
         [](Button&, Button&, GameObject& panel) { panel.AddComponent<CanvasGroup>()->interactable = false; },
         0, 0},
        {"transparent group still blocks",
         [](Button&, Button&, GameObject& panel) { panel.AddComponent<CanvasGroup>()->alpha = 0; }, 0, 1},
        {"sorting canvas lifts the back button",
         [](Button& back, Button&, GameObject&) {
             auto* own = back.gameObject().AddComponent<Canvas>();
             // Without this flag the sorting order has no effect, as the next row shows.
             own->overrideSorting = true;
             own->sortingOrder = 5;
         },
         1, 0},
        {"sorting canvas without override keeps the order",
         [](Button& back, Button&, GameObject&) {
             back.gameObject().AddComponent<Canvas>()->sortingOrder = 5;
         },
         0, 1},
        {"a raycast-ignoring image lets the tap through",
         [](Button&, Button& front, GameObject&) { front.GetComponent<Image>()->raycastTarget = false; }, 1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = Node(c.name, canvas, {0, 0}, {1000, 1000});
        int backClicks = 0, frontClicks = 0;
        Button* back = MakeButton("Back", root, {0, 0}, {200, 100}, &backClicks);
        // Added after Back under the same root, so the panel and the button inside it are drawn
        // above Back.
        GameObject* panel = Node("Panel", root, {0, 0}, {1000, 1000});
        Button* front = MakeButton("Front", panel, {0, 0}, {200, 100}, &frontClicks);
        // Runs once the scene is complete, because the rows change components that must already
        // exist.
        c.setUp(*back, *front, *panel);

        Tap({500, 500});
        EXPECT_EQ(backClicks, c.backClicks);
        EXPECT_EQ(frontClicks, c.frontClicks);
        // Removes the scene at once. Buttons left over on the same spot could catch the tap of the
        // next case.
        Object::DestroyImmediate(root);
    }
}

TEST_F(EventRoutingTest, ReleaseOutsideOrAfterADragDoesNotClick) {
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, {200, 100}, &clicks);
    Input::SimulatePress({500, 500});
    // Press and release are both handled in the one step below. The button spans 400 to 600 by 450
    // to 550, so 800, 800 is well outside it.
    Input::SimulateRelease({800, 800});
    engine.Step(0.02);
    EXPECT_EQ(clicks, 0);

    Input::SimulatePress({500, 500});
    engine.Step(0.02);
    EXPECT_TRUE(GameObject::Find("Button")->GetComponent<Button>()->isPressed());
    // A shift of 5 between press and release, still on the button, counts as a click.
    Input::SimulateRelease({505, 500});
    engine.Step(0.02);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, DisabledEventSystemRoutesNothing) {
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, {200, 100}, &clicks);
    EventSystem::current()->SetEnabled(false);
    Tap({500, 500});
    EXPECT_EQ(clicks, 0);
    // A disabled event system is no longer the current one, so it has to be found by type to be
    // switched on again; going through current() here would use a null pointer.
    ASSERT_EQ(EventSystem::current(), nullptr);
    Object::FindObjectOfType<EventSystem>()->SetEnabled(true);
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

class ClickCounter : public Component {
public:
    int clicks = 0;
    void Count() { ++clicks; }
    // Has the same signature as Count, so removing Count from an object must compare the method as
    // well as the object.
    void Other() {}
};

TEST_F(EventRoutingTest, ListenersAreRemovedByIdentity) {
    Button* button = MakeButton("Button", canvas, {0, 0}, {200, 100}, nullptr);
    auto* counter = GameObject::Create("Counter")->AddComponent<ClickCounter>();
    int lambdaClicks = 0;
    // A lambda cannot be compared with another, so the returned id is the only handle for removing
    // it.
    const ListenerId lambda = button->onClick.AddListener([&] { ++lambdaClicks; });
    button->onClick.AddListener(counter, &ClickCounter::Count);
    button->onClick.AddListener(counter, &ClickCounter::Other);

    Tap({500, 500});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(lambdaClicks, 1);

    button->onClick.RemoveListener(counter, &ClickCounter::Count);
    button->onClick.RemoveListener(lambda);
    EXPECT_EQ(button->onClick.listenerCount(), 1u);  // Other stays
    Tap({500, 500});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(lambdaClicks, 1);

    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

TEST_F(EventRoutingTest, PersistentCallsSurviveRemoveAllListeners) {
    RegisterUiMethod("ClickCounter.Count", &ClickCounter::Count);
    Button* button = MakeButton("Button", canvas, {0, 0}, {200, 100}, nullptr);
    GameObject* target = GameObject::Create("Counter");
    auto* counter = target->AddComponent<ClickCounter>();
    // A persistent call holds its target and the method by name. The target is the node, while the
    // method belongs to a component on it, so the call has to find that component; the name must
    // be registered before the tap.
    button->onClick.persistentCalls.push_back({Ref<Object>(target), "ClickCounter.Count"});
    button->onClick.AddListener(counter, &ClickCounter::Count);
    button->onClick.RemoveAllListeners();
    Tap({500, 500});
    // One click, not two: the listener added in code is gone and the persistent call remains.
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(EventRoutingTest, PressedColourTintsTheTargetWhileDown) {
    Button* button = MakeButton("Button", canvas, {0, 0}, {200, 100}, nullptr);
    button->colors.pressedColor = Color{0.9098039f, 0.4f, 0.3019608f, 0.2078431f};
    Image* image = button->GetComponent<Image>();
    Input::SimulatePress({500, 500});
    engine.Step(0.02);
    // The tint is kept apart from the image's own colour, so the tests compare tint only.
    EXPECT_EQ(image->tint, button->colors.pressedColor);
    Input::SimulateRelease({500, 500});
    engine.Step(0.02);
    EXPECT_EQ(image->tint, button->colors.normalColor);
    button->SetInteractable(false);
    // Changing interactable updates the tint straight away, with no step in between.
    EXPECT_EQ(image->tint, button->colors.disabledColor);
}

TEST_F(EventRoutingTest, EventTriggerReportsDownUpAndClickWithThePosition) {
    GameObject* label = Node("Label", canvas, {0, 0}, {400, 100});
    label->AddComponent<Image>();
    auto* trigger = label->AddComponent<EventTrigger>();
    std::vector<std::pair<EventTriggerType, Vector2>> heard;
    for (auto type :
         {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::PointerClick}) {
        EventTrigger::Entry entry;
        entry.eventID = type;
        // The type is captured by value because the loop variable changes, while the list is
        // shared by reference.
        entry.callback.AddListener(
            [&heard, type](const PointerEventData& e) { heard.emplace_back(type, e.position); });
        trigger->triggers.push_back(std::move(entry));
    }
    Input::SimulatePress({450, 510});
    Input::SimulateRelease({452, 511});
    engine.Step(0.02);
    ASSERT_EQ(heard.size(), 3u);
    // Down carries the press position and up the release position, even though one step handles
    // both. The click comes last.
    EXPECT_EQ(heard[0], std::make_pair(EventTriggerType::PointerDown, Vector2{450, 510}));
    EXPECT_EQ(heard[1], std::make_pair(EventTriggerType::PointerUp, Vector2{452, 511}));
    EXPECT_EQ(heard[2].first, EventTriggerType::PointerClick);
}

TEST_F(EventRoutingTest, SecondFingerIsIgnoredWithMultiTouchOff) {
    int left = 0, right = 0;
    MakeButton("Left", canvas, {-200, 0}, {100, 100}, &left);
    MakeButton("Right", canvas, {200, 0}, {100, 100}, &right);
    Input::SetMultiTouchEnabled(false);
    Input::SimulatePress({300, 500}, 0);
    Input::SimulatePress({700, 500}, 1);
    engine.Step(0.02);
    // The second press was dropped, not held back: its release below has nothing to end and Right
    // gets no click.
    EXPECT_EQ(Input::touchCount(), 1);
    Input::SimulateRelease({700, 500}, 1);
    Input::SimulateRelease({300, 500}, 0);
    engine.Step(0.02);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);

    Input::SetMultiTouchEnabled(true);
    Input::SimulatePress({300, 500}, 0);
    Input::SimulatePress({700, 500}, 1);
    engine.Step(0.02);
    EXPECT_EQ(Input::touchCount(), 2);
    Input::SimulateRelease({700, 500}, 1);
    // The fingers lift in the opposite order to their presses, and each still clicks the button it
    // went down on.
    Input::SimulateRelease({300, 500}, 0);
    engine.Step(0.02);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
}

TEST_F(EventRoutingTest, DrawListFollowsSortingOrderThenHierarchy) {
    GameObject* a = Node("A", canvas, {0, 0}, {10, 10});
    a->AddComponent<Image>();
    GameObject* b = Node("B", canvas, {0, 0}, {10, 10});
    b->AddComponent<Image>();
    GameObject* hidden = Node("Hidden", canvas, {0, 0}, {10, 10});
    hidden->AddComponent<Image>()->color.a = 0;
    auto* lifted = a->AddComponent<Canvas>();
    lifted->overrideSorting = true;
    lifted->sortingOrder = 17;

    std::vector<std::string> order;
    for (const DrawItem& item : BuildDrawList()) order.push_back(item.graphic->gameObject().name());
    // The list runs from back to front. A comes first in the hierarchy, but its canvas at order 17
    // moves it behind B in the list, and so on top. The image with zero alpha is left out
    // altogether.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace platform
