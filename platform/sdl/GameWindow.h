#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/sdl/Picture.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

// The running game in its window: fills the engine's input and render hooks, installs the font metrics, the
// built-in sprites and (when a device opens) the sound output, and runs the frame loop. It reports the
// display to the engine's DeviceState and applies what the game asks there (full screen, orientation,
// screen saver, vertical sync, texture limit, quitting, opening addresses) once a frame.
class GameWindow {
public:
    struct Options {
        WindowOptions window;
        bool audio = true;  // no device is not an error: the game then plays silently
        Color background{0, 0, 0, 1};
    };

    static std::unique_ptr<GameWindow> Open(Engine& engine, const Options& options, std::string& error);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();  // leaves the engine headless again

    // Steps the engine with the real time between frames until the window closes or RequestQuit.
    void Run();
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_ || engine_.device().quitRequested; }

    // The current scene drawn now, read back as RGB24 without showing it.
    Picture Capture();

    SdlWindow& window() { return *window_; }
    SdlPainter& painter() { return *painter_; }

private:
    GameWindow(Engine& engine, const Options& options) : engine_(engine), options_(options) {}
    void PollInput();
    void Render();
    void FollowScreenResolution();
    void ReportDisplay();
    void ApplyDevice();
    void ApplyOrientation(const DeviceState& device);

    Engine& engine_;
    Options options_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlPainter> painter_;
    SdlInputMapper mapper_;
    SdlAudioOutput* audio_ = nullptr;  // owned by the engine's audio mixer
    bool quit_ = false;
    bool focused_ = true;

    // What the window last applied of the engine's DeviceState.
    struct Applied {
        bool fullScreen = false;
        ScreenOrientation orientation = ScreenOrientation::Portrait;
        bool portraitAllowed = true, landscapeAllowed = true;
        int sleepTimeout = 0;
        int vSyncCount = 0;
    } applied_;
};

}  // namespace platform
