// The gameplay scene, headless, over a match played by the scripted player's taps in speed mode: the cost of
// a frame (median and 99th percentile, the frames that handle a tap apart), and of the frame that handles a
// route die tap (the dry run of every empty cell and the rebind), whose feedback must show in that frame.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/startup/ZEVScenes.h"
#include "match/AutoPlayer.h"
#include "match/MatchScene.h"
#include "match/ZEVBridge.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Journal.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/input/Screen.h"
#include "results/GameOverPopupComponents.h"
#include "results/ScoreViewComponents.h"
#include "rules/ZEVConstants.h"

namespace {

using Clock = std::chrono::steady_clock;
// Each step advances the game by this fixed amount however long it really took, so the match runs
// as fast as the machine allows and the same number of steps covers the same game time.
constexpr double kFrame = 1.0 / 60;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the values by copy because it sorts them. The index is p times the count, held to the last
// element: of four values, 0.5 picks the third, and 1.0 would give index 4 but is held to 3, the
// maximum.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// Only the seed varies between matches; board, dice and goals stay the same, so the frames of
// different matches can be pooled.
ZEV::PublicAndInterfaces::ZEVRulesConfig Config(int32_t seed) {
    ZEV::PublicAndInterfaces::ZEVRulesConfig c;
    c.randomSeed = seed;
    c.boardLayoutName = "Challenge";
    c.baseDiceNames = {"Base0", "Base0", "Challenge0", "Challenge1"};
    for (auto name : ZEVConstants::SpecialDiceSetup) c.specialDiceNames.emplace_back(name);
    c.expansionDiceNames = {"None", "None"};
    c.availableGoals = {ZEV::Rules::GoalType::ThreeConnectedExits, ZEV::Rules::GoalType::HighwaySixLength,
                        ZEV::Rules::GoalType::FourStationsSameNetwork};
    c.turnCount = 7;
    c.earlyGoalValue = 4;
    c.lateGoalValue = 1;
    c.networkScoreMultiplier = c.centralScoreMultiplier = c.highwayScoreMultiplier =
        c.railwayScoreMultiplier = 1;
    c.villagesScoreMultiplier = c.expansionScoreMultiplier = c.goalScoreMultiplier = c.errorScoreMultiplier =
        1;
    return c;
}

void BM_GameplayFrames(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("junction-bench-gameplay-" + std::to_string(::getpid()));
    ::setenv("JUNCTION_DATA_DIR", data.c_str(), 1);
    platform::Debug::SetEchoToStderr(false);
    // The three series run on across all matches, and the percentiles are taken over the pooled
    // values after the loop.
    std::vector<double> frames, tapFrames, dieTaps;
    int64_t dieTapFeedback = 0, matches = 0;
    for (auto _ : state) {
        // Each match gets its own engine, created before everything else in the iteration and
        // therefore destroyed after it.
        platform::Engine engine;
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        ZEVGraphicHelper::ResetColorMap();
        platform::Screen::SetResolution(540, 960);
        DataManager::OptionsPlayerPrefs::SpeedModeEnabled(true);
        DataManager::OptionsPlayerPrefs::SkipDiceEnabled(true);
        GameInstance game;
        // Three iterations play seeds 11, 12 and 13.
        game.config = Config(static_cast<int32_t>(11 + matches));
        game.playerInstanceList = {{"Bench", PlayerType::Human, 0, 0}};
        // The game is stored before the scene is requested, since the load call passes only a
        // scene index and says nothing about the match.
        DataManager::Instance().CurrentGame = game;
        DataManager::Instance().saveList.clear();
        MatchScene::Register();
        GameOverPopupComponents::Register();
        RegisterScoreViewComponents();
        // The journal has to be recording during play, because the feedback count below reads its
        // "animator" entries.
        platform::Journal::Enable(true);
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
        ZEVBridge* bridge = nullptr;
        // The load is asynchronous, so up to ten frames are stepped until the bridge exists and
        // has its rulebook.
        for (int i = 0; i < 10 && !(bridge && bridge->rulebook); ++i) {
            engine.Step(kFrame);
            bridge = platform::Object::FindObjectOfType<ZEVBridge>(true);
        }
        if (!bridge || !bridge->interactions) {
            state.SkipWithError("the gameplay scene did not start");
            break;
        }
        ZEVInteractionManager& controls = *bridge->interactions;
        // The start button, tapped as a player would.
        if (!controls.startGameButton) {
            state.SkipWithError("the gameplay scene has no start button");
            break;
        }
        AutoPlayer::Perform(
            {AutoPlayer::Action::Kind::Tap, &controls.startGameButton->gameObject(), 0, "start"}, engine,
            kFrame);
        // Without this check a missed tap would go unnoticed, and the loop below would measure a
        // scene where no match is running.
        if (!bridge->triggeredStart) {
            state.SkipWithError("the start button did not take the tap");
            break;
        }
        // The match number is the player's seed, so a rerun makes the same choices.
        AutoPlayer player(static_cast<uint32_t>(matches));
        // The step limit ends a match that never finishes. Even if every step were a plain frame,
        // 40000 of them are about 667 seconds of game time.
        for (int step = 0; step < 40000 && !AutoPlayer::Over(*bridge->rulebook); ++step) {
            auto action = player.Next(controls, *bridge->rulebook);
            // The player has nothing to do, so this is a plain frame. Only these go into the frame
            // series, which keeps input handling out of its percentiles.
            if (!action) {
                const auto t0 = Clock::now();
                engine.Step(kFrame);
                frames.push_back(Ms(Clock::now() - t0));
                continue;
            }
            // rfind with position 0 tests for a prefix, so a tap described as "die (-2..." counts
            // as a route die. Every other action, tap or not, goes into the general tap series.
            const bool dieTap =
                action->kind == AutoPlayer::Action::Kind::Tap && action->what.rfind("die (-2", 0) == 0;
            // Clearing first means that any entry found afterwards was caused by this action, and
            // doing it before the clock starts keeps it out of the timing.
            platform::Journal::Clear();
            const auto t0 = Clock::now();
            AutoPlayer::Perform(*action, engine, kFrame);
            const double ms = Ms(Clock::now() - t0);
            (dieTap ? dieTaps : tapFrames).push_back(ms);
            // The die's box says "State" 1 in the frame of the tap.
            if (dieTap)
                for (const auto& entry : platform::Journal::Details("animator"))
                    if (entry.find("State=1") != std::string::npos) {
                        // The break limits this to one count per tap, so the feedback counter
                        // equals die_taps exactly when every die tap showed its feedback.
                        ++dieTapFeedback;
                        break;
                    }
        }
        platform::Journal::Enable(false);
        DataManager::Instance().CurrentGame.reset();
        // Raised only after a match has run its course; it also sets the next match's seeds.
        ++matches;
    }
    std::filesystem::remove_all(data);
    state.counters["frame_median_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["tap_frame_median_ms"] = Percentile(tapFrames, 0.5);
    state.counters["die_tap_frame_median_ms"] = Percentile(dieTaps, 0.5);
    // The maximum is reported as well, because a single slow dry run would hardly move the median.
    state.counters["die_tap_frame_max_ms"] = Percentile(dieTaps, 1.0);
    state.counters["die_taps"] = static_cast<double>(dieTaps.size());
    state.counters["die_taps_with_feedback"] = static_cast<double>(dieTapFeedback);
    state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(BM_GameplayFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
