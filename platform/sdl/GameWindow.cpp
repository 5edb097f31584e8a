#include "platform/sdl/GameWindow.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/sdl/SpriteRegistry.h"

namespace platform {

namespace {

// A longer gap (a debugger stop, a dragged window) is not a leap of game time.
constexpr double kMaxFrameSeconds = 0.25;

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, const Options& options, std::string& error) {
    std::unique_ptr<GameWindow> self(new GameWindow(engine, options));
    self->window_ = SdlWindow::Open(options.window, error);
    if (!self->window_) return nullptr;
    try {
        self->painter_ = std::make_unique<SdlPainter>(*self->window_);
        FontLibrary::InstallTextMetrics();
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
    SpriteRegistry::RegisterBuiltins();
    Screen::SetResolution(self->window_->width(), self->window_->height());

    if (options.audio) {
        std::string audioError;
        if (auto output = SdlAudioOutput::Open(audioError)) {
            self->audio_ = output.get();
            AudioMixer::SetOutput(std::move(output));
        } else {
            Debug::LogWarning("no sound: " + audioError);
        }
    }

    GameWindow* raw = self.get();
    engine.pollInput = [raw] { raw->PollInput(); };
    engine.render = [raw] { raw->Render(); };
    return self;
}

GameWindow::~GameWindow() {
    engine_.pollInput = nullptr;
    engine_.render = nullptr;
    if (audio_ && AudioMixer::Output() == audio_) AudioMixer::SetOutput(nullptr);
}

void GameWindow::PollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit_ = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.windowID != window_->id()) continue;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                window_->SyncSize();
                Screen::SetResolution(window_->width(), window_->height());
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (auto& queued : mapper_.ReleaseAll()) engine_.input().Queue(std::move(queued));
            }
            continue;
        }
        const Vector2 screen{static_cast<float>(window_->width()), static_cast<float>(window_->height())};
        for (auto& queued : mapper_.Translate(event, screen)) engine_.input().Queue(std::move(queued));
    }
}

void GameWindow::FollowScreenResolution() {
    // The game may set a resolution of its own (the battery saver halves it); the renderer scales it up.
    const int width = Screen::width(), height = Screen::height();
    if (width != window_->width() || height != window_->height()) window_->SetLogicalSize(width, height);
}

void GameWindow::Render() {
    FollowScreenResolution();
    DrawScene(*painter_, options_.background);
    SDL_RenderPresent(window_->renderer());
    if (audio_ && AudioMixer::Output() == audio_) audio_->Pump();
}

Picture GameWindow::Capture() {
    FollowScreenResolution();
    DrawScene(*painter_, options_.background);
    return CaptureRGB24(*window_);
}

void GameWindow::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::min(static_cast<double>(now - last) / frequency, kMaxFrameSeconds);
        last = now;
        engine_.Step(dt);

        const int target = Application::targetFrameRate();
        if (target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double rest = 1.0 / target - spent;
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
}

}  // namespace platform
