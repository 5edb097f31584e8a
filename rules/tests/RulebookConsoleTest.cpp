/*
 * Covers the two loggers behind IRulebookConsole. EngineConsoleLogger keeps a list of lines and
 * sends finished ones, wrapped in a colour tag, to a sink; TextFileLogger appends text to a buffer
 * or to standard output. Both start disabled and ignore calls until they are enabled.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/RulebookConsole.h"

using namespace ZEV::Rules;

namespace {

struct ConsoleFixture : ::testing::Test {
    std::vector<std::string> console;
    // The sink writes to console through this, so console is declared first and outlives the
    // logger.
    EngineConsoleLogger logger{[this](const std::string& line) { console.push_back(line); }};

    std::vector<std::string> Log() const { return logger.LogEnumerator(); }
};

// Routes std::cout into a buffer for the life of the object.
struct CapturedStdout {
    std::ostringstream buffer;
    // Members are initialised in order, so buffer exists before std::cout is pointed at it. The
    // destructor must put the old buffer back, or std::cout would go on writing to a destroyed
    // one.
    std::streambuf* previous = std::cout.rdbuf(buffer.rdbuf());
    ~CapturedStdout() { std::cout.rdbuf(previous); }
};

void DriveEveryOperation(IRulebookConsole& console) {
    console.WL("line {0}", 1);
    console.Write("part {0}-{1}", std::string("a"), 2);
    console.Return();
    console.WL("plain", std::vector<std::string>{});
}

}  // namespace

TEST_F(ConsoleFixture, WriteOnEmptyLogStartsALineAndWLStartsTheNext) {
    logger.SetEnabled(true);
    logger.Write("{0} and {1}", std::vector<std::string>{"x", "y"});
    EXPECT_EQ(Log(), (std::vector<std::string>{"x and y"}));
    EXPECT_TRUE(console.empty());  // unfinished text stays off the console

    // WL does not join text left open by Write but starts a new entry, and only that entry reaches
    // the console.
    logger.WL("next {0}", 7);
    EXPECT_EQ(Log(), (std::vector<std::string>{"x and y", "next 7"}));
    EXPECT_EQ(console, (std::vector<std::string>{"<color=magenta>next 7</color>"}));
}

TEST_F(ConsoleFixture, WriteJoinsTheLastLineAndReturnOpensAnEmptyOne) {
    logger.SetEnabled(true);
    logger.WL("head");
    // Write appends to the last entry even though WL had finished it. After Return the last entry
    // is empty, so "after" fills it instead of joining "head+tail".
    logger.Write("+tail");
    logger.Return();
    logger.Write("after");
    logger.Return();
    EXPECT_EQ(Log(), (std::vector<std::string>{"head+tail", "after", ""}));

    // WL already sent "head" to the console, so that is removed to leave only what PrintAll
    // prints.
    console.clear();
    logger.PrintAll();
    EXPECT_EQ(console, (std::vector<std::string>{"<color=magenta>head+tail</color>",
                                                 "<color=magenta>after</color>", "<color=magenta></color>"}));
}

TEST_F(ConsoleFixture, DisabledLoggerIgnoresEveryCall) {
    EXPECT_FALSE(logger.Enabled());
    DriveEveryOperation(logger);
    logger.PrintAll();
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(console.empty());

    logger.SetEnabled(true);
    logger.WL("kept");
    logger.SetEnabled(false);
    logger.WL("dropped");
    // Disabled again, PrintAll prints nothing, while the stored line stays; the one console entry
    // is from WL.
    logger.PrintAll();
    EXPECT_EQ(Log(), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(console.size(), 1u);
}

TEST_F(ConsoleFixture, BadFormatThrowsAndKeepsTheLog) {
    logger.SetEnabled(true);
    // Placeholders count from 0, so a single argument fills only {0}. The text is formatted before
    // anything is stored, which keeps the log unchanged on failure.
    EXPECT_THROW(logger.WL("{1}", 5), std::invalid_argument);
    EXPECT_THROW(logger.Write("{0", std::vector<std::string>{"a"}), std::invalid_argument);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(console.empty());
}

TEST(TextFileLogger, BufferGetsLinesAndBreaks) {
    TextFileLogger logger{std::string("start:")};
    DriveEveryOperation(logger);
    EXPECT_EQ(logger.Output(), "start:");  // created disabled

    logger.SetEnabled(true);
    DriveEveryOperation(logger);
    // WL ends its line with a break, and "part a-2" gets its break from Return. Text already in
    // the buffer is kept.
    EXPECT_EQ(logger.Output(), "start:line 1\npart a-2\nplain\n");
}

TEST(TextFileLogger, WithoutBufferWritesToStandardOutput) {
    TextFileLogger logger;
    EXPECT_FALSE(logger.Output().has_value());
    CapturedStdout out;
    DriveEveryOperation(logger);
    EXPECT_EQ(out.buffer.str(), "");

    logger.SetEnabled(true);
    DriveEveryOperation(logger);
    EXPECT_EQ(out.buffer.str(), "line 1\npart a-2\nplain\n");
    EXPECT_FALSE(logger.Output().has_value());
}

TEST(EngineConsoleLogger, DefaultSinkIsTheLogStream) {
    std::ostringstream buffer;
    std::streambuf* previous = std::clog.rdbuf(buffer.rdbuf());
    EngineConsoleLogger logger;
    logger.SetEnabled(true);
    logger.WL("to {0}", std::string("clog"));
    // Restored before the check, since std::clog must not keep pointing at a local buffer.
    std::clog.rdbuf(previous);
    EXPECT_EQ(buffer.str(), "<color=magenta>to clog</color>\n");
}
