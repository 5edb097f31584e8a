#include "engine/scoring/LongestRun.h"

#include <algorithm>
#include <limits>

#include "engine/scoring/CellMask.h"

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

// The part of the network reachable from a cell over some kinds of edges: its cells and edges, how many
// of those edges are of each kind, and its cells of odd degree.
struct Component {
    CellMask cells = 0;
    CellMask across = 0;
    CellMask along = 0;
    std::array<int, 2> edges{0, 0};
    CellMask odd = 0;
};

CellMask LowestCell(CellMask m) {
    return m & (~m + 1);
}

std::vector<int> CellsOf(CellMask m) {
    std::vector<int> cells;
    ForEachCell(m, [&](int c) { cells.push_back(c); });
    return cells;
}

class RunSearch {
public:
    explicit RunSearch(const RouteGraph& graph) : g_(graph) {
        BuildEdges();
        if (!bounded_) return;
        crowded_ = Junctions() >= kJunctionsForGuess;
        BuildStaticBounds();
    }

    LongestRuns Run() {
        if (!bounded_) {
            Search();
            return std::move(out_);
        }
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
                // Cells before this one in the scan have had every start.
                pending_ = ~(CellBit(c) - 1);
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
        const std::vector<int> members = CellsOf(Explore(start, kind, false).cells);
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
                const std::vector<int> members = CellsOf(Explore(c, Bit(u), false).cells);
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
        if (bounded_ && Beaten(t, std::max(1 + staticTrail_[t][at], restart[t]), restart[1 - t])) return;
        Walk(c, d, t, true, Heads{nullptr, nullptr});
    }

