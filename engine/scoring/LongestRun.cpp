#include "engine/scoring/LongestRun.h"

#include <algorithm>
#include <limits>

namespace ZEV::CauseManagement::BoardScoring {

namespace {

constexpr uint8_t Bit(int side) {
    return static_cast<uint8_t>(1u << side);
}

// One cell of a current run. Runs share their beginnings, so a run is its last node; nodes live in the
// frames of the walk, which outlive every run that points at them.
struct RunNode {
    const RunNode* previous = nullptr;
    int16_t cell = 0;
    uint8_t direction = 0;
    int16_t length = 0;
};
using Heads = std::array<const RunNode*, 2>;

int LengthOf(const RunNode* node) {
    return node ? node->length : 0;
}

// Unused edges of a component and its vertices of odd degree.
struct Component {
    std::array<int, 2> edges{0, 0};
    int odd = 0;
};

class RunSearch {
public:
    explicit RunSearch(const RouteGraph& graph) : g_(graph) {
        BuildEdges();
        crowded_ = Junctions() >= kJunctionsForGuess;
        BuildStaticBounds();
    }

    LongestRuns Run() {
        // On boards crowded with junctions the best runs are found late in scan order, and a branch can
        // only be cut once it cannot beat the best so far. So the search first expects the most the
        // network allows, which cuts nearly everything, and expects one less after every miss: a miss
        // proves that no run reaches what was expected. A kind that met its expectation holds its longest
        // run, so the next pass expects exactly that.
        if (crowded_) {
            // Far below the bound, the guess saves the passes that would only narrow the gap.
            const std::array<int, 2> guess = GuessLongest();
            for (int u = 0; u < 2; ++u)
                aspiration_[u] = ceiling_[u] - guess[u] <= kGuessGap ? ceiling_[u] : guess[u];
            for (;;) {
                Search();
                bool met = true;
                for (int u = 0; u < 2; ++u) {
                    if (out_.length[u] >= aspiration_[u]) {
                        upper_[u] = aspiration_[u] = out_.length[u];
                        continue;
                    }
                    met = false;
                    upper_[u] = aspiration_[u] - 1;
                    aspiration_[u] = std::max(out_.length[u], aspiration_[u] - 1);
                }
                if (met) return std::move(out_);
                out_ = LongestRuns();
                stop_ = false;
            }
        }
        Search();
        return std::move(out_);
    }

private:
    static constexpr int kJunctionsForGuess = 8;
    static constexpr int kGuessGap = 2;
    static constexpr int kRestartSteps = 4000;
    static constexpr int kMissesToRefine = 32;

    void Search() {
        for (int x = 1; x <= g_.sizeX - 2 && !stop_; ++x)
            for (int y = 1; y <= g_.sizeY - 2 && !stop_; ++y) {
                const int c = RouteGraph::Id(x, y);
                const auto& node = g_[c];
                for (Side d : kStartOrder) {
                    StartFrom(c, d, node.link[kPrimary][d]);
                    if (node.hasSecondary) StartFrom(c, d, node.link[kSecondary][d]);
                    if (stop_) break;
                }
            }
    }

    int Junctions() const {
        int count = 0;
        for (const auto& sides : edges_)
            count += std::count_if(sides.begin(), sides.end(), [](uint8_t e) { return e != 0; }) >= 3;
        return count;
    }

    int OpenEdges(int c, uint8_t kind) const {
        int n = 0;
        for (int s = 0; s < kSides; ++s)
            n += (edges_[static_cast<size_t>(c)][static_cast<size_t>(s)] & kind) &&
                 !guessMarks_[static_cast<size_t>(c)][static_cast<size_t>(s)];
        return n;
    }

