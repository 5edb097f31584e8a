/*
 * Joins the engine to a desktop window. Open builds the window first, since the painter needs it,
 * and hooks the engine up last; the destructor unhooks it. Run drives the loop by calling Step,
 * and the engine reaches back through the hooks for input, drawing and captures. Requests travel
 * through the engine's DeviceState: the game writes them there, and each draw compares them with
 * applied_ and passes on just the differences. The logical size follows Screen, which the window
 * itself sets until the game chooses a resolution.
 */
#include "platform/sdl/GameWindow.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/QualitySettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/sdl/DeviceQueries.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/OpenUrl.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/sdl/SpriteRegistry.h"

namespace platform {

namespace {

// A longer gap (a debugger stop, a dragged window) is not a leap of game time.
constexpr double kMaxFrameSeconds = 0.25;
// How often a paused game (no focus, not running in the background) looks at its events.
constexpr Uint32 kPausedPollMilliseconds = 20;

bool IsLandscape(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft ||
           orientation == ScreenOrientation::LandscapeRight;
}

// SDL offers just a switch here, so any timeout other than NeverSleep hands control back to the
// desktop's own timer.
void ApplySleepTimeout(int timeout) {
    if (timeout == SleepTimeout::NeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, const Options& options, std::string& error) {
    std::unique_ptr<GameWindow> self(new GameWindow(engine, options));
    self->window_ = SdlWindow::Open(options.window, error);
    if (!self->window_) return nullptr;
    // The font library reports failure by throwing, while callers of Open expect null and a
    // message, so exceptions are translated here. Returning null destroys the half-built window.
    try {
        self->painter_ = std::make_unique<SdlPainter>(*self->window_);
        FontLibrary::InstallTextMetrics();
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
    SpriteRegistry::RegisterBuiltins();
    Screen::SetResolution(self->window_->width(), self->window_->height());

    self->ReportDisplay();
    DeviceState& device = engine.device();
    // A square window counts as portrait, the same test ApplyOrientation uses.
    const bool landscape = self->window_->width() > self->window_->height();
    device.orientation = landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    device.vSyncCount = options.window.vsync && !options.window.softwareRenderer ? 1 : 0;
    device.openURL = [](std::string_view url, std::string& failure) { return OpenURL(url, failure); };
    device.openFolder = [](const std::string& folder, std::string& failure) {
        return OpenFolder(folder, failure);
    };
    // Starts from the current state, so the first ApplyDevice acts just on what the game changes
    // after this point. The values are positional and must keep the order of the fields in
    // Applied: swapping the two neighbouring bools would still compile.
    self->applied_ = Applied{device.fullScreen,
                             device.orientation,
                             device.autorotateToPortrait || device.autorotateToPortraitUpsideDown,
                             device.autorotateToLandscapeLeft || device.autorotateToLandscapeRight,
                             device.sleepTimeout,
                             device.vSyncCount};
    ApplySleepTimeout(device.sleepTimeout);

    if (options.audio) {
        std::string audioError;
        if (auto output = SdlAudioOutput::Open(audioError)) {
            // The pointer is taken before ownership moves to the mixer. Replacing the mixer's
            // output can leave it stale, so each later use first checks that the mixer still holds
            // this same output.
            self->audio_ = output.get();
            AudioMixer::SetOutput(std::move(output));
        } else {
            Debug::LogWarning("no sound: " + audioError);
        }
    }

    // The hooks capture a plain pointer, which stays right because the object lives on the heap
    // and cannot be copied, and its destructor clears them.
    GameWindow* raw = self.get();
    engine.pollInput = [raw] { raw->PollInput(); };
    engine.render = [raw] { raw->Render(); };
    engine.captureScreen = [raw] { return raw->Capture(); };
    return self;
}

GameWindow::~GameWindow() {
    engine_.pollInput = nullptr;
    engine_.render = nullptr;
    engine_.captureScreen = nullptr;
    engine_.device().openURL = nullptr;
    engine_.device().openFolder = nullptr;
    // Removes the output only if it is still ours; one installed later by someone else stays.
    if (audio_ && AudioMixer::Output() == audio_) AudioMixer::SetOutput(nullptr);
}

// Drains the whole event queue. Run also calls this directly while paused, when the engine is not
// stepped, so it must not depend on a frame being in progress.
void GameWindow::PollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // Only a flag: the remaining events are still handled, and Run leaves its loop at the
            // next check.
            quit_ = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.windowID != window_->id()) continue;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                window_->SyncSize();
                if (!engine_.device().resolutionSetByGame)
                    Screen::SetResolution(window_->width(), window_->height());
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Once focus is gone, the key and button releases go to another window. Queuing
                // them now keeps held input from sticking.
                for (auto& queued : mapper_.ReleaseAll()) engine_.input().Queue(std::move(queued));
                focused_ = false;
                Application::SetFocused(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
                Application::SetFocused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                ReportDisplay();
            }
            continue;
        }
        // Read anew for each event, since a size change earlier in the same queue may have altered
        // it.
        const Vector2 screen{static_cast<float>(window_->width()), static_cast<float>(window_->height())};
        for (auto& queued : mapper_.Translate(event, screen)) engine_.input().Queue(std::move(queued));
    }
}

