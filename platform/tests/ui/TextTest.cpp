/*
 * Checks rich text from markup to screen: parsing tags into styled glyphs, laying those out, and
 * finding the link under a point. The parser and layout tests call free functions and need no
 * engine, while the link tests put a label on the canvas. Their expected positions rest on simple
 * metrics: a character is half the font size wide and a line is 1.2 times the font size high.
 */
#include <gtest/gtest.h>

#include "platform/tests/ui/UiTestSupport.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using testing::UiTest;

TEST(RichTextTest, TagsBecomeStyleAndUnknownTagsStayAsText) {
    const ParsedText parsed =
        ParseRichText("a<b>b</b><color=#FF000080>c</color><link=\"x\">d<sprite name=\"Road\">e</link><i>",
                      Color{1, 1, 1, 1});
    // The unclosed italic tag is kept as three plain characters. The sprite adds a glyph but no
    // plain character, so 8 characters go with 9 glyphs, and glyph indices run ahead of the plain
    // text after it.
    EXPECT_EQ(parsed.plain, "abcde<i>");
    ASSERT_EQ(parsed.glyphs.size(), 9u);
    EXPECT_FALSE(parsed.glyphs[0].bold);
    EXPECT_TRUE(parsed.glyphs[1].bold);
    EXPECT_FLOAT_EQ(parsed.glyphs[2].color.r, 1);
    EXPECT_FLOAT_EQ(parsed.glyphs[2].color.g, 0);
    // The last two hex digits are alpha: 80 is 128 out of 255.
    EXPECT_NEAR(parsed.glyphs[2].color.a, 128 / 255.0f, 1e-6);
    // Closing the colour tag returns to the colour passed to the parser.
    EXPECT_EQ(parsed.glyphs[3].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(parsed.glyphs[4].sprite, "Road");
    ASSERT_EQ(parsed.links.size(), 1u);
    EXPECT_EQ(parsed.links[0].GetLinkID(), "x");
    EXPECT_EQ(parsed.links[0].firstCharacterIndex, 3);
    EXPECT_EQ(parsed.links[0].characterCount, 3);  // d, the sprite, e
    EXPECT_EQ(parsed.links[0].GetLinkText(), "de");
}

TEST(RichTextTest, MonospaceFixesTheAdvance) {
    const ParsedText parsed = ParseRichText("<mspace=0.62em>1:23</mspace>ab", Color{});
    TextLayoutOptions options;
    options.fontSize = 100;
    const TextLayout layout = LayOutText(parsed, Rect{0, 0, 0, 200}, options);
    EXPECT_FLOAT_EQ(layout.placed[1].box.x, 62);   // ':' after one 0.62 em digit
    EXPECT_FLOAT_EQ(layout.placed[4].box.x, 248);  // 'a' after four of them
    EXPECT_FLOAT_EQ(layout.placed[5].box.x, 298);  // proportional again: half a font size
}

TEST(RichTextTest, WrapsAtSpacesWithinTheWidth) {
    TextLayoutOptions options;
    options.fontSize = 10;  // 5 pixels a character, lines of 12
    const TextLayout layout = LayOutText(ParseRichText("aaa bbb ccc", Color{}), Rect{0, 0, 40, 100}, options);
    // "aaa bbb" takes 7 × 5 = 35 of the 40 pixels, and adding " ccc" would need 55.
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_FLOAT_EQ(layout.placed[8].box.x, 0);  // "ccc" starts the second line
    // The box's y is its bottom edge, two lines of 12 below the top at 100.
    EXPECT_FLOAT_EQ(layout.placed[8].box.y, 100 - 24);
    // The preferred width ignores wrapping: all 11 characters on one line take 55 pixels.
    EXPECT_FLOAT_EQ(layout.preferredSize.x, 55);
}

class TextLinkTest : public UiTest {
protected:
    Text* Label(const std::string& text) {
        GameObject* node = Node("Label", canvas, {0, 0}, {400, 100});
        auto* label = node->AddComponent<Text>();
        label->fontSize = 20;  // 10 pixels a character, first line from y 550 down to 526
        label->SetText(text);
        return label;
    }
};

TEST_F(TextLinkTest, LinkIdUnderThePoint) {
    Text* label = Label(
        "Read <color=#3366FF><link=\"https://example.org/terms\">the terms</link></color> or "
        "<link=\"7\">page 7</link>");
    struct Case {
        float x;
        std::string id;
    };
    // The label's left edge is at x 300; "Read " is five characters.
    const Case cases[] = {{302, ""},
                          {351, "https://example.org/terms"},
                          {439, "https://example.org/terms"},
                          {445, ""},
                          {491, "7"},
                          {539, "7"},
                          {545, ""}};
    // "the terms" covers x 350 to 440 and "page 7" covers 480 to 540. The points sit just inside
    // and outside those edges, with 445 in the plain text between the links.
    for (const Case& c : cases) EXPECT_EQ(LinkIdAt(*label, {c.x, 540}), c.id) << c.x;
    EXPECT_EQ(LinkIdAt(*label, {351, 520}), "");  // below the line
    // This returns the link's index in text order, so the second link is 1.
    EXPECT_EQ(FindIntersectingLink(*label, {491, 540}), 1);
}

TEST_F(TextLinkTest, HiddenCharactersHoldNoLink) {
    Text* label = Label("ab<link=\"x\">cd</link>");
    // Characters are 10 pixels wide from x 300, so 'c' covers 320 to 330 and 'd' 330 to 340. The
    // link spans both, but the limit of three shows just 'c'.
    label->maxVisibleCharacters = 3;
    EXPECT_EQ(LinkIdAt(*label, {321, 540}), "x");  // 'c', the third character
    EXPECT_EQ(LinkIdAt(*label, {331, 540}), "");   // 'd' is not shown yet
}

TEST_F(TextLinkTest, SettingTextIsJournaled) {
    Journal::Enable(true);
    Journal::Clear();
    Text* label = Label("one");
    // Setting the same text again adds no entry, so the journal holds two lines for three calls.
    label->SetText("one");
    label->SetText("two");
    EXPECT_EQ(Journal::Details("text"), (std::vector<std::string>{"Label: one", "Label: two"}));
    // The journal is shared static state, so it is switched off again to keep it from recording in
    // later tests.
    Journal::Enable(false);
}

}  // namespace
}  // namespace platform
