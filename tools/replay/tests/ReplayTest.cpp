/*
 * Checks the replay tool against a golden match, chiefly by starting the built binary as a child
 * process and reading back its exit code, output and messages. Golden plays the match once per
 * test process, and GoldenText encodes it as a save text to feed to the tool. The fixture gives
 * each test a folder of its own for inputs and captured streams. The last two tests do without it
 * and call Replay::Run and Replay::ReplayText directly. The child process tests rely on POSIX
 * calls and on device files under /dev.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/GameText.h"
#include "engine/tests/rules/GoldenMatch.h"
#include "tools/replay/Replay.h"

// POSIX leaves this declaration to the program; RunToolOn passes it on so that the child inherits
// the environment.
extern char** environ;

namespace EngineTest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const GoldenMatchRun& Golden() {
    // A function-local static, so the match is played on the first call and shared afterwards.
    static const GoldenMatchRun match = PlayGoldenMatch();
    return match;
}

std::string GoldenText() {
    GameInstance game;
    game.config = Golden().config;
    // The tests look for this name and for the avatar index 2 in the report, and one of them
    // replaces the name inside the encoded text.
    game.playerInstanceList = {PlayerInstance("Tester", PlayerType::Human, 2, 0)};
    return GameText::GetSaveString(game, Golden().causes);
}

struct ProcessResult {
    // Stays -1 when the tool could not be started or did not exit normally, which matches none of
    // the expected codes.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a missing capture shows up as a failed
// expectation rather than an exception.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReplayToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for tests within one process: 4321-0, then 4321-1.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("junction-replay-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& content) {
        fs::path path = dir_ / name;
        // The temporary stream is closed at the end of this statement, so the content is on file
        // before the path is handed to a child process.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Runs the tool with stdin from `input` and the real assets in the environment.
    ProcessResult RunTool(const std::vector<std::string>& args, const std::string& input = "") {
        // Each run reuses the same stdin and stdout files. That works because the output is copied
        // into the result before the next run overwrites them.
        return RunToolOn(args, Write("stdin", input), dir_ / "stdout");
    }

    // Runs the tool with its standard input and output on the given files.
    ProcessResult RunToolOn(const std::vector<std::string>& args, const fs::path& in, const fs::path& out) {
        const fs::path err = dir_ / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // These actions take effect in the child only: they open the files as descriptors 0, 1 and
        // 2, while the test's own streams stay as they are.
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The program name comes first, as the tool's main skips argv[0]. The strings must all be
        // in place before pointers to them are taken, since a growing vector would move them.
        std::vector<std::string> argStore{JUNCTION_REPLAY_BINARY};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argStore) argv.push_back(a.data());
        // The argument list has to end with a null pointer, which is how the child finds its
        // length.
        argv.push_back(nullptr);
        ::setenv("JUNCTION_ASSETS_DIR", JUNCTION_ASSETS_DIR, 1);
        pid_t pid = 0;
        ProcessResult result;
        // The result is an error number, zero for success. The actions are released before it is
        // looked at, so both outcomes free them.
        int spawned = posix_spawn(&pid, JUNCTION_REPLAY_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "could not start " << JUNCTION_REPLAY_BINARY;
            return result;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Waiting first makes sure the captured files are complete. A child ended by a signal has
        // no exit status and is reported as -1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Output may have been sent to a device: /dev/full yields zero bytes without end when
        // read, so only regular files are read back.
        if (fs::is_regular_file(out)) result.out = ReadAll(out);
        result.err = ReadAll(err);
        return result;
    }

    fs::path dir_;
};

TEST_F(ReplayToolTest, SaveFileOfTheGoldenMatchPrintsItsFrozenScore) {
    const auto result = RunTool({"--log", Write("golden.sav", GoldenText()).string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json report = json::parse(result.out);

    EXPECT_EQ(report["total"], kGoldenScore);
    EXPECT_EQ(report["errorScore"], kGoldenErrors);
    EXPECT_EQ(report["finalResult"], kGoldenScore + kGoldenErrors);
    // Adding up the categories and comparing with the golden score catches one that is dropped
    // from the report or written under another's value.
    int32_t categories = 0;
    for (const auto& [name, value] : report["score"].items()) categories += value.get<int32_t>();
    EXPECT_EQ(categories, kGoldenScore);
    EXPECT_EQ(report["score"]["exit"], Golden().score.ExitScore());
    EXPECT_EQ(report["score"]["expansion"], Golden().score.ExpansionScore());

    // The replay must take every stored cause and refuse none, and the check value must fit,
    // before the equal score means the same match was played.
    EXPECT_EQ(report["causeCount"], Golden().causes.size());
    EXPECT_EQ(report["refusedCauses"], 0);
    EXPECT_EQ(report["checkValueMatches"], true);
    EXPECT_EQ(report["turnReached"], Golden().turnReached);
    EXPECT_EQ(report["config"]["randomSeed"], 12345);
    EXPECT_EQ(report["config"]["boardLayoutName"], "Challenge");
    EXPECT_EQ(report["config"]["availableExpansion"], "Desert");
    EXPECT_EQ(report["config"]["availableGoals"][1], "HighwaySixLength");
    EXPECT_EQ(report["players"][0]["name"], "Tester");
    EXPECT_EQ(report["players"][0]["avatarIndex"], 2);
    // The replay reproduces the live match consequence by consequence.
    EXPECT_EQ(report["log"].get<std::vector<std::string>>(), Golden().log);
}

TEST_F(ReplayToolTest, EveryInputFormGivesTheSameReport) {
    const std::string text = GoldenText();
    // The same text arrives with a trailing newline here, with a carriage return and newline on
    // standard input, and bare as an option. The reports can only be equal if the ends are
    // trimmed.
    const auto fromFile = RunTool({Write("golden.sav", text + "\n").string()});
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_FALSE(json::parse(fromFile.out).contains("log"));

    const auto fromStdin = RunTool({"-"}, text + "\r\n");
    const auto fromOption = RunTool({"--text", text});
    EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
    EXPECT_EQ(fromOption.exitCode, 0) << fromOption.err;
    EXPECT_EQ(fromStdin.out, fromFile.out);
    EXPECT_EQ(fromOption.out, fromFile.out);
}

TEST_F(ReplayToolTest, InputItCannotUseIsRefusedWithAMessage) {
    const std::string text = GoldenText();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // Code 2 stands for input refused before the match is built, code 1 for a missing folder or a
    // configuration the rules cannot build. RunTool sets a valid assets folder in the environment,
    // so the "assets not a folder" case also shows that a wrong --assets does not fall back to it.
    const std::vector<Case> cases = {
        {"too few fields", {"--text", "0/Tester/0/0/3$"}, 2, "unreadable configuration"},
        {"seed not a number", {"--text", "0/T/0/0/3/abc/Challenge/a/b/c/1/0//0$"}, 2, "random seed"},
        {"cause not a number", {"--text", text.substr(0, text.find('$') + 1) + "0,x,0/"}, 2, "cause id"},
        {"empty text", {"--text", "  \n"}, 2, "unreadable configuration"},
        {"missing file", {(dir_ / "absent.sav").string()}, 2, "no such file"},
        {"folder as file", {dir_.string()}, 2, "not a file"},
        {"no input", {"--log"}, 2, "no game text"},
        {"two inputs", {"a.sav", "b.sav"}, 2, "more than one input"},
        {"unknown option", {"--fast", "a.sav"}, 2, "unknown option"},
        {"assets not a folder",
         {"--assets", (dir_ / "none").string(), "--text", text},
         1,
         "no assets folder"},
        {"unknown layout", {"--text", "0/T/0/0/3/1/NoSuchBoard/a/b/c/1/0//0$"}, 1, "cannot be built"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = RunTool(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // A refused run must leave standard output empty, so that a consumer never takes part of a
        // message for a report.
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST_F(ReplayToolTest, LargeMultipliersWrapTheFinalResultAsTheRulesDo) {
    GameInstance game;
    game.config = Golden().config;
    game.config.networkScoreMultiplier = -1000000;
    game.config.errorScoreMultiplier = 113025455;
    game.playerInstanceList = {PlayerInstance("Tester", PlayerType::Human, 2, 0)};
    const auto result = RunTool({"--text", GameText::GetSaveString(game, Golden().causes)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json report = json::parse(result.out);
    // Held in 64 bits so that the sum in the next check cannot overflow itself. That check guards
    // the test: if the sum stayed in range, the last expectation would pass without any wrap. A
    // sum of -2,147,483,649 would be reported as 2,147,483,647.
    const int64_t total = report["total"], errors = report["errorScore"];
    ASSERT_LT(total + errors, INT32_MIN) << "the text must take the sum past the 32-bit range";
    EXPECT_EQ(report["finalResult"],
              static_cast<int32_t>(static_cast<uint32_t>(total) + static_cast<uint32_t>(errors)));
}

TEST_F(ReplayToolTest, EndlessInputAndAFullDiskFailWithAMessage) {
    // /dev/zero never reaches an end, so the run finishes only because the size limit stops it.
    const auto endless = RunToolOn({"-"}, "/dev/zero", dir_ / "stdout");
    EXPECT_EQ(endless.exitCode, 2);
    EXPECT_NE(endless.err.find("more than 16 MiB"), std::string::npos) << endless.err;

    // /dev/full opens normally but fails each write for lack of space, so the replay succeeds and
    // only the report is lost.
    const auto full = RunToolOn({"--text", GoldenText()}, Write("stdin", ""), "/dev/full");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("could not write the report"), std::string::npos) << full.err;
}

TEST_F(ReplayToolTest, MessagesShowControlBytesAsText) {
    // Holds a title-setting sequence, a bell, a clear-screen sequence, a carriage return and the
    // single byte 0x9B, which is a control code in some terminals and not valid UTF-8 on its own.
    const std::string hostile = "\x1b]0;owned\x07\x1b[2J\r\x9b";
    // The bytes travel once in the seed field and once in an option name, which covers both ways
    // Run writes messages: with and without the usage text.
    for (const auto& args :
         {std::vector<std::string>{"--text", "0/T/0/0/3/" + hostile + "/Challenge/a/b/c/1/0//0$"},
          std::vector<std::string>{"--" + hostile}}) {
        const auto result = RunTool(args);
        EXPECT_EQ(result.exitCode, 2);
        for (char c : result.err)
            EXPECT_FALSE(c == '\x1b' || c == '\x07' || c == '\r' || c == '\x9b') << result.err;
        EXPECT_NE(result.err.find("\\x1B]0;owned\\x07"), std::string::npos) << result.err;
    }
    // Names in other scripts stay readable.
    const auto named = RunTool({(dir_ / "Spiel-\xc3\xbc.sav").string()});
    // The file does not exist, so the message quotes its path. The bytes C3 BC form a whole
    // printable character and must pass unescaped.
    EXPECT_NE(named.err.find("Spiel-\xc3\xbc.sav"), std::string::npos) << named.err;
}

TEST(ReplayRun, NameThatIsNotUtf8StillGivesAReport) {
    std::string text = GoldenText();
    // The byte 0xFF occurs nowhere in valid UTF-8. The report must show U+FFFD in its place, the
    // bytes EF BF BD, and keep the score.
    text.replace(text.find("Tester"), 6, "T\xff");
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(
        Replay::Run({"--assets", JUNCTION_ASSETS_DIR, "--text", text}, in, out, err, JUNCTION_REPLAY_BINARY),
        Replay::kExitOk)
        << err.str();
    const json report = json::parse(out.str());
    EXPECT_EQ(report["players"][0]["name"], "T\xEF\xBF\xBD");
    EXPECT_EQ(report["total"], kGoldenScore);
}

TEST(ReplayText, ReproducesTheWholeScoreAndReportsTheCheckValue) {
    const std::string text = GoldenText();
    auto result = Replay::ReplayText(text, Assets());
    EXPECT_EQ(result.score, Golden().score);
    EXPECT_EQ(result.checkMatches, std::optional(true));

    // One cause dropped: the stored check value no longer fits, and the match still replays.
    std::string shorter = text.substr(0, text.rfind('/', text.size() - 2) + 1);
    // The search for the slash starts before the last character, so it finds the one ahead of the
    // final cause: "a/b/c/" is cut to "a/b/".
    result = Replay::ReplayText(shorter, Assets());
    EXPECT_EQ(result.causeCount, Golden().causes.size() - 1);
    EXPECT_EQ(result.checkMatches, std::optional(false));

    // A short record holds no check value, so nothing was checked.
    std::string config = text.substr(0, text.find('$'));
    std::string fifteen;
    // Copies the first fifteen fields with slashes between them but none after the last, and the
    // causes are then joined on again from the dollar sign.
    for (int field = 0, pos = 0; field < 15; ++field) {
        size_t end = config.find('/', pos);
        fifteen += config.substr(pos, end - pos) + (field < 14 ? "/" : "");
        pos = static_cast<int>(end) + 1;
    }
    result = Replay::ReplayText(fifteen + text.substr(text.find('$')), Assets());
    // An absent check value must stay distinct from a failed one, so this expects no value rather
    // than false.
    EXPECT_EQ(result.checkMatches, std::nullopt);
    EXPECT_EQ(result.score, Golden().score);
}

}  // namespace
}  // namespace EngineTest
