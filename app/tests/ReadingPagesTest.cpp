/*
 * Checks the pages made for reading: the whole rulebook, the one-expansion rulebook, the handbook
 * with its links, the scrolling credits, the More page and two small text helpers. The fixture
 * opens pages by tapping from the menu through More, and the tests then compare component fields
 * with the visible texts and active nodes. Time is advanced by hand with Frames, so the timing
 * checks on the credits count frames. The menu theme is static state that the label test has to
 * put back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/LocalizationManager.h"
#include "app/MenuExpansion.h"
#include "app/reading/CaretFixer.h"
#include "app/reading/Credits.h"
#include "app/reading/MenuExpansionLabel.h"
#include "app/reading/MenuRulebook.h"
#include "app/reading/More.h"
#include "app/reading/ReadingPlan.h"
#include "app/reading/SimpleRulebook.h"
#include "app/tests/MenuShellSupport.h"
#include "platform/Journal.h"
#include "platform/Resources.h"
#include "platform/input/Input.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollRect.h"

using platform::GameObject;
using ui_probe::FindNamed;
using ui_probe::TextOf;
using ZEV::Rules::Expansion;

namespace {

class ReadingPagesTest : public MenuShellTest {
protected:
    // The journal is switched on and emptied before each test, because the More page test compares
    // the complete list of opened addresses.
    ReadingPagesTest() {
        platform::Journal::Enable(true);
        platform::Journal::Clear();
    }
    // The other openers start here, so each of them also passes through the menu and the More
    // page.
    GameObject& OpenMore(bool landscape = false) {
        OpenMenu(landscape);
        Tap(ButtonLabelled("More"));
        return Page("More");
    }
    SimpleRulebook& OpenWholeRulebook() {
        OpenMore();
        Tap(ButtonLabelled("Rulebook"));
        auto* rulebook = platform::Object::FindObjectOfType<SimpleRulebook>();
        EXPECT_NE(rulebook, nullptr);
        return *rulebook;
    }
    MenuRulebook& OpenHandbook() {
        OpenMore();
        Tap(ButtonLabelled("Handbook"));
        auto* handbook = platform::Object::FindObjectOfType<MenuRulebook>();
        EXPECT_NE(handbook, nullptr);
        return *handbook;
    }
    static bool Enabled(const platform::Ref<platform::Button>& button) { return button->interactable(); }
    // Walks all chapters and not just the current one, so a page left active elsewhere would
    // appear as an extra name. Comparing with a list of one name therefore also proves that the
    // rest is hidden.
    static std::vector<std::string> Active(const SimpleRulebook& rulebook) {
        std::vector<std::string> shown;
        for (const auto& [chapter, pages] : rulebook.rulebooks)
            for (const auto& page : pages)
                if (page->activeSelf()) shown.push_back(page->name());
        return shown;
    }
    // A screen point over the middle character of the link of that id in the label.
    platform::Vector2 LinkPoint(const platform::Text& label, const std::string& id) {
        // Layout has to be rebuilt first, or the boxes could belong to an earlier text.
        platform::LayoutRebuilder::RebuildAll();
        const platform::ParsedText parsed = label.Parse();
        const platform::TextLayout layout = label.Layout();
        std::vector<size_t> glyphs;
        for (size_t i = 0; i < parsed.glyphs.size(); ++i) {
            // The glyph's link is an index into parsed.links, negative when the glyph lies outside
            // a link. Parsed glyphs and placed boxes share the index i.
            const int link = parsed.glyphs[i].link;
            if (link >= 0 && parsed.links[static_cast<size_t>(link)].id == id && layout.placed[i].visible)
                glyphs.push_back(i);
        }
        // ADD_FAILURE records the failure but does not return, so an empty list must leave here
        // before it is indexed.
        if (glyphs.empty()) {
            ADD_FAILURE() << "no link " << id;
            return {};
        }
        // One glyph's box is used because a link may wrap over two lines, where the centre of the
        // whole could miss it. With 9 visible glyphs this picks index 4.
        const platform::Rect box = layout.placed[glyphs[glyphs.size() / 2]].box;
        return platform::rect::LocalToWorld(label.gameObject()).Apply(box.center());
    }
};

TEST_F(ReadingPagesTest, TheWholeRulebookPagesWithinAChapterAndChangesChapterFromItsSelector) {
    SimpleRulebook& rulebook = OpenWholeRulebook();
    GameObject& root = rulebook.gameObject();
    std::vector<std::string> options;
    for (const auto& option : rulebook.chapterDropdown->options) options.push_back(option.text);
    EXPECT_EQ(options, (std::vector<std::string>{"Base game", "Dice", "Forest", "Desert"}));
    EXPECT_EQ(rulebook.chapterDropdown->captionText->text(), "Base game");
    // The chapter selector and the title take turns: the whole rulebook shows the selector, the
    // one-expansion rulebook the title.
    EXPECT_FALSE(rulebook.expansionTitle->gameObject().activeSelf());
    EXPECT_EQ(Active(rulebook), std::vector<std::string>{"Base1"});
    EXPECT_EQ(rulebook.currentPageText->text(), "1/3");
    EXPECT_FALSE(Enabled(rulebook.previousPageButton));
    EXPECT_TRUE(Enabled(rulebook.nextPageButton));

    // Two taps from 1/3 reach the last page, where the next button must go off while the previous
    // one comes on.
    Tap(*rulebook.nextPageButton);
    Tap(*rulebook.nextPageButton);
    EXPECT_EQ(Active(rulebook), std::vector<std::string>{"Base3"});
    EXPECT_EQ(rulebook.currentPageText->text(), "3/3");
    EXPECT_FALSE(Enabled(rulebook.nextPageButton));
    EXPECT_TRUE(Enabled(rulebook.previousPageButton));
    Tap(*rulebook.previousPageButton);
    EXPECT_EQ(rulebook.currentPageText->text(), "2/3");
    EXPECT_EQ(TextOf(Part(root, "Base2")), "A round");

    // Paging kept the scroll; a chapter change puts the chapter left back at its top.
    auto* scroll = Part(root, "Base2").GetComponentInChildren<platform::ScrollRect>();
    // The text is made 4000 high so that it overflows its view; without overflow there would be no
    // distance to scroll and the position below would mean nothing.
    Part(root, "Base2").GetComponentInChildren<platform::Text>()->gameObject().transform.sizeDelta.y = 4000;
    platform::LayoutRebuilder::RebuildAll();
    scroll->SetVerticalNormalizedPosition(0.2f);
    // If the scroll had not really moved to 0.2, finding it at the top later would prove nothing,
    // so the test stops here.
    ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.2f);
    Tap(*rulebook.chapterDropdown);
    // Items count from 0, so Item 2 is the third option, Forest.
    Tap(Part(*rulebook.chapterDropdown->list(), "Item 2"));
    EXPECT_EQ(rulebook.currentChapter, ZEV::Rules::RulebookChapter::Forest);
    EXPECT_EQ(Active(rulebook), std::vector<std::string>{"Forest1"});
    EXPECT_EQ(rulebook.currentPageText->text(), "1/1");
    EXPECT_FALSE(Enabled(rulebook.nextPageButton));
    EXPECT_FALSE(Enabled(rulebook.previousPageButton));
    // The vertical position runs from 1 at the top to 0 at the bottom. It is read on the page that
    // was left, which is inactive by now.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    Tap(Part(root, "Close"));
    Frames(1);
    EXPECT_EQ(platform::Object::FindObjectOfType<SimpleRulebook>(), nullptr);
    EXPECT_EQ(MissingKeys(), std::vector<std::string>{});
}

TEST_F(ReadingPagesTest, TheOneExpansionRulebookShowsItsTitleAndChapter) {
    OpenMenu();
    // Each expansion maps to a chapter whose name can differ: Wood opens Forest1 and Classic opens
    // Dice1. The counter covers that chapter alone.
    const struct {
        Expansion expansion;
        const char* title;
        const char* page;
        const char* counter;
    } cases[] = {{Expansion::Wood, "SHOP_FOREST_TITLE", "Forest1", "1/1"},
                 {Expansion::Classic, "SHOP_CLASSIC_TITLE", "Dice1", "1/2"},
                 {Expansion::Desert, "SHOP_DESERT_TITLE", "Desert1", "1/2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SimpleRulebook* rulebook =
            Menu().OpenRulebook(*platform::Resources::Load<GameObject>(SimpleRulebook::TemplateForScreen()));
        ASSERT_NE(rulebook, nullptr);
        EXPECT_EQ(Popup(), nullptr);  // not the current popup
        // Init narrows the opened rulebook to one chapter, and the checks follow without a frame
        // in between.
        rulebook->Init(c.expansion);
        EXPECT_FALSE(rulebook->chapterDropdown->gameObject().activeSelf());
        EXPECT_TRUE(rulebook->expansionTitle->gameObject().activeSelf());
        EXPECT_EQ(rulebook->expansionTitle->text(), LocalizationManager::LocalizedString(c.title));
        EXPECT_EQ(Active(*rulebook), std::vector<std::string>{c.page});
        EXPECT_EQ(rulebook->currentPageText->text(), c.counter);
        // Removed at once, since an ordinary destroy would leave this rulebook around while the
        // next case opens its own.
        platform::Object::DestroyImmediate(&rulebook->gameObject());
    }
}

TEST_F(ReadingPagesTest, TheHandbookShowsEachPageWithItsHintAndPicture) {
    MenuRulebook& handbook = OpenHandbook();
    // Fatal, because the steps below go as far as index 13, the last of 14 pages.
    ASSERT_EQ(handbook.pageList.size(), 14u);
    EXPECT_EQ(handbook.chapterParent->childCount(), 14);
    EXPECT_EQ(handbook.pageTitle->text(), "Welcome");
    // The current page's entry in the chapter list is bold; after moving away the same entry must
    // be plain again.
    EXPECT_EQ(TextOf(*handbook.chapterParent->GetChild(0)), "<b>Welcome</b>");
    EXPECT_FALSE(Enabled(handbook.previousPageButton));
    // Hint and picture are switched through their parents, so what surrounds them disappears as
    // well.
    GameObject* hint = handbook.pageDragonHint->gameObject().parent();
    GameObject* picture = handbook.pageImage->gameObject().parent();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(picture->activeSelf());  // page 0 has no picture

    // Entries in the chapter list stand in page order, so child 5 opens page 5.
    Tap(*handbook.chapterParent->GetChild(5));
    EXPECT_EQ(handbook.currentPage, 5);
    EXPECT_EQ(TextOf(*handbook.chapterParent->GetChild(0)), "Welcome");
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(handbook.pageDragonHint->text(), LocalizationManager::LocalizedString("HANDBOOK_DRAGON_5"));

    Tap(*handbook.nextPageButton);
    EXPECT_EQ(handbook.currentPage, 6);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_EQ(handbook.pageImage->sprite, "RulebookImages/HANDBOOK_IMG6");
    handbook.ShowPage(7);
    EXPECT_EQ(handbook.pageImage->gameObject().transform.sizeDelta, (platform::Vector2{1024, 440}));

    // A picture without a size keeps the size it has.
    handbook.imgStretchValues.erase(12);
    console.clear();
    handbook.ShowPage(12);
    EXPECT_EQ(handbook.pageImage->gameObject().transform.sizeDelta, (platform::Vector2{1024, 440}));
    EXPECT_EQ(console.size(), 1u);

    handbook.ShowPage(13);
    EXPECT_FALSE(Enabled(handbook.nextPageButton));
    // Tapping the disabled button on the last page must not move past index 13.
    Tap(*handbook.nextPageButton);
    EXPECT_EQ(handbook.currentPage, 13);
    EXPECT_EQ(MissingKeys(), std::vector<std::string>{});
}

TEST_F(ReadingPagesTest, HandbookLinksChangePageColourWhilePressedAndEveryShippedOneLeadsToAPage) {
    MenuRulebook& handbook = OpenHandbook();
    // The colours are written into the rich text as hex strings, so a change of link colour can be
    // found by searching the text.
    const std::string linkHex = MenuRulebook::ColorToHex(handbook.linkColor);
    const std::string pressedHex = MenuRulebook::ColorToHex(handbook.linkPressedColor);
    EXPECT_NE(
        handbook.pageDescription->text().find("<color=" + linkHex + "><link=\"1\">the board</link></color>"),
        std::string::npos);

    const platform::Vector2 board = LinkPoint(*handbook.pageDescription, "1");
    // Press and release are separate steps with a frame after each, so the text can be read while
    // the link is held down.
    platform::Input::SimulatePress(board);
    Frames(1);
    const std::string pressed = handbook.pageDescription->text();
    EXPECT_NE(pressed.find("<color=" + pressedHex + "><link=\"1\">the board</link>"), std::string::npos);
    EXPECT_NE(pressed.find("<color=" + linkHex + "><link=\"2\">"),
              std::string::npos);  // the others keep theirs
    platform::Input::SimulateRelease(board);
    Frames(1);
    // The link's id is the page index: releasing on "1" opens page 1, whose freshly set text holds
    // no pressed colour.
    EXPECT_EQ(handbook.currentPage, 1);  // the click
    EXPECT_EQ(handbook.pageDescription->text().find(pressedHex), std::string::npos);

    // A link whose id is not a page number leads nowhere.
    handbook.pageDescription->SetText(ReadingPlan::ColorLinks(R"(Go <link="later">there</link>.)", linkHex));
    platform::Input::SimulateTap(LinkPoint(*handbook.pageDescription, "later"));
    Frames(1);
    EXPECT_EQ(handbook.currentPage, 1);

    // Every link in the page texts must parse to an index from 0 to 13. The optional is tested
    // before it is read, so a bad id fails with its page title and does not crash.
    const int pages = static_cast<int>(handbook.pageList.size());
    int links = 0;
    for (const auto& page : handbook.pageList) {
        for (const auto& link : platform::ParseRichText(page.description, {}).links) {
            ++links;
            const auto target = ReadingPlan::LinkPage(link.GetLinkID());
            EXPECT_TRUE(target && *target >= 0 && *target < pages) << page.title << ": " << link.GetLinkID();
        }
    }
    // Without this the loop would also pass if parsing had found no links at all.
    EXPECT_GT(links, 8);
}

TEST_F(ReadingPagesTest, CreditsScrollByThemselvesPauseWhilePressedAndGoOnHalfASecondAfterRelease) {
    OpenMore();
    Tap(ButtonLabelled("Credits"));
    auto* credits = platform::Object::FindObjectOfType<Credits>();
    ASSERT_NE(credits, nullptr);
    platform::ScrollRect& view = *credits->scrollRect;
    EXPECT_TRUE(credits->scrollCO);
    const float top = view.verticalNormalizedPosition();
    EXPECT_NEAR(top, 1 - Credits::kStep, 1e-6);  // the first step runs as the page starts
    // One step per frame, so 100 frames move the view by 100 steps. The tolerance is wider than
    // above because rounding adds up.
    Frames(100);
    EXPECT_NEAR(view.verticalNormalizedPosition(), top - 100 * Credits::kStep, 1e-4);

    credits->PauseScrolling();
    const float paused = view.verticalNormalizedPosition();
    Frames(20);
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), paused);
    credits->ResumeScroling();
    Frames(20);                 // 1/3 s
    credits->ResumeScroling();  // a second release starts the half second again
    // At 60 frames a second this is 45 frames, or 0.75 s, after the first release but only 25, or
    // 0.42 s, after the second. Still being paused proves that the wait was restarted.
    Frames(25);
    EXPECT_TRUE(credits->pausedScrolling);
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), paused);
    // Now 33 frames, or 0.55 s, since the second release, so the half second is over.
    Frames(8);
    EXPECT_FALSE(credits->pausedScrolling);
    EXPECT_FALSE(credits->resumeCo);
    Frames(1);
    EXPECT_LT(view.verticalNormalizedPosition(), paused);

    // After a flick it waits for the view to come to rest.
    credits->PauseScrolling();
    credits->ResumeScroling();
    // 40 frames are 0.67 s, longer than the half second, so from then on only the speed holds the
    // pause. It is set again each frame because the view would slow down by itself.
    for (int frame = 0; frame < 40; ++frame) {
        view.velocity = {0, 300};
        Frames(1);
    }
    EXPECT_TRUE(credits->pausedScrolling);
    view.velocity = {};
    Frames(1);
    EXPECT_FALSE(credits->pausedScrolling);

    // At the bottom the scrolling ends for good.
    view.SetVerticalNormalizedPosition(0);
    Frames(1);
    EXPECT_TRUE(credits->stoppedScrolling);
    EXPECT_FALSE(credits->scrollCO);
    Tap(Part(Page("Credits"), "BackButton"));
    Frames(2);
    EXPECT_EQ(Menu().LastPageIdentifier(), "More");
}

TEST_F(ReadingPagesTest, APressOnTheCreditsPausesThemThroughTheirTemplate) {
    OpenMore();
    Tap(ButtonLabelled("Credits"));
    auto* credits = platform::Object::FindObjectOfType<Credits>();
    ASSERT_NE(credits, nullptr);
    // Pressing the middle of the view sends the pause through real input, where the test above
    // calls the methods directly.
    const platform::Vector2 middle = platform::rect::WorldBounds(credits->scrollRect->gameObject()).center();
    platform::Input::SimulatePress(middle);
    Frames(1);
    EXPECT_TRUE(credits->pausedScrolling);
    platform::Input::SimulateRelease(middle);
    Frames(1);
    EXPECT_TRUE(credits->resumeCo);
    // 0.67 s, enough for the half second to run out with the view at rest.
    Frames(40);
    EXPECT_FALSE(credits->pausedScrolling);
}

TEST_F(ReadingPagesTest, TheMorePageOpensItsLinksAndTheWholeRulebook) {
    GameObject& more = OpenMore();
    auto* component = more.GetComponent<More>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->versionNumber->text(),
              platform::Resources::Load<platform::TextAsset>("version")->text);
    Tap(ButtonLabelled("Rulebook"));
    auto* rulebook = platform::Object::FindObjectOfType<SimpleRulebook>();
    ASSERT_NE(rulebook, nullptr);
    // The clone keeps its prefab's name, which tells the portrait template from the landscape one.
    EXPECT_EQ(rulebook->gameObject().name(), "Rulebook(Clone)");
    EXPECT_EQ(rulebook->gameObject().parent(), component->rulebookParent.Get());
    // Taken away at once so that the taps that follow meet the More page and not the rulebook over
    // it.
    platform::Object::DestroyImmediate(&rulebook->gameObject());

    Tap(ButtonLabelled("Board game"));
    Tap(ButtonLabelled("Community"));
    // The list must match in order and length, so each button opens exactly one address.
    EXPECT_EQ(platform::Journal::Details("url"),
              (std::vector<std::string>{LocalizationManager::LocalizedString("SHOP_PHYSICAL_LINK"),
                                        "https://example.org/junction/community"}));
    Tap(ButtonLabelled("Achievements"));
    Frames(3);
    EXPECT_EQ(Menu().LastPageIdentifier(), "Achievements");
    Menu().GoTo("More");
    Frames(1);
    Tap(Part(Page("More"), "BackButton"));
    EXPECT_EQ(Menu().LastPageIdentifier(), "MainScreen");
}

TEST_F(ReadingPagesTest, InTheLandscapeLayoutTheMorePageOpensTheLandscapeRulebook) {
    OpenMore(true);
    Tap(ButtonLabelled("Rulebook"));
    auto* rulebook = platform::Object::FindObjectOfType<SimpleRulebook>();
    ASSERT_NE(rulebook, nullptr);
    EXPECT_EQ(rulebook->gameObject().name(), "Rulebook_landscape(Clone)");
}

TEST_F(ReadingPagesTest, TheExpansionLabelFollowsTheMenuThemeAndTheLanguage) {
    OpenMenu();
    GameObject* node = GameObject::Create("Label");
    auto* text = node->AddComponent<platform::Text>();
    text->SetText("as authored");
    auto* label = node->AddComponent<MenuExpansionLabel>();
    Frames(1);
    // With no theme chosen the label leaves the text as it was.
    EXPECT_EQ(text->text(), "as authored");
    MenuExpansionState::menuExpansion = Expansion::Desert;
    // Writing the static theme notifies nobody, so the label is refreshed by hand.
    label->UpdateLocalizedValue();
    EXPECT_EQ(text->text(), "Desert");
    MenuExpansionState::menuExpansion = Expansion::Wood;
    // Here the language change itself refreshes the label, which picks up the new theme at the
    // same time.
    LocalizationManager::Instance()->CurrentLanguage(LocalizationManager::Language::German);
    EXPECT_EQ(text->text(), LocalizationManager::LocalizedString("EXPANSION_NAME_WOOD"));
    // The theme is static and would carry over into tests that run later.
    MenuExpansionState::menuExpansion = Expansion::None;
}

TEST_F(ReadingPagesTest, TheCaretFixerBringsTheFirstChildToTheFront) {
    GameObject* field = GameObject::Create("Field");
    for (const char* name : {"Caret", "Text", "Placeholder"}) GameObject::Create(name, field);
    auto* fixer = field->AddComponent<CaretFixer>();
    fixer->Init();
    EXPECT_TRUE(fixer->initialized);
    EXPECT_EQ(field->GetChild(0)->name(), "Text");
    // Later siblings are drawn over earlier ones, so moving the first child to the end puts it in
    // front. The order is now Text, Placeholder, Caret.
    EXPECT_EQ(field->GetChild(2)->name(), "Caret");
}

}  // namespace
