/*
 * Checks the components that show localized texts, the control that cycles the language and the
 * filter that cleans typed names. Most objects are built from JSON templates, so component types
 * and the methods bound to events are found by name, as registered in the fixture's constructor.
 * Engine steps start the components and deliver input. A language change then travels from the
 * manager through its LanguageUpdated event to the labels that have started.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/LocalizationComponents.h"
#include "app/LocalizedText.h"
#include "app/RemoveSpecials.h"
#include "app/tests/LocalizationTestSupport.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiComponents.h"

using Language = LocalizationManager::Language;
using localization_testing::LocalizationTest;

namespace {

class LocalizedComponentsTest : public LocalizationTest {
protected:
    LocalizedComponentsTest() {
        // Templates name their components as strings, so the types must be registered before the
        // first template is built.
        platform::RegisterUiComponents();
        RegisterLocalizationComponents();
        WriteMap(localization_testing::MapJson(
            {"POPUP_BTN_OK", "POPUP_BTN_CANCEL"},
            {{"English", {"OK", "Cancel"}}, {"Italian", {"Va bene", "Annulla"}}}));
    }

    platform::GameObject* Instantiate(const char* json, platform::GameObject* parent = nullptr) {
        auto tree = platform::BuildTemplate(nlohmann::json::parse(json), "test");
        return platform::Object::Instantiate(*tree, parent);
    }
};

}  // namespace

TEST_F(LocalizedComponentsTest, LabelShowsItsKeyAndFollowsTheLanguageUntilDestroyed) {
    platform::GameObject* popup = Instantiate(R"({
        "name": "Popup",
        "children": [
            {"name": "Ok", "components": [{"type": "LocalizedTextMeshUI", "fields": {"localizationKey": "POPUP_BTN_OK",
                                                                                   "fontSize": 20}}]},
            {"name": "Cancel", "components": [{"type": "LocalizedTextMesh",
                                               "fields": {"localizationKey": "POPUP_BTN_CANCEL"}}]}
        ]
    })");
    auto* ok = popup->FindChild("Ok")->GetComponent<LocalizedTextMeshUI>();
    auto* cancel = popup->FindChild("Cancel")->GetComponent<LocalizedTextMesh>();
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->fontSize, 20);
    // Labels take their text and begin to listen when they start, which needs a step. The language
    // changes below reach them at once, without another step.
    engine.Step(0.02);  // started
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");

    LocalizationManager& manager = *LocalizationManager::Instance();
    manager.CurrentLanguage(Language::Italian);
    EXPECT_EQ(ok->text(), "Va bene");
    EXPECT_EQ(cancel->text(), "Annulla");

    // A new key is looked up right away in the current language, so the text changes with no
    // language event.
    ok->UpdateLocalizationKey("POPUP_BTN_CANCEL");
    EXPECT_EQ(ok->text(), "Annulla");

    // Other labels listen too, so the test compares with the count before the destruction: exactly
    // one listener must have gone after the step.
    const size_t listening = manager.LanguageUpdated.listenerCount();
    platform::Object::Destroy(&ok->gameObject());
    engine.Step(0.02);
    EXPECT_EQ(manager.LanguageUpdated.listenerCount(), listening - 1);
    manager.CurrentLanguage(Language::English);  // the destroyed label is not reached
    EXPECT_EQ(cancel->text(), "Cancel");
}

TEST_F(LocalizedComponentsTest, LabelNotYetStartedDoesNotListen) {
    auto* label = platform::GameObject::Create("Label")->AddComponent<LocalizedTextMeshUI>();
    // The key is set after the component is added but before the step that starts it, so the first
    // text already uses it.
    label->localizationKey = "POPUP_BTN_OK";
    // Zero listeners before the step and one after show that the label subscribes at its start and
    // not when it is added.
    EXPECT_EQ(LocalizationManager::Instance()->LanguageUpdated.listenerCount(), 0u);
    engine.Step(0.02);
    EXPECT_EQ(label->text(), "OK");
    EXPECT_EQ(LocalizationManager::Instance()->LanguageUpdated.listenerCount(), 1u);
}

TEST_F(LocalizedComponentsTest, LanguageControlBoundInATemplateCyclesTheLanguage) {
    // The canvas stretches over a screen of 1000 by 1000, so the button, 200 by 80 and without an
    // offset, lies under a tap at (500, 500). The label is moved 300 away and does not get in the
    // way. The click target ".." is the parent of the button, Options, which carries the
    // LanguagePopup.
    platform::Screen::SetResolution(1000, 1000);
    platform::GameObject* canvas = platform::GameObject::Create("Canvas");
    canvas->transform.anchorMin = {0, 0};
    canvas->transform.anchorMax = {1, 1};
    canvas->transform.sizeDelta = {0, 0};
    canvas->AddComponent<platform::Canvas>();
    platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
    platform::GameObject* options = Instantiate(R"({
        "name": "Options",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "LanguagePopup"}],
        "children": [
            {"name": "Language", "rect": {"sizeDelta": [200, 80]},
             "components": [{"type": "Image"},
                            {"type": "Button", "fields": {"onClick": {"calls": [{"target": "..",
                                                                                  "method": "LanguagePopup.ChangeLanguage"}]}}}]},
            {"name": "Label", "rect": {"anchoredPosition": [0, 300]},
             "components": [{"type": "LocalizedTextMeshUI", "fields": {"localizationKey": "POPUP_BTN_OK"}}]}
        ]
    })",
                                                canvas);
    // The first step starts the objects before the tap is simulated, and the second lets the tap
    // reach the button. One click goes from English to the next language, Italian.
    engine.Step(0.02);
    platform::Input::SimulateTap({500, 500});
    engine.Step(0.02);
    EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage(), Language::Italian);
    EXPECT_EQ(options->FindChild("Label")->GetComponent<LocalizedTextMeshUI>()->text(), "Va bene");
}

// Runs one table of typed names through the filter. With acceptTag set, "#" and "." are kept as
// well, while a comma, space, slash or dollar sign goes either way. Broken byte sequences are
// dropped without harming the letters around them: the damaged "x", "y", "z" case comes out as
// "xyz".
TEST(RemoveSpecialCharacters, KeepsLettersOfEveryScriptDigitsDashAndUnderscore) {
    struct Case {
        const char* typed;
        bool acceptTag;
        const char* kept;
    };
    const Case cases[] = {
        {"Ren\u00e9e", false, "Ren\u00e9e"},
        {"Stra\u00dfe", false, "Stra\u00dfe"},
        {"\u041e\u043b\u0435\u0433", false, "\u041e\u043b\u0435\u0433"},  // Cyrillic
        {"\u5c71\u7530\u592a\u90ce", false, "\u5c71\u7530\u592a\u90ce"},  // CJK
        {"player_1-2", false, "player_1-2"},
        {"a,b c/d$e", false, "abcde"},
        {"team#1.x", false, "team1x"},
        {"team#1.x", true, "team#1.x"},
        {"a,b c/d$e", true, "abcde"},
        {"x\xff"
         "y\xc3"
         "z\xe2\x82",
         false, "xyz"},                           // invalid UTF-8 bytes go
        {"\xed\xa0\x80ok\xc0\xaf", false, "ok"},  // a surrogate and an overlong form
        {"\u0661\u0662", false, ""},              // digits of other scripts are not ASCII digits
        {"\U0001D400", false, "\U0001D400"},      // a letter beyond the basic plane
        {"", true, ""},
    };
    // The typed text is added to the failure message, since the loop alone would not tell which
    // case failed.
    for (const Case& c : cases) EXPECT_EQ(RemoveSpecialCharacters(c.typed, c.acceptTag), c.kept) << c.typed;
}

TEST_F(LocalizedComponentsTest, NameFilterWritesBackWithoutRunningAgain) {
    platform::GameObject* form = Instantiate(R"({
        "name": "Name",
        "components": [
            {"type": "InputField", "fields": {"onValueChanged": {"calls": [{"target": ".", "method": "RemoveSpecials.Remove"}]}}},
            {"type": "RemoveSpecials", "fields": {"acceptTag": true}}
        ]
    })");
    auto* field = form->GetComponent<platform::InputField>();
    std::vector<std::string> heard;
    // This listener stands beside the call bound in the template, so it counts how often the field
    // announces a change.
    field->onValueChanged.AddListener([&](std::string value) { heard.push_back(value); });
    // The filter runs inside the change event and writes to the same field. If that write
    // announced a change too, the filter would be called again from within itself and the listener
    // would hear more than one value.
    field->SetText("Ann, #7 / $");
    EXPECT_EQ(field->text(), "Ann#7");
    EXPECT_EQ(heard.size(), 1u);  // the write-back raised no second change
    // The flag is read at each run, so turning it off makes the next call drop the "#" that was
    // kept before.
    form->GetComponent<RemoveSpecials>()->acceptTag = false;
    form->GetComponent<RemoveSpecials>()->Remove_TMP();
    EXPECT_EQ(field->text(), "Ann7");
}
