// Two game processes play one online game against a junction-server that is killed and restarted while
// both are in the middle of the match.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "app/menu/MenuLogic.h"
#include "backend/BackendConnection.h"
#include "backend/GenericLobbyLogic.h"
#include "backend/NotificationManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/PlayFabManager.h"
#include "backend/api/HttpTransport.h"
#include "backend/push/PushMessageService.h"
#include "backend/tests/OnlineMatchDriver.h"
#include "backend/tests/api/HttpTestSupport.h"
#include "backend/tests/support/RoleProcess.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MainThreadQueue.h"

namespace backend::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using api::testing::ServerProcess;
using nlohmann::json;

// getenv returns null for a variable that is not set, and a std::string must not be built from
// null. Unset and empty therefore read the same, which is how the role test knows to skip itself.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The error_code overload reports a path it can't examine as absent instead of throwing, so a
// polling caller simply tries again.
bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

// The file's presence is the signal between the processes. It exists from the moment it is opened,
// before its text is written, so a waiter must not trust the contents yet; `game-id` is read only
// after the waits for both roles have ended.
void Touch(const fs::path& path, const std::string& text = "") {
    std::ofstream(path) << text;
}

// One player's game: a headless engine with the backend client on a junction-server, stepped in real time.
class GameProcess {
public:
    explicit GameProcess(int port) {
        platform::Debug::SetEchoToStderr(false);
        // Echo is switched off above because this subscriber prints each line itself. It is added
        // before the engine is made, so start-up lines are kept too, and it captures `this`, so it
        // has to be removed while `log` still exists.
        subscriber_ = platform::Debug::AddSubscriber([this](platform::LogType, std::string_view line) {
            log.emplace_back(line);
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        engine_ = std::make_unique<platform::Engine>();
        BackendConnection::Install(std::make_unique<api::HttpTransport>(api::testing::LocalSettings(port),
                                                                        platform::MainThreadQueue::Main()));
        facade = platform::GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
        MenuLogic::staticManager = std::make_shared<Verdax::PlayFabManager>();
        platform::PushMessaging::Install(
            []() -> platform::IPushMessaging* { return PushMessageService::Instance(); });
        // The clock starts after the set-up, so the time spent building the engine is not counted
        // in the first step.
        last_ = Clock::now();
        Step();
    }
    // Takes down in reverse what the constructor set up. The queue is drained once while the
    // engine still exists and again after it is gone, so tasks queued by either half of the
    // teardown still run. The subscriber goes last and therefore records the teardown's lines.
    ~GameProcess() {
        MenuLogic::staticManager.reset();
        platform::PushMessaging::Install(nullptr);
        BackendConnection::Uninstall();
        platform::MainThreadQueue::Main().Drain();
        engine_.reset();
        platform::MainThreadQueue::Main().Drain();
        platform::Debug::RemoveSubscriber(subscriber_);
    }

    void Step() {
        std::this_thread::sleep_for(5ms);
        const auto now = Clock::now();
        // A stall is cut to a tenth of a second: if 250 ms passed since the last step, the engine
        // is told 0.1 s, so game time may run behind the clock but never jumps.
        const double dt = std::min(0.1, std::chrono::duration<double>(now - last_).count());
        last_ = now;
        engine_->Step(dt);
    }
    // `done` is called before each step and once more at the end, so a condition met by the very
    // last step still counts. It runs many times and should only look, not change anything.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto deadline = Clock::now() + limit;
        while (!done() && Clock::now() < deadline) Step();
        return done();
    }
    // Waits by stepping, not by sleeping through, so coroutines and server answers keep moving
    // during the pause.
    void RunFor(std::chrono::milliseconds time) {
        const auto until = Clock::now() + time;
        while (Clock::now() < until) Step();
    }
    // Searches all lines since the constructor, as nothing here clears `log`. A wait for a line
    // that was written earlier ends at once.
    bool Logged(std::string_view text) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // One lobby refresh.
    void Pass(GenericLobbyLogic& lobby) {
        // An abort ends the wait as well, so it fails right away on the second check and not after
        // 60 seconds. A failed ASSERT leaves only this helper; the caller goes on.
        bool completed = false, aborted = false;
        facade->StartCoroutine(lobby.FetchData([&] { completed = true; }, [&] { aborted = true; }));
        ASSERT_TRUE(RunUntil([&] { return completed || aborted; }, 60s));
        ASSERT_TRUE(completed);
    }
    // Lobby refreshes every two seconds, as the custom-games lobby polls, until `ready` holds.
    bool PollUntil(GenericLobbyLogic& lobby, const std::function<bool()>& ready, std::chrono::seconds limit) {
        // `ready` is judged only after a whole pass, on fresh lists. The limit decides whether
        // another pass may start, so the last one can finish after it.
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            Pass(lobby);
            if (ready()) return true;
            RunFor(2s);
        }
        return false;
    }