    // Removing edges until at most two cells have odd degree while the cells stay connected leaves a
    // graph with a trail through every remaining edge: pair odd cells that are neighbours first, then
    // join the nearest remaining pairs by removing a shortest path between them.
    int EulerGuess(int start, uint8_t kind) {
        std::vector<int> members;
        Explore(start, kind, false, &members);
        auto degree = [&](int c) { return OpenEdges(c, kind); };
        auto connected = [&] {
            // Cells that still have an edge must all hang together.
            int first = -1;
            int withEdges = 0;
            for (int m : members) {
                if (degree(m) == 0) continue;
                if (first < 0) first = m;
                ++withEdges;
            }
            if (first < 0) return true;
            std::vector<int> reached;
            ExploreGuess(first, kind, reached);
            return static_cast<int>(reached.size()) == withEdges;
        };
        auto cut = [&](int c, int s, bool on) {
            const int nb = g_[c].neighbour[s];
            guessMarks_[static_cast<size_t>(c)][static_cast<size_t>(s)] = on;
            guessMarks_[static_cast<size_t>(nb)][static_cast<size_t>(s ^ 1)] = on;
        };
        for (int m : members) {
            if (degree(m) % 2 == 0) continue;
            for (int s = 0; s < kSides; ++s) {
                if (!(edges_[static_cast<size_t>(m)][static_cast<size_t>(s)] & kind) ||
                    guessMarks_[static_cast<size_t>(m)][static_cast<size_t>(s)])
                    continue;
                const int nb = g_[m].neighbour[s];
                if (degree(nb) % 2 == 0) continue;
                cut(m, s, true);
                if (connected()) break;
                cut(m, s, false);
            }
        }
        // Join two odd cells by removing a shortest path between them that leaves the rest connected.
        auto joinPair = [&](const std::vector<int>& odd) {
            for (int source : odd) {
                std::array<int16_t, RouteGraph::kCells> from{};
                from.fill(-1);
                std::vector<int> queue{source};
                from[static_cast<size_t>(source)] = static_cast<int16_t>(source);
                for (size_t q = 0; q < queue.size(); ++q) {
                    const int c = queue[q];
                    for (int s = 0; s < kSides; ++s) {
                        if (!(edges_[static_cast<size_t>(c)][static_cast<size_t>(s)] & kind) ||
                            guessMarks_[static_cast<size_t>(c)][static_cast<size_t>(s)])
                            continue;
                        const int nb = g_[c].neighbour[s];
                        if (from[static_cast<size_t>(nb)] >= 0) continue;
                        from[static_cast<size_t>(nb)] = static_cast<int16_t>(c);
                        queue.push_back(nb);
                        if (degree(nb) % 2 == 0) continue;
                        auto mark = [&](bool on) {
                            for (int v = nb; v != source; v = from[static_cast<size_t>(v)]) {
                                const int p = from[static_cast<size_t>(v)];
                                for (int side = 0; side < kSides; ++side)
                                    if (g_[p].neighbour[side] == v) cut(p, side, on);
                            }
                        };
                        mark(true);
                        if (connected()) return true;
                        mark(false);
                    }
                }
            }
            return false;
        };
        for (;;) {
            std::vector<int> odd;
            for (int m : members)
                if (degree(m) % 2 == 1) odd.push_back(m);
            if (odd.size() <= 2 || !joinPair(odd)) break;
        }
        int odd = 0;
        int halves = 0;
        for (int m : members) {
            odd += degree(m) % 2;
            halves += degree(m);
        }
        const int edges = halves / 2;
        const bool ok = odd <= 2 && connected();
        for (int m : members) guessMarks_[static_cast<size_t>(m)].fill(false);
        return ok ? edges : 0;
    }

    void ExploreGuess(int start, uint8_t kind, std::vector<int>& reached) {
        std::array<bool, RouteGraph::kCells> seen{};
        reached.push_back(start);
        seen[static_cast<size_t>(start)] = true;
        for (size_t q = 0; q < reached.size(); ++q) {
            const int c = reached[q];
            for (int s = 0; s < kSides; ++s) {
                if (!(edges_[static_cast<size_t>(c)][static_cast<size_t>(s)] & kind) ||
                    guessMarks_[static_cast<size_t>(c)][static_cast<size_t>(s)])
                    continue;
                const int nb = g_[c].neighbour[s];
                if (seen[static_cast<size_t>(nb)]) continue;
                seen[static_cast<size_t>(nb)] = true;
                reached.push_back(nb);
            }
        }
    }

