#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/RectLayout.h"

namespace platform {

// One character (or inline sprite) of a rich text with the style in force where it stands. The subset:
// <color=#RRGGBB[AA]> or <color=name> … </color>, <b> … </b>, <link="id"> … </link>,
// <sprite name="X"> and <mspace=N[em]> … </mspace>. Any other tag stays as written.
struct TextGlyph {
    std::string character;  // one UTF-8 code point; empty for a sprite
    std::string sprite;     // sprite name, for <sprite>
    Color color;
    bool bold = false;
    int link = -1;             // index into the links, -1 outside every link
    float monospace = 0;       // fixed advance, 0 when proportional
    bool monospaceEm = false;  // monospace counts in font sizes, else pixels
};

struct TextLink {
    std::string id;
    std::string text;  // the characters between the tags
    int firstCharacterIndex = 0;
    int characterCount = 0;
    const std::string& GetLinkID() const { return id; }
    const std::string& GetLinkText() const { return text; }
};

struct ParsedText {
    std::vector<TextGlyph> glyphs;
    std::vector<TextLink> links;
    std::string plain;  // the text without tags; sprites read as nothing
};

ParsedText ParseRichText(std::string_view source, Color baseColor, bool richText = true);

// Character metrics of the text renderer. The default is a fixed headless metric (half the font size per
// character, bold included; a sprite is one font size wide; lines are 1.2 font sizes); the window backend
// installs the real font's.
struct TextMetrics {
    std::function<float(std::string_view character, float fontSize, bool bold)> advance;
    std::function<float(float fontSize)> lineHeight;
};
void SetTextMetrics(TextMetrics metrics);  // an empty function keeps the headless default for it
const TextMetrics& CurrentTextMetrics();

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextLayoutOptions {
    float fontSize = 36;
    bool wordWrap = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    int maxVisibleCharacters = 99999;
};

struct PlacedGlyph {
    Rect box;  // in the label's local space
    bool visible = true;
};

struct TextLayout {
    std::vector<PlacedGlyph> placed;  // one per glyph
    Vector2 preferredSize;            // without wrapping
    int lineCount = 0;
};

// Lays the glyphs out inside area (wrapping at spaces when wordWrap and the area has a width).
TextLayout LayOutText(const ParsedText& text, Rect area, const TextLayoutOptions& options);

}  // namespace platform
