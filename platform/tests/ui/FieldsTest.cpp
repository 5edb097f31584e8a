/*
 * Checks the input field and the dropdown through simulated taps, typed text and keys, and through
 * direct calls. The input field tests share a field with a text label and a placeholder, and
 * collect its change and end reports in two lists. Input is queued and takes effect when the
 * engine steps. Both widgets also have setters that do not notify, and the tests tell these apart
 * from edits by the user through the recorded reports.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tests/ui/UiTestSupport.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using testing::UiTest;

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        GameObject* node = Node("Field", canvas, {0, 0}, {400, 60});
        node->AddComponent<Image>();
        label = Node("Text", node, {0, 0}, {400, 60})->AddComponent<Text>();
        // The label and the hint cover the whole field. With their raycasts off, the field's own
        // image is what a tap hits.
        label->raycastTarget = false;
        hint = Node("Placeholder", node, {0, 0}, {400, 60})->AddComponent<Text>();
        hint->raycastTarget = false;
        field = node->AddComponent<InputField>();
        field->textComponent = Ref<Text>(label);
        field->placeholder = Ref<Graphic>(hint);
        field->onValueChanged.AddListener([this](std::string t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingAfterATapEditsUntilReturn) {
    Input::SimulateText("héllo");  // not focused yet: ignored
    engine.Step(0.02);
    Tap({500, 500});
    EXPECT_TRUE(field->isFocused());
    Input::SimulateText("hé");
    engine.Step(0.02);
    Input::SimulateKeyPress(KeyCode::Backspace);
    engine.Step(0.02);
    Input::SimulateText("y");
    // Queued in the same step as the text before it, which must be applied first or the final
    // report would lack the "y".
    Input::SimulateKeyPress(KeyCode::Return);
    engine.Step(0.02);
    // Backspace removes a whole character: "é" takes two bytes in UTF-8, and dropping just one
    // would leave broken text. Each step's text is reported as a single change.
    EXPECT_EQ(changes, (std::vector<std::string>{"hé", "h", "hy"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"hy"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(label->text(), "hy");
    EXPECT_FALSE(hint->enabled());
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    Tap({500, 500});
    Tap({100, 100});
    engine.Step(0.02);
    EXPECT_FALSE(field->isFocused());
    // The end is reported exactly once, although nothing was typed.
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, ContentRulesAndSilentSet) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed, kept, shown;
    };
    // A limit of 0 means no limit. Standard drops the line break, IntegerNumber keeps a minus only
    // at the front, and EmailAddress drops the space. Password keeps the text but shows one star
    // per character, so the 7 bytes of "sécret" give 6 stars.
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "a b\nc", "a bc", "a bc"},
        {InputField::ContentType::Standard, 3, "abcdé", "abc", "abc"},
        {InputField::ContentType::IntegerNumber, 0, "-1a2-3", "-123", "-123"},
        {InputField::ContentType::EmailAddress, 0, "a @b.c", "a@b.c", "a@b.c"},
        {InputField::ContentType::Password, 0, "sécret", "sécret", "******"},
    };
    for (const Case& c : cases) {
        // Type and limit are set first, since they decide what the call below keeps.
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->SetTextWithoutNotify(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        EXPECT_EQ(label->text(), c.shown) << c.typed;
    }
    // None of the silent sets above may reach the change listener.
    EXPECT_TRUE(changes.empty());
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(hint->enabled());
}

class DropdownTest : public UiTest {};

TEST_F(DropdownTest, PickingAnOptionSetsTheValueAndCloses) {
    GameObject* node = Node("Chapter", canvas, {0, 200}, {300, 60});  // y 670..730
    node->AddComponent<Image>();
    Text* caption = Node("Label", node, {0, 0}, {300, 60})->AddComponent<Text>();
    auto* dropdown = node->AddComponent<Dropdown>();
    dropdown->captionText = Ref<Text>(caption);
    dropdown->AddOptions(std::vector<std::string>{"Roads", "Rails", "Forest"});
    std::vector<int> picked;
    dropdown->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    // Adding options fills the caption with the first one at once, without a step.
    EXPECT_EQ(caption->text(), "Roads");

    Tap({500, 700});
    ASSERT_TRUE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->list()->childCount(), 3);
    // The list hangs from the field's lower edge at 670 with items 60 high, so the third spans 490
    // to 550 and its centre is at 520.
    Tap({500, 670 - 60 * 2 - 30});  // the third item
    engine.Step(0.02);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "Forest");
    EXPECT_EQ(picked, (std::vector<int>{2}));

    Tap({500, 700});
    Tap({50, 50});  // the blocker closes it without a choice
    engine.Step(0.02);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(picked.size(), 1u);

    // An index beyond the last option leaves the value at 2, the last valid one, and is not
    // reported.
    dropdown->SetValueWithoutNotify(9);
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValue(0);
    // The reports hold the tap's 2 and the 0 from SetValue, which notifies like a user's choice.
    EXPECT_EQ(picked, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace platform
