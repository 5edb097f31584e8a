/*
 * Copies the renderer's current pixels into a picture and optionally encodes them. The logical
 * scaling is lifted for the read and put back afterwards, so drawing can go on in interface
 * coordinates.
 */
#include "platform/sdl/ScreenCapture.h"

#include "platform/sdl/PictureCodec.h"

namespace platform {

Picture CaptureRGB24(SdlWindow& window) {
    SDL_Renderer* renderer = window.renderer();
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return {};
    // Without the logical scaling the read covers the whole drawable, pixel for pixel.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_RenderSetViewport(renderer, nullptr);
    Picture picture = Picture::Blank(width, height, PixelFormat::RGB24);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, picture.pixels.data(),
                                          static_cast<int>(picture.rowBytes()));
    // Restored before the result of the read is checked, so a failed capture leaves the logical
    // size set too.
    SDL_RenderSetLogicalSize(renderer, window.width(), window.height());
    if (read != 0) return {};
    return picture;
}

std::optional<std::string> CapturePng(SdlWindow& window) {
    Picture picture = CaptureRGB24(window);
    if (picture.empty()) return std::nullopt;
    return EncodePng(picture);
}

}  // namespace platform
