/*
 * Turns a label's string into parsed glyphs, lays them out, and finds the link under a screen
 * point. Parse feeds the layout, the size and the count, and nothing is cached, so a changed field
 * counts from the next call on.
 */
#include "platform/ui/Text.h"

#include "platform/GameObject.h"
#include "platform/Journal.h"
#include "platform/ui/RectLayout.h"

namespace platform {

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Journal::Record("text", gameObject().name() + ": " + text_);
}

ParsedText Text::Parse() const {
    return ParseRichText(text_, color, richText);
}

TextLayout Text::Layout() const {
    TextLayoutOptions options;
    options.fontSize = fontSize;
    options.wordWrap = wordWrap;
    options.horizontal = horizontalAlignment;
    options.vertical = verticalAlignment;
    options.maxVisibleCharacters = maxVisibleCharacters;
    return LayOutText(Parse(), rect::LocalRect(gameObject()), options);
}

// Wrapping is off and the rectangle is empty, so the size follows from the text and its font size,
// not from the node's present rectangle.
Vector2 Text::preferredSize() const {
    TextLayoutOptions options;
    options.fontSize = fontSize;
    options.wordWrap = false;
    return LayOutText(Parse(), Rect{}, options).preferredSize;
}

int Text::characterCount() const {
    return static_cast<int>(Parse().glyphs.size());
}

int FindIntersectingLink(const Text& label, Vector2 screenPosition) {
    Vector2 local;
    if (!rect::ScreenPointToLocalPoint(label.gameObject(), screenPosition, local)) return -1;
    const ParsedText parsed = label.Parse();
    const TextLayout layout = label.Layout();
    // Both lists are walked by one index, so placed[g] must describe glyphs[g].
    for (size_t g = 0; g < parsed.glyphs.size(); ++g) {
        const PlacedGlyph& placed = layout.placed[g];
        if (parsed.glyphs[g].link >= 0 && placed.visible && placed.box.Contains(local))
            return parsed.glyphs[g].link;
    }
    return -1;
}

std::string LinkIdAt(const Text& label, Vector2 screenPosition) {
    const int index = FindIntersectingLink(label, screenPosition);
    if (index < 0) return {};
    // The -1 has to be caught first: cast to size_t it would become a huge index.
    return label.Parse().links[static_cast<size_t>(index)].id;
}

}  // namespace platform
