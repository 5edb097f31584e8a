/*
 * Runs the built game program as a child process and checks that its autoplayed match can be
 * replayed to the same result. Shell captures a command's standard output and exit status; the
 * first test takes the save path and score from the game's output and hands that file to the
 * replay tool. The second test looks at the default custom game directly, without a process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "apps/game/Autoplay.h"
#include "apps/game/tests/BootFixture.h"

namespace {

struct Ran {
    int status = -1;
    std::string output;
};

Ran Shell(const std::string& command) {
    Ran ran;
    // Standard error is discarded, so log lines there cannot upset the output pattern or the JSON
    // parse below.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return ran;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) ran.output += buffer;
    const int status = pclose(pipe);
    // A shell that did not exit normally gives -1, as does a pipe that could not be opened.
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

class AutoplayProgram : public BootFixture {};

// The end-to-end path anyone can replay: the match is played by taps to its end, its save file is named, and
// the replay tool counts the same total from that file.
TEST_F(AutoplayProgram, AMatchPlayedByTapsSavesAFileTheReplayToolScoresTheSame) {
    const std::string data = (folder / "autoplay").string();
    const Ran game =
        Shell("JUNCTION_DATA_DIR='" + data + "' '" JUNCTION_GAME_BINARY "' --headless --autoplay 7");
    ASSERT_EQ(game.status, 0) << game.output.substr(game.output.size() > 2000 ? game.output.size() - 2000
                                                                              : 0);
    std::smatch m;
    // The pattern is tied to the end of the output: a line ending in .dcs, then "score N" with an
    // optional minus sign, then nothing more.
    ASSERT_TRUE(std::regex_search(game.output, m, std::regex(R"((?:^|\n)([^\n]+\.dcs)\nscore (-?\d+)\n$)")))
        << game.output.substr(game.output.size() > 500 ? game.output.size() - 500 : 0);
    const std::string save = m[1];
    const int score = std::stoi(m[2]);
    EXPECT_EQ(save.rfind(data, 0), 0u) << "the save lies in the data folder";
    ASSERT_TRUE(std::filesystem::exists(save));

    const Ran replay = Shell("'" JUNCTION_REPLAY_BINARY "' '" + save + "'");
    ASSERT_EQ(replay.status, 0) << replay.output;
    const auto report = nlohmann::json::parse(replay.output);
    EXPECT_EQ(report["total"].get<int>(), score);
    EXPECT_EQ(report["refusedCauses"].get<int>(), 0);
    // Seven is the default game's turn count, so the match was played to its last turn.
    EXPECT_EQ(report["turnReached"].get<int>(), 7);

    // A seed must be a whole number, and the run has no window.
    EXPECT_EQ(Shell("'" JUNCTION_GAME_BINARY "' --headless --autoplay 7x").status, 2);
    EXPECT_EQ(Shell("'" JUNCTION_GAME_BINARY "' --autoplay 7").status, 2);
}

TEST_F(AutoplayProgram, TheGameTakesTheCreationPagesDefaultsWithGoalsFromTheSeed) {
    const GameInstance a = Autoplay::DefaultCustomGame(7), b = Autoplay::DefaultCustomGame(7);
    EXPECT_EQ(a.type, MatchType::CustomGame);
    EXPECT_EQ(a.config.randomSeed, 7);
    EXPECT_EQ(a.config.boardLayoutName, "Challenge");
    EXPECT_EQ(a.config.baseDiceNames,
              (std::vector<std::string>{"Base0", "Base0", "Challenge0", "Challenge1"}));
    EXPECT_EQ(a.config.availableExpansion, ZEV::Rules::Expansion::None);
    EXPECT_EQ(a.config.turnCount, 7);
    ASSERT_EQ(a.config.availableGoals.size(), 3u);
    // Two games built separately from one seed must agree on the goals and on their order.
    EXPECT_EQ(a.config.availableGoals, b.config.availableGoals);
    EXPECT_NE(a.config.availableGoals[0], a.config.availableGoals[1]);
    EXPECT_NE(a.config.availableGoals[1], a.config.availableGoals[2]);
    EXPECT_FALSE(a.isOnline);
}

}  // namespace
