#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "match/tests/BridgeTestSupport.h"

extern char** environ;

namespace {

// Armed only in a child that is to die during a save: the next rename of a save file kills the process just
// before or just after the file takes its new text.
int gSavesBeforeKill = 0;
bool gKillAfterRename = false;

bool IsSaveFile(const char* path) {
    const std::string name = path ? path : "";
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".dcs") == 0;
}

}  // namespace

// Every atomic file write of the game ends in this rename; the child roles die in it on purpose.
extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const bool dies = gSavesBeforeKill > 0 && IsSaveFile(to) && --gSavesBeforeKill == 0;
    if (dies && !gKillAfterRename) ::kill(::getpid(), SIGKILL);
    const int result = real(from, to);
    if (dies) ::kill(::getpid(), SIGKILL);
    return result;
}

namespace MatchTest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 3;
#else
constexpr int kKills = 5;
#endif

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

int EnvInt(const char* name, int fallback) {
    const std::string value = Env(name);
    return value.empty() ? fallback : std::atoi(value.c_str());
}

ZEVRulesConfig KillConfig(int32_t seed) {
    return BaseConfig(seed, Expansion::Wood);
}

size_t Hash(const ZEVMatchState& state) {
    return std::hash<std::string>{}(Fingerprint(state));
}

void Report(const std::string& line) {
    std::ofstream(Env("JUNCTION_KILL_REPORT"), std::ios::app) << line << std::endl;
}

// The match in the process's data folder: the saved custom game when there is one, else a new one; played on
// with the seeded legal player. It dies by SIGKILL once JUNCTION_KILL_AT causes are accepted, or in the
// first save after JUNCTION_KILL_SAVE_FROM causes are.
TEST(MatchKillRole, DISABLED_Play) {
    if (Env("JUNCTION_KILL_REPORT").empty())
        GTEST_SKIP() << "run by MatchKill.ARealKillResumesWhereTheSaveLeftIt";
    const int32_t seed = EnvInt("JUNCTION_KILL_SEED", 1);
    const int killAt = EnvInt("JUNCTION_KILL_AT", -1);
    const int saveFrom = EnvInt("JUNCTION_KILL_SAVE_FROM", -1);
    gKillAfterRename = Env("JUNCTION_KILL_RENAME") == "after";

    ResetDataManager();
    auto saved = DataManager::Instance().GetGameList(MatchType::CustomGame);
    DataManager::Instance().CurrentGame =
        saved.empty() ? NewGame(MatchType::CustomGame, KillConfig(seed)) : saved.front();
    Session s;
    s.Begin();
    Report("resume " + std::to_string(DataManager::Instance().saveList.size()) + " " +
           std::to_string(Hash(s.State())));
    LegalPlayer player(static_cast<uint32_t>(seed) * 31u);
    PlayToEnd(s, player, [&](size_t accepted) {
        if (killAt >= 0 && accepted == static_cast<size_t>(killAt)) ::kill(::getpid(), SIGKILL);
        if (saveFrom >= 0 && accepted >= static_cast<size_t>(saveFrom)) gSavesBeforeKill = 1;
    });
    Report("end " + std::to_string(DataManager::Instance().saveList.size()) + " " +
           std::to_string(Hash(s.State())));
}

struct Child {
    pid_t pid = -1;
    int status = 0;
};

Child Spawn(const fs::path& data, const fs::path& report, int32_t seed,
            const std::map<std::string, std::string>& kill) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("JUNCTION_DATA_DIR=" + data.string());
    env.push_back("JUNCTION_KILL_REPORT=" + report.string());
    env.push_back("JUNCTION_KILL_SEED=" + std::to_string(seed));
    for (const auto& [key, value] : kill) env.push_back(key + "=" + value);
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=MatchKillRole.DISABLED_Play",
                                     "--gtest_also_run_disabled_tests"};
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (auto& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    auto argv = pointers(args);
    auto envp = pointers(env);
    const std::string log = (data.parent_path() / "child.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    Child child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Waits for the child's end; a child that hangs is killed and reported as such.
bool Wait(Child& child, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(child.pid, &child.status, WNOHANG) == child.pid) return true;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, &child.status, 0);
    return false;
}

