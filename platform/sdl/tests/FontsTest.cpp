/*
 * Checks the decoding of a text's first character, the measurements taken from the fonts, and the
 * text layout that uses them. Sizes are mostly compared with each other or within a tolerance, so
 * rounding to whole pixels does not fail them.
 */
#include <gtest/gtest.h>

#include "platform/sdl/Fonts.h"
#include "platform/ui/RichText.h"

namespace platform {
namespace {

// Counts pixels with any alpha, so the picture needs four bytes per pixel.
int Ink(const Picture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) count += picture.at(x, y)[3] > 0 ? 1 : 0;
    }
    return count;
}

// Covers sequences of one to four bytes, a lead byte cut short and a stray continuation byte.
// Malformed text gives U+FFFD, empty text 0.
TEST(FontsTest, FirstCodePoint) {
    const struct {
        const char* text;
        char32_t expected;
    } cases[] = {
        {"", 0},
        {"A", U'A'},
        {"é", U'é'},
        {"€x", U'€'},
        {"\xF0\x9F\x8E\xB2", U'\U0001F3B2'},
        {"\xC3", U'\uFFFD'},
        {"\x80", U'\uFFFD'},
        {"\xED\xA0\x80", U'\uFFFD'},  // a lone surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirstCodePoint(c.text), c.expected);
    }
}

TEST(FontsTest, MetricsComeFromTheFaces) {
    auto fonts = FontLibrary::Shared();
    EXPECT_GT(fonts->Advance(U'W', 36, false), fonts->Advance(U'i', 36, false));
    EXPECT_GE(fonts->Advance(U'W', 36, true), fonts->Advance(U'W', 36, false));
    EXPECT_NEAR(fonts->Advance(U'W', 72, false), 2 * fonts->Advance(U'W', 36, false), 1.5f);
    EXPECT_NEAR(fonts->LineHeight(36), 36 * 1.16f, 3.0f);
    EXPECT_EQ(FontLibrary::PixelSize(0), 1);
    // Sizes round to the nearest pixel, and 0 is raised to 1.
    EXPECT_EQ(FontLibrary::PixelSize(12.6f), 13);

    const Picture glyph = fonts->RenderGlyphPicture(U'M', 40, true);
    EXPECT_GT(Ink(glyph), 100);
    EXPECT_NEAR(glyph.height, fonts->LineHeight(40), 2.0f);
}

TEST(FontsTest, InstalledMetricsDriveTheTextLayout) {
    FontLibrary::InstallTextMetrics();
    const ParsedText narrow = ParseRichText("iiii", Color{});
    const ParsedText wide = ParseRichText("WWWW", Color{});
    TextLayoutOptions options;
    options.fontSize = 30;
    const float narrowWidth = LayOutText(narrow, Rect{0, 0, 1000, 100}, options).preferredSize.x;
    const float wideWidth = LayOutText(wide, Rect{0, 0, 1000, 100}, options).preferredSize.x;
    EXPECT_GT(wideWidth, 2 * narrowWidth);  // the headless metric would make them equal
    // The metrics are shared by the whole process; resetting them keeps later tests independent of
    // this one.
    SetTextMetrics({});
}

}  // namespace
}  // namespace platform