    OnlineManager* facade = nullptr;
    std::vector<std::string> log;

private:
    std::unique_ptr<platform::Engine> engine_;
    Clock::time_point last_;
    int subscriber_ = 0;
};

// Null entries are passed over, so a list with gaps can be searched too.
bool Has(const OnlineManager::GameList& games, const std::string& id) {
    return std::any_of(games.begin(), games.end(), [&](const auto& game) { return game && game->Id == id; });
}

// The body of both child processes; JUNCTION_ROLE picks the owner's or the guest's part. The
// DISABLED_ prefix keeps it out of an ordinary run, and SpawnRole starts it by name.
TEST(HttpOnlineMatchRole, DISABLED_Play) {
    const std::string role = Env("JUNCTION_ROLE");
    if (role.empty()) GTEST_SKIP() << "run by HttpOnlineMatch.TwoClientProcessesPlayThroughAServerRestart";
    const fs::path sync = Env("JUNCTION_SYNC");
    const std::string peer = Env("JUNCTION_PEER");
    GameProcess game(std::atoi(Env("JUNCTION_PORT").c_str()));

    // The menu start readies push notifications; the token comes a frame later, before the login.
    NotificationManager::Initialize();
    ASSERT_TRUE(game.RunUntil([] { return !NotificationManager::DeviceToken().empty(); }, 10s));
    PelkorResult loginError;
    // A separate flag is needed because an empty error looks the same before the answer and after
    // a successful one.
    bool loggedIn = false;
    OnlineManager::Authentication::Login(Env("JUNCTION_EMAIL"), "secret1", [&](PelkorResult error) {
        loggedIn = true;
        loginError = error;
    });
    ASSERT_TRUE(game.RunUntil([&] { return loggedIn; }, 30s));
    ASSERT_FALSE(loginError);
    ASSERT_TRUE(game.RunUntil([&] { return game.Logged("PlayFab - Push registered."); }, 10s));
    const std::string me = OnlineManager::AuthenticatedPlayerId().value_or("");
    // Written only once the push registration is logged, since the parent starts the owner, and
    // with it the invitation, on this file.
    Touch(sync / (role + ".ready"));

    GenericLobbyLogic lobby;
    lobby.Active(true);
    OnlineManager::Game online;
    if (role == "owner") {
        NewGameConfig config;
        config.randomSeed = 777;
        config.playerCount = 2;
        config.maxWaitingTimeInMinutes = 2880;
        config.maxPlayerGameTimeInMinutes = 1440;
        config.isRanked = true;
        // The match text is made from the same seed, 777, as `config.randomSeed`. The guest is
        // given no seed by this test and plays from the game it accepts.
        DedicatedMetadata meta;
        meta.NamedStringProperties(std::map<std::string, std::string>{
            {DedicatedMetadata::kConfigKey, ConfigText(SeededMatch(777))}});
        OnlineManager::CreateGame(config, {peer}, &meta,
                                  [&](OnlineManager::Game made, PelkorResult) { online = made; });
        // A null answer leaves `online` null, so a refused creation shows up as this wait running
        // out.
        ASSERT_TRUE(game.RunUntil([&] { return online != nullptr; }, 30s));
        Touch(sync / "game-id", online->Id);
        game.Pass(lobby);
        EXPECT_TRUE(Has(lobby.myWaitingChallengesList, online->Id));
    } else {
        // The guest is up before the owner has been started, so its first passes normally find no
        // invitation.
        ASSERT_TRUE(game.PollUntil(
            lobby, [&] { return !lobby.invitesChallengesList.empty(); }, 60s))
            << "no invitation arrived";
        const std::string id = lobby.invitesChallengesList.front()->Id;
        // Kept apart from `online` so that a null answer ends the wait at once and gets its own
        // message below.
        bool accepted = false;
        game.facade->StartCoroutine(lobby.AcceptInvite(id, [&](OnlineManager::Game made, PelkorResult) {
            online = made;
            accepted = true;
        }));
        ASSERT_TRUE(game.RunUntil([&] { return accepted; }, 30s));
        ASSERT_TRUE(online) << "the invitation had expired";
        game.Pass(lobby);
        EXPECT_TRUE(Has(lobby.runningChallengesList, id));
        EXPECT_TRUE(lobby.invitesChallengesList.empty());
    }
    const std::string id = online->Id;

    // Three turns, then a halt while the server goes down; the rest of the match is played while it
    // is down and after it is back.
    OnlineMatch match(online);
    // The loop counts passed turns, not steps: `passes` rises only when the newest save was caused
    // by PassTurn, and a turn may take several steps.
    for (int passes = 0; passes < 3;) {
        const int before = static_cast<int>(DataManager::Instance().saveList.size());
        ASSERT_TRUE(match.Step());
        const auto& last = *DataManager::Instance().saveList.back();
        if (last.causeId == ZEV::CauseManagement::CauseId::PassTurn) ++passes;
        // Each step must add a save. Otherwise `last` would be the previous step's save, and one
        // pass could be counted twice.
        ASSERT_GT(static_cast<int>(DataManager::Instance().saveList.size()), before);
        game.Step();
    }
    // All events so far are answered before the halt is announced, so the kill can only hit events
    // sent after the resume.
    ASSERT_TRUE(game.RunUntil([&] { return match.Settled(); }, 30s));
    Touch(sync / (role + ".paused"));
    ASSERT_TRUE(game.RunUntil([&] { return Exists(sync / "resume"); }, 120s)) << "never resumed";
    while (match.Step()) game.Step();
    ASSERT_TRUE(match.Ended());
    // The limit is longer than before the halt, because events sent into the outage have to wait
    // for the server to return and then be sent again.
    ASSERT_TRUE(game.RunUntil([&] { return match.Settled(); }, 90s)) << "events still unanswered";
    // This check and the next belong together: no event may fail for good, yet at least one must
    // have been repeated, or the outage was never felt.
    EXPECT_EQ(match.failures, 0) << "an event was lost to the restart";
    EXPECT_TRUE(game.Logged("SendGameEvent - sending again")) << "no event met the server down";

    // Results once the other player has finished too.
    // A pass reads its lists one query after another, so the pass during which the other player finishes
    // may still list the game as running; the next one must not.
    ASSERT_TRUE(game.PollUntil(
        lobby, [&] { return Has(lobby.completedChallengesList, id); }, 120s));
    ASSERT_TRUE(game.PollUntil(
        lobby,
        [&] { return Has(lobby.completedChallengesList, id) && !Has(lobby.runningChallengesList, id); },
        30s));
    // Both accounts are new and share a single game, so the first completed entry is that game.
    OnlineManager::Game done = lobby.completedChallengesList.front();
    ASSERT_EQ(done->State, AsynchGameState::COMPLETE);
    const auto& seats = done->Players();
    ASSERT_EQ(seats.size(), 2u);
    // Seats and snapshots share one index. The own seat is compared with the score of the match
    // played here, the other one with a replay of its board, since that match ran in another
    // process.
    for (size_t i = 0; i < seats.size(); ++i) {
        if (seats[i].id == me) {
            EXPECT_EQ(seats[i].score, match.Score());
            continue;
        }
        EXPECT_EQ(ReplayScore(done->Snapshots[i]), seats[i].score) << "the other board replays to its score";
    }
    bool acked = false;
    OnlineManager::ACKResult(
        id, [&](PelkorResult) { acked = true; }, "");
    ASSERT_TRUE(game.RunUntil([&] { return acked; }, 30s));
    DataManager::Instance().CurrentOnlineGame = done;
    ASSERT_TRUE(done->Me());
    // The flag is set before the event is sent, and the test waits for the answer before leaving,
    // so the leave can't overtake the event.
    done->Me()->hasSeenResults = true;
    bool seen = false;
    PelkorResult seenError;
    OnlineManager::Gameplay::SendGameEvent(id, "1%" + DataManager::Instance().GetSaveString(), "COMPLETED",
                                           match.Score(),
                                           [&](const OnlineManager::LegacyResponse&, PelkorResult error) {
                                               seen = true;
                                               seenError = error;
                                           });
    ASSERT_TRUE(game.RunUntil([&] { return seen; }, 30s));
    EXPECT_FALSE(seenError);
    bool left = false;
    Verdax::PlayFabManager::Current()->LeaveGame(id, [&] { left = true; });
    ASSERT_TRUE(game.RunUntil([&] { return left; }, 30s));
    game.Pass(lobby);
    EXPECT_FALSE(Has(lobby.myWaitingChallengesList, id));
    EXPECT_FALSE(Has(lobby.runningChallengesList, id));
    EXPECT_FALSE(Has(lobby.completedChallengesList, id));
    EXPECT_FALSE(Has(lobby.invitesChallengesList, id));

    // Only the guest was invited. The whole log is searched, so a notification shown during the
    // match counts as well.
    if (role == "guest") {
        EXPECT_TRUE(game.RunUntil([&] { return game.Logged("Notification - New game"); }, 15s))
            << "the invitation push was not logged";
    }
}

