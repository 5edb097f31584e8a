/*
 * Holds the graph-based searches for exit networks and loops against slow, direct walks over the
 * board's cells. Literal keeps its visited sides in maps keyed by cell and reads links straight
 * from the cells, so it shares little with the code under test. Both sides run on the same random
 * boards and must agree on content and on order, which makes the order of exits and neighbours
 * part of the check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>

#include "engine/scoring/CircularPath.h"
#include "engine/scoring/ExitNetworks.h"
#include "engine/scoring/RouteGraph.h"
#include "engine/tests/scoring/ScoringTestBoard.h"

namespace ZEV::CauseManagement::BoardScoring {
namespace {

using namespace Testing;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kBoards = 400;
#else
// Both counts are multiples of 20, the number of board settings the test cycles through, so each
// setting gets an equal share: 100 boards here, 20 in the sanitizer build.
constexpr int kBoards = 2000;
#endif
using Checked = std::map<std::pair<int, int>, std::vector<LinkDirection>>;

std::pair<int, int> Key(CellIndex c) {
    return {c.x, c.y};
}
bool Lists(const std::vector<LinkDirection>& list, LinkDirection d) {
    return std::find(list.begin(), list.end(), d) != list.end();
}
template <typename T>
void AddIfAbsent(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}
// Tests x before y, in the same order as TestBoard::Exit, so the side found here is the one that
// carries the exit's link.
LinkDirection Inward(CellIndex e) {
    return e.x == 0 ? LinkDirection::E : e.x == 8 ? LinkDirection::W : e.y == 0 ? LinkDirection::S : LinkDirection::N;
}

// The walks exactly as stated: visited maps by cell, link sets read from the cells themselves.
struct Literal {
    // Held by reference, so the board must outlive this object.
    const ZEVBoard& board;

    // Walks depth first, with visits marked per cell and entry side, so an overpass can be crossed
    // once on each of its roads. Exits reached go into found in walking order, with the starting
    // exit first. The network list is optional and collects the cells entered.
    void ExitWalk(const Cell& cell, Checked& checked, std::vector<CellIndex>& found, LinkDirection from,
                  bool start, std::vector<CellIndex>* network) const {
        auto& entry = checked[Key(cell.Index())];
        // This also stops the walk from reporting its own start again: an exit at x = 0 is marked
        // with E, and coming back to it from the east enters by E.
        if (Lists(entry, from)) return;
        entry.push_back(from);
        if (network) AddIfAbsent(*network, cell.Index());
        const auto around = cell.Surrounding();
        for (size_t k = 0; k < 4; ++k) {
            if (around[k].x == -1) continue;
            const Cell& nb = *board.GetCell(around[k]);
            if (nb.Type() == FaceType::Empty || nb.Type() == FaceType::Border) continue;
            const LinkDirection b = Rules::kSurroundingDirections[k];
            if (start) {
                // An exit leads only into the board, never along the ring to a neighbouring exit.
                if (b != Inward(cell.Index())) continue;
                found.push_back(cell.Index());
                ExitWalk(nb, checked, found, Rules::FacingSide(b), false, network);
            } else if (cell.Type() == FaceType::Exit) {
                // Another exit ends the branch. The check for duplicates is needed because this
                // line is reached once per usable neighbour.
                AddIfAbsent(found, cell.Index());
            } else {
                // The entry side decides which road is followed: the main set if it has a link
                // there, otherwise the secondary one. Both ends are then read from that set, so
                // the walk cannot switch roads on an overpass.
                const auto s = static_cast<size_t>(from);
                const auto& set = cell.CellLinks()[s].Type() != LinkType::None ? cell.CellLinks()
                                                                                : cell.SecondaryCellLinks();
                if (set[s].LinkStatus() == Rules::LinkStatus::Linked &&
                    set[static_cast<size_t>(b)].LinkStatus() == Rules::LinkStatus::Linked)
                    ExitWalk(nb, checked, found, Rules::FacingSide(b), false, network);
            }
        }
    }

    // Goes row by row from the top. The first exit of a network starts its walk and so fixes the
    // order of the results.
    std::vector<const Cell*> Exits() const {
        std::vector<const Cell*> exits;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (board.GetCell(CellIndex(x, y))->Type() == FaceType::Exit)
                    exits.push_back(board.GetCell(CellIndex(x, y)));
        return exits;
    }

    LinkedExits Linked() const {
        LinkedExits result;
        std::vector<std::vector<CellIndex>> networks;
        Checked checked;
        for (const Cell* e : Exits()) {
            // A slot is added even for exits that an earlier walk already reached. Those slots
            // stay empty and are dropped by the size test at the end.
            auto& network = networks.emplace_back();
            std::vector<CellIndex> found;
            const auto in = static_cast<size_t>(Inward(e->Index()));
            // The map is shared by all the walks, so an exit that was already reached does not
            // start a second count of its network.
            if (!checked.count(Key(e->Index())) && e->CellLinks()[in].LinkStatus() == Rules::LinkStatus::Linked)
                ExitWalk(*e, checked, found, Inward(e->Index()), true, nullptr);
            for (size_t i = 0; i < found.size(); ++i) {
                const CellIndex near = NearCell(board, found[i]);
                if (std::find(result.nearCells.begin(), result.nearCells.end(), near) != result.nearCells.end()) continue;
                result.nearCells.push_back(near);
                AddIfAbsent(network, near);
                // The count is the number of exits in the walk, stored once with the first of
                // them. A walk joining three exits adds one 3 here and up to three near cells; a
                // lone exit adds a 1, but its network is too small to be kept.
                if (i == 0) result.counts.push_back(static_cast<int32_t>(found.size()));
            }
        }
        std::erase(result.counts, 0);
        for (auto& n : networks)
            if (n.size() >= 2) result.networks.push_back(n);
        return result;
    }

    std::vector<std::vector<CellIndex>> Networks() const {
        std::vector<std::vector<CellIndex>> result;
        Checked checked;
        for (const Cell* e : Exits()) {
            std::vector<CellIndex> network;
            std::vector<CellIndex> found;
            const auto in = static_cast<size_t>(Inward(e->Index()));
            // Here the walk gets the network list, so the result holds the cells passed through,
            // the exits included, and not just the near cells as in Linked.
            if (!checked.count(Key(e->Index())) && e->CellLinks()[in].LinkStatus() == Rules::LinkStatus::Linked)
                ExitWalk(*e, checked, found, Inward(e->Index()), true, &network);
            if (!network.empty()) result.push_back(network);
        }
        return result;
    }

    // The map is passed by value, so marks made deeper in one branch do not block its siblings. A
    // loop is found when a side already marked is entered again. On a 2×2 ring of curves, starting
    // at the top left with E marked, the walk leaves south, turns east, north and then west, and
    // comes back in by E.
    bool LoopWalk(const Cell& cell, Checked checked, LinkDirection d) const {
        auto& own = checked[Key(cell.Index())];
        if (Lists(own, d)) return true;
        own.push_back(d);
        const bool primary = cell.CellLinks()[static_cast<size_t>(d)].Type() != LinkType::None;
        const auto around = cell.Surrounding();
        for (size_t k = 0; k < 4; ++k) {
            if (around[k].x == -1) continue;
            const Cell& nb = *board.GetCell(around[k]);
            const LinkDirection b = Rules::kSurroundingDirections[k];
            const FaceType t = nb.Type();
            bool mainLink = true;
            // Exits end the search, so a loop has to close through inner tiles. Skipping marked
            // sides keeps the walk from turning straight back the way it came.
            if (t == FaceType::Empty || t == FaceType::Exit || t == FaceType::Border ||
                Lists(checked[Key(cell.Index())], b) || !cell.IsLinkingSpecific(nb, b, primary, mainLink))
                continue;
            // Marked before stepping out, so this side is closed to the rest of the branch and
            // coming back through it counts as closing a loop.
            checked[Key(cell.Index())].push_back(b);
            if (LoopWalk(nb, checked, Rules::FacingSide(b))) return true;
        }
        return false;
    }

    bool Loop() const {
        for (int x = 1; x <= 7; ++x)
            for (int y = 1; y <= 7; ++y) {
                const Cell& cell = *board.GetCell(CellIndex(x, y));
                for (LinkDirection d : {LinkDirection::W, LinkDirection::E, LinkDirection::N, LinkDirection::S}) {
                    const auto s = static_cast<size_t>(d);
                    // Each side starts with an empty map, so no attempt is affected by an earlier
                    // one.
                    if (cell.CellLinks()[s].Type() != LinkType::None && LoopWalk(cell, {}, d)) return true;
                    if (cell.HasSecondaryCellLinks() && cell.SecondaryCellLinks()[s].Type() != LinkType::None &&
                        LoopWalk(cell, {}, d))
                        return true;
                }
            }
        return false;
    }
};

// The walks on the reduced graph, with their cycle pre-check and undone sides, against copied visited maps.
TEST(WalkOracleTest, NetworksAndLoopsMatchTheLiteralWalks) {
    std::mt19937 rng(4711);
    int loops = 0;
    int scored = 0;
    for (int i = 0; i < kBoards; ++i) {
        // Fill takes the values 0.3, 0.475, 0.65, 0.825 and 1.0. It cycles by 5 while the junction
        // and highway shares move together by 4, so all 20 pairings come up.
        const double fill = 0.3 + 0.7 * (i % 5) / 4.0;
        const TestBoard t = RandomBoard(rng, fill, (i % 4) * 0.25, 0.6 + 0.13 * (i % 4));
        const RouteGraph graph(t.board);
        const Literal literal{t.board};
        const LinkedExits want = literal.Linked();
        const LinkedExits got = GetLinkedExits(graph);
        ASSERT_EQ(got.counts, want.counts) << i;
        ASSERT_EQ(got.nearCells, want.nearCells) << i;
        ASSERT_EQ(got.networks, want.networks) << i;
        // Counts the boards where at least two exits are joined.
        scored += !want.networks.empty();
        ASSERT_EQ(GetNetworks(graph), literal.Networks()) << i;
        const bool loop = literal.Loop();
        loops += loop;
        ASSERT_EQ(FindCircularPath(graph), loop) << i;
    }
    // The sample must hold both answers of each search.
    EXPECT_GT(loops, kBoards / 20);
    // The upper bound demands at least one board without a loop; the lower ones demand more than
    // one board in twenty, over 100 of 2000.
    EXPECT_LT(loops, kBoards);
    EXPECT_GT(scored, kBoards / 20);
}

}  // namespace
}  // namespace ZEV::CauseManagement::BoardScoring
