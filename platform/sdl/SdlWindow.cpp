/*
 * Starts SDL video, creates a window and its renderer, and ties the three together in one object.
 * Open hands that object out only when all of them exist; its failure paths give back what was
 * started before them. Both sizing methods end in SetLogicalSize, which stores the size and reads
 * back the scale that the renderer derived from it.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <string_view>

namespace platform {

// Starts at 1 because argv[0] is the program's name. Only an exact match counts.
WindowOptions ParseWindowOptions(int argc, const char* const* argv) {
    WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--landscape") options.landscape = true;
    }
    return options;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("video: ") + SDL_GetError();
        return nullptr;
    }
    // Touches reach the game as touches; the copies SDL would make of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    std::unique_ptr<SdlWindow> self(new SdlWindow());
    int width = std::max(options.width, 1), height = std::max(options.height, 1);
    // Swaps when the wanted orientation and the shape disagree: 540 × 960 with landscape set opens
    // as 960 × 540.
    if (options.landscape != (width > height)) std::swap(width, height);

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    self->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!self->window_) {
        error = std::string("window: ") + SDL_GetError();
        // The destructor returns early when there is no window, so the subsystem has to be shut
        // down here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 rendererFlags = options.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options.vsync && !options.softwareRenderer) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    self->renderer_.reset(SDL_CreateRenderer(self->window_.get(), -1, rendererFlags));
    // Where acceleration fails, the game still starts with the software renderer, then without
    // vsync.
    if (!self->renderer_ && !options.softwareRenderer) {
        self->renderer_.reset(SDL_CreateRenderer(self->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!self->renderer_) {
        error = std::string("renderer: ") + SDL_GetError();
        // Emptying window_ keeps the destructor from quitting the subsystem a second time.
        self->window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(self->renderer_.get(), SDL_BLENDMODE_BLEND);
    self->SyncSize();
    return self;
}

SdlWindow::~SdlWindow() {
    if (!window_) return;
    // Renderer, window, subsystem: each depends on the next. Left to the members' own destructors,
    // the first two would go after SDL had quit.
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::SyncSize() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    // Compares clamped sizes, as SetLogicalSize stores them; a raw 0 would differ from the stored
    // 1 on every call.
    const bool changed = std::max(width, 1) != width_ || std::max(height, 1) != height_;
    SetLogicalSize(width, height);
    return changed;
}

void SdlWindow::SetLogicalSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    SDL_RenderSetLogicalSize(renderer_.get(), width_, height_);
    float scaleX = 1, scaleY = 1;
    // Read only after the logical size is set, since that sets the scale: 540 × 960 on 1080 × 1920
    // pixels gives 2. The floor keeps the result above zero.
    SDL_RenderGetScale(renderer_.get(), &scaleX, &scaleY);
    pixelScale_ = std::max(std::min(scaleX, scaleY), 0.01f);
}

}  // namespace platform
