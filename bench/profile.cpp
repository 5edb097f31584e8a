// One refresh of the profile page headless: the 83 trophy tiles rebuilt, the showcase and the deck rows,
// and the frame that lays them out and removes the old ones.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/menu/MenuLogic.h"
#include "apps/game/Boot.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/input/Input.h"
#include "social/FriendList.h"

namespace {

void BM_ProfileRefresh(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("junction-bench-profile-" + std::to_string(::getpid()));
    ::setenv("JUNCTION_DATA_DIR", folder.c_str(), 1);
    platform::Debug::SetEchoToStderr(false);
    {
        // The inner block ends the engine's life before the folder is removed below.
        platform::Engine engine;
        Boot::Start(engine, {});
        // The callback gets the frame number and presses Space once, at frame 1, while the boot
        // runs towards the main menu.
        const auto run = Boot::RunUntilMainMenu(engine, Boot::kGiveUpSeconds, [](int64_t frame) {
            if (frame == 1) platform::Input::SimulateKeyPress(platform::KeyCode::Space);
        });
        const auto* page = platform::Resources::Load<platform::GameObject>(FriendList::kTemplate);
        MenuLogic* menu = MenuLogic::Instance();
        if (!run.shown || !page || !menu) {
            state.SkipWithError("no menu to open the profile over");
            return;
        }
        platform::GameObject* node = platform::Object::Instantiate(*page, menu->Element("DefaultCanvas"));
        // A few frames pass before the page is given its data, so the work of first showing it
        // stays out of the loop.
        for (int i = 0; i < 5; ++i) engine.Step(Boot::kFrameSeconds);
        FriendList* profile = node->GetComponent<FriendList>();
        PlayerInfo info;
        info.exp = 5000;
        info.deckExp = {{ZEV::Rules::Expansion::Classic, 300},
                        {ZEV::Rules::Expansion::Wood, 40},
                        {ZEV::Rules::Expansion::Desert, 900}};
        info.trophyShowcase = {12, -1, 70};
        // Every third id from 0 to 81 is added, which makes 28 of the 83 trophies owned and leaves
        // both kinds of tile to build.
        for (int id = 0; id < 83; id += 3) info.allTrophyShowcase.push_back(id);
        profile->myInfo = info;
        for (auto _ : state) {
            profile->RefreshGraphic(FriendListMode::ProfileMode);
            // The step belongs to the timed work: the tiles replaced by the refresh are removed in
            // the frame, and without it they would pile up from one iteration to the next.
            engine.Step(Boot::kFrameSeconds);
        }
        // Both counts come from the last refresh and show that the page really was filled.
        state.counters["tiles"] = static_cast<double>(profile->instantiatedTrophySlots.size());
        state.counters["deckRows"] = static_cast<double>(profile->expansionsList.size());
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ProfileRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
