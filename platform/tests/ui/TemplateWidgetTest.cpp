/*
 * Checks that a widget tree described in JSON becomes working objects, with a button wired to a
 * component method by name. The JSON is built into a template, the template is instantiated as a
 * popup, and the popup is copied in turn. Taps at the screen centre then show which instance's
 * counter and which listeners respond. Bindings from the template are expected to follow each
 * copy, while listeners added in code are not.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Template.h"
#include "platform/tests/ui/UiTestSupport.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using testing::UiTest;

class Tally : public Component {
public:
    int count = 0;
    void Add() { ++count; }
};

class TemplateWidgetTest : public UiTest {};

TEST_F(TemplateWidgetTest, TemplateBindsAButtonToAMethodAndCopiesDropCodeListeners) {
    // Both registrations come before the template is built, since the JSON refers to the component
    // and its method by these strings. The target ".." leads from the button's node to its parent,
    // which holds the Tally.
    ComponentRegistry::Register<Tally>("Tally");
    RegisterUiMethod("Tally.Add", &Tally::Add);
    const auto json = nlohmann::json::parse(R"({
        "name": "Popup",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Tally"}],
        "children": [{
            "name": "Ok",
            "rect": {"sizeDelta": [200, 80]},
            "components": [
                {"type": "Image", "fields": {"color": [0.2, 0.4, 0.6, 1]}},
                {"type": "Button", "fields": {"onClick": {"calls": [{"target": "..", "method": "Tally.Add"}]},
                                              "colors": {"pressedColor": [1, 0, 0, 1]}}}
            ],
            "children": [{"name": "Label", "components": [{"type": "Text", "fields": {"text": "<b>OK</b>"}}]}]
        }]
    })");
    auto tree = BuildTemplate(json, "test");
    GameObject* popup = Object::Instantiate(*tree, canvas);
    auto* button = popup->FindChild("Ok")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->colors.pressedColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(popup->FindChild("Ok/Label")->GetComponent<Text>()->text(), "<b>OK</b>");

    int codeClicks = 0;
    button->onClick.AddListener([&] { ++codeClicks; });
    // The copy is made after the code listener was added, so the last check can tell whether the
    // listener came along.
    GameObject* copy = Object::Instantiate(*popup, canvas);
    // Both buttons lie at the same place, so one instance is active at a time and a tap can reach
    // only that one.
    copy->SetActive(false);

    Tap({500, 500});
    EXPECT_EQ(popup->GetComponent<Tally>()->count, 1);  // the copy's binding points at the copy's Tally
    EXPECT_EQ(codeClicks, 1);

    popup->SetActive(false);
    copy->SetActive(true);
    Tap({500, 500});
    EXPECT_EQ(copy->GetComponent<Tally>()->count, 1);
    // Still 1 from the first tap: the second went to the copy's own counter.
    EXPECT_EQ(popup->GetComponent<Tally>()->count, 1);
    EXPECT_EQ(codeClicks, 1);  // code listeners stay with the instance they were added to
}

}  // namespace
}  // namespace platform
