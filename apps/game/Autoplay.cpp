/*
 * Plays one whole custom match without a person and reports its score and save file. Run steps the
 * engine to the main menu, makes the seeded game current and shows the loading screen. It then
 * loops: each pass finds the match, taps the start button once, and performs whatever action the
 * AutoPlayer proposes until the rulebook says the match is over. The seed feeds both the goal draw
 * and the player. Each failing exit leaves finished false and fills in error.
 */
#include "apps/game/Autoplay.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "app/DataManager.h"
#include "app/startup/LoadingScreenManager.h"
#include "apps/game/Boot.h"
#include "match/AutoPlayer.h"
#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectLayout.h"
#include "rules/GoalsExt.h"
#include "rules/ZEVConstants.h"

namespace Autoplay {

using ZEV::Rules::Expansion;
using ZEV::Rules::GameType;
using ZEV::Rules::GoalType;

namespace {

constexpr double kHandOffSeconds = 30;  // simulated

template <size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}

}  // namespace

GameInstance DefaultCustomGame(int32_t seed) {
    GameInstance game;
    game.type = MatchType::CustomGame;
    game.playerInstanceList = {{DataManager::GamePlayerPrefs::GetPlayerName(0), PlayerType::Human,
                                DataManager::GamePlayerPrefs::LastAvatarP0(), 0}};
    auto& c = game.config;
    c.gameType = GameType::Custom;
    c.randomSeed = seed;
    c.boardLayoutName = "Challenge";
    c.baseDiceNames = Names(ZEVConstants::ChallengeDiceSetup);
    c.specialDiceNames = Names(ZEVConstants::SpecialDiceSetup);
    c.expansionDiceNames = Names(ZEVConstants::BaseExpansionSetup);
    c.availableExpansion = Expansion::None;
    // Every base goal gets a random key; the three lowest keys win.
    std::mt19937 random(static_cast<uint32_t>(seed));
    std::vector<std::pair<uint32_t, GoalType>> keyed;
    for (GoalType goal : ZEV::Rules::GoalsExt::GetCompatibleGoals(Expansion::None))
        keyed.emplace_back(random() >> 1, goal);
    // The sort is stable, so goals with equal keys keep the order in which GetCompatibleGoals
    // listed them, and a seed gives the same three each time.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < 3 && i < keyed.size(); ++i) c.availableGoals.push_back(keyed[i].second);
    c.turnCount = 7;
    c.earlyGoalValue = 4;
    c.lateGoalValue = 1;
    c.networkScoreMultiplier = c.centralScoreMultiplier = c.highwayScoreMultiplier =
        c.railwayScoreMultiplier = 1;
    c.villagesScoreMultiplier = c.expansionScoreMultiplier = c.goalScoreMultiplier = c.errorScoreMultiplier =
        1;
    return game;
}

Result Run(platform::Engine& engine, int32_t seed, double frameSeconds) {
    Result result;
    const Boot::HeadlessRun menu = Boot::RunUntilMainMenu(engine);
    result.frames = menu.frames;
    if (!menu.shown) {
        result.error = "the main menu did not show";
        return result;
    }
    DataManager& data = DataManager::Instance();
    data.CurrentGame = DefaultCustomGame(seed);
    data.saveList.clear();
    data.Save(0, false, false);
    LoadingScreenManager::Instance()->Show(data.CurrentGame->config.availableExpansion);

    AutoPlayer player(static_cast<uint32_t>(seed));
    bool started = false;
    // A continue still runs the increment, so each pass costs one frame of the limit: at 1/60 s,
    // 3600 s allow about 216000 passes.
    for (double t = 0; t < kGiveUpSeconds; t += frameSeconds, ++result.frames) {
        // Looked up afresh on every pass, because the bridge is missing until the match has loaded
        // and no pointer should outlive a step.
        ZEVBridge* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
        ZEVInteractionManager* controls = bridge ? bridge->interactions.Get() : nullptr;
        if (!controls || !bridge->rulebook) {
            engine.Step(frameSeconds);
            continue;
        }
        // The match waits behind its start button.
        if (!started && controls->startGameButton && controls->startGameButton->interactable() &&
            controls->startGameButton->gameObject().activeInHierarchy()) {
            platform::Input::SimulateTap(
                platform::rect::WorldBounds(controls->startGameButton->gameObject()).center());
            engine.Step(frameSeconds);
            started = true;
            continue;
        }
        // A finished rulebook is not enough: consequences still in the buffer are played out
        // first.
        if (AutoPlayer::Over(*bridge->rulebook) && !bridge->HasConsequenceInBuffer()) {
            // Score and path are copied before the hand-off runs, since those steps may replace
            // the match they come from.
            result.score = bridge->rulebook->matchState.player.PlayerScoreRef().TotalScore();
            result.savePath = data.CurrentGame ? data.CurrentGame->savePath : std::string();
            // The game-over hand-off deletes a finished game's save; the finished match is written back to
            // the same place once it has.
            for (double wait = 0; wait < kHandOffSeconds && std::filesystem::exists(result.savePath);
                 wait += frameSeconds, ++result.frames)
                engine.Step(frameSeconds);
            // The wait ends when the file is gone or after 30 simulated seconds, and the save is
            // tried in both cases. The score and path are already set if it fails, but finished
            // stays false.
            if (!data.CurrentGame || !data.Save(0, false, false)) {
                result.error = "the finished match could not be saved";
                return result;
            }
            result.finished = true;
            return result;
        }
        if (auto action = player.Next(*controls, *bridge->rulebook)) {
            AutoPlayer::Perform(*action, engine, frameSeconds);
            continue;
        }
        engine.Step(frameSeconds);
    }
    result.error = "the match did not end within " + std::to_string(static_cast<int>(kGiveUpSeconds)) +
                   " simulated seconds";
    return result;
}

}  // namespace Autoplay
