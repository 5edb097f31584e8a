// Cost of the board view: drawing every tile sprite of the data set once (what the first frames of a
// match pay), and the match screen's one full rebuild of the board from a mid-game snapshot (the board
// template instantiated, set up and drawn; 49 cells).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/tests/rules/EngineTestSupport.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "rules/assets/JsonAssetSource.h"
#include "view/art/BoardArt.h"
#include "view/art/TileArt.h"
#include "view/board/BoardComponents.h"
#include "view/board/ZEVGraphicBoardManager.h"

namespace {

using namespace EngineTest;

void BM_DrawEveryTile(benchmark::State& state) {
    ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
    const auto tiles = ViewArt::TileDrawings(assets);
    for (auto _ : state)
        for (const auto& [art, tile] : tiles) benchmark::DoNotOptimize(ViewArt::DrawTile(tile));
    state.counters["tiles"] = static_cast<double>(tiles.size());
}
BENCHMARK(BM_DrawEveryTile)->Unit(benchmark::kMillisecond);

void BM_BoardRebuild(benchmark::State& state) {
    platform::Engine engine;
    platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
    RegisterBoardComponents();
    auto rules = MakeRules(BaseConfig(5, Expansion::Wood));
    for (int turn = 0; turn < 4; ++turn) PlayTurnGreedy(*rules);
    const auto snapshot = rules->CreateSnapshot();
    platform::GameObject* source = platform::Resources::LoadTemplate("BoardWood");
    for (auto _ : state) {
        platform::GameObject* node = platform::Object::Instantiate(*source);
        auto* board = node->GetComponent<ZEVGraphicBoardManager>();
        board->Init(*snapshot, nullptr);
        board->UpdateGraphicWithSnapshot(*snapshot);
        platform::Object::DestroyImmediate(node);
    }
}
BENCHMARK(BM_BoardRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
