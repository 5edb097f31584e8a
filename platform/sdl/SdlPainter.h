#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteRegistry.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RichText.h"

namespace platform {

// Draws sprites, plain rectangles and laid-out texts into the window. Coordinates are the interface's:
// screen pixels from the lower left, y up; shapes are a local rectangle and its map to the screen, so turned
// and scaled nodes draw as they are laid out. Textures of sprites and glyphs are made once and kept.
class SdlPainter {
public:
    explicit SdlPainter(SdlWindow& window);
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;
    ~SdlPainter();

    void Clear(Color color);

    // A sprite by registry name (empty or unknown: a plain rectangle) tinted by color. fill < 1 keeps the
    // share from the left; a sprite with a border is nine-sliced unless filled.
    void DrawImage(const Affine& toScreen, Rect local, std::string_view sprite, Color color, float fill = 1);
    // A text laid out in local space (placed boxes of LayOutText); every glyph's colour is multiplied by
    // tint.
    void DrawText(const Affine& toScreen, const ParsedText& text, const TextLayout& layout, float fontSize,
                  Color tint);

    // Clips drawing to a screen rectangle, inside the clip already in force, until the matching PopClip.
    void PushClip(Rect screen);
    void PopClip();

    SdlWindow& window() { return window_; }

    // Sprite textures are made at 1 / 2^limit of their pictures' size (the battery saver's 1); a change
    // remakes them.
    void SetTextureLimit(int limit);
    int textureLimit() const { return textureLimit_; }

private:
    struct SpriteTexture {
        std::shared_ptr<const Sprite> sprite;
        SdlTexturePtr texture;
    };
    struct GlyphTexture {
        SdlTexturePtr texture;
        int width = 0, height = 0;
    };

    SDL_Texture* TextureOf(std::string_view name, const Sprite*& sprite);
    const GlyphTexture* GlyphOf(char32_t character, int pixelSize, bool bold);
    void Quad(SDL_Texture* texture, const Affine& toScreen, Rect local, float u0, float v0, float u1,
              float v1, SDL_Color color);
    void ApplyClip();

    SdlWindow& window_;
    std::shared_ptr<FontLibrary> fonts_;
    std::map<std::string, SpriteTexture, std::less<>> sprites_;
    std::map<std::tuple<char32_t, int, bool>, GlyphTexture> glyphs_;
    std::vector<Rect> clips_;
    int textureLimit_ = 0;
};

}  // namespace platform
