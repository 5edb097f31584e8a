// The match controller's cost per player action: a cause handed over by the input side, validated and
// applied, stored, its consequences queued and dispatched to a display that shows them at once, and the
// controls blocked and rebound. The same causes on the rules alone give the controller's share.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/DataManager.h"
#include "engine/GeneralCause.h"
#include "engine/ZEVCauseManager.h"
#include "engine/ZEVSimulator.h"
#include "match/IMatchDisplay.h"
#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace {

using namespace ZEV::CauseManagement;
using ZEV::PublicAndInterfaces::CellIndex;

// Shows every consequence in no time.
class InstantDisplay : public IMatchDisplay {
public:
    // Only ApplyConsequence adds to this. Consequences sent to ApplyInvalidConsequence are not
    // counted, so refused causes do not raise the figure.
    int64_t shown = 0;
    void Init(IMatchController&, Snapshot) override {}
    void UpdateGraphic(ConsequencePtr) override {}
    platform::Routine ApplyConsequence(ConsequencePtr) override {
        ++shown;
        // The co_return makes this a coroutine with no wait of its own, so showing a consequence
        // adds no animation time to the measurement.
        co_return;
    }
    bool IsLandscape() const override { return false; }
    ZEVGraphicDiceManager* CurrentDiceManager() const override { return nullptr; }
    ZEVGraphicBoardManager* BoardManager() const override { return nullptr; }
    void SetPlacementHighlights(const ZEV::Rules::ZEVMatchState&,
                                const std::vector<const ZEV::Rules::Cell*>&) override {}
    bool Inverted() const override { return false; }
    void SetInverted(bool) override {}
    platform::Routine ApplyInvalidConsequence(ConsequencePtr) override { co_return; }
    void SwitchScoreView(int32_t) override {}
};

// Tries a cause on the simulator. An empty consequence list counts as a refusal, and so does a
// single consequence with an invalid type, even when the others are valid.
bool Accepted(ZEV::Rules::ZEVRules& rules, const GeneralCause& cause) {
    ConsequenceList out;
    // The simulator is put on the current match state before every try, so one candidate is not
    // judged on what an earlier candidate left behind.
    rules.Simulator()->ForceState(rules.matchState);
    rules.Simulator()->SimulateCause(cause, out);
    if (out.empty()) return false;
    for (const auto& c : out)
        if (c->invalidType != InvalidType::None) return false;
    return true;
}

// The first route die placement the rules take at the start of the match, and its taking back.
struct Move {
    ZEVBridge::CausePtr place, takeBack;
};

// Searches by die, then x, then y, and stops at the first hit, so one match state gives one move.
// At most 4 * 49 = 196 candidates are tried. The taking back names the same die as the placement,
// which is what lets the two be repeated as a pair.
Move FirstPlacement(ZEV::Rules::ZEVRules& rules) {
    for (int32_t die = 0; die < 4; ++die)
        for (int32_t x = 1; x <= 7; ++x)
            for (int32_t y = 1; y <= 7; ++y) {
                auto place = std::make_shared<GeneralCauseWithIndexes>(
                    0, CauseId::PlaceTile, std::vector{die}, std::vector{CellIndex(x, y)});
                if (Accepted(rules, *place))
                    return {place, std::make_shared<GeneralCause>(0, CauseId::RemoveTile, std::vector{die})};
            }
    // Both pointers stay null when nothing fits. Callers test place before using either.
    return {};
}

// The gameplay scene's controller on the scene's debug game, its start shown.
struct Scene {
    Scene() {
        // The process id in the name keeps two benchmark processes running at once out of each
        // other's data.
        folder =
            std::filesystem::temp_directory_path() / ("junction-bench-match-" + std::to_string(::getpid()));
        ::setenv("JUNCTION_DATA_DIR", folder.c_str(), 1);
        platform::Debug::SetEchoToStderr(false);
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        // DataManager lives as long as the process, and both benchmarks here build a scene, so a
        // game left by an earlier scene is dropped before the bridge is created.
        DataManager::Instance().CurrentGame.reset();
        platform::GameObject* root = platform::GameObject::Create("Gameplay");
        display = root->AddComponent<InstantDisplay>();
        auto* controls = platform::GameObject::Create("Input", root)->AddComponent<ZEVInteractionManager>();
        bridge = root->AddComponent<ZEVBridge>();
        // The display and the controls are handed over before the first step and before the game
        // start is triggered, since the start already has consequences to show.
        bridge->graphic = display;
        bridge->interactions = platform::Ref<ZEVInteractionManager>(controls);
        engine.Step(0.1);
        bridge->TriggerGameStart();
        // This step gives the start's consequences a frame to be shown before the caller begins
        // counting.
        engine.Step(0.1);
    }
    ~Scene() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, and an exception
        // leaving a destructor would end the process.
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    platform::Engine engine;
    // Both pointers refer to components attached to the root object in the constructor. The scene
    // does not delete them itself.
    InstantDisplay* display = nullptr;
    ZEVBridge* bridge = nullptr;
};

void BM_CauseThroughTheController(benchmark::State& state) {
    Scene scene;
    if (!scene.bridge->rulebook) return state.SkipWithError("the match did not start");
    const Move move = FirstPlacement(*scene.bridge->rulebook);
    if (!move.place) return state.SkipWithError("no placement");
    // The match start has already shown consequences, so they are subtracted from the total below.
    const int64_t shownBefore = scene.display->shown;
    // Each iteration lays the die and takes it back, so the next one meets the same board. With
    // the placement alone, the second iteration would try to lay a die that is already down.
    for (auto _ : state) {
        scene.bridge->EnqueueCause(move.place);
        scene.bridge->EnqueueCause(move.takeBack);
    }
    // One frame after the loop lets anything still queued be shown. If the buffer is not empty
    // even then, part of the work fell outside the timing and the run is reported as an error.
    scene.engine.Step(0.1);
    if (scene.bridge->HasConsequenceInBuffer()) state.SkipWithError("consequences were left waiting");
    // An iteration handles two causes, so 1000 iterations count as 2000 items.
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["shownPerCause"] =
        static_cast<double>(scene.display->shown - shownBefore) / static_cast<double>(state.iterations() * 2);
    state.counters["storedPerCause"] = static_cast<double>(DataManager::Instance().saveList.size()) /
                                       static_cast<double>(state.iterations() * 2);
    // The library may call this function several times while it settles on an iteration count.
    // Without the clearing, entries from one call would be counted in storedPerCause of the next.
    DataManager::Instance().saveList.clear();
}
BENCHMARK(BM_CauseThroughTheController);

void BM_CauseOnTheRulesAlone(benchmark::State& state) {
    Scene scene;
    if (!scene.bridge->rulebook) return state.SkipWithError("the match did not start");
    ZEV::Rules::ZEVRules& rules = *scene.bridge->rulebook;
    const Move move = FirstPlacement(rules);
    if (!move.place) return state.SkipWithError("no placement");
    // The same pair as in the controller's benchmark goes straight to the validator, with no
    // bridge, queue or display between. DoNotOptimize keeps the compiler from dropping the
    // results.
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules.CauseManager().CauseValidator(*move.place, true));
        benchmark::DoNotOptimize(rules.CauseManager().CauseValidator(*move.takeBack, true));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_CauseOnTheRulesAlone);

}  // namespace