    std::array<int, 2> GuessLongest() {
        std::array<int, 2> guess{0, 0};
        for (int u = 0; u < 2; ++u) {
            std::array<bool, RouteGraph::kCells> done{};
            for (int c = 0; c < RouteGraph::kCells; ++c) {
                if (done[static_cast<size_t>(c)] || !g_[c].inner || OpenEdges(c, Bit(u)) == 0) continue;
                std::vector<int> members;
                Explore(c, Bit(u), false, &members);
                for (int m : members) done[static_cast<size_t>(m)] = true;
                // Two lines of one cell count as one cell here, which would guess too high.
                if (std::any_of(members.begin(), members.end(), [&](int m) { return g_[m].hasSecondary; }))
                    continue;
                guess[u] = std::max(guess[u], 1 + EulerGuess(c, Bit(u)));
            }
            // Any inner cell with a link of the kind starts a run of one.
            for (int c = 0; c < RouteGraph::kCells && guess[u] == 0; ++c) {
                const auto& node = g_[c];
                if (!node.inner) continue;
                for (int s = 0; s < kSides; ++s)
                    if (node.link[kPrimary][s] == RoadOfSlot(u) ||
                        (node.hasSecondary && node.link[kSecondary][s] == RoadOfSlot(u)))
                        guess[u] = 1;
            }
        }
        return guess;
    }

    void StartFrom(int c, Side d, LinkType type) {
        if (stop_ || !IsRoad(type)) return;
        const int t = RoadSlot(type);
        // The start cell may switch kinds without arriving anywhere, unlike the cells after it.
        const auto at = static_cast<size_t>(c);
        std::array<int, 2> restart{};
        for (int u = 0; u < 2; ++u)
            restart[u] = std::max<int>(restart_[u][at],
                                       isSwitch_[at] && hasLink_[u][at] ? 1 + staticTrail_[u][at] : 0);
        if (Beaten(t, std::max(1 + staticTrail_[t][at], restart[t]), restart[1 - t])) return;
        Walk(c, d, t, true, Heads{nullptr, nullptr});
    }

    void Walk(int c, Side d, int t, bool first, Heads heads) {
        uint8_t& marks = marks_[static_cast<size_t>(c)];
        if (marks & Bit(d)) return;
        uint8_t added = Bit(d);
        marks |= Bit(d);
        const auto& node = g_[c];
        const bool anyNeighbour = std::any_of(node.neighbour.begin(), node.neighbour.end(),
                                              [](int8_t n) { return n != RouteGraph::kNone; });
        RunNode self{first ? nullptr : heads[t], static_cast<int16_t>(c), static_cast<uint8_t>(d),
                     static_cast<int16_t>(first ? 1 : LengthOf(heads[t]) + 1)};
        if (anyNeighbour) {
            heads[t] = &self;
            Offer(t, &self);
        }
        const int set = node.entrySet[d];
        for (Side b : kNeighbourOrder) {
            const int nb = node.neighbour[b];
            if (nb == RouteGraph::kNone || stop_) continue;
            Heads branch = heads;
            RunNode restart{nullptr, static_cast<int16_t>(c), static_cast<uint8_t>(d), 1};
            int k = t;
            const LinkType out = node.link[set][b];
            if (IsRoad(out)) {
                k = RoadSlot(out);
                // A station: the line of the other kind starts here.
                if (k != t) {
                    branch[k] = &restart;
                    Offer(k, &restart);
                }
            }
            if (!node.canStep[set][b] || (marks & Bit(b))) continue;
            marks |= Bit(b);
            added |= Bit(b);
            if (!Cut(nb, k, LengthOf(branch[k]))) Walk(nb, Opposite(static_cast<Side>(b)), k, false, branch);
        }
        marks &= static_cast<uint8_t>(~added);
    }

    // Only a strictly longer run replaces the best one, which keeps the first longest run found.
    void Offer(int slot, const RunNode* node) {
        if (node->length <= out_.length[slot]) return;
        out_.length[slot] = node->length;
        auto& cells = out_.cells[slot];
        auto& directions = out_.directions[slot];
        cells.assign(static_cast<size_t>(node->length), CellIndex());
        directions.assign(static_cast<size_t>(node->length), LinkDirection::NW);
        size_t i = static_cast<size_t>(node->length);
        for (const RunNode* n = node; n; n = n->previous) {
            --i;
            cells[i] = g_[n->cell].index;
            directions[i] = ToDirection(static_cast<Side>(n->direction));
        }
        if (out_.length[0] >= upper_[0] && out_.length[1] >= upper_[1]) stop_ = true;
    }

    // A branch must beat this to matter: the best run so far, or just short of the expected one.
    int Floor(int u) const { return std::max(out_.length[u], aspiration_[u] - 1); }

    bool Beaten(int k, int boundK, int boundOther) const {
        return boundK <= Floor(k) && boundOther <= Floor(1 - k);
    }