bool HasLeftover(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(".dcs.tmp") != std::string::npos) return true;
    return false;
}

TEST(MatchKill, ARealKillResumesWhereTheSaveLeftIt) {
    const fs::path root = fs::temp_directory_path() / ("junction-kill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "reference");
    const int32_t seed = 4242;

    // The match played through once without a kill: what it is after each number of accepted causes, and
    // where its turns were passed (and saved).
    std::map<size_t, size_t> reference;
    std::vector<size_t> passes = {0};
    {
        ::setenv("JUNCTION_DATA_DIR", (root / "reference").c_str(), 1);
        ResetDataManager();
        DataManager::Instance().CurrentGame = NewGame(MatchType::CustomGame, KillConfig(seed));
        Session s;
        s.Begin();
        reference[0] = Hash(s.State());
        LegalPlayer player(static_cast<uint32_t>(seed) * 31u);
        PlayToEnd(s, player, [&](size_t accepted) {
            reference[accepted] = Hash(s.State());
            const auto& list = DataManager::Instance().saveList;
            if (accepted > passes.back() && list.back()->causeId == CauseId::PassTurn)
                passes.push_back(accepted);
        });
        ::unsetenv("JUNCTION_DATA_DIR");
        ResetDataManager();
    }
    ASSERT_GT(passes.size(), static_cast<size_t>(kKills));

    // One kill in each of kKills turns, in order: between two causes, or in the turn's save just before or
    // just after the file takes its new text. Each tells where the next start must resume.
    std::mt19937 rng(seed);
    std::vector<size_t> turns;
    for (size_t t = 1; t < passes.size(); ++t) turns.push_back(t);
    std::shuffle(turns.begin(), turns.end(), rng);
    turns.resize(kKills);
    std::sort(turns.begin(), turns.end());
    std::vector<size_t> resumes = {0};
    const fs::path data = root / "data";
    const fs::path report = root / "report.txt";
    fs::create_directories(data);
    for (size_t i = 0; i < turns.size(); ++i) {
        const size_t before = passes[turns[i] - 1], after = passes[turns[i]];
        const size_t at = after - before > 1 ? before + 1 + rng() % (after - before - 1) : before;
        std::map<std::string, std::string> kill;
        const int how = static_cast<int>(i % 3);
        if (how == 0) {
            kill["JUNCTION_KILL_AT"] = std::to_string(at);
        } else {
            kill["JUNCTION_KILL_SAVE_FROM"] = std::to_string(at);
            kill["JUNCTION_KILL_RENAME"] = how == 1 ? "before" : "after";
        }
        resumes.push_back(how == 2 ? after : before);
        SCOPED_TRACE("kill " + std::to_string(i) + " in turn " + std::to_string(turns[i]) + " way " +
                     std::to_string(how));
        Child child = Spawn(data, report, seed, kill);
        ASSERT_GT(child.pid, 0);
        ASSERT_TRUE(Wait(child, 300s)) << "hung";
        ASSERT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL);
        if (how == 1) {
            EXPECT_TRUE(HasLeftover(data)) << "the kill came in the middle of a save";
        }
    }
    Child last = Spawn(data, report, seed, {});
    ASSERT_TRUE(Wait(last, 300s));
    ASSERT_TRUE(WIFEXITED(last.status) && WEXITSTATUS(last.status) == 0);

    // Every start resumed exactly where the save left the match, equal to the match played without a kill,
    // and the last one played it to the same end.
    std::ifstream in(report);
    std::string kind;
    size_t accepted = 0, hash = 0;
    std::vector<size_t> resumed;
    bool ended = false;
    while (in >> kind >> accepted >> hash) {
        SCOPED_TRACE(kind + " " + std::to_string(accepted));
        ASSERT_TRUE(reference.count(accepted));
        EXPECT_EQ(hash, reference[accepted]) << "the match differs from the one played without a kill";
        if (kind == "resume") resumed.push_back(accepted);
        if (kind == "end") ended = accepted == passes.back();
    }
    EXPECT_EQ(resumed, resumes);
    EXPECT_TRUE(ended);
    fs::remove_all(root);
}

}  // namespace
}  // namespace MatchTest
