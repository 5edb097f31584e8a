/*
 * Finds the longest runs by plain recursion, as a slow reference for the fast search. Run starts
 * Walk from empty state for the road links of each inner cell, and Walk calls itself for the
 * neighbours it can step to. Branches share only longest_ and best_, so the order of cells, start
 * sides and neighbours decides which of several equally long runs is returned.
 */
#include "engine/scoring/LongestRunOracle.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace ZEV::CauseManagement::BoardScoring {

namespace {

using Visited = std::unordered_map<CellIndex, std::vector<LinkDirection>>;

// Slot 0 is the highway run and slot 1 the railway run. Both arrays of a slot grow and restart
// together, so entry i of directions belongs to entry i of cells.
struct Runs {
    std::array<std::vector<CellIndex>, 2> cells;
    std::array<std::vector<LinkDirection>, 2> directions;
};

bool Lists(const std::vector<LinkDirection>& list, LinkDirection d) {
    return std::find(list.begin(), list.end(), d) != list.end();
}

class Oracle {
public:
    explicit Oracle(const ZEVBoard& board) : board_(board) {}

    LongestRuns Run() {
        for (int x = 1; x <= board_.StoredXSize() - 2; ++x)
            for (int y = 1; y <= board_.StoredYSize() - 2; ++y) {
                const Cell& cell = *board_.GetCell(CellIndex(x, y));
                for (Side side : kStartOrder) {
                    const LinkDirection d = ToDirection(side);
                    const auto slot = static_cast<size_t>(d);
                    const Visited checked;
                    const std::array<int, 2> counters{0, 0};
                    const Runs current;
                    if (IsRoad(cell.CellLinks()[slot].Type()))
                        Walk(cell, checked, cell.CellLinks()[slot].Type(), d, counters, true, current);
                    if (cell.HasSecondaryCellLinks() && IsRoad(cell.SecondaryCellLinks()[slot].Type()))
                        Walk(cell, checked, cell.SecondaryCellLinks()[slot].Type(), d, counters, true,
                             current);
                }
            }
        LongestRuns result;
        result.length = longest_;
        result.cells = best_.cells;
        result.directions = best_.directions;
        return result;
    }

private:
    void KeepLonger(const Runs& current) {
        for (size_t u = 0; u < 2; ++u) {
            // Strictly longer, so the earlier of two equal runs stays.
            if (current.cells[u].size() > best_.cells[u].size()) best_.cells[u] = current.cells[u];
            if (current.directions[u].size() > best_.directions[u].size())
                best_.directions[u] = current.directions[u];
        }
    }

    // Enters the cell through side d along a road of the given type. Sides are used up, not cells:
    // a walk may return to a cell through another side, and that counts as a second visit.
    void Walk(const Cell& cell, const Visited& checkedLinks, LinkType type, LinkDirection d,
              const std::array<int, 2>& counters, bool first, const Runs& current) {
        Visited visited = checkedLinks;
        const std::array<int, 2> entryCounters = counters;
        const Runs entryRuns = current;
        auto& own = visited[cell.Index()];
        if (Lists(own, d)) return;
        own.push_back(d);
        // The arrival side picks the link set, and the exits below are read from that same set.
        const bool primary = cell.CellLinks()[static_cast<size_t>(d)].Type() != LinkType::None;
        const auto& set = primary ? cell.CellLinks() : cell.SecondaryCellLinks();
        const auto around = cell.Surrounding();
        for (size_t k = 0; k < 4; ++k) {
            if (around[k].x == -1) continue;
            const LinkDirection b = Rules::kSurroundingDirections[k];
            const Cell& neighbour = *board_.GetCell(around[k]);
            // Each side starts again from the entry state. A run that arrives with 2 has 3 here
            // whichever way it leaves; without the reset, four sides would bring it to 6.
            std::array<int, 2> count = entryCounters;
            Runs runs = entryRuns;
            const auto t = static_cast<size_t>(RoadSlot(type));
            if (first) {
                runs.cells[t] = {cell.Index()};
                runs.directions[t] = {d};
                count[t] = 1;
            } else {
                runs.cells[t].push_back(cell.Index());
                runs.directions[t].push_back(d);
                ++count[t];
            }
            // Recorded before the link test, so a run that ends here still counts this cell.
            KeepLonger(runs);
            longest_[t] = std::max(longest_[t], count[t]);
            const LinkType out = set[static_cast<size_t>(b)].Type();
            // A change of road type starts the other run here at 1. A highway run of 3 that leaves
            // by rail stays 3, and the railway run is 2 at the next cell.
            if (IsRoad(out) && out != type) {
                const auto o = static_cast<size_t>(RoadSlot(out));
                runs.cells[o] = {cell.Index()};
                runs.directions[o] = {d};
                count[o] = 1;
                longest_[o] = std::max(longest_[o], 1);
                KeepLonger(runs);
            }
            const FaceType nt = neighbour.Type();
            bool mainLink = true;
            if (nt != FaceType::Empty && nt != FaceType::Exit && nt != FaceType::Border &&
                !Lists(visited[cell.Index()], b) && cell.IsLinkingSpecific(neighbour, b, primary, mainLink)) {
                // Unlike count and runs, visited is not reset between sides, so this exit stays
                // used for the later branches of this call.
                visited[cell.Index()].push_back(b);
                Walk(neighbour, visited, out, Rules::FacingSide(b), count, false, runs);
            }
        }
    }

    const ZEVBoard& board_;
    std::array<int, 2> longest_{0, 0};
    Runs best_;
};

}  // namespace

LongestRuns FindLongestRunsExhaustive(const ZEVBoard& board) {
    return Oracle(board).Run();
}

}  // namespace ZEV::CauseManagement::BoardScoring