    // Past its start a walk switches to kind u only at a cell it entered with the other kind, and goes
    // on only over an edge of kind u; a crossing of no road kind keeps the walk's kind.
    bool CanRestartOn(int c, int u) const {
        const auto at = static_cast<size_t>(c);
        bool arrives = offRoadEdge_[at];
        bool leaves = false;
        for (uint8_t e : edges_[at]) {
            arrives |= (e & Bit(1 - u)) != 0;
            leaves |= (e & Bit(u)) != 0;
        }
        return arrives && leaves;
    }

    // Bounds of a walk about to enter cell nb with run type k, whose run holds ck cells before it.
    bool CutStatic(int nb, int k, int ck) const {
        const auto n = static_cast<size_t>(nb);
        const int boundK = std::max<int>(ck + 1 + staticTrail_[k][n], restart_[k][n]);
        return Beaten(k, boundK, restart_[1 - k][n]);
    }

    bool Cut(int nb, int k, int ck) {
        if (CutStatic(nb, k, ck)) return true;
        const auto n = static_cast<size_t>(nb);
        own_.clear();
        const Component own = Explore(nb, Bit(k), true, crowded_ ? &own_ : nullptr);
        const int most = ck + 1 + own.edges[k];
        const int continued = most - Shortfall(nb, Bit(k), own, own_, most - Floor(k));
        if (Beaten(k, std::max<int>(continued, restart_[k][n]), restart_[1 - k][n])) return true;
        // Only a restart bound tighter than the whole network's can still cut the branch, and only if
        // the run itself cannot beat the best.
        if (continued > Floor(k)) return false;
        if (restart_[k][n] <= continued && restart_[1 - k][n] <= Floor(1 - k)) return false;
        std::array<int, 2> restart = RestartFrom(nb);
        if (Beaten(k, std::max(continued, restart[k]), restart[1 - k])) return true;
        // A restart bound that keeps branches alive again and again is worth a search of its own.
        bool refined = false;
        for (int u = 0; u < 2; ++u)
            if (crowded_ && restart[u] > Floor(u) && !refined_[u] && ++restartMisses_[u] >= kMissesToRefine) {
                RefineRestarts(u);
                refined_[u] = refined = true;
                restart[u] = std::min<int>(restart[u], restart_[u][n]);
            }
        return refined && Beaten(k, std::max(continued, restart[k]), restart[1 - k]);
    }

    // Longest runs that could start again at a cell holding both kinds still reachable from nb: one cell,
    // then a trail over the unused edges of the kind from there.
    std::array<int, 2> RestartFrom(int nb) {
        std::array<int, 2> best{0, 0};
        reachable_.clear();
        Explore(nb, Bit(0) | Bit(1), true, &reachable_);
        for (int u = 0; u < 2; ++u) {
            // The cells' trails over the whole network are known already and, on crowded boards, often
            // settle it.
            int own = restart_[u][static_cast<size_t>(nb)];
            if (crowded_) {
                int cells = 0;
                for (int m : reachable_) {
                    const auto at = static_cast<size_t>(m);
                    if (isSwitch_[at] && hasLink_[u][at])
                        cells = std::max(cells, CanRestartNow(m, u, nb) ? 1 + staticTrail_[u][at] : 1);
                }
                own = std::min(own, cells);
            }
            best[u] = own;
            if (own <= Floor(u)) continue;
            int dynamic = 1;
            ++componentGeneration_;
            for (int m : reachable_) {
                const auto at = static_cast<size_t>(m);
                if (!isSwitch_[at] || !hasLink_[u][at] || componentSeen_[at] == componentGeneration_ ||
                    !CanRestartNow(m, u, nb))
                    continue;
                component_.clear();
                const Component comp = Explore(m, Bit(u), true, &component_);
                for (int c : component_) componentSeen_[static_cast<size_t>(c)] = componentGeneration_;
                // The run may start again at any cell of both kinds in the component.
                const int most = 1 + comp.edges[u];
                dynamic = std::max(dynamic, most - Shortfall(-1, Bit(u), comp, component_, most - Floor(u)));
            }
            best[u] = std::min(own, dynamic);
        }
        return best;
    }

