/*
 * Parses marked-up text into styled glyphs and lays them out in lines inside a rectangle.
 * ParseRichText resolves the tags, so LayOutText sees only glyphs that carry their own style.
 * Layout first assigns each glyph a line and an offset, then turns these into boxes once the line
 * widths and line count are known. placed has one entry per glyph in the same order, so link
 * ranges index both. Widths and heights come from one process-wide TextMetrics, with simple
 * estimates until its functions are set.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace platform {

namespace {

// The lead byte alone gives the UTF-8 length: 0xE2 shifted right by 4 is 0xE, so 3 bytes.
// Continuation bytes are not checked.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray byte counts as one character
}

// Strips quotes only as a matching pair; a single stray quote stays in the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters because std::tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Accepts # with 3, 4, 6 or 8 hex digits, or one of the names below in any case. Without alpha
// digits the colour is opaque; anything else yields no value, which makes the caller show the tag
// as text.
std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        for (char c : hex) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        }
        auto channel = [&](size_t at, size_t width) {
            const std::string digits(hex.substr(at, width));
            const float v = static_cast<float>(std::strtol(digits.c_str(), nullptr, 16));
            // A single digit stands for itself doubled: 8 becomes 0x88, and 8 * 17 = 136, about
            // 0.53.
            return width == 1 ? v * 17 / 255.0f : v / 255.0f;
        };
        if (hex.size() == 3 || hex.size() == 4) {
            return Color{channel(0, 1), channel(1, 1), channel(2, 1), hex.size() == 4 ? channel(3, 1) : 1.0f};
        }
        if (hex.size() == 6 || hex.size() == 8) {
            return Color{channel(0, 2), channel(2, 2), channel(4, 2), hex.size() == 8 ? channel(6, 2) : 1.0f};
        }
        return std::nullopt;
    }
    const std::string name = Lower(value);
    if (name == "black") return Color{0, 0, 0, 1};
    if (name == "white") return Color{1, 1, 1, 1};
    if (name == "red") return Color{1, 0, 0, 1};
    if (name == "green") return Color{0, 1, 0, 1};
    if (name == "blue") return Color{0, 0, 1, 1};
    if (name == "yellow") return Color{1, 1, 0, 1};
    if (name == "orange") return Color{1, 0.5f, 0, 1};
    if (name == "purple") return Color{0.63f, 0.13f, 0.94f, 1};
    if (name == "magenta") return Color{1, 0, 1, 1};
    return std::nullopt;
}

// "name" or "name=value" or "name attr=value" inside the angle brackets.
struct Tag {
    bool closing = false;
    std::string name;
    // Both views point into the parsed source and are valid only while it lives; the name is a
    // copy because it is lowercased.
    std::string_view value;  // after '=' of the tag name
    std::string_view rest;   // attributes after the name
};

// For color=#f00 the value is #f00; for sprite name="x" the rest is name="x". A value after = runs
// to the end of the tag, spaces included.
Tag ReadTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    size_t end = 0;
    while (end < body.size() && body[end] != '=' && body[end] != ' ') ++end;
    tag.name = Lower(body.substr(0, end));
    if (end < body.size() && body[end] == '=') {
        tag.value = body.substr(end + 1);
    } else if (end < body.size()) {
        tag.rest = body.substr(end + 1);
    }
    return tag;
}

// The name must be followed directly by =, otherwise the result is empty. A quoted value may
// contain spaces and runs to the end if its quote is not closed; an unquoted one ends at the first
// space.
std::string_view Attribute(std::string_view rest, std::string_view name) {
    const size_t at = rest.find(name);
    if (at == std::string_view::npos || at + name.size() >= rest.size() || rest[at + name.size()] != '=')
        return {};
    std::string_view value = rest.substr(at + name.size() + 1);
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        const size_t close = value.find(value.front(), 1);
        return close == std::string_view::npos ? value.substr(1) : value.substr(1, close - 1);
    }
    return value.substr(0, value.find(' '));
}

}  // namespace

ParsedText ParseRichText(std::string_view source, Color baseColor, bool richText) {
    ParsedText out;
    // The base colour stays at the bottom of the stack, so back() is valid however many closing
    // tags appear.
    std::vector<Color> colors{baseColor};
    int bold = 0;
    int link = -1;
    std::vector<std::pair<float, bool>> monospace;  // (value, in em)

    // Text and sprites both go through here, which stamps the styles in force at that moment. A
    // sprite has an empty character: it adds nothing to plain or to the link's text but still
    // counts as one character, so offsets in plain are not glyph indices.
    auto add = [&](TextGlyph glyph) {
        glyph.color = colors.back();
        glyph.bold = bold > 0;
        glyph.link = link;
        if (!monospace.empty()) {
            glyph.monospace = monospace.back().first;
            glyph.monospaceEm = monospace.back().second;
        }
        if (link >= 0) {
            TextLink& l = out.links[static_cast<size_t>(link)];
            if (l.characterCount == 0) l.firstCharacterIndex = static_cast<int>(out.glyphs.size());
            l.characterCount += 1;
            l.text += glyph.character;
        }
        out.plain += glyph.character;
        out.glyphs.push_back(std::move(glyph));
    };

    size_t i = 0;
    while (i < source.size()) {
        if (richText && source[i] == '<') {
            const size_t close = source.find('>', i + 1);
            if (close != std::string_view::npos) {
                const Tag tag = ReadTag(source.substr(i + 1, close - i - 1));
                // Cleared when the tag or its value is not understood. The opening bracket then
                // falls through to the code below as an ordinary character and the tag appears as
                // written.
                bool known = true;
                if (tag.name == "color" && !tag.closing) {
                    if (auto c = ParseColor(tag.value)) {
                        colors.push_back(*c);
                    } else {
                        known = false;
                    }
                } else if (tag.name == "color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.name == "b") {
                    // Counts depth, so nested bold ends only with the outermost closing tag, and
                    // surplus closing tags have no effect.
                    bold = tag.closing ? std::max(0, bold - 1) : bold + 1;
                } else if (tag.name == "link" && !tag.closing) {
                    out.links.push_back(TextLink{
                        std::string(Unquote(tag.value)), {}, static_cast<int>(out.glyphs.size()), 0});
                    // Links do not nest: a second opening tag takes over the following glyphs, and
                    // one closing tag ends linking altogether.
                    link = static_cast<int>(out.links.size()) - 1;
                } else if (tag.name == "link") {
                    link = -1;
                } else if (tag.name == "sprite" && !tag.closing) {
                    TextGlyph glyph;
                    glyph.sprite = std::string(Attribute(tag.rest, "name"));
                    // The name attribute wins; the sprite=value form is the fallback.
                    if (glyph.sprite.empty()) glyph.sprite = std::string(Unquote(tag.value));
                    add(std::move(glyph));
                } else if (tag.name == "mspace" && !tag.closing) {
                    std::string value(Unquote(tag.value));
                    // 0.6em becomes 0.6 times the font size, so 12 at size 20; a plain number is
                    // taken as an absolute width. The length test keeps a bare em whole, which
                    // then fails to parse as a number.
                    const bool em = value.size() > 2 && value.ends_with("em");
                    if (em) value.resize(value.size() - 2);
                    char* end = nullptr;
                    const float amount = std::strtof(value.c_str(), &end);
                    // Rejects text with no leading number and widths that are not positive, since
                    // Advance takes a value above 0 as the sign that fixed width is on.
                    if (end == value.c_str() || amount <= 0) {
                        known = false;
                    } else {
                        monospace.emplace_back(amount, em);
                    }
                } else if (tag.name == "mspace") {
                    if (!monospace.empty()) monospace.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // The limit covers a sequence cut off at the end of the source: a 3-byte lead with one
        // byte left takes just that byte.
        const size_t length =
            std::min(CodePointLength(static_cast<unsigned char>(source[i])), source.size() - i);
        TextGlyph glyph;
        glyph.character = std::string(source.substr(i, length));
        add(std::move(glyph));
        i += length;
    }
    return out;
}

namespace {

// Created on first use, so metrics can be set or read at any point of start-up.
TextMetrics& Metrics() {
    static TextMetrics metrics;
    return metrics;
}

// The order decides: fixed width is tested before sprites, so it applies to them too; otherwise a
// sprite is as wide as the font size. Without a metrics function a character takes half the font
// size.
float Advance(const TextGlyph& glyph, float fontSize) {
    if (glyph.character == "\n") return 0;
    if (glyph.monospace > 0) return glyph.monospaceEm ? glyph.monospace * fontSize : glyph.monospace;
    if (!glyph.sprite.empty()) return fontSize;
    const auto& advance = Metrics().advance;
    return advance ? advance(glyph.character, fontSize, glyph.bold) : fontSize * 0.5f;
}

float LineHeight(float fontSize) {
    const auto& height = Metrics().lineHeight;
    return height ? height(fontSize) : fontSize * 1.2f;
}

}  // namespace

// Affects later layouts only; a finished TextLayout keeps its numbers until LayOutText runs again.
void SetTextMetrics(TextMetrics metrics) {
    Metrics() = std::move(metrics);
}

const TextMetrics& CurrentTextMetrics() {
    return Metrics();
}

TextLayout LayOutText(const ParsedText& text, Rect area, const TextLayoutOptions& options) {
    const size_t n = text.glyphs.size();
    std::vector<float> advance(n), x(n);
    std::vector<int> line(n);
    for (size_t g = 0; g < n; ++g) advance[g] = Advance(text.glyphs[g], options.fontSize);

    // An area without width turns wrapping off instead of breaking after each glyph.
    const bool wrap = options.wordWrap && area.width > 0;
    std::vector<float> lineWidths;
    int current = 0;
    float pen = 0;
    size_t lineStart = 0;
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t lastSpace = kNone;
    TextLayout layout;
    // Tracks the widest line as if nothing wrapped, so the preferred width does not depend on the
    // area passed in.
    float widestUnwrapped = 0, unwrappedPen = 0;

    // Closes the line from lineStart up to but excluding end. It must run once before each
    // increase of current, because lineWidths is indexed by line number.
    auto finishLine = [&](size_t end) {
        float width = 0;
        for (size_t g = lineStart; g < end; ++g) width = std::max(width, x[g] + advance[g]);
        lineWidths.push_back(width);
    };

    for (size_t g = 0; g < n; ++g) {
        const std::string& ch = text.glyphs[g].character;
        if (ch == "\n") {
            unwrappedPen = 0;
        } else {
            unwrappedPen += advance[g];
            widestUnwrapped = std::max(widestUnwrapped, unwrappedPen);
        }
        if (ch == "\n") {
            // The newline stays on the line it ends with zero advance, keeping glyph and box
            // indices equal.
            x[g] = pen;
            line[g] = current;
            finishLine(g);
            ++current;
            pen = 0;
            lineStart = g + 1;
            lastSpace = kNone;
            continue;
        }
        // A space may hang over the edge and does not start a wrap. Requiring g > lineStart puts
        // at least one glyph on each wrapped line, even if it is wider than the area. The small
        // tolerance absorbs rounding.
        if (wrap && g > lineStart && ch != " " && pen + advance[g] > area.width + 1e-3f) {
            // Carry the word after the last space (or only this glyph) onto a new line.
            const bool atSpace = lastSpace != kNone && lastSpace >= lineStart;
            const size_t from = atSpace ? lastSpace + 1 : g;
            // Ends the old line before the space, so centring and right alignment ignore it. For
            // "ab cd" with advances of 10 and width 45, d would reach 50: the first line gets
            // width 20, c moves to 0 on the next line and d follows at 10.
            finishLine(atSpace ? lastSpace : g);
            ++current;
            pen = 0;
            lineStart = from;
            lastSpace = kNone;
            // These glyphs were already placed on the old line, so their offsets and line numbers
            // are rewritten.
            for (size_t k = from; k < g; ++k) {
                x[k] = pen;
                line[k] = current;
                pen += advance[k];
            }
        }
        if (ch == " ") lastSpace = g;
        x[g] = pen;
        line[g] = current;
        pen += advance[g];
    }
    // The last line has no break to close it. Empty text thus still has one line of width 0.
    finishLine(n);
    layout.lineCount = current + 1;

    const float lh = LineHeight(options.fontSize);
    const float blockHeight = lh * static_cast<float>(layout.lineCount);
    // Upper edge of the text block, with y pointing up. Centring a block of 40 in an area from 0
    // to 100 gives 70, so it covers 30 to 70; a block taller than the area overflows equally at
    // both ends.
    float top = area.y + area.height;
    if (options.vertical == VerticalAlignment::Middle) top = area.y + (area.height + blockHeight) / 2;
    if (options.vertical == VerticalAlignment::Bottom) top = area.y + blockHeight;

    layout.placed.resize(n);
    int visibleSeen = 0;
    for (size_t g = 0; g < n; ++g) {
        const float lineWidth = lineWidths[static_cast<size_t>(line[g])];
        float left = area.x;
        if (options.horizontal == HorizontalAlignment::Center) left = area.x + (area.width - lineWidth) / 2;
        if (options.horizontal == HorizontalAlignment::Right) left = area.x + area.width - lineWidth;
        const float lineTop = top - lh * static_cast<float>(line[g]);
        layout.placed[g].box = Rect{left + x[g], lineTop - lh, advance[g], lh};
        // Glyphs over the limit keep their boxes, so revealing text step by step does not shift
        // it. Newlines and sprites count towards the limit as well.
        layout.placed[g].visible = visibleSeen < options.maxVisibleCharacters;
        ++visibleSeen;
    }
    // Only explicit newlines count towards the preferred height, matching the unwrapped width: two
    // of them make three lines.
    const auto breaks = std::count_if(text.glyphs.begin(), text.glyphs.end(),
                                      [](const TextGlyph& t) { return t.character == "\n"; });
    layout.preferredSize = {widestUnwrapped, lh * static_cast<float>(breaks + 1)};
    return layout;
}

}  // namespace platform
