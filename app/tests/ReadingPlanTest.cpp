/*
 * Checks the text and number rules behind the reading screens: string keys, page counters, colour
 * codes, link markup, and the pairing of handbook titles with descriptions and hints. It makes
 * plain calls on ReadingPlan with no engine running, and the tests share no state. The link test
 * is a chain: the coloured text goes into the press step, and the pressed text goes into the
 * release step.
 */
#include <gtest/gtest.h>

#include "app/reading/ReadingPlan.h"

using ZEV::Rules::Expansion;
using ZEV::Rules::RulebookChapter;

namespace {

TEST(ReadingPlanTest, KeysPagingAndColours) {
    EXPECT_EQ(ReadingPlan::ChapterOptionKey(RulebookChapter::Forest), "HANDBOOK_FOREST");
    // Wood maps to the FOREST key, so a key cannot be built from the enumerator's name alone.
    EXPECT_EQ(ReadingPlan::ExpansionTitleKey(Expansion::Wood), "SHOP_FOREST_TITLE");
    EXPECT_EQ(ReadingPlan::ExpansionTitleKey(Expansion::Classic), "SHOP_CLASSIC_TITLE");
    EXPECT_EQ(ReadingPlan::ExpansionTitleKey(Expansion::None), "SHOP_NONE_TITLE");

    struct Case {
        int index, count;
        const char* counter;
        bool previous, next;
    };
    // The counter shows index + 1, except that an empty list gives 0/0 and not 1/0.
    for (const Case& c :
         {Case{0, 1, "1/1", false, false}, Case{0, 3, "1/3", false, true}, Case{1, 3, "2/3", true, true},
          Case{2, 3, "3/3", true, false}, Case{0, 0, "0/0", false, false}}) {
        const auto paging = ReadingPlan::PagingAt(c.index, c.count);
        EXPECT_EQ(paging.counter, c.counter);
        EXPECT_EQ(paging.previous, c.previous) << c.counter;
        EXPECT_EQ(paging.next, c.next) << c.counter;
    }

    EXPECT_EQ(ReadingPlan::ColorToHex({1, 0.5f, 0, 1}), "#FF7F00");  // 127.5 is cut to 127
    // 0.2 * 255 is 51, which is 33 in hex. Alpha leaves no trace: it is 1 above and 0 here, and
    // both texts have six digits.
    EXPECT_EQ(ReadingPlan::ColorToHex({0, 0.2f, 1, 0}), "#0033FF");
}

TEST(ReadingPlanTest, LinksAreColouredPressedAndReleased) {
    const std::string text = R"(See <link="4">stations</link> and <link="6">cells</link>.)";
    const std::string coloured = ReadingPlan::ColorLinks(text, "#FF7F00");
    EXPECT_EQ(coloured, R"(See <color=#FF7F00><link="4">stations</link></color> and )"
                        R"(<color=#FF7F00><link="6">cells</link></color>.)");
    // Only link 6 changes colour, so replacing every #FF7F00 in the text would fail here.
    const std::string pressed = ReadingPlan::PressLink(coloured, "#FF7F00", "#994C00", "6", "cells");
    EXPECT_EQ(pressed, R"(See <color=#FF7F00><link="4">stations</link></color> and )"
                       R"(<color=#994C00><link="6">cells</link></color>.)");
    // Releasing must give back exactly the coloured text, so repeated presses leave no changes
    // behind.
    EXPECT_EQ(ReadingPlan::ReleaseLinks(pressed, "#FF7F00", "#994C00"), coloured);
    EXPECT_EQ(ReadingPlan::LinkPage("12"), 12);
    EXPECT_EQ(ReadingPlan::LinkPage("next"), std::nullopt);
    EXPECT_EQ(ReadingPlan::LinkPage(""), std::nullopt);
}

TEST(ReadingPlanTest, HandbookPagesTakeTheShorterListAndSkipHintsWithoutANumber) {
    std::vector<std::string> warnings;
    auto warn = [&](const std::string& w) { warnings.push_back(w); };
    const auto pages =
        ReadingPlan::HandbookPages({"HANDBOOK_TITLE_0", "HANDBOOK_TITLE_1", "HANDBOOK_TITLE_2"},
                                   {"HANDBOOK_DESCRIPTION_0", "HANDBOOK_DESCRIPTION_1"},
                                   {"HANDBOOK_DRAGON_1", "HANDBOOK_DRAGON", "HANDBOOK_DRAGON_X",
                                    "HANDBOOK_DRAGON_-1", "HANDBOOK_DRAGONS_0"},
                                   warn);
    ASSERT_EQ(pages.size(), 2u);
    // HANDBOOK_DRAGONS_0 ends in a valid number but has another prefix, so page 0 stays without a
    // hint.
    EXPECT_EQ(pages[0].hint, "");
    EXPECT_EQ(pages[1].hint, "HANDBOOK_DRAGON_1");
    EXPECT_EQ(pages[1].description, "HANDBOOK_DESCRIPTION_1");
    EXPECT_EQ(warnings.size(), 5u);  // the lists, then four hints

    EXPECT_EQ(ReadingPlan::HintPage("HANDBOOK_DRAGON_13", "HANDBOOK_DRAGON"), 13);
    EXPECT_EQ(ReadingPlan::HandbookPictureSizes().at(9).y, 712.9088f);
    EXPECT_EQ(ReadingPlan::HandbookPictureSizes().count(0), 0u);
}

}  // namespace