    // As CanRestartOn, over the edges still unused; the walk is entering nb already.
    bool CanRestartNow(int c, int u, int nb) const {
        const auto at = static_cast<size_t>(c);
        bool arrives = c == nb;
        bool leaves = false;
        for (int s = 0; s < kSides; ++s) {
            const uint8_t e = edges_[at][static_cast<size_t>(s)];
            if (!e || !Open(c, s)) continue;
            arrives |= (e & Bit(1 - u)) != 0 || offRoadEdge_[at];
            leaves |= (e & Bit(u)) != 0;
        }
        return arrives && leaves;
    }

    // Edges of a component that a trail from start must leave out. Only crowded boards repay the
    // exact count; elsewhere all odd cells but the trail's two ends keep an unused edge, and one such
    // edge serves at most two of them.
    int Shortfall(int start, uint8_t kind, const Component& comp, const std::vector<int>& members,
                  int enough = std::numeric_limits<int>::max()) {
        if (!crowded_) return std::max(0, (comp.odd - 1) / 2);
        return LeftOut(start, kind, members, enough);
    }

    // Fewest unused edges that a trail from start (-1: from anywhere) over the component just explored
    // must leave out. The left-out edges must give odd degree exactly to the component's odd cells, with
    // the start's parity flipped, less the trail's far end; they pair those cells up by paths. Cells of
    // that set not joined by an edge need a path of two edges or more, so every group of neighbouring
    // such cells with an odd count, but the one holding the far end, sends a path out of its group.
    // Stops early once at least `enough` edges are known to be left out.
    int LeftOut(int start, uint8_t kind, const std::vector<int>& members,
                int enough = std::numeric_limits<int>::max()) {
        ++clusterGeneration_;
        auto inSet = [&](int c) {
            return ((degree_[static_cast<size_t>(c)] & 1) != 0) != (c == start);
        };
        for (int m : members)
            if (inSet(m)) clusterMark_[static_cast<size_t>(m)] = clusterGeneration_;
        int cells = 0;
        int oddGroups = 0;
        for (int m : members) {
            if (clusterMark_[static_cast<size_t>(m)] != clusterGeneration_) continue;
            // Claim the group of m.
            int size = 0;
            int top = 0;
            stack_[static_cast<size_t>(top++)] = static_cast<int16_t>(m);
            clusterMark_[static_cast<size_t>(m)] = clusterGeneration_ + 1;
            while (top > 0) {
                const int c = stack_[static_cast<size_t>(--top)];
                ++size;
                for (int s = 0; s < kSides; ++s) {
                    if (!OpenEdge(c, s, kind)) continue;
                    const int nb = g_[c].neighbour[s];
                    if (clusterMark_[static_cast<size_t>(nb)] != clusterGeneration_) continue;
                    clusterMark_[static_cast<size_t>(nb)] = clusterGeneration_ + 1;
                    stack_[static_cast<size_t>(top++)] = static_cast<int16_t>(nb);
                }
            }
            cells += size;
            oddGroups += size & 1;
        }
        // Back to the set's own mark for the distances.
        for (int m : members)
            if (clusterMark_[static_cast<size_t>(m)] == clusterGeneration_ + 1)
                clusterMark_[static_cast<size_t>(m)] = clusterGeneration_ + 2;
        clusterGeneration_ += 2;
        // A free start is one more end that may spare a group or a distance.
        const int ends = start < 0 ? 2 : 1;
        const int byGroups = std::max(0, (cells - ends) / 2) + std::max(0, (oddGroups - ends) / 2);
        if (byGroups >= enough) return byGroups;
        return std::max(byGroups, ByDistance(kind, members, ends));
    }

