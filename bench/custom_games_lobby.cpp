// The custom-games lobby's rebuild headless with sixty online games in every section: the plan alone, and
// the plan with its rows made, filled, placed and laid out (the frame that removes the old rows included).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/GameText.h"
#include "app/LoginState.h"
#include "app/menu/MenuLogic.h"
#include "apps/game/Boot.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/CustomGamesLobby.h"
#include "lobbies/CustomGamesPlan.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/input/Input.h"

namespace {

constexpr int kGames = 60;
constexpr const char* kMe = "bench-me";

// Sixty games: a quarter finished, a quarter invitations, the rest running, some of them with the score sent.
CustomGamesPlan::Input Games() {
    auto record = CreateGameCore::DefaultRecord(9, "Ann", 1);
    using ZEV::Rules::GoalType;
    record.config.availableGoals = {GoalType::FiveCentralSpaces, GoalType::FullRowOrColumn,
                                    GoalType::ThreeVillagesWithStations};
    const std::string config = GameText::ConfigAsString(record, 0);
    CustomGamesPlan::Input input;
    input.localId = kMe;
    input.started = [](const AsynchGame&) { return false; };
    // The remainder of i by 4 picks the list: 0 completed, 1 invites, 2 and 3 running. Sixty games
    // make 15, 15 and 30.
    for (int i = 0; i < kGames; ++i) {
        auto game = std::make_shared<AsynchGame>();
        game->Id = "game" + std::to_string(i);
        AsyncGameData data;
        // Two to five seats: game 7 has 2 + 3 = 5. Seat 0 is always the local player.
        for (int seat = 0; seat < 2 + i % 4; ++seat) {
            AsyncGamePlayer player(seat == 0 ? kMe : "p" + std::to_string(seat),
                                   "Player" + std::to_string(seat), 0, std::to_string(seat), false);
            player.state = AsyncGamePlayer::State::JOINED;
            // True in every third game, 20 of the 60, spread across all three lists.
            player.hasSentScore = seat == 0 && i % 3 == 0;
            data.OrderedPlayers.push_back(player);
        }
        data.PlayerNum = static_cast<int32_t>(data.OrderedPlayers.size());
        data.CustomMeta.NamedStringProperties(std::map<std::string, std::string>{{"config", config}});
        game->gameData = data;
        game->partecipants = data.OrderedPlayers;
        // Even games belong to the local player, odd ones to seat 1, which exists because each
        // game has at least two seats. Invitations have odd numbers, so each comes from somebody
        // else.
        game->Owner = data.OrderedPlayers[i % 2 == 0 ? 0 : 1];
        // Spreads the limits an hour apart, from the present for game 0 to 59 hours ahead for the
        // last.
        game->LimitDate = AsynchGame::Clock::now() + std::chrono::hours(i);
        game->setMe();
        (i % 4 == 0 ? input.completed : i % 4 == 1 ? input.invites : input.running).push_back(game);
    }
    return input;
}

void BM_PlanSixtyGames(benchmark::State& state) {
    // The signed-in id matches seat 0 of the games and is set before they are made.
    LoginState::SignedIn(kMe);
    const CustomGamesPlan::Input input = Games();
    // The input is built once outside the loop, so only the planning is measured.
    for (auto _ : state) benchmark::DoNotOptimize(CustomGamesPlan::Build(input));
    LoginState::SignedOut();
}
BENCHMARK(BM_PlanSixtyGames)->Unit(benchmark::kMillisecond);

// Boots the game to its menu, opens the lobby page and fills its lists by hand; the loop then
// times only the rebuild and the frame after it.
void BM_PlanAndApplySixtyGames(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("junction-bench-custom-games-" + std::to_string(::getpid()));
    ::setenv("JUNCTION_DATA_DIR", folder.c_str(), 1);
    platform::Debug::SetEchoToStderr(false);
    {
        // Lives in an inner scope so that the engine is gone before the data folder is removed.
        platform::Engine engine;
        Boot::Start(engine, {});
        const auto run = Boot::RunUntilMainMenu(engine, Boot::kGiveUpSeconds, [](int64_t frame) {
            if (frame == 1) platform::Input::SimulateKeyPress(platform::KeyCode::Space);
        });
        MenuLogic* menu = MenuLogic::Instance();
        if (!run.shown || !menu) {
            state.SkipWithError("no menu to open the lobby in");
            return;
        }
        platform::PlayerPrefs::SetInt(CustomGamesLobby::kFirstTime, 0);
        menu->GoTo("CustomGames");
        // Gives the page a few frames to appear before it is looked up.
        for (int i = 0; i < 5; ++i) engine.Step(Boot::kFrameSeconds);
        CustomGamesLobby* lobby = CustomGamesLobby::Find();
        if (!lobby || !lobby->lobbyLogic) {
            state.SkipWithError("no lobby page");
            return;
        }
        LoginState::SignedIn(kMe);
        const CustomGamesPlan::Input input = Games();
        // Set once: each pass rebuilds the page from the same three lists.
        lobby->lobbyLogic->completedChallengesList = input.completed;
        lobby->lobbyLogic->runningChallengesList = input.running;
        lobby->lobbyLogic->invitesChallengesList = input.invites;
        for (auto _ : state) {
            lobby->UpdateGameListGraphic();
            // Without this step the removal of the old rows would go unmeasured.
            engine.Step(Boot::kFrameSeconds);
        }
        // Read while the engine and its page still exist.
        state.counters["rows"] = static_cast<double>(lobby->onlineGamesSlotList.size());
        LoginState::SignedOut();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_PlanAndApplySixtyGames)->Unit(benchmark::kMillisecond);

}  // namespace
