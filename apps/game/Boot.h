#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Engine.h"

// Starting the game: command line, registrations, the first scene, and the headless run to the menu.
namespace Boot {

struct Options {
    bool landscape = false;
    bool headless = false;
    bool help = false;
    std::string server;                   // empty: the built-in backend
    std::string caCert;                   // https only: the certificates to trust; empty: the system's
    std::optional<int32_t> autoplaySeed;  // headless only: play a custom match by taps with this seed
};

struct Parsed {
    Options options;
    std::string error;  // set when the command line is refused
};

Parsed ParseArguments(int argc, const char* const* argv);
std::string Usage();
// http or https with a host.
bool IsServerAddress(const std::string& address);

// Makes the screens' components and art known to the current engine.
void RegisterComponents();

// Makes everything known to the current engine (components, art, scenes, the resource root, the launch
// options, the headless screen), connects the backend and starts loading scene 0. Returns "", or the reason
// the backend cannot be used (then nothing loads).
std::string Start(platform::Engine& engine, const Options& options);

// The menu has shown its first page.
bool MainMenuShown();

struct HeadlessRun {
    bool shown = false;
    int64_t frames = 0;
    double simulatedSeconds = 0;
};

inline constexpr double kFrameSeconds = 1.0 / 60;
inline constexpr double kGiveUpSeconds = 30;

// Steps the engine frame by frame until the main menu shows or the simulated time runs out. beforeFrame,
// when given, runs before each step with the number of the frame about to run (1 for the first).
HeadlessRun RunUntilMainMenu(platform::Engine& engine, double giveUpSeconds = kGiveUpSeconds,
                             const std::function<void(int64_t frame)>& beforeFrame = {});

// Milliseconds since this process started.
double MillisecondsSinceProcessStart();

}  // namespace Boot
