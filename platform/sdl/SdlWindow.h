#pragma once

#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {

struct WindowOptions {
    int width = 540;  // logical size of the portrait window; landscape swaps the two
    int height = 960;
    bool landscape = false;
    bool resizable = true;
    bool hidden = false;
    bool softwareRenderer = false;  // pixel-exact output, for captures that tests compare
    bool vsync = true;
    std::string title = "Junction";
};

// "--landscape" starts the window sideways; other arguments are the game's.
WindowOptions ParseWindowOptions(int argc, const char* const* argv);

// The game's one window and its renderer. Drawing is in logical pixels, origin top left: the window's size
// in points unless the game asked for another resolution. The renderer scales them to the drawable's pixels
// (twice as many on a typical high-density display), letterboxed when the shapes differ.
class SdlWindow {
public:
    // None, with error set, when there is no display or SDL refuses.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    Uint32 id() const { return SDL_GetWindowID(window_.get()); }

    int width() const { return width_; }  // logical
    int height() const { return height_; }
    // Drawable pixels per logical pixel: 1, or 2 on a typical high-density screen.
    float pixelScale() const { return pixelScale_; }

    // The logical size becomes the window's size after the player resized it; true when it changed.
    bool SyncSize();
    void SetLogicalSize(int width, int height);  // the resolution the game asks for

private:
    SdlWindow() = default;

    SdlWindowPtr window_;
    SdlRendererPtr renderer_;
    int width_ = 0, height_ = 0;
    float pixelScale_ = 1;
};

}  // namespace platform
