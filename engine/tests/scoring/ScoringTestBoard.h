/*
 * Builds boards for scoring tests out of short strings of side letters. H and R turn the letters
 * into links, MakeFace packs them into a die face, and TestBoard stamps that face on a cell; its
 * calls chain because they return the board itself. Drawing only places faces, so Link has to run
 * after the last change and before anything that reads link status. RandomBoard does that itself
 * and returns a board ready to score, with its content fixed by the generator's state and the
 * shares passed in.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/DiceFace.h"
#include "rules/ZEVMatchState.h"

namespace ZEV::CauseManagement::BoardScoring::Testing {

using PublicAndInterfaces::CellIndex;
using PublicAndInterfaces::ZEVRulesConfig;
using Rules::Cell;
using Rules::DiceFace;
using Rules::DiceFaceSO;
using Rules::FaceType;
using Rules::LinkDirection;
using Rules::LinkType;
using Rules::ZEVBoard;

using Links = std::vector<std::pair<LinkDirection, LinkType>>;

// Letters are not checked: whatever is not N, S or W counts as east.
inline LinkDirection Side(char c) {
    switch (c) {
        case 'N':
            return LinkDirection::N;
        case 'S':
            return LinkDirection::S;
        case 'W':
            return LinkDirection::W;
        default:
            return LinkDirection::E;
    }
}

// "EW" → links of one kind on those sides.
inline Links Roads(LinkType type, std::string_view sides) {
    Links links;
    for (char c : sides) links.emplace_back(Side(c), type);
    return links;
}
inline Links H(std::string_view sides) {
    return Roads(LinkType::Highway, sides);
}
inline Links R(std::string_view sides) {
    return Roads(LinkType::Railway, sides);
}
// The left list is taken by value and extended, so H("EW") + R("NS") yields four links in that
// order. If both lists name the same side, MakeFace keeps the later one, because each link
// overwrites its grid slot.
inline Links operator+(Links a, const Links& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Callers fill this by position, as in FaceShape{main, {}, true}, so reordering the fields would
// silently change what those calls mean.
struct FaceShape {
    Links main;
    Links secondary;
    bool station = false;
    FaceType type = FaceType::Base;
    int orientations = 1;  // the first n values of Rotations
};

inline DiceFace MakeFace(const FaceShape& shape) {
    DiceFaceSO asset;
    asset.name = "test";
    asset.type = shape.type;
    asset.isStation = shape.station;
    // A face counts as double-linked exactly when it has secondary links; Overpass relies on this
    // to keep its two roads apart.
    asset.multiLink = !shape.secondary.empty();
    asset.possibleRotations.clear();
    for (int r = 0; r < shape.orientations; ++r) asset.possibleRotations.push_back(static_cast<Rotations>(r));
    auto put = [](Rules::FaceLinkGrid& grid, const Links& links) {
        for (auto [d, t] : links) {
            const int slot = static_cast<int>(d);
            // The grid is indexed by remainder first and quotient second, so a side whose value is
            // 5 lands in grid[2][1] and one whose value is 3 in grid[0][1]. Slots that are not
            // named keep the asset's initial value.
            grid[static_cast<size_t>(slot % 3)][static_cast<size_t>(slot / 3)] = static_cast<int32_t>(t);
        }
    };
    put(asset.faceLinks, shape.main);
    put(asset.secondLinks, shape.secondary);
    return DiceFace(asset);
}

// A 9×9 board whose ring is border except for the exits placed on it; cells are drawn already turned.
class TestBoard {
public:
    TestBoard() {
        for (int y = 0; y < ZEVBoard::kSizeY; ++y)
            for (int x = 0; x < ZEVBoard::kSizeX; ++x) {
                Cell cell;
                cell.ResetCell(CellIndex(x, y), Rules::CellSpecialContent::Empty);
                // The reset comes first and the type after it, so ring cells end up as Border
                // while the inner 7×7 stays Empty.
                if (IsRing(x, y)) cell.SetType(FaceType::Border);
                // The order is east, west, north, south, with y growing southwards. Walks pair
                // these entries with directions by position, so the order must not change. (-1,
                // -1) marks a neighbour off the board: the cell at (8, 3) has it first, the one at
                // (0, 3) second.
                cell.SetSurrounding({x < 8 ? CellIndex(x + 1, y) : CellIndex(-1, -1),
                                     x >= 1 ? CellIndex(x - 1, y) : CellIndex(-1, -1),
                                     y >= 1 ? CellIndex(x, y - 1) : CellIndex(-1, -1),
                                     y < 8 ? CellIndex(x, y + 1) : CellIndex(-1, -1)});
                board.SetCell(CellIndex(x, y), cell);
            }
    }

    static bool IsRing(int x, int y) { return x == 0 || y == 0 || x == 8 || y == 8; }

    // An exit on the ring whose single link points into the board.
    TestBoard& Exit(int x, int y, LinkType type) {
        Cell& cell = *board.GetCell(CellIndex(x, y));
        // The special content records the kind of exit, while the link set below carries the road
        // itself; both come from the same type so that they agree.
        cell.ResetCell(CellIndex(x, y), type == LinkType::Railway ? Rules::CellSpecialContent::RailExit
                                                                  : Rules::CellSpecialContent::HighExit);
        cell.SetType(FaceType::Exit);
        // The x tests come first, so a corner such as (0, 0) would point east along the ring
        // instead of into the board. RandomBoard skips the corners for that reason.
        const LinkDirection in = x == 0   ? LinkDirection::E
                                 : x == 8 ? LinkDirection::W
                                 : y == 0 ? LinkDirection::S
                                          : LinkDirection::N;
        cell.MutableCellLinks()[static_cast<size_t>(in)].SetType(type);
        return *this;
    }

    // Sides are given as they should lie on the board, since no rotation is applied here.
    // Unconfirmed is the default, which matters to searches that treat confirmed tiles as starting
    // points.
    TestBoard& Draw(int x, int y, const FaceShape& shape, bool confirmed = false) {
        Cell& cell = *board.GetCell(CellIndex(x, y));
        cell.PopulateWithDiceFace(MakeFace(shape));
        cell.SetConfirmed(confirmed);
        return *this;
    }
    TestBoard& Draw(int x, int y, const Links& main, bool confirmed = false) {
        return Draw(x, y, FaceShape{main}, confirmed);
    }
    TestBoard& Station(int x, int y, const Links& main) { return Draw(x, y, FaceShape{main, {}, true}); }
    TestBoard& Overpass(int x, int y, const Links& main, const Links& secondary) {
        return Draw(x, y, FaceShape{main, secondary});
    }
    // The face has no links at all, so it suits terrain that matters by its type alone.
    TestBoard& Put(int x, int y, FaceType type) { return Draw(x, y, FaceShape{{}, {}, false, type}); }
    // The cell becomes Empty even on the ring, where the constructor had set Border. Call Link
    // again afterwards so that the neighbours' link status is worked out without this tile.
    TestBoard& Remove(int x, int y) {
        board.GetCell(CellIndex(x, y))->ResetCell(CellIndex(x, y), Rules::CellSpecialContent::Empty);
        return *this;
    }
    TestBoard& Link(bool endGame = false) {
        board.SetAllLinks(endGame);
        return *this;
    }

    ZEVBoard board;
};

// A match state over a test board with all multipliers 1 unless changed.
inline ZEVRulesConfig UnitConfig(Rules::Expansion expansion = Rules::Expansion::None) {
    ZEVRulesConfig config;
    config.availableExpansion = expansion;
    config.earlyGoalValue = 4;
    config.lateGoalValue = 1;
    config.networkScoreMultiplier = config.centralScoreMultiplier = config.highwayScoreMultiplier =
        config.railwayScoreMultiplier = config.villagesScoreMultiplier = config.expansionScoreMultiplier =
            config.errorScoreMultiplier = config.goalScoreMultiplier = 1;
    return config;
}

// The configuration is copied into the shared pointer, so passing a temporary, as the default
// argument does, leaves nothing dangling.
inline Rules::ZEVMatchState MakeState(const ZEVBoard& board, const ZEVRulesConfig& config = UnitConfig()) {
    Rules::ZEVMatchState state(std::make_shared<const ZEVRulesConfig>(config));
    state.board = board;
    return state;
}

// Random boards for holding the run search against the exhaustive walk. The junction share sets how
// many faces branch; stations and overpasses mix the two road kinds.
// Highway share skews the kinds so that neighbours match more often.
inline TestBoard RandomBoard(std::mt19937& rng, double fill, double junctions, double highwayShare = 0.5,
                             double overpasses = 0.08) {
    TestBoard t;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Each call consumes one draw. Since all choices share one generator, adding, dropping or
    // moving a draw changes the rest of this board and the boards made after it from the same
    // seed.
    auto kind = [&] { return unit(rng) < highwayShare ? LinkType::Highway : LinkType::Railway; };
    const std::string_view sides = "ENWS";
    for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 8; ++y) {
            const bool corner = (x == 0 || x == 8) && (y == 0 || y == 8);
            if (TestBoard::IsRing(x, y) && !corner && unit(rng) < 0.3) t.Exit(x, y, kind());
        }
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 7; ++y) {
            // Draws stay below 1, so a fill of 1.0 leaves no inner cell empty and a fill of 0
            // leaves them all empty.
            if (unit(rng) >= fill) continue;
            const double roll = unit(rng);
            std::string s(sides);
            std::shuffle(s.begin(), s.end(), rng);
            // One roll picks the face by adjoining bands. With overpasses at 0.08, below 0.04 is a
            // mountain, up to 0.12 an overpass, up to 0.22 a station, and the remaining 78% are
            // plain roads. With overpasses at 0 that band vanishes and the plain share grows to
            // 86%.
            if (roll < 0.04) {
                t.Put(x, y, FaceType::Mountain);
            } else if (roll < 0.04 + overpasses) {
                // The two halves of the shuffled sides never overlap, so the roads use all four
                // sides between them, as straights or as curves.
                t.Overpass(x, y, Roads(kind(), s.substr(0, 2)), Roads(kind(), s.substr(2, 2)));
            } else if (roll < 0.14 + overpasses) {
                const size_t n = 2 + static_cast<size_t>(unit(rng) * 3);  // 2..4 sides, split kinds
                // One side takes the first kind and the other n - 1 take the second, so n = 4
                // splits one to three. Both draws may give the same kind, in which case the
                // station joins a single kind of road.
                t.Station(x, y, Roads(kind(), s.substr(0, 1)) + Roads(kind(), s.substr(1, n - 1)));
            } else {
                // With junctions at 0.25, three faces in four get two sides, and the rest divide
                // evenly between three and four sides.
                const size_t n = unit(rng) < junctions ? (unit(rng) < 0.5 ? 3 : 4) : 2;
                t.Draw(x, y, Roads(kind(), s.substr(0, n)));
            }
        }
    t.Link(unit(rng) < 0.2);
    return t;
}

}  // namespace ZEV::CauseManagement::BoardScoring::Testing