void GameWindow::ReportDisplay() {
    DeviceState& device = engine_.device();
    const int display = DisplayIndexOf(window_.get());
    device.dpi = DisplayDpi(display);
    device.display = CurrentDisplayMode(display);
    device.resolutions = SupportedDisplayModes(display);
    device.systemMemorySize = SystemMemoryMegabytes();
}

// Turns the window by swapping its width and height. A 1280x720 window asked for Portrait becomes
// 720x1280; one already upright is left alone.
void GameWindow::ApplyOrientation(const DeviceState& device) {
    const bool portraitAllowed = device.autorotateToPortrait || device.autorotateToPortraitUpsideDown;
    const bool landscapeAllowed = device.autorotateToLandscapeLeft || device.autorotateToLandscapeRight;
    // Acts once per change of request. Without this a window the user reshapes by hand would be
    // forced back on the next frame.
    if (device.orientation == applied_.orientation && portraitAllowed == applied_.portraitAllowed &&
        landscapeAllowed == applied_.landscapeAllowed) {
        return;
    }
    applied_.orientation = device.orientation;
    applied_.portraitAllowed = portraitAllowed;
    applied_.landscapeAllowed = landscapeAllowed;

    int width = 0, height = 0;
    SDL_GetWindowSize(window_->window(), &width, &height);
    const bool landscape = width > height;
    bool wantLandscape = landscape;
    // If neither shape or both are allowed, the window keeps the one it has.
    if (device.orientation == ScreenOrientation::AutoRotation) {
        // A desktop window does not turn by itself: it only leaves a shape that is no longer allowed.
        if (landscape && !landscapeAllowed && portraitAllowed) wantLandscape = false;
        if (!landscape && !portraitAllowed && landscapeAllowed) wantLandscape = true;
    } else {
        wantLandscape = IsLandscape(device.orientation);
    }
    // Swapping equal sides changes nothing, and in full screen the size belongs to the desktop.
    if (wantLandscape == landscape || width == height || device.fullScreen) return;
    SDL_SetWindowSize(window_->window(), height, width);
    // Synced at once, so Screen gets the new size now and not when the size event is polled.
    window_->SyncSize();
    if (!device.resolutionSetByGame) Screen::SetResolution(window_->width(), window_->height());
}

void GameWindow::ApplyDevice() {
    const DeviceState& device = engine_.device();
    if (device.fullScreen != applied_.fullScreen) {
        applied_.fullScreen = device.fullScreen;
        // The desktop's own mode: the game's resolution is scaled into it, so no display mode changes.
        SDL_SetWindowFullscreen(window_->window(), device.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    ApplyOrientation(device);
    if (device.sleepTimeout != applied_.sleepTimeout) {
        applied_.sleepTimeout = device.sleepTimeout;
        ApplySleepTimeout(device.sleepTimeout);
    }
    if (device.vSyncCount != applied_.vSyncCount) {
        applied_.vSyncCount = device.vSyncCount;
        // Any positive count means plain vertical sync: 2 is applied as 1.
        SDL_RenderSetVSync(window_->renderer(), device.vSyncCount > 0 ? 1 : 0);  // refused by software
    }
    painter_->SetTextureLimit(device.globalTextureMipmapLimit);
}

void GameWindow::FollowScreenResolution() {
    // The game may set a resolution of its own (the battery saver halves it); the renderer scales it up.
    const int width = Screen::width(), height = Screen::height();
    // With Screen at 640x360 and the window at 1280x720, the logical size becomes 640x360. Equal
    // sizes skip the call.
    if (width != window_->width() || height != window_->height()) window_->SetLogicalSize(width, height);
}

void GameWindow::Render() {
    // Device changes come first because turning the window may set a new Screen resolution, which
    // the next call must pick up before anything is drawn.
    ApplyDevice();
    FollowScreenResolution();
    DrawScene(*painter_, options_.background);
    SDL_RenderPresent(window_->renderer());
    if (audio_ && AudioMixer::Output() == audio_) audio_->Pump();
}

Picture GameWindow::Capture() {
    // The same preparation as Render, so the picture matches what a frame would show. It neither
    // presents nor pumps audio, so it can run between frames.
    ApplyDevice();
    FollowScreenResolution();
    DrawScene(*painter_, options_.background);
    return CaptureRGB24(*window_);
}

void GameWindow::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (!focused_ && !Application::runInBackground()) {
            // Paused: no game time passes, the sound holds, and focus or a close still arrives.
            if (audio_ && AudioMixer::Output() == audio_) audio_->SetAllPaused(true);
            PollInput();
            SDL_Delay(kPausedPollMilliseconds);
            // Moves the clock along while paused, so the first step after focus returns covers
            // about one 20 ms poll and not the whole pause.
            last = now;
            continue;
        }
        if (audio_ && AudioMixer::Output() == audio_) audio_->SetAllPaused(false);
        // A two-second stall advances the game by 0.25 s only.
        const double dt = std::min(static_cast<double>(now - last) / frequency, kMaxFrameSeconds);
        last = now;
        engine_.Step(dt);

        const int target = Application::targetFrameRate();
        // A target of 0 or less means no pacing here. At 60 a frame has 16.7 ms; if the step took
        // 5, the delay is 11 ms, the fraction being cut off. Rests of a millisecond or less are
        // not slept.
        if (target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double rest = 1.0 / target - spent;
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
}

}  // namespace platform