    // Each cell of the set pairs with another one at least as far as its nearest, so the paths take at
    // least half the sum of those distances, less the far end's own. The nearest other cell of the set
    // is found where the regions of the cells nearest to each one meet.
    int ByDistance(uint8_t kind, const std::vector<int>& members, int ends) {
        int top = 0;
        for (int m : members)
            if (clusterMark_[static_cast<size_t>(m)] == clusterGeneration_) {
                const auto at = static_cast<size_t>(m);
                label_[at] = static_cast<int16_t>(m);
                distance_[at] = 0;
                nearest_[at] = 0x7fff;
                queue_[static_cast<size_t>(top++)] = static_cast<int16_t>(m);
            } else {
                label_[static_cast<size_t>(m)] = -1;
            }
        for (int q = 0; q < top; ++q) {
            const int c = queue_[static_cast<size_t>(q)];
            for (int s = 0; s < kSides; ++s) {
                if (!OpenEdge(c, s, kind)) continue;
                const auto nb = static_cast<size_t>(g_[c].neighbour[s]);
                if (label_[nb] >= 0) continue;
                label_[nb] = label_[static_cast<size_t>(c)];
                distance_[nb] = static_cast<int16_t>(distance_[static_cast<size_t>(c)] + 1);
                queue_[static_cast<size_t>(top++)] = static_cast<int16_t>(nb);
            }
        }
        for (int q = 0; q < top; ++q) {
            const int c = queue_[static_cast<size_t>(q)];
            for (int s = 0; s < kSides; ++s) {
                if (!OpenEdge(c, s, kind)) continue;
                const auto nb = static_cast<size_t>(g_[c].neighbour[s]);
                const auto own = static_cast<size_t>(label_[static_cast<size_t>(c)]);
                if (label_[nb] == static_cast<int16_t>(own)) continue;
                const int through = distance_[static_cast<size_t>(c)] + 1 + distance_[nb];
                nearest_[own] = static_cast<int16_t>(std::min<int>(nearest_[own], through));
            }
        }
        int sum = 0;
        std::array<int, 2> farthest{0, 0};
        for (int m : members)
            if (clusterMark_[static_cast<size_t>(m)] == clusterGeneration_ &&
                nearest_[static_cast<size_t>(m)] != 0x7fff) {
                const int d = nearest_[static_cast<size_t>(m)];
                sum += d;
                if (d > farthest[0]) farthest = {d, farthest[0]};
                else farthest[1] = std::max(farthest[1], d);
            }
        sum -= farthest[0] + (ends == 2 ? farthest[1] : 0);
        return (sum + 1) / 2;
    }

    bool OpenEdge(int c, int s, uint8_t kind) const {
        return (edges_[static_cast<size_t>(c)][static_cast<size_t>(s)] & kind) && Open(c, s);
    }

    bool Open(int c, int s) const {
        const int nb = g_[c].neighbour[s];
        return (marks_[static_cast<size_t>(c)] & Bit(s)) == 0 &&
               (marks_[static_cast<size_t>(nb)] & Bit(s ^ 1)) == 0;
    }

    // The component of start over the edges of the given kinds that both ends still leave unused.
    Component Explore(int start, uint8_t kinds, bool withMarks, std::vector<int>* members = nullptr) {
        ++generation_;
        Component result;
        std::array<int, 2> halves{0, 0};
        int top = 0;
        stack_[static_cast<size_t>(top++)] = static_cast<int16_t>(start);
        seen_[static_cast<size_t>(start)] = generation_;
        while (top > 0) {
            const int c = stack_[static_cast<size_t>(--top)];
            if (members) members->push_back(c);
            int degree = 0;
            for (int s = 0; s < kSides; ++s) {
                const uint8_t mask = edges_[static_cast<size_t>(c)][static_cast<size_t>(s)] & kinds;
                if (!mask || (withMarks && !Open(c, s))) continue;
                ++degree;
                for (int u = 0; u < 2; ++u)
                    if (mask & Bit(u)) ++halves[u];
                const int nb = g_[c].neighbour[s];
                if (seen_[static_cast<size_t>(nb)] != generation_) {
                    seen_[static_cast<size_t>(nb)] = generation_;
                    stack_[static_cast<size_t>(top++)] = static_cast<int16_t>(nb);
                }
            }
            result.odd += degree & 1;
            degree_[static_cast<size_t>(c)] = static_cast<uint8_t>(degree);
        }
        result.edges = {halves[0] / 2, halves[1] / 2};
        return result;
    }

    // An edge joins two cells when a walk may cross it in either direction; its kinds are the run types
    // of the crossing.
    void BuildEdges() {
        for (int c = 0; c < RouteGraph::kCells; ++c) {
            const auto& node = g_[c];
            bool highway = false;
            bool railway = false;
            for (int set = 0; set < 2; ++set)
                for (int s = 0; s < kSides; ++s) {
                    const LinkType type = node.link[set][s];
                    highway |= type == LinkType::Highway;
                    railway |= type == LinkType::Railway;
                    if (!node.canStep[set][s]) continue;
                    if (!IsRoad(type))
                        offRoadEdge_[static_cast<size_t>(c)] =
                            offRoadEdge_[static_cast<size_t>(node.neighbour[s])] = true;
                    const uint8_t kind = Bit(RoadSlot(type));
                    edges_[static_cast<size_t>(c)][static_cast<size_t>(s)] |= kind;
                    edges_[static_cast<size_t>(node.neighbour[s])][static_cast<size_t>(s ^ 1)] |= kind;
                    hasEdge_[static_cast<size_t>(c)] = hasEdge_[static_cast<size_t>(node.neighbour[s])] =
                        true;
                }
            const auto at = static_cast<size_t>(c);
            hasLink_[0][at] = highway;
            hasLink_[1][at] = railway;
            // Only a cell holding both kinds can switch a run to the other kind.
            isSwitch_[at] = node.type != FaceType::Empty && highway && railway;
        }
    }

