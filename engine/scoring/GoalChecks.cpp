/*
 * Decides whether a goal is met, from three sources. Some goals compare values already in the
 * player's score, so that score must be up to date for the same board. Others look for patterns of
 * faces on the inner grid, and the rest test the exit networks, which are built on first need and
 * can be shared between calls. CheckCompletion picks the test for each goal.
 */
#include "engine/scoring/GoalChecks.h"

#include <algorithm>
#include <functional>

#include "engine/scoring/CircularPath.h"
#include "engine/scoring/ExitNetworks.h"

namespace ZEV::CauseManagement::BoardScoring {

using Rules::Expansion;
using Rules::GoalType;

namespace {

// The grid without its outer ring: 7 for a 9-cell side, so inner indexes run from 0 to 6.
constexpr int kInner = RouteGraph::kSize - 2;

// Inner grid cell [i][j] is board cell (i + 1, j + 1); off the grid reads as nothing.
FaceType InnerType(const RouteGraph& graph, int i, int j) {
    // Lets the diagonal search probe up to three cells beyond the edge without bounds checks of
    // its own.
    if (i < 0 || j < 0 || i >= kInner || j >= kInner) return FaceType::Empty;
    return graph[RouteGraph::Id(i + 1, j + 1)].type;
}

// Any face counts, forests and desert faces included.
bool Filled(const RouteGraph& graph, int i, int j) {
    return InnerType(graph, i, j) != FaceType::Empty;
}

// One pass per index a tests two lines at once: the cells (a, b) and the cells (b, a).
bool FullRowOrColumn(const RouteGraph& graph) {
    for (int a = 0; a < kInner; ++a) {
        bool alongSecond = true;
        bool alongFirst = true;
        for (int b = 0; b < kInner; ++b) {
            alongSecond &= Filled(graph, a, b);
            alongFirst &= Filled(graph, b, a);
        }
        if (alongSecond || alongFirst) return true;
    }
    return false;
}

int FilledCorners(const RouteGraph& graph) {
    const int last = kInner - 1;
    return Filled(graph, 0, 0) + Filled(graph, last, last) + Filled(graph, 0, last) + Filled(graph, last, 0);
}

// Tries each 3x3 block by its centre. Centres stay one cell inside the inner grid so that the
// whole block fits, and the block may lie anywhere on it.
bool FullBlock(const RouteGraph& graph) {
    for (int ci = 1; ci <= kInner - 2; ++ci)
        for (int cj = 1; cj <= kInner - 2; ++cj) {
            bool full = true;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) full &= Filled(graph, ci + di, cj + dj);
            if (full) return true;
        }
    return false;
}

bool IsCactus(const RouteGraph& graph, int i, int j) {
    return InnerType(graph, i, j) == FaceType::Desert_Cactus;
}

// Only cacti with both inner indexes in 1..5 are examined; every 2x2 block holds one of them.
bool Cactus2x2(const RouteGraph& graph) {
    for (int i = 1; i <= kInner - 2; ++i)
        for (int j = 1; j <= kInner - 2; ++j) {
            if (!IsCactus(graph, i, j)) continue;
            // Each pair of offsets gives the lowest corner of one of the four blocks that hold (i,
            // j). For (3, 3) these corners are (3, 3), (3, 2), (2, 3) and (2, 2).
            for (int di : {0, -1})
                for (int dj : {0, -1})
                    if (IsCactus(graph, i + di, j + dj) && IsCactus(graph, i + di + 1, j + dj) &&
                        IsCactus(graph, i + di, j + dj + 1) && IsCactus(graph, i + di + 1, j + dj + 1))
                        return true;
        }
    return false;
}

// The same examined cacti, so a line lying wholly in the outermost inner row or column is not found.
bool CactusRowOrColumn4(const RouteGraph& graph) {
    const int last = kInner - 1;
    // Tests the three cells beyond (i, j) in one direction; the loop below has already found (i,
    // j) itself to be a cactus.
    auto line = [&](int i, int j, int di, int dj) {
        return IsCactus(graph, i + di, j + dj) && IsCactus(graph, i + 2 * di, j + 2 * dj) &&
               IsCactus(graph, i + 3 * di, j + 3 * dj);
    };
    for (int i = 1; i <= kInner - 2; ++i)
        for (int j = 1; j <= kInner - 2; ++j) {
            if (!IsCactus(graph, i, j)) continue;
            // Looking both ways is needed because a line can start at index 0, which is not
            // examined. Cacti at i = 0 to 3 are found from i = 3 going down, and those at i = 3 to
            // 6 from i = 3 going up.
            if ((i + 3 <= last && line(i, j, 1, 0)) || (i >= 3 && line(i, j, -1, 0)) ||
                (j + 3 <= last && line(i, j, 0, 1)) || (j >= 3 && line(i, j, 0, -1)))
                return true;
        }
    return false;
}

using NetworkTest = std::function<bool(const std::vector<CellIndex>&)>;

// Holds the graph with a reference to the network cache, so the optional must outlive it. A filled
// cache is returned as it is, so it must have been built from this same graph.
struct Board {
    const RouteGraph& graph;
    std::optional<Networks>& networks;

