/*
 * Draws images and text through SDL's renderer, converting from y-up interface coordinates to
 * SDL's y-down ones in Quad and ApplyClip. Textures are made on first use and cached: sprites by
 * name, glyphs by character, size and weight. Everything visible ends up in Quad, under the clip
 * on top of the stack. Clear begins a frame by dropping leftover clips, and each PushClip needs a
 * matching PopClip.
 */
#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/PictureScale.h"

namespace platform {

namespace {

constexpr size_t kMaxGlyphTextures = 4096;

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color color) {
    return SDL_Color{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give a zero size instead of a negative one, which the drawing
    // methods test for.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

SdlPainter::SdlPainter(SdlWindow& window) : window_(window), fonts_(FontLibrary::Shared()) {}

SdlPainter::~SdlPainter() = default;

void SdlPainter::Clear(Color color) {
    clips_.clear();
    SDL_RenderSetClipRect(window_.renderer(), nullptr);
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(window_.renderer(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(window_.renderer());
}

// Finds or builds the texture for a sprite and hands back the sprite too, for its borders. Null
// for both means there is nothing to sample, and DrawImage then fills its rectangle with plain
// colour.
SDL_Texture* SdlPainter::TextureOf(std::string_view name, const Sprite*& sprite) {
    sprite = nullptr;
    if (name.empty()) return nullptr;
    std::shared_ptr<const Sprite> current = SpriteRegistry::Find(name);
    if (!current || current->picture.empty() || !current->picture.valid()) return nullptr;
    auto it = sprites_.find(name);
    if (it == sprites_.end()) it = sprites_.emplace(std::string(name), SpriteTexture{}).first;
    // Compares identity, so a sprite registered anew under the same name is uploaded again. The
    // cache holds a reference to the old sprite, so its address cannot be reused by a new one and
    // mistaken for it.
    if (it->second.sprite != current) {
        Picture reduced;
        if (textureLimit_ > 0) {
            // Each step of the limit halves both sides: at limit 2 a 1024 wide picture becomes
            // 256. A width of 3 would shift to 0, so it is held at 1.
            reduced =
                ScalePicture(current->picture, std::max(current->picture.width >> textureLimit_, 1),
                             std::max(current->picture.height >> textureLimit_, 1), ScaleFilter::Bilinear);
        }
        const Picture& picture = reduced.empty() ? current->picture : reduced;
        SdlTexturePtr texture(SDL_CreateTexture(
            window_.renderer(),
            picture.format == PixelFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24,
            SDL_TEXTUREACCESS_STATIC, picture.width, picture.height));
        // The cache entry is left as it was, so the next draw tries again.
        if (!texture) return nullptr;
        SDL_UpdateTexture(texture.get(), nullptr, picture.pixels.data(),
                          static_cast<int>(picture.rowBytes()));
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        it->second = SpriteTexture{current, std::move(texture)};
    }
    sprite = it->second.sprite.get();
    return it->second.texture.get();
}

void SdlPainter::SetTextureLimit(int limit) {
    limit = std::max(limit, 0);
    if (limit == textureLimit_) return;
    textureLimit_ = limit;
    // Cached textures were built at the old size; emptying the map makes TextureOf rebuild each
    // one when next drawn.
    sprites_.clear();
}

const SdlPainter::GlyphTexture* SdlPainter::GlyphOf(char32_t character, int pixelSize, bool bold) {
    const auto key = std::make_tuple(character, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // The whole cache is dropped when full, which invalidates pointers returned earlier. Callers
    // must use a glyph before asking for the next, as DrawText does.
    if (glyphs_.size() >= kMaxGlyphTextures) glyphs_.clear();
    SdlSurfacePtr surface = fonts_->RenderGlyph(character, pixelSize, bold);
    if (!surface) return nullptr;
    GlyphTexture glyph{SdlTexturePtr(SDL_CreateTextureFromSurface(window_.renderer(), surface.get())),
                       surface->w, surface->h};
    if (!glyph.texture) return nullptr;
    SDL_SetTextureBlendMode(glyph.texture.get(), SDL_BLENDMODE_BLEND);
    return &glyphs_.emplace(key, std::move(glyph)).first->second;
}

// Draws one textured rectangle under a transform. u0 and v0 belong to its upper left corner on the
// texture, u1 and v1 to its lower right, and a null texture gives a solid colour.
void SdlPainter::Quad(SDL_Texture* texture, const Affine& toScreen, Rect local, float u0, float v0, float u1,
                      float v1, SDL_Color color) {
    if (local.width <= 0 || local.height <= 0) return;
    const float screenHeight = static_cast<float>(window_.height());
    // Lower left, upper left, upper right, lower right; texture v runs down from the top.
    const Vector2 corners[4] = {{local.x, local.y},
                                {local.x, local.y + local.height},
                                {local.x + local.width, local.y + local.height},
                                {local.x + local.width, local.y}};
    const float us[4] = {u0, u0, u1, u1};
    // The lower corners take v1 because local y grows upwards while v grows downwards.
    const float vs[4] = {v1, v0, v0, v1};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = toScreen.Apply(corners[i]);
        vertices[i] = SDL_Vertex{SDL_FPoint{p.x, screenHeight - p.y}, color, SDL_FPoint{us[i], vs[i]}};
    }
    // A turned or mirrored quad goes as two triangles: SDL takes a four-corner rectangle for a plain copy and
    // then drops the turn of its texture coordinates (a quarter turn is drawn as a half turn).
    const bool turned = toScreen.b != 0 || toScreen.c != 0 || toScreen.a < 0 || toScreen.d < 0;
    if (turned) {
        const SDL_Vertex first[3] = {vertices[0], vertices[1], vertices[2]};
        const SDL_Vertex second[3] = {vertices[0], vertices[2], vertices[3]};
        SDL_RenderGeometry(window_.renderer(), texture, first, 3, nullptr, 0);
        SDL_RenderGeometry(window_.renderer(), texture, second, 3, nullptr, 0);
        return;
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(window_.renderer(), texture, vertices, 4, indices, 6);
}

void SdlPainter::DrawImage(const Affine& toScreen, Rect local, std::string_view spriteName, Color color,
                           float fill) {
    if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
    // An empty clip hides everything, so the work stops before any texture is built.
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    const Sprite* sprite = nullptr;
    SDL_Texture* texture = TextureOf(spriteName, sprite);
    const SDL_Color tint = ToSdl(color);
    // A fill that is not a number counts as full, so the image still shows.
    fill = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0) return;

    // Partial fill crops from the right and does not squeeze: at 0.25 a 200 wide image draws 50
    // units using the left quarter of the texture. A sliced sprite is drawn unsliced while partly
    // filled.
    if (fill < 1 || !sprite || !sprite->sliced()) {
        Quad(texture, toScreen, Rect{local.x, local.y, local.width * fill, local.height}, 0, 0, fill, 1,
             tint);
        return;
    }

    // Nine-slice: the corners keep their pixel size, shrunk together when the rectangle is smaller.
    const float pw = static_cast<float>(sprite->picture.width),
                ph = static_cast<float>(sprite->picture.height);
    float left = static_cast<float>(sprite->borderLeft), right = static_cast<float>(sprite->borderRight);
    float top = static_cast<float>(sprite->borderTop), bottom = static_cast<float>(sprite->borderBottom);
    // Borders of 30 and 30 in a width of 40 shrink by 40 / 60 to 20 each, leaving a middle column
    // of no width, which Quad skips.
    const float shrinkX = left + right > local.width ? local.width / (left + right) : 1.0f;
    const float shrinkY = top + bottom > local.height ? local.height / (top + bottom) : 1.0f;
    const float xs[4] = {local.x, local.x + left * shrinkX, local.x + local.width - right * shrinkX,
                         local.x + local.width};
    const float ys[4] = {local.y, local.y + bottom * shrinkY, local.y + local.height - top * shrinkY,
                         local.y + local.height};
    // These are fractions of the sprite's own picture, so they also hold for a texture reduced by
    // the texture limit. They ignore the shrink, so a small rectangle squeezes its corners and
    // does not cut them.
    const float us[4] = {0, left / pw, 1 - right / pw, 1};
    const float vs[4] = {1, 1 - bottom / ph, top / ph, 0};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Rows run from the bottom up while vs falls from 1 to 0, so vs[row + 1] is the upper
            // edge of the cell.
            Quad(texture, toScreen,
                 Rect{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, us[column],
                 vs[row + 1], us[column + 1], vs[row], tint);
        }
    }
}

void SdlPainter::DrawText(const Affine& toScreen, const ParsedText& text, const TextLayout& layout,
                          float fontSize, Color tint) {
    if (tint.a <= 0 || fontSize <= 0) return;
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    // Glyphs are rasterised at the drawable's density and drawn back at the layout's size.
    const int pixelSize = FontLibrary::PixelSize(fontSize * window_.pixelScale());
    // If a size of 20 is rasterised at 40 pixels, this is 0.5, and a bitmap 30 pixels wide covers
    // 15 units.
    const float toLocal = fontSize / static_cast<float>(pixelSize);
    // The two lists are matched by index, so the shorter one sets the limit.
    const size_t count = std::min(text.glyphs.size(), layout.placed.size());
    for (size_t g = 0; g < count; ++g) {
        const TextGlyph& glyph = text.glyphs[g];
        const PlacedGlyph& placed = layout.placed[g];
        if (!placed.visible) continue;
        const Color color{glyph.color.r * tint.r, glyph.color.g * tint.g, glyph.color.b * tint.b,
                          glyph.color.a * tint.a};
        if (!glyph.sprite.empty()) {
            // Inline sprites keep their own colours and follow the text only in alpha.
            DrawImage(toScreen, placed.box, glyph.sprite, Color{1, 1, 1, color.a});
            continue;
        }
        const char32_t character = FirstCodePoint(glyph.character);
        if (character == 0 || character == U' ' || character == U'\n' || character == U'\t') continue;
        const GlyphTexture* texture = GlyphOf(character, pixelSize, glyph.bold);
        if (!texture) continue;
        const float width = static_cast<float>(texture->width) * toLocal;
        const float height = static_cast<float>(texture->height) * toLocal;
        // Monospaced glyphs are centred in their cell: a glyph 8 wide in a cell of 12 moves right
        // by 2.
        const float offset = glyph.monospace > 0 ? (placed.box.width - width) / 2 : 0.0f;
        // The bitmap hangs from the top edge of the placed box, whatever its height.
        const Rect box{placed.box.x + offset, placed.box.y + placed.box.height - height, width, height};
        Quad(texture->texture.get(), toScreen, box, 0, 0, 1, 1, ToSdl(color));
    }
}

void SdlPainter::PushClip(Rect screen) {
    // The stack holds finished intersections, so an inner clip can never reach outside the outer
    // one and popping simply returns to the entry below.
    clips_.push_back(clips_.empty() ? screen : Intersect(clips_.back(), screen));
    ApplyClip();
}

void SdlPainter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlPainter::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(window_.renderer(), nullptr);
        return;
    }
    const Rect& clip = clips_.back();
    const float screenHeight = static_cast<float>(window_.height());
    const int x0 = static_cast<int>(std::floor(clip.x));
    const int x1 = static_cast<int>(std::ceil(clip.x + clip.width));
    // Edges round outwards so that partly covered pixels stay visible. On a screen 100 high, a
    // clip at y 10.5 with height 20 spans 69.5 to 89.5 from the top and becomes 69 to 90.
    const int top = static_cast<int>(std::floor(screenHeight - (clip.y + clip.height)));
    const int bottom = static_cast<int>(std::ceil(screenHeight - clip.y));
    const SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(window_.renderer(), &rect);
}

}  // namespace platform