// Both roles share the sync folder, but each gets its own data directory below it, so the two
// processes don't write into each other's saves.
api::testing::RoleProcess SpawnRole(const std::string& role, int port, const std::string& email,
                                    const std::string& peer, const fs::path& folder) {
    fs::create_directories(folder / role);
    return api::testing::RoleProcess(
        "HttpOnlineMatchRole.DISABLED_Play",
        {"JUNCTION_ROLE=" + role, "JUNCTION_PORT=" + std::to_string(port), "JUNCTION_EMAIL=" + email,
         "JUNCTION_PEER=" + peer, "JUNCTION_SYNC=" + folder.string(),
         "JUNCTION_DATA_DIR=" + (folder / role).string()},
        (folder / (role + ".log")).string());
}

// A file that can't be opened gives an empty text, which the caller checks for.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent has no engine to step, so it just sleeps between looks. The last look after the loop
// catches a file that appeared right at the deadline.
bool WaitFor(const fs::path& path, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!Exists(path) && Clock::now() < deadline) std::this_thread::sleep_for(20ms);
    return Exists(path);
}

TEST(HttpOnlineMatch, TwoClientProcessesPlayThroughAServerRestart) {
    // Declared first and so destroyed last: the server and the child processes are gone before the
    // folder is removed.
    api::testing::TempDir dir;
    const fs::path folder = dir.path();
    ServerProcess server((folder / "backend.sqlite3").string());
    api::testing::HttpClient setup(api::testing::LocalSettings(server.port()));
    const std::string annId = setup.SignUp("Ann");
    const std::string bobId = setup.SignUp("Bob");

    // Bob's device is registered before Ann invites him, so his push inbox gets the invitation.
    api::testing::RoleProcess guest = SpawnRole("guest", server.port(), "Bob@example.com", annId, folder);
    ASSERT_TRUE(guest.started());
    ASSERT_TRUE(WaitFor(folder / "guest.ready", 60s)) << guest.Log();
    api::testing::RoleProcess owner = SpawnRole("owner", server.port(), "Ann@example.com", bobId, folder);
    ASSERT_TRUE(owner.started());

    // The second wait is skipped when the first fails, so a missing owner doesn't cost another two
    // minutes.
    const bool paused = WaitFor(folder / "owner.paused", 120s) && WaitFor(folder / "guest.paused", 120s);
    EXPECT_TRUE(paused) << owner.Log() << guest.Log();
    if (paused) {
        // SIGKILL leaves the server no chance to shut down in order, so the match can go on only
        // from what was already stored. The resume file comes after the kill, so the first new
        // events find no server.
        ASSERT_TRUE(server.Signal(SIGKILL).has_value());
        Touch(folder / "resume");
        std::this_thread::sleep_for(1500ms);
        // The children keep the port they were given at the start, so the restarted server has to
        // answer there for the match to finish.
        server.Start(true);
    } else {
        // Released here too, so a role that did pause isn't left waiting out its 120 seconds.
        Touch(folder / "resume");
    }
    const bool ownerPassed = owner.Passed(180s);
    const bool guestPassed = guest.Passed(60s);
    EXPECT_TRUE(ownerPassed) << owner.Log();
    EXPECT_TRUE(guestPassed) << guest.Log();

    // A third view of the record: complete, and in neither player's lists.
    api::testing::HttpClient ann(api::testing::LocalSettings(server.port()));
    ann.Ok("LoginWithEmailAddress", {{"Email", "Ann@example.com"}, {"Password", "secret1"}});
    const std::string id = ReadAll((folder / "game-id").string());
    ASSERT_FALSE(id.empty());
    json record = ann.Ok("GetSharedGroupData", {{"SharedGroupId", id}, {"GetMembers", true}});
    EXPECT_EQ(record["Data"]["State"]["Value"], "COMPLETE");
    // Both players have left, yet the record itself can still be read.
    EXPECT_EQ(record["Members"], json::array());
    json lists = ann.Ok("GetUserData", {{"Keys", {"accepted_challenges", "invited_challenges"}}})["Data"];
    EXPECT_EQ(lists["accepted_challenges"]["Value"], "");
}

}  // namespace
}  // namespace backend::testing
