/*
 * Runs the game program in one of three modes. The command line is parsed and the engine booted
 * first; then an autoplay seed starts a scripted match, --headless runs to the main menu, and
 * otherwise a window opens and runs until it closes. The exit status is 2 for a refused command
 * line or backend, 1 for a run that failed and 0 for success.
 */
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "apps/game/Autoplay.h"
#include "apps/game/Boot.h"
#include "apps/game/MenuShownReporter.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/sdl/GameWindow.h"

namespace {

int RunHeadless(platform::Engine& engine) {
    const Boot::HeadlessRun run = Boot::RunUntilMainMenu(engine);
    if (!run.shown) {
        std::cerr << "junction: the main menu did not show within " << Boot::kGiveUpSeconds
                  << " simulated seconds\n";
        return 1;
    }
    std::printf("main menu shown after %lld frames (%.0f ms)\n", static_cast<long long>(run.frames),
                Boot::MillisecondsSinceProcessStart());
    return 0;
}

int RunAutoplay(platform::Engine& engine, int32_t seed) {
    const Autoplay::Result run = Autoplay::Run(engine, seed);
    if (!run.finished) {
        std::cerr << "junction: autoplay: " << run.error << "\n";
        return 1;
    }
    // Path and score are the last two lines of the output, which lets a calling program pick them
    // off the end.
    std::printf("%s\nscore %d\n", run.savePath.c_str(), run.score);
    return 0;
}

int RunWindow(platform::Engine& engine, const Boot::Options& options) {
    platform::GameWindow::Options window;
    window.window.landscape = options.landscape;
    std::string error;
    auto game = platform::GameWindow::Open(engine, window, error);
    if (!game) {
        std::cerr << "junction: cannot open the window: " << error << "\n";
        return 1;
    }
    platform::GameObject* reporter = platform::GameObject::Create("MenuShownReporter");
    // The reporter has to survive the change of scene on the way to the menu.
    platform::Object::DontDestroyOnLoad(reporter);
    reporter->AddComponent<MenuShownReporter>()->onShown = [] {
        std::printf("main menu shown after %.0f ms\n", Boot::MillisecondsSinceProcessStart());
        // Output to a pipe is buffered in blocks, so without the flush the line could wait until
        // the window closes.
        std::fflush(stdout);
    };
    game->Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Boot::Parsed parsed = Boot::ParseArguments(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "junction: " << parsed.error << "\n" << Boot::Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Boot::Usage();
        return 0;
    }
    platform::Engine engine;
    if (const std::string error = Boot::Start(engine, parsed.options); !error.empty()) {
        std::cerr << "junction: " << error << "\n";
        return 2;
    }
    // Autoplay is asked first because it also has headless set.
    if (parsed.options.autoplaySeed) return RunAutoplay(engine, *parsed.options.autoplaySeed);
    return parsed.options.headless ? RunHeadless(engine) : RunWindow(engine, parsed.options);
}
