#include "engine/scoring/CircularPath.h"

namespace ZEV::CauseManagement::BoardScoring {

namespace {

constexpr uint8_t Bit(int side) {
    return static_cast<uint8_t>(1u << side);
}

class LoopWalk {
public:
    explicit LoopWalk(const RouteGraph& graph) : g_(graph) {}

    bool Run() {
        if (!HasCycle()) return false;
        for (int x = 1; x <= g_.sizeX - 2; ++x)
            for (int y = 1; y <= g_.sizeY - 2; ++y) {
                const int c = RouteGraph::Id(x, y);
                const auto& node = g_[c];
                for (Side d : kStartOrder) {
                    if (node.link[kPrimary][d] != LinkType::None && Walk(c, d)) return true;
                    if (node.hasSecondary && node.link[kSecondary][d] != LinkType::None && Walk(c, d))
                        return true;
                }
            }
        return false;
    }

private:
    // Every loop the walk can close is a cycle of cells joined by steps it may take, so without such a
    // cycle the exhaustive walk would find nothing.
    bool HasCycle() const {
        std::array<int8_t, RouteGraph::kCells> parent{};
        for (int c = 0; c < RouteGraph::kCells; ++c) parent[static_cast<size_t>(c)] = static_cast<int8_t>(c);
        auto root = [&](int c) {
            while (parent[static_cast<size_t>(c)] != c) c = parent[static_cast<size_t>(c)];
            return c;
        };
        for (int c = 0; c < RouteGraph::kCells; ++c) {
            const auto& node = g_[c];
            for (Side s : {kE, kS}) {
                const int nb = node.neighbour[s];
                if (nb == RouteGraph::kNone) continue;
                const auto& other = g_[nb];
                const bool joined = node.canStep[kPrimary][s] || node.canStep[kSecondary][s] ||
                                    other.canStep[kPrimary][Opposite(s)] ||
                                    other.canStep[kSecondary][Opposite(s)];
                if (!joined) continue;
                const int a = root(c);
                const int b = root(nb);
                if (a == b) return true;
                parent[static_cast<size_t>(a)] = static_cast<int8_t>(b);
            }
        }
        return false;
    }

    // Re-entering a cell through a side already used on the way closes a cycle. Sides are undone on the
    // way back, which is what a copied visited map per step gives.
    bool Walk(int c, Side d) {
        uint8_t& marks = marks_[static_cast<size_t>(c)];
        if (marks & Bit(d)) return true;
        uint8_t added = Bit(d);
        marks |= Bit(d);
        const auto& node = g_[c];
        const int set = node.entrySet[d];
        bool loop = false;
        for (Side b : kNeighbourOrder) {
            if (!node.canStep[set][b] || (marks & Bit(b))) continue;
            marks |= Bit(b);
            added |= Bit(b);
            if (Walk(node.neighbour[b], Opposite(b))) {
                loop = true;
                break;
            }
        }
        marks &= static_cast<uint8_t>(~added);
        return loop;
    }

    const RouteGraph& g_;
    std::array<uint8_t, RouteGraph::kCells> marks_{};
};

}  // namespace

bool FindCircularPath(const RouteGraph& graph) {
    return LoopWalk(graph).Run();
}

}  // namespace ZEV::CauseManagement::BoardScoring
