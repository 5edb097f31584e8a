/*
 * Opens the font faces, measures and draws single glyphs, and feeds those measurements to the
 * layout code. Font sizes arrive as floats, but a face exists only at whole pixel sizes, so the
 * measuring methods round the size, ask the cached face and scale the result back. Everything goes
 * through one face cache, which the destructor empties. The installed metrics hold a share of the
 * library and so keep it open.
 */
#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "platform/ui/RichText.h"

namespace platform {

// Takes the length and the first payload bits from the lead byte, then appends six bits from each
// continuation byte. E2 82 AC gives 2, then 0x82, then 0x20AC.
char32_t FirstCodePoint(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        // Reached by a stray continuation byte (0x80 to 0xBF) or a lead from 0xF8 up.
        return U'\uFFFD';
    }
    if (utf8.size() < static_cast<size_t>(length)) return U'\uFFFD';
    for (int i = 1; i < length; ++i) {
        if ((byte(static_cast<size_t>(i)) & 0xC0) != 0x80) return U'\uFFFD';
        value = (value << 6) | (byte(static_cast<size_t>(i)) & 0x3F);
    }
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return U'\uFFFD';
    return value;
}

std::shared_ptr<FontLibrary> FontLibrary::Shared() {
    static std::mutex guard;
    // Weak, so the library closes with its last user and a later call opens a new one. The lock is
    // held through construction, so two threads cannot both build one.
    static std::weak_ptr<FontLibrary> shared;
    std::lock_guard lock(guard);
    if (auto alive = shared.lock()) return alive;
    std::shared_ptr<FontLibrary> library(new FontLibrary());
    shared = library;
    return library;
}

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("fonts: ") + TTF_GetError());
    // Fail now, not at the first text drawn.
    Face(16, false);
    Face(16, true);
}

FontLibrary::~FontLibrary() {
    // Faces must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, face] : faces_) TTF_CloseFont(face);
    TTF_Quit();
}

int FontLibrary::PixelSize(float fontSize) {
    // The result is also a divisor in the scaling below, so it must never be 0: a size of 0.3
    // rounds to 0 and is raised to 1.
    if (!std::isfinite(fontSize)) return 1;
    return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 1000);
}

// The library keeps ownership: the pointer stays good until the library is destroyed, and callers
// must not close it. Entries are not evicted, so each new size and weight adds an open font.
TTF_Font* FontLibrary::Face(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    TTF_Font* face = TTF_OpenFont(bold ? kBoldFontFile : kRegularFontFile, pixelSize);
    if (!face) throw std::runtime_error(std::string("fonts: ") + TTF_GetError());
    faces_.emplace(key, face);
    return face;
}

float FontLibrary::Advance(char32_t character, float fontSize, bool bold) {
    const int size = PixelSize(fontSize);
    int advance = 0;
    if (TTF_GlyphMetrics32(Face(size, bold), static_cast<Uint32>(character), nullptr, nullptr, nullptr,
                           nullptr, &advance) != 0) {
        return 0;
    }
    // At fontSize 12.4 the face is opened at 12, so an advance of 7 becomes 7 * 12.4 / 12, about
    // 7.23.
    return static_cast<float>(advance) * fontSize / static_cast<float>(size);
}

float FontLibrary::LineHeight(float fontSize) {
    const int size = PixelSize(fontSize);
    return static_cast<float>(TTF_FontLineSkip(Face(size, false))) * fontSize / static_cast<float>(size);
}

float FontLibrary::Ascent(float fontSize) {
    const int size = PixelSize(fontSize);
    return static_cast<float>(TTF_FontAscent(Face(size, false))) * fontSize / static_cast<float>(size);
}

SdlSurfacePtr FontLibrary::RenderGlyph(char32_t character, int pixelSize, bool bold) {
    return SdlSurfacePtr(TTF_RenderGlyph32_Blended(Face(pixelSize, bold), static_cast<Uint32>(character),
                                                   SDL_Color{255, 255, 255, 255}));
}

Picture FontLibrary::RenderGlyphPicture(char32_t character, int pixelSize, bool bold) {
    SdlSurfacePtr glyph = RenderGlyph(character, pixelSize, bold);
    if (!glyph) return {};
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(glyph.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Picture picture = Picture::Blank(rgba->w, rgba->h, PixelFormat::RGBA32);
    SDL_LockSurface(rgba.get());
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because the surface's pitch may be wider than the pixels in a row.
        std::memcpy(picture.at(0, y), source + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    picture.rowBytes());
    }
    SDL_UnlockSurface(rgba.get());
    return picture;
}

void FontLibrary::InstallTextMetrics() {
    std::shared_ptr<FontLibrary> library = Shared();
    TextMetrics metrics;
    metrics.advance = [library](std::string_view character, float fontSize, bool bold) {
        return library->Advance(FirstCodePoint(character), fontSize, bold);
    };
    metrics.lineHeight = [library](float fontSize) { return library->LineHeight(fontSize); };
    SetTextMetrics(std::move(metrics));
}

}  // namespace platform
