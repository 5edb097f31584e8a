#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace platform {

// A text label in its node's rectangle, with the rich-text subset of RichText.h.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value);  // journaled as "text" "<node>: <text>" when it changes

    float fontSize = 36;
    bool richText = true;
    bool wordWrap = true;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    int maxVisibleCharacters = 99999;  // characters past this count (sprites count one) are not drawn

    ParsedText Parse() const;
    TextLayout Layout() const;  // in the node's local rectangle
    Vector2 preferredSize() const;
    int characterCount() const;

    template <class V>
    void VisitFields(V& v) {
        Graphic::VisitFields(v);
        v("text", text_);
        v("fontSize", fontSize);
        v("richText", richText);
        v("wordWrap", wordWrap);
        v("horizontalAlignment", horizontalAlignment);
        v("verticalAlignment", verticalAlignment);
        v("maxVisibleCharacters", maxVisibleCharacters);
    }

private:
    std::string text_;
};

// The index of the link whose visible characters lie under the screen point, or -1.
int FindIntersectingLink(const Text& label, Vector2 screenPosition);
// Its id, or empty when no link is there.
std::string LinkIdAt(const Text& label, Vector2 screenPosition);

}  // namespace platform