    // The longest run that can start again inside a walk at one of the members, by searching the
    // trails from those cells; the bound stays as it was if the search runs out of steps.
    int RestartCeiling(const std::vector<int>& members, int u, int bound, int floor) {
        int best = floor;
        int steps = kRestartSteps;
        std::vector<int> starts;
        for (int m : members)
            if (isSwitch_[static_cast<size_t>(m)] && hasLink_[u][static_cast<size_t>(m)] &&
                CanRestartOn(m, u))
                starts.push_back(m);
        // The most promising first: a long trail found early cuts the searches from the others.
        std::stable_sort(starts.begin(), starts.end(), [&](int a, int b) {
            return staticTrail_[u][static_cast<size_t>(a)] > staticTrail_[u][static_cast<size_t>(b)];
        });
        for (int m : starts) {
            const auto at = static_cast<size_t>(m);
            if (1 + staticTrail_[u][at] <= best) break;
            if (!LongestTrail(m, u, 1, best, bound, steps)) return bound;
            if (best >= bound) break;
        }
        return std::min(best, bound);
    }

    // Only a restart that beats the best run so far matters, which lets the trail search cut nearly
    // everything. The walk's own marks are set aside: the bounds hold for every branch.
    void RefineRestarts(int u) {
        const auto walkMarks = marks_;
        marks_.fill(0);
        std::vector<int> members;
        std::array<bool, RouteGraph::kCells> done{};
        for (int c = 0; c < RouteGraph::kCells; ++c) {
            if (done[static_cast<size_t>(c)] || !hasEdge_[static_cast<size_t>(c)]) continue;
            members.clear();
            Explore(c, Bit(0) | Bit(1), false, &members);
            for (int m : members) done[static_cast<size_t>(m)] = true;
            const int bound = restart_[u][static_cast<size_t>(c)];
            const int floor = std::max(1, Floor(u));
            if (bound <= floor) continue;
            const auto ceiling = static_cast<int16_t>(RestartCeiling(members, u, bound, floor));
            for (int m : members) restart_[u][static_cast<size_t>(m)] = ceiling;
        }
        marks_ = walkMarks;
    }

    // Longest trail of kind u from c over unused edges, as a run of `length` cells so far; false once
    // out of steps.
    bool LongestTrail(int c, int u, int length, int& best, int goal, int& steps) {
        if (--steps < 0) return false;
        for (int s = 0; s < kSides && best < goal; ++s) {
            if (!OpenEdge(c, s, Bit(u))) continue;
            const int nb = g_[c].neighbour[s];
            best = std::max(best, length + 1);
            if (length + 1 + staticTrail_[u][static_cast<size_t>(nb)] <= best) continue;
            marks_[static_cast<size_t>(c)] |= Bit(s);
            own_.clear();
            const Component comp = Explore(nb, Bit(u), true, &own_);
            const int most = length + 1 + comp.edges[u];
            const bool ok = most - Shortfall(nb, Bit(u), comp, own_, most - best) <= best ||
                            LongestTrail(nb, u, length + 1, best, goal, steps);
            marks_[static_cast<size_t>(c)] &= static_cast<uint8_t>(~Bit(s));
            if (!ok) return false;
        }
        return true;
    }

