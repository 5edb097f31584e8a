#pragma once

#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/sdl/Picture.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {

inline constexpr const char* kRegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The first code point of a UTF-8 text; U+FFFD for a broken sequence, 0 for an empty text.
char32_t FirstCodePoint(std::string_view utf8);

// The DejaVu faces, opened once per pixel size. Needs no display. One shared library per process, so the
// text metrics installed for the layout code stay valid as long as anything uses them.
class FontLibrary {
public:
    static std::shared_ptr<FontLibrary> Shared();  // throws std::runtime_error when a font cannot be opened
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    static int PixelSize(float fontSize);  // the size a face is opened at: rounded, at least 1
    TTF_Font* Face(int pixelSize, bool bold);

    // In pixels at fontSize, scaled linearly from the rounded size the face is opened at.
    float Advance(char32_t character, float fontSize, bool bold);
    float LineHeight(float fontSize);
    float Ascent(float fontSize);

    // White on transparent, one line high; colour comes from the texture's modulation.
    SdlSurfacePtr RenderGlyph(char32_t character, int pixelSize, bool bold);
    Picture RenderGlyphPicture(char32_t character, int pixelSize, bool bold);  // RGBA32

    // Replaces the layout code's headless metrics with this library's.
    static void InstallTextMetrics();

private:
    FontLibrary();

    std::map<std::pair<int, bool>, TTF_Font*> faces_;
};

}  // namespace platform