    const Networks& GetNetworks() {
        // The qualified name is needed, as the member function hides the free one.
        if (!networks) networks = BoardScoring::GetNetworks(graph);
        return *networks;
    }
};

bool AnyNetwork(Board& board, const NetworkTest& test) {
    const Networks& networks = board.GetNetworks();
    return std::any_of(networks.begin(), networks.end(), test);
}

// Counts cells, which is sound because GetNetworks lists each cell once per network. A cell
// crossed by two lines of the network still counts once.
int CountIn(const RouteGraph& graph, const std::vector<CellIndex>& network,
            const std::function<bool(const RouteGraph::Node&)>& test) {
    return static_cast<int>(std::count_if(network.begin(), network.end(),
                                          [&](CellIndex c) { return test(graph[RouteGraph::Id(c)]); }));
}

// Counts the exit cells themselves, starting exit included, so two exits that share a near cell
// count as two.
bool NetworkWithExits(Board& board, int exits) {
    const RouteGraph& graph = board.graph;
    return AnyNetwork(board, [&](const auto& network) {
        return CountIn(graph, network, [](const auto& n) { return n.type == FaceType::Exit; }) >= exits;
    });
}

bool NetworkWithStations(Board& board, int stations) {
    const RouteGraph& graph = board.graph;
    return AnyNetwork(board, [&](const auto& network) {
        return CountIn(graph, network, [](const auto& n) { return n.isStation; }) >= stations;
    });
}

bool OppositeExitNetwork(Board& board) {
    const RouteGraph& graph = board.graph;
    const int lastX = graph.sizeX - 1;
    const int lastY = graph.sizeY - 1;
    return AnyNetwork(board, [&](const auto& network) {
        auto has = [&](auto test) { return std::any_of(network.begin(), network.end(), test); };
        // Cells on the rim can be in a network only as exits, so testing the coordinate is enough.
        // The exits need not face each other: (0, 2) and (8, 6) in one network pass.
        return (has([](CellIndex c) { return c.x == 0; }) &&
                has([&](CellIndex c) { return c.x == lastX; })) ||
               (has([](CellIndex c) { return c.y == 0; }) && has([&](CellIndex c) { return c.y == lastY; }));
    });
}

bool MiddleExitNetwork(Board& board) {
    const RouteGraph& graph = board.graph;
    // On a 9 by 9 board both are 4, which gives (4, 0), (4, 8), (0, 4) and (8, 4). Any two of them
    // in one network are enough, adjacent sides included.
    const int midX = graph.sizeX / 2;
    const int midY = graph.sizeY / 2;
    const std::array<CellIndex, 4> middles{CellIndex(midX, 0), CellIndex(midX, graph.sizeY - 1),
                                           CellIndex(0, midY), CellIndex(graph.sizeX - 1, midY)};
    return AnyNetwork(board, [&](const auto& network) {
        return std::count_if(middles.begin(), middles.end(), [&](CellIndex m) {
                   return std::find(network.begin(), network.end(), m) != network.end();
               }) >= 2;
    });
}

}  // namespace

// Finds four forests in a diagonal line, in either slant, such as (0, 6), (1, 5), (2, 4), (3, 3)
// in inner indexes. Steps that leave the grid read as Empty and fail.
bool CalculateForestDiagonal(const RouteGraph& graph) {
    auto forest = [&](int i, int j) { return InnerType(graph, i, j) == FaceType::Forest; };
    for (int i = 0; i < kInner; ++i)
        for (int j = 0; j < kInner; ++j) {
            if (!forest(i, j)) continue;
            for (int di : {1, -1})
                for (int dj : {1, -1})
                    if (forest(i + di, j + dj) && forest(i + 2 * di, j + 2 * dj) &&
                        forest(i + 3 * di, j + 3 * dj))
                        return true;
        }
    return false;
}

