// Headless start of the game up to its main menu, the splash skipped by a key at the first frame: scene
// templates, the menu configuration check, the first page and the services' first answers.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "apps/game/Boot.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"

namespace {

void BM_BootToMainMenu(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("junction-bench-boot-" + std::to_string(::getpid()));
    ::setenv("JUNCTION_DATA_DIR", folder.c_str(), 1);
    platform::Debug::SetEchoToStderr(false);
    int64_t frames = 0;
    for (auto _ : state) {
        platform::Engine engine;
        Boot::Start(engine, {});
        const auto run = Boot::RunUntilMainMenu(engine, Boot::kGiveUpSeconds, [](int64_t frame) {
            if (frame == 1) platform::Input::SimulateKeyPress(platform::KeyCode::Space);
        });
        if (!run.shown) state.SkipWithError("the main menu did not show");
        frames = run.frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
