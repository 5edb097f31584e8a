#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

#include "engine/scoring/LongestRun.h"
#include "engine/scoring/LongestRunOracle.h"
#include "engine/tests/scoring/ScoringTestBoard.h"

namespace ZEV::CauseManagement::BoardScoring {
namespace {

using namespace Testing;

// The sanitizer build runs about ten times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kScale = 10;
#else
constexpr int kScale = 1;
#endif

struct RandomKind {
    const char* name;
    double fill;
    double junctions;
    double highwayShare;
    double overpasses;
    int boards;
};

TEST(LongestRunTest, AgreesWithTheExhaustiveWalkOnRandomBoards) {
    const RandomKind kinds[] = {
        {"sparse", 0.35, 0.1, 0.5, 0.08, 1500},
        {"mid-game", 0.55, 0.25, 0.6, 0.08, 1500},
        {"late-game", 0.7, 0.3, 0.7, 0.08, 1500},
        {"junction-heavy", 0.6, 0.7, 0.85, 0.08, 1500},
        // Crowded enough for the search to guess the run length first, and sometimes guess wrong.
        {"crowded", 0.75, 0.9, 0.95, 0.0, 150},
        {"crowded-overpasses", 0.8, 0.9, 0.95, 0.08, 100},
        // Only junctions of one kind: the guess sits close to the network's bound, so the search starts
        // from the bound and lowers it pass by pass.
        {"junctions-only", 0.45, 1.0, 1.0, 0.0, 150},
    };
    std::mt19937 rng(20240601);
    int longest = 0;
    for (const auto& kind : kinds)
        for (int i = 0; i < kind.boards / kScale; ++i) {
            const TestBoard t =
                RandomBoard(rng, kind.fill, kind.junctions, kind.highwayShare, kind.overpasses);
            const LongestRuns fast = FindLongestRuns(t.board);
            const LongestRuns slow = FindLongestRunsExhaustive(t.board);
            ASSERT_EQ(fast, slow) << kind.name << " board " << i;
            longest = std::max(longest, fast.length[0]);
        }
    // The boards must hold long, branching runs for the comparison to mean anything.
    EXPECT_GE(longest, 15);
    std::printf("longest highway seen: %d\n", longest);
}

// Blocks filled with crossings, some with stations in a pattern: every cell a junction, so the search
// expects the network's bound first and must lower it pass by pass without changing which run it keeps.
TEST(LongestRunTest, AgreesWithTheExhaustiveWalkOnBlocksOfCrossings) {
    struct Block {
        int width;
        int height;
        int stationEvery;  // 0: none
    };
    const Block blocks[] = {{3, 3, 0}, {4, 3, 0}, {5, 2, 0}, {4, 3, 3}, {3, 4, 2}, {5, 3, 4}, {4, 4, 3}};
    for (const Block& b : blocks) {
        TestBoard t;
        int i = 0;
        for (int x = 2; x < 2 + b.width; ++x)
            for (int y = 2; y < 2 + b.height; ++y, ++i) {
                if (b.stationEvery && i % b.stationEvery == 0)
                    t.Station(x, y, H("EW") + R("NS"));
                else
                    t.Draw(x, y, H("EWNS"));
            }
        t.Link();
        EXPECT_EQ(FindLongestRuns(t.board), FindLongestRunsExhaustive(t.board))
            << b.width << "x" << b.height << " stations every " << b.stationEvery;
    }
}

// Stations scattered among crossings: a run can start again mid-walk only at a station entered by
// rail, so these boards check the restart bounds and their search against the exhaustive walk.
TEST(LongestRunTest, AgreesWithTheExhaustiveWalkOnScatteredStations) {
    std::mt19937 rng(5150);
    std::bernoulli_distribution station(0.5);
    const std::array<std::array<int, 2>, 3> sizes{{{4, 4}, {5, 4}, {4, 5}}};
    for (int i = 0; i < 12 / kScale; ++i) {
        const auto& size = sizes[static_cast<size_t>(i % 3)];
        TestBoard t;
        for (int x = 2; x < 2 + size[0]; ++x)
            for (int y = 2; y < 2 + size[1]; ++y) {
                if (station(rng))
                    t.Station(x, y, H("EW") + R("NS"));
                else
                    t.Draw(x, y, H("EWNS"));
            }
        t.Link();
        EXPECT_EQ(FindLongestRuns(t.board), FindLongestRunsExhaustive(t.board)) << "board " << i;
    }
}

// Validated layouts keep faces off the ring; a board that has them anyway still gets the same runs.
TEST(LongestRunTest, AgreesWithTheExhaustiveWalkWithFacesOnTheRing) {
    TestBoard t;
    t.Draw(0, 3, H("EW")).Draw(1, 3, H("EWNS")).Draw(2, 3, H("EW")).Draw(1, 2, H("NS")).Draw(1, 4, H("NE"));
    t.Draw(2, 4, H("WS")).Draw(2, 5, H("NS")).Station(3, 3, H("W") + R("S")).Draw(3, 4, R("NS"));
    t.Link();
    const LongestRuns fast = FindLongestRuns(t.board);
    EXPECT_EQ(fast, FindLongestRunsExhaustive(t.board));
    EXPECT_GE(fast.length[0], 5);
}

}  // namespace
}  // namespace ZEV::CauseManagement::BoardScoring
