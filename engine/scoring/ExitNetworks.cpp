/*
 * Walks linked cells inward from the exits to find which exits are joined, and gives the result in
 * two forms. GetLinkedExits yields exit counts, which ExitPoints turns into points, and near
 * cells, while GetNetworks yields full cell lists. Each runs its own NetworkWalk over
 * ExitsInScanOrder. Within one run the marks last from exit to exit, so the scan order decides
 * which exit starts a network.
 */
#include "engine/scoring/ExitNetworks.h"

#include <algorithm>

#include "rules/ZEVConstants.h"

namespace ZEV::CauseManagement::BoardScoring {

namespace {

constexpr uint8_t Bit(int side) {
    return static_cast<uint8_t>(1u << side);
}

// The exit must lie on the rim: a cell that is on none of the three edges tested is taken to be on
// the y = sizeY - 1 edge.
Side InwardSide(const RouteGraph& graph, CellIndex exit) {
    if (exit.x == 0) return kE;
    if (exit.x == graph.sizeX - 1) return kW;
    if (exit.y == 0) return kS;
    return kN;
}

template <typename T>
void AddIfAbsent(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// One pass over the exits shares the visited sides, so each exit belongs to the first network to reach it.
class NetworkWalk {
public:
    explicit NetworkWalk(const RouteGraph& graph) : g_(graph) {}

    // The exits found from exit e, in the order found; empty when e was reached before or is not linked.
    // With network, also every cell entered.
    std::vector<int> FromExit(int e, std::vector<CellIndex>* network) {
        // Only the per-network state is reset here. Clearing marks_ as well would let a later exit
        // of the same network start it again.
        found_.clear();
        network_ = network;
        inNetwork_.fill(false);
        const auto& exit = g_[e];
        const Side inward = InwardSide(g_, exit.index);
        if (marks_[static_cast<size_t>(e)] == 0 && exit.status[kPrimary][inward] == LinkStatus::Linked)
            Walk(e, inward, true);
        return found_;
    }

private:
    void Walk(int c, Side from, bool start) {
        uint8_t& marks = marks_[static_cast<size_t>(c)];
        // Marks are kept per entry side, not per cell, so a cell with two separate lines can be
        // crossed on each of them. They also end the recursion on loops.
        if (marks & Bit(from)) return;
        marks |= Bit(from);
        const auto& node = g_[c];
        if (network_ && !inNetwork_[static_cast<size_t>(c)]) {
            inNetwork_[static_cast<size_t>(c)] = true;
            network_->push_back(node.index);
        }
        for (Side b : kNeighbourOrder) {
            const int nb = node.neighbour[b];
            if (nb == RouteGraph::kNone) continue;
            const FaceType type = g_[nb].type;
            if (type == FaceType::Empty || type == FaceType::Border) continue;
            if (start) {
                if (b != InwardSide(g_, node.index)) continue;
                // The starting exit goes in first, which GetLinkedExits relies on. A walk that
                // comes back to it stops at its marked inward side.
                found_.push_back(c);
                Walk(nb, Opposite(b), false);
            } else if (node.type == FaceType::Exit) {
                // A reached exit ends the walk, so lines are not joined through an exit. The loop
                // may get here for more than one neighbour, hence the duplicate check.
                AddIfAbsent(found_, c);
            } else {
                // The walk goes on only within the link set of the entry side, which keeps two
                // separate lines in one cell apart.
                const int set = node.entrySet[from];
                if (node.status[set][from] == LinkStatus::Linked && node.status[set][b] == LinkStatus::Linked)
                    Walk(nb, Opposite(b), false);
            }
        }
    }

    const RouteGraph& g_;
    std::array<uint8_t, RouteGraph::kCells> marks_{};
    std::vector<int> found_;
    std::vector<CellIndex>* network_ = nullptr;
    std::array<bool, RouteGraph::kCells> inNetwork_{};
};

}  // namespace

std::vector<int> ExitsInScanOrder(const RouteGraph& graph) {
    std::vector<int> exits;
    for (int y = 0; y < graph.sizeY; ++y)
        for (int x = 0; x < graph.sizeX; ++x)
            if (graph[RouteGraph::Id(x, y)].type == FaceType::Exit) exits.push_back(RouteGraph::Id(x, y));
    return exits;
}

namespace {

// On a 9 by 9 board the exits (1, 0) and (0, 1) both give (1, 1), and (8, 4) gives (7, 4).
CellIndex NearCell(int sizeX, int sizeY, CellIndex exit) {
    const int lastX = sizeX - 1;
    const int lastY = sizeY - 1;
    return CellIndex(exit.x == 0       ? 1
                     : exit.x == lastX ? lastX - 1
                                       : exit.x,
                     exit.y == 0       ? 1
                     : exit.y == lastY ? lastY - 1
                                       : exit.y);
}

}  // namespace

CellIndex NearCell(const RouteGraph& graph, CellIndex exit) {
    return NearCell(graph.sizeX, graph.sizeY, exit);
}

CellIndex NearCell(const ZEVBoard& board, CellIndex exit) {
    return NearCell(board.StoredXSize(), board.StoredYSize(), exit);
}

LinkedExits GetLinkedExits(const RouteGraph& graph) {
    LinkedExits result;
    std::vector<std::vector<CellIndex>> networks;
    NetworkWalk walk(graph);
    for (int e : ExitsInScanOrder(graph)) {
        auto& network = networks.emplace_back();
        const std::vector<int> found = walk.FromExit(e, nullptr);
        for (size_t i = 0; i < found.size(); ++i) {
            const CellIndex near = NearCell(graph, graph[found[i]].index);
            // An exit whose near cell was recorded already is skipped, count included.
            if (std::find(result.nearCells.begin(), result.nearCells.end(), near) != result.nearCells.end())
                continue;
            result.nearCells.push_back(near);
            AddIfAbsent(network, near);
            // Index 0 is the starting exit, so a network is counted at most once, with all its
            // exits even where two share a near cell. If (1, 0) and (0, 1) are joined and nothing
            // else, the count is 2, but the network holds just (1, 1) and is left out of the
            // networks below.
            if (i == 0) result.counts.push_back(static_cast<int32_t>(found.size()));
        }
    }
    std::erase(result.counts, 0);
    for (auto& network : networks)
        if (network.size() >= 2) result.networks.push_back(std::move(network));
    return result;
}

int32_t ExitPoints(const std::vector<int32_t>& counts) {
    const auto& table = ZEVConstants::ConnectedExitScores;
    int32_t points = 0;
    for (int32_t count : counts)
        // The table stops at twelve exits; a larger network, possible only on a custom layout, scores as
        // twelve.
        if (count > 0) points += table[static_cast<size_t>(std::min<int32_t>(count, table.size()) - 1)];
    return points;
}

std::vector<std::vector<CellIndex>> GetNetworks(const RouteGraph& graph) {
    std::vector<std::vector<CellIndex>> networks;
    NetworkWalk walk(graph);
    for (int e : ExitsInScanOrder(graph)) {
        std::vector<CellIndex> network;
        walk.FromExit(e, &network);
        // An exit that is not linked, or that an earlier walk reached, gives an empty list.
        if (!network.empty()) networks.push_back(std::move(network));
    }
    return networks;
}

}  // namespace ZEV::CauseManagement::BoardScoring
