/*
 * Walks from the main menu through the options and the pages behind "More", once in portrait and
 * once in landscape, with a fresh boot for each. Controls are found by label or node name and
 * tapped, then the menu's last page and the objects present are checked. Each visit has to return
 * to where it began, because the next tap looks for its button there.
 */
#include <gtest/gtest.h>

#include "app/LocalizationManager.h"
#include "app/menu/MenuLogic.h"
#include "app/options/Options.h"
#include "app/promo/CrossPromoManager.h"
#include "app/reading/Credits.h"
#include "app/reading/MenuRulebook.h"
#include "app/reading/SimpleRulebook.h"
#include "app/startup/MainScreen.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"

using platform::GameObject;
using ui_probe::FindNamed;

namespace {

class PeripheryWalkTest : public BootFixture {
protected:
    MenuLogic& Menu() { return *MenuLogic::Instance(); }
    void Tap(const GameObject& node) { ui_probe::Tap(*engine, node); }
    // Takes the first button with this label; if there is none, the label is reported before at(0)
    // fails.
    GameObject& Labelled(const char* text) {
        auto found = ui_probe::ButtonsLabelled(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.at(0)->gameObject();
    }
    template <class T>
    T* Shown() {
        // Looked up afresh on each call, so null after a close means the object is no longer
        // found, with no old pointer kept.
        return platform::Object::FindObjectOfType<T>();
    }
};

// The options and the pages behind "More", reached by taps as a player reaches them, in both layouts.
TEST_F(PeripheryWalkTest, TheOptionsAndEveryPageBehindMoreAreReachedByTapsInBothLayouts) {
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        if (landscape) Restart();
        Boot::Options options;
        options.headless = true;
        options.landscape = landscape;
        Boot(options);
        // Gives the start-up time to reach the main menu, whose corner is looked up next.
        Seconds(1.2);

        Tap(*FindNamed(*Menu().Element("MainCorner"), "IconButton"));
        ASSERT_NE(Shown<Options>(), nullptr);
        Tap(*FindNamed(Shown<Options>()->gameObject(), "Close"));
        Frames(1);
        EXPECT_EQ(Shown<Options>(), nullptr);

        Tap(Labelled("More"));
        ASSERT_EQ(Menu().LastPageIdentifier(), "More");
        Tap(Labelled("Rulebook"));
        ASSERT_NE(Shown<SimpleRulebook>(), nullptr);
        Tap(*FindNamed(Shown<SimpleRulebook>()->gameObject(), "Close"));
        Frames(1);
        EXPECT_EQ(Shown<SimpleRulebook>(), nullptr);

        // Button label and page identifier are separate, as "More games" opens CrossPromotion.
        const std::pair<const char*, const char*> pages[] = {
            {"Credits", "Credits"}, {"Handbook", "Handbook"}, {"More games", "CrossPromotion"}};
        for (const auto& [label, page] : pages) {
            SCOPED_TRACE(page);
            Tap(Labelled(label));
            EXPECT_EQ(Menu().LastPageIdentifier(), page);
            ASSERT_NE(Menu().Element(page), nullptr);
            Tap(*FindNamed(*Menu().Element(page), "BackButton"));
            Frames(1);
            EXPECT_EQ(Menu().LastPageIdentifier(), "More");
            // Going back must remove the page's element as well as change the current page.
            EXPECT_EQ(Menu().Element(page), nullptr);
        }
        Tap(*FindNamed(*Menu().Element("More"), "BackButton"));
        EXPECT_EQ(Menu().LastPageIdentifier(), "MainScreen");
        // Checked last, so that texts of all the pages visited in this layout are covered.
        EXPECT_EQ(LocalizationManager::Instance()->MissingKeys(), std::vector<std::string>{});
        EXPECT_EQ(errors, std::vector<std::string>{});
    }
}

}  // namespace