    void Walk(int c, Side d, int t, bool first, Heads heads) {
        const uint8_t& marks = marks_[static_cast<size_t>(c)];
        if (marks & Bit(d)) return;
        uint8_t added = Bit(d);
        Mark(c, d);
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
            Mark(c, b);
            added |= Bit(b);
            if (!bounded_ || !Cut(nb, k, LengthOf(branch[k])))
                Walk(nb, Opposite(static_cast<Side>(b)), k, false, branch);
        }
        Unmark(c, added);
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
        const Component own = Explore(nb, Bit(k), true);
        const int most = ck + 1 + own.edges[k];
        const int continued = most - Shortfall(nb, own, most - Floor(k));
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
    // then a trail over the unused edges of the kind from there. A run starting again at a cell whose own
    // starts are all done is no longer than the runs those starts had, with more edges still unused,
    // and those found nothing better than the best so far; so only cells still ahead in the scan count.
    std::array<int, 2> RestartFrom(int nb) {
        std::array<int, 2> best{0, 0};
        const CellMask reachable = Explore(nb, Bit(0) | Bit(1), true).cells;
        for (int u = 0; u < 2; ++u) {
            const CellMask starts = reachable & switchOf_[u] & pending_;
            // The cells' trails over the whole network are known already and, on crowded boards, often
            // settle it.
            int own = restart_[u][static_cast<size_t>(nb)];
            if (crowded_) {
                int cells = 0;
                ForEachCell(starts, [&](int m) {
                    cells = std::max(
                        cells, CanRestartNow(m, u, nb) ? 1 + staticTrail_[u][static_cast<size_t>(m)] : 1);
                });
                own = std::min(own, cells);
            }
            best[u] = own;
            if (own <= Floor(u)) continue;
            int dynamic = 1;
            CellMask seen = 0;
            ForEachCell(starts, [&](int m) {
                if ((seen & CellBit(m)) || !CanRestartNow(m, u, nb)) return;
                const Component comp = Explore(m, Bit(u), true);
                seen |= comp.cells;
                // The run may start again at any cell of both kinds in the component.
                const int most = 1 + comp.edges[u];
                dynamic = std::max(dynamic, most - Shortfall(-1, comp, most - Floor(u)));
            });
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
    int Shortfall(int start, const Component& comp, int enough = std::numeric_limits<int>::max()) const {
        if (!crowded_) return std::max(0, (CountCells(comp.odd) - 1) / 2);
        return LeftOut(start, comp, enough);
    }

    // Fewest unused edges that a trail from start (-1: from anywhere) over the component must leave
    // out. The left-out edges must give odd degree exactly to the component's odd cells, with the
    // start's parity flipped, less the trail's far end; they pair those cells up by paths. Cells of
    // that set not joined by an edge need a path of two edges or more, so every group of neighbouring
    // such cells with an odd count, but the one holding the far end, sends a path out of its group.
    // Stops early once at least `enough` edges are known to be left out.
    int LeftOut(int start, const Component& comp, int enough = std::numeric_limits<int>::max()) const {
        CellMask set = comp.odd;
        if (start >= 0) set ^= CellBit(start);
        const int cells = CountCells(set);
        const CellMask across = EdgesWithin(comp.across, set, kAcross);
        const CellMask along = EdgesWithin(comp.along, set, kAlong);
        int oddGroups = 0;
        for (CellMask rest = set; rest;) {
            const CellMask group = Flood(LowestCell(rest), across, along);
            oddGroups += CountCells(group) & 1;
            rest &= ~group;
        }
        // A free start is one more end that may spare a group or a distance.
        const int ends = start < 0 ? 2 : 1;
        const int byGroups = std::max(0, (cells - ends) / 2) + std::max(0, (oddGroups - ends) / 2);
        if (byGroups >= enough) return byGroups;
        return std::max(byGroups, ByDistance(comp, set, ends));
    }

    // Each cell of the set pairs with another one at least as far as its nearest, so the paths take at
    // least half the sum of those distances, less the far end's own.
    static int ByDistance(const Component& comp, CellMask set, int ends) {
        int sum = 0;
        std::array<int, 2> farthest{0, 0};
        ForEachCell(set, [&](int m) {
            CellMask seen = CellBit(m);
            CellMask front = seen;
            for (int d = 1;; ++d) {
                front = Step(front, comp.across, comp.along) & ~seen;
                if (!front) return;
                if (front & set) {
                    sum += d;
                    if (d > farthest[0])
                        farthest = {d, farthest[0]};
                    else
                        farthest[1] = std::max(farthest[1], d);
                    return;
                }
                seen |= front;
            }
        });
        sum -= farthest[0] + (ends == 2 ? farthest[1] : 0);
        return (sum + 1) / 2;
    }

    bool OpenEdge(int c, int s, uint8_t kind) const {
        return (edges_[static_cast<size_t>(c)][static_cast<size_t>(s)] & kind) && Open(c, s);
    }

    // Neither end of the edge has used its side yet.
    bool Open(int c, int s) const {
        const CellMask edge = edgeBit_[static_cast<size_t>(c)][static_cast<size_t>(s)];
        return edge && !((s < 2 ? closedAcross_ : closedAlong_) & edge);
    }

    // The walk uses side s of cell c; the edge there is closed until both ends are free again.
    void Mark(int c, int s) {
        marks_[static_cast<size_t>(c)] |= Bit(s);
        (s < 2 ? closedAcross_ : closedAlong_) |= edgeBit_[static_cast<size_t>(c)][static_cast<size_t>(s)];
    }

    void Unmark(int c, uint8_t sides) {
        marks_[static_cast<size_t>(c)] &= static_cast<uint8_t>(~sides);
        for (int s = 0; s < kSides; ++s) {
            const CellMask edge = edgeBit_[static_cast<size_t>(c)][static_cast<size_t>(s)];
            if (!(sides & Bit(s)) || !edge) continue;
            const int nb = g_[c].neighbour[s];
            if (marks_[static_cast<size_t>(nb)] & Bit(s ^ 1)) continue;
            (s < 2 ? closedAcross_ : closedAlong_) &= ~edge;
        }
    }

    // The component of start over the edges of the given kinds, with or without the edges already used.
    Component Explore(int start, uint8_t kinds, bool withMarks) const {
        CellMask across = 0;
        CellMask along = 0;
        for (int u = 0; u < 2; ++u)
            if (kinds & Bit(u)) {
                across |= edgeAcross_[u];
                along |= edgeAlong_[u];
            }
        if (withMarks) {
            across &= ~closedAcross_;
            along &= ~closedAlong_;
        }
        Component result;
        result.cells = Flood(CellBit(start), across, along);
        result.across = across & result.cells;
        result.along = along & result.cells;
        for (int u = 0; u < 2; ++u)
            if (kinds & Bit(u))
                result.edges[u] =
                    CountCells(edgeAcross_[u] & result.across) + CountCells(edgeAlong_[u] & result.along);
        result.odd = OddCells(result.across, result.along);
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
        for (int c = 0; c < RouteGraph::kCells; ++c)
            for (int s = 0; s < kSides; ++s) {
                const int nb = g_[c].neighbour[s];
                const uint8_t kinds = edges_[static_cast<size_t>(c)][static_cast<size_t>(s)];
                if (nb == RouteGraph::kNone || !IsMaskCell(c) || !IsMaskCell(nb)) {
                    // Faces outside the inner board cannot be held in the masks; such a board gets the
                    // search without bounds, which gives the same runs.
                    if (kinds) bounded_ = false;
                    continue;
                }
                // Sides E and W lead across x, N and S along y.
                const CellMask edge = CellBit(std::min(c, nb));
                edgeBit_[static_cast<size_t>(c)][static_cast<size_t>(s)] = edge;
                for (int u = 0; u < 2; ++u)
                    if (kinds & Bit(u)) (s < 2 ? edgeAcross_ : edgeAlong_)[u] |= edge;
            }
        for (int u = 0; u < 2; ++u)
            for (int c = 0; c < RouteGraph::kCells; ++c)
                if (IsMaskCell(c) && isSwitch_[static_cast<size_t>(c)] && hasLink_[u][static_cast<size_t>(c)])
                    switchOf_[u] |= CellBit(c);
    }

    // The longest run that can start again inside a walk at one of the members, by searching the
    // trails from those cells; the bound stays as it was if the search runs out of steps.
    int RestartCeiling(CellMask members, int u, int bound, int floor) {
        int best = floor;
        int steps = kRestartSteps;
        std::vector<int> starts;
        ForEachCell(members & switchOf_[u], [&](int m) {
            if (CanRestartOn(m, u)) starts.push_back(m);
        });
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
        const CellMask walkAcross = closedAcross_;
        const CellMask walkAlong = closedAlong_;
        marks_.fill(0);
        closedAcross_ = closedAlong_ = 0;
        CellMask done = 0;
        for (int c = 0; c < RouteGraph::kCells; ++c) {
            if (!hasEdge_[static_cast<size_t>(c)] || (done & CellBit(c))) continue;
            const CellMask members = Explore(c, Bit(0) | Bit(1), false).cells;
            done |= members;
            const int bound = restart_[u][static_cast<size_t>(c)];
            const int floor = std::max(1, Floor(u));
            if (bound <= floor) continue;
            const auto ceiling = static_cast<int16_t>(RestartCeiling(members, u, bound, floor));
            ForEachCell(members, [&](int m) { restart_[u][static_cast<size_t>(m)] = ceiling; });
        }
        marks_ = walkMarks;
        closedAcross_ = walkAcross;
        closedAlong_ = walkAlong;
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
            Mark(c, s);
            const Component comp = Explore(nb, Bit(u), true);
            const int most = length + 1 + comp.edges[u];
            const bool ok = most - Shortfall(nb, comp, most - best) <= best ||
                            LongestTrail(nb, u, length + 1, best, goal, steps);
            Unmark(c, Bit(s));
            if (!ok) return false;
        }
        return true;
    }

    void BuildStaticBounds() {
        for (int u = 0; u < 2; ++u) {
            CellMask done = 0;
            for (int c = 0; c < RouteGraph::kCells; ++c) {
                if (!hasEdge_[static_cast<size_t>(c)] || (done & CellBit(c))) continue;
                const Component comp = Explore(c, Bit(u), false);
                done |= comp.cells;
                ForEachCell(comp.cells, [&](int m) {
                    staticTrail_[u][static_cast<size_t>(m)] =
                        static_cast<int16_t>(comp.edges[u] - Shortfall(m, comp));
                });
            }
        }
        // A run of the other kind can only start again at a cell holding both kinds, and then follows
        // edges of its kind: bound it per component of the whole network. This bounds the cells after
        // a walk's start; the start cell adds its own.
        CellMask done = 0;
        for (int c = 0; c < RouteGraph::kCells; ++c) {
            const auto at = static_cast<size_t>(c);
            if (!hasEdge_[at]) {
                // A cell on its own cannot go on after switching.
                for (int u = 0; u < 2; ++u) restart_[u][at] = isSwitch_[at] && hasLink_[u][at] ? 1 : 0;
                continue;
            }
            if (done & CellBit(c)) continue;
            const CellMask members = Explore(c, Bit(0) | Bit(1), false).cells;
            std::array<int16_t, 2> best{0, 0};
            for (int u = 0; u < 2; ++u)
                ForEachCell(members & switchOf_[u], [&](int m) {
                    best[u] = std::max<int16_t>(
                        best[u], static_cast<int16_t>(
                                     CanRestartOn(m, u) ? 1 + staticTrail_[u][static_cast<size_t>(m)] : 1));
                });
            done |= members;
            ForEachCell(members, [&](int m) {
                for (int u = 0; u < 2; ++u) restart_[u][static_cast<size_t>(m)] = best[u];
            });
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
    // Sides each cell has used on the current walk, and the edges closed by them.
    std::array<uint8_t, RouteGraph::kCells> marks_{};
    CellMask closedAcross_ = 0;
    CellMask closedAlong_ = 0;
    // Per cell and side: the bit of the edge to the neighbour, none outside the inner cells.
    std::array<std::array<CellMask, kSides>, RouteGraph::kCells> edgeBit_{};
    std::array<CellMask, 2> edgeAcross_{};
    std::array<CellMask, 2> edgeAlong_{};
    // Cells where a run may switch to each kind.
    std::array<CellMask, 2> switchOf_{};
    // Cells whose starts the scan has not finished.
    CellMask pending_ = ~CellMask{0};
    std::array<std::array<uint8_t, kSides>, RouteGraph::kCells> edges_{};
    std::array<std::array<bool, RouteGraph::kCells>, 2> hasLink_{};
    std::array<std::array<int16_t, RouteGraph::kCells>, 2> staticTrail_{};
    std::array<std::array<int16_t, RouteGraph::kCells>, 2> restart_{};
    std::array<bool, RouteGraph::kCells> isSwitch_{};
    std::array<bool, RouteGraph::kCells> hasEdge_{};
    // A walk may cross an edge of this cell over a link of no road kind.
    std::array<bool, RouteGraph::kCells> offRoadEdge_{};
    // The bounds need every edge inside the masks.
    bool bounded_ = true;
    bool crowded_ = false;
    std::array<bool, 2> refined_{false, false};
    std::array<int, 2> restartMisses_{0, 0};
    std::array<int, 2> ceiling_{0, 0};
    std::array<int, 2> aspiration_{0, 0};
    // No run of a kind is longer: the network's bound, or less once a pass missed.
    std::array<int, 2> upper_{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    std::array<std::array<bool, kSides>, RouteGraph::kCells> guessMarks_{};
    bool stop_ = false;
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
