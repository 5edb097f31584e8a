#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ZEVSimulator.h"
#include "rules/CellIndex.h"
#include "rules/Readonly.h"

// What a tap on a board cell or a tray box leads to, and the causes each action tries: the decisions of the
// input side, apart from the nodes they change. The selection is one cell code (lastClicked): (-1,-1)
// nothing, (-2,i) route die i, (-3,i) special face i, (-4,i) expansion die i, (-5,i) route die i as the
// source of a factory copy, (x,y) with x >= 1 the unconfirmed tile on that board cell.
namespace SelectionPlan {

using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::IReadonlyCell;
using ZEV::PublicAndInterfaces::IReadonlyMatchState;
using CauseBatch = ZEVSimulator::CauseBatch;

inline constexpr int32_t kNothing = -1;
inline constexpr int32_t kRouteDie = -2;
inline constexpr int32_t kSpecialFace = -3;
inline constexpr int32_t kExpansionDie = -4;
inline constexpr int32_t kCopySource = -5;
inline constexpr CellIndex kNoSelection{-1, -1};

inline bool IsDieCode(CellIndex c) {
    return c.x <= kRouteDie && c.x >= kCopySource;
}
inline bool IsBoardCell(CellIndex c) {
    return c.x >= 1;
}

// Who acts, and the route die a factory copy takes its face from (currentlySelectedFactoryDuplicated).
struct Context {
    int32_t localId = 0;
    int32_t copySource = 0;
};

// The kind of a placed tile, decided in this order: a factory copy, a route tile, a special face, an
// expansion tile.
enum class TileKind { Empty, FactoryCopy, Route, Special, Expansion };
TileKind KindOf(const IReadonlyCell& cell);
// The die index of the tile (BaseIndex for a copy and a route tile); -1 for an empty cell.
int32_t DieOf(const IReadonlyCell& cell);
// The code of the tile as the tray names it: -5, -2, -3, -4, or -1 for an empty cell.
int32_t CodeOf(TileKind kind);

// The log line of a board tap.
std::string BoardTapLog(const IReadonlyCell& cell, CellIndex tapped);
// The log line of a tray tap.
std::string TrayTapLog(int32_t type, int32_t index);

// Which cells a selection highlights (the dry runs are HighlightPlan's). Expansion covers the forest and the
// desert, which behave alike.
struct Highlight {
    enum class Op { None, Base, Special, Expansion, Factory };
    Op op = Op::None;
    int32_t index = 0;
    bool withRemove = false;  // the die's tile comes off first: where it could move to
    bool university = false;  // a special face through the University

    bool operator==(const Highlight&) const = default;
};

// --- Board taps ---

enum class BoardAction { Nothing, Select, Place, Rotate, Move };
BoardAction ForBoardTap(CellIndex lastClicked, CellIndex tapped, bool tappedHoldsTile);

// A placement at cell from the die selection; empty when lastClicked is not a die code.
CauseBatch PlaceBatch(CellIndex lastClicked, CellIndex cell, const IReadonlyMatchState& live,
                      const Context& ctx);
CauseBatch RotateBatch(CellIndex cell, const Context& ctx);

// A move of the tile on from to the empty cell to: the removal (its parameters end in -1) and the placement.
struct MovePlan {
    CauseBatch batch;  // empty when from holds no tile
    Highlight highlight;
};
MovePlan Move(const IReadonlyCell& from, CellIndex to, const IReadonlyMatchState& live, const Context& ctx);

// Selecting the unconfirmed tile on a cell, after lastClicked.
struct SelectTilePlan {
    bool leaveFactoryMode = false;      // factory mode off, tray refreshed, copy undo box gone
    bool removeCanvas = false;          // the last selection's sorting canvas goes
    bool clearHighlightsFirst = false;  // nothing was selected
    bool markPlaced = false;            // "IsPlaced" on the cell's box (from a copy-source selection)
    bool factoryUndo = false;           // the copy's undo box is shown for its die
    TileKind kind = TileKind::Empty;
    int32_t die = -1;
    Highlight highlight;  // None: selected without highlights
};
SelectTilePlan SelectTile(CellIndex lastClicked, const IReadonlyCell& tile);

// --- Tray taps ---

enum class TrayAction {
    Ignore,        // a die index outside the tray: only the rebind
    Deselect,      // the same box again
    SelectDie,     // an available die becomes the selection
    Undo,          // the die's tile on the selected cell goes back to the tray
    SearchBoard,   // the die's tile on the board becomes the selection
    SelectSource,  // factory mode: the route die whose face a copy takes
    UndoCopy,      // the factory copy on the selected cell goes
};

struct TrayPlan {
    TrayAction action = TrayAction::Ignore;
    bool openExpansionTray = false;
    CauseBatch batch;                // Undo, UndoCopy
    Highlight highlight;             // SelectDie, SelectSource, a valid Undo; SearchBoard: for the found cell
    std::optional<CellIndex> found;  // SearchBoard: the last matching cell in board order
};

// The number of boxes of a tray row: 4 route dice (also for -5), 6 special faces, the match's expansion dice.
int32_t TrayCount(int32_t type, const IReadonlyMatchState& state);
// Whether die `index` of the row (-2, -3, -4) still stands in the tray: neither placed nor given up.
bool InTray(int32_t type, int32_t index, const IReadonlyMatchState& live);

// selected: the live board cell at lastClicked, none when lastClicked is no board cell. Availability comes
// from snapshot (what the box was bound with), the board from live.
TrayPlan ForTrayTap(int32_t type, int32_t index, CellIndex lastClicked, const IReadonlyCell* selected,
                    const IReadonlyMatchState& snapshot, const IReadonlyMatchState& live, bool factoryMode,
                    const Context& ctx);

// --- Dry runs ---

// Runs the batch on the simulator over a copy of the live state; true when every consequence is valid (an
// empty list is). The live state is never changed.
bool DryRun(ZEVSimulator& simulator, const IReadonlyMatchState& live, const CauseBatch& batch,
            ZEV::CauseManagement::ConsequenceList& consequences);

}  // namespace SelectionPlan