    void BuildStaticBounds() {
        std::vector<int> members;
        for (int u = 0; u < 2; ++u) {
            std::array<bool, RouteGraph::kCells> done{};
            for (int c = 0; c < RouteGraph::kCells; ++c) {
                if (done[static_cast<size_t>(c)] || !hasEdge_[static_cast<size_t>(c)]) continue;
                members.clear();
                const Component comp = Explore(c, Bit(u), false, &members);
                for (int m : members) {
                    done[static_cast<size_t>(m)] = true;
                    staticTrail_[u][static_cast<size_t>(m)] =
                        static_cast<int16_t>(comp.edges[u] - Shortfall(m, Bit(u), comp, members));
                }
            }
        }
        // A run of the other kind can only start again at a cell holding both kinds, and then follows
        // edges of its kind: bound it per component of the whole network. This bounds the cells after
        // a walk's start; the start cell adds its own.
        std::array<bool, RouteGraph::kCells> done{};
        for (int c = 0; c < RouteGraph::kCells; ++c) {
            if (done[static_cast<size_t>(c)]) continue;
            members.clear();
            if (hasEdge_[static_cast<size_t>(c)])
                Explore(c, Bit(0) | Bit(1), false, &members);
            else
                members.push_back(c);
            std::array<int16_t, 2> best{0, 0};
            for (int m : members)
                for (int u = 0; u < 2; ++u)
                    if (isSwitch_[static_cast<size_t>(m)] && hasLink_[u][static_cast<size_t>(m)])
                        best[u] = std::max<int16_t>(
                            best[u], static_cast<int16_t>(CanRestartOn(m, u)
                                                              ? 1 + staticTrail_[u][static_cast<size_t>(m)]
                                                              : 1));
            for (int m : members) {
                done[static_cast<size_t>(m)] = true;
                for (int u = 0; u < 2; ++u) restart_[u][static_cast<size_t>(m)] = best[u];
            }
        }
        // A run starts at a cell holding a link of its kind and then follows edges of that kind.
        for (int u = 0; u < 2; ++u)
            for (int c = 0; c < RouteGraph::kCells; ++c)
                if (g_[c].inner && hasLink_[u][static_cast<size_t>(c)]) {
                    ceiling_[u] = std::max(ceiling_[u], 1 + staticTrail_[u][static_cast<size_t>(c)]);
                }
        upper_ = ceiling_;
    }

    const RouteGraph& g_;
    std::array<uint8_t, RouteGraph::kCells> marks_{};
    std::array<std::array<uint8_t, kSides>, RouteGraph::kCells> edges_{};
    std::array<std::array<bool, RouteGraph::kCells>, 2> hasLink_{};
    std::array<std::array<int16_t, RouteGraph::kCells>, 2> staticTrail_{};
    std::array<std::array<int16_t, RouteGraph::kCells>, 2> restart_{};
    std::array<bool, RouteGraph::kCells> isSwitch_{};
    std::array<bool, RouteGraph::kCells> hasEdge_{};
    // A walk may cross an edge of this cell over a link of no road kind.
    std::array<bool, RouteGraph::kCells> offRoadEdge_{};
    bool crowded_ = false;
    std::array<bool, 2> refined_{false, false};
    std::array<int, 2> restartMisses_{0, 0};
    std::array<int, 2> ceiling_{0, 0};
    std::array<int, 2> aspiration_{0, 0};
    // No run of a kind is longer: the network's bound, or less once a pass missed.
    std::array<int, 2> upper_{0, 0};
    std::vector<int> reachable_;
    std::vector<int> component_;
    std::array<uint32_t, RouteGraph::kCells> componentSeen_{};
    uint32_t componentGeneration_ = 0;
    std::array<std::array<bool, kSides>, RouteGraph::kCells> guessMarks_{};
    bool stop_ = false;
    std::array<uint32_t, RouteGraph::kCells> seen_{};
    std::vector<int> own_;
    std::array<uint32_t, RouteGraph::kCells> clusterMark_{};
    std::array<int16_t, RouteGraph::kCells> label_{};
    std::array<int16_t, RouteGraph::kCells> distance_{};
    std::array<int16_t, RouteGraph::kCells> nearest_{};
    std::array<int16_t, RouteGraph::kCells> queue_{};
    uint32_t clusterGeneration_ = 0;
    // Degree of each cell reached by the last exploration.
    std::array<uint8_t, RouteGraph::kCells> degree_{};
    uint32_t generation_ = 0;
    std::array<int16_t, RouteGraph::kCells> stack_{};
    LongestRuns out_;
};

}  // namespace

LongestRuns FindLongestRuns(const RouteGraph& graph) {
    return RunSearch(graph).Run();
}

LongestRuns FindLongestRuns(const ZEVBoard& board) {
    return FindLongestRuns(RouteGraph(board));
}

}  // namespace ZEV::CauseManagement::BoardScoring