// Counts exits, not forests: one forest at (1, 1) counts twice when both (1, 0) and (0, 1) are
// exits.
int32_t FindNearExitsForests(const RouteGraph& graph) {
    int32_t count = 0;
    for (int e : ExitsInScanOrder(graph))
        if (graph[RouteGraph::Id(NearCell(graph, graph[e].index))].type == FaceType::Forest) ++count;
    return count;
}

bool CheckCompletion(GoalType goal, const Rules::ZEVPlayerScore& score, Expansion expansion,
                     const RouteGraph& graph, std::optional<Networks>* networks) {
    std::optional<Networks> local;
    // With a null pointer the cache lives for this call only. A caller testing several goals on
    // one board can pass the same optional each time, so the networks are walked once; it must be
    // emptied when the board changes.
    Board board{graph, networks ? *networks : local};
    const bool wood = expansion == Expansion::Wood;
    const bool desert = expansion == Expansion::Desert;
    switch (goal) {
        // The numeric goals use strict comparisons, so more than 4 means five or more.
        case GoalType::FiveCentralSpaces:
            return score.centerScore > 4;
        case GoalType::ThreeVillagesWithStations:
            return score.villagesCounter > 2;
        case GoalType::FullRowOrColumn:
            return FullRowOrColumn(graph);
        case GoalType::AtLeastThreeCornerDrawn:
            return FilledCorners(graph) >= 3;
        case GoalType::FullCentralSpaces:
            return FullBlock(graph);
        case GoalType::CircularPath:
            return FindCircularPath(graph);
        case GoalType::ThreeConnectedExits:
            return NetworkWithExits(board, 3);
        case GoalType::FourStationsSameNetwork:
            return NetworkWithStations(board, 4);
        case GoalType::HighwaySixLength:
            return score.longestHighwayScore > 5;
        case GoalType::RailwaySixLength:
            return score.longestRailwayScore > 5;
        case GoalType::OppositeExitNetwork:
            return OppositeExitNetwork(board);
        case GoalType::MiddleExitNetwork:
            return MiddleExitNetwork(board);
        case GoalType::NineCentralSpaces:
            return score.centerScore > 8;
        case GoalType::FiveVillagesWithStations:
            return score.villagesCounter > 4;
        case GoalType::AtLeastFourCornerDrawn:
            return FilledCorners(graph) == 4;
        case GoalType::SixStationsSameNetwork:
            return NetworkWithStations(board, 6);
        case GoalType::HighwayTwelveLength:
            return score.longestHighwayScore > 11;
        case GoalType::RailwayTwelveLength:
            return score.longestRailwayScore > 11;
        case GoalType::SixConnectedExits:
            return NetworkWithExits(board, 6);
        case GoalType::NineConnectedExits:
            return NetworkWithExits(board, 9);
        case GoalType::TwelveConnectedExits:
            return NetworkWithExits(board, 12);
        case GoalType::Forest5Times:
            // The expansion is tested first, so a Wood or Desert goal fails in other matches
            // without searching the board.
            return wood && score.expansionScoreListsNotTruncated.size() > 4;
        case GoalType::ForestDiagonal4:
            return wood && CalculateForestDiagonal(graph);
        case GoalType::ForestNearExits4:
            return wood && FindNearExitsForests(graph) > 3;
        case GoalType::Cactus2x2:
            return desert && Cactus2x2(graph);
        case GoalType::CactusRowOrColumn4:
            return desert && CactusRowOrColumn4(graph);
        case GoalType::OasisSameNetwork3:
            return desert && AnyNetwork(board, [&](const auto& network) {
                       return CountIn(graph, network,
                                      [](const auto& n) { return n.type == FaceType::Desert_Oasi; }) >= 3;
                   });
        // Ends as not met, as does any value that has no case above.
        case GoalType::None:
            break;
    }
    return false;
}

// Builds a new graph, and networks if needed, on each call, so testing many goals costs less
// through the overload above. The board is read as it is now but the score as last stored, so the
// two must match.
bool CheckCompletion(GoalType goal, const Rules::ZEVMatchState& state) {
    return CheckCompletion(goal, state.player.playerScore, state.MatchStateConfig().availableExpansion,
                           RouteGraph(state.board));
}

}  // namespace ZEV::CauseManagement::BoardScoring
