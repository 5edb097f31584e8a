#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/Readonly.h"
#include "rules/ZEVDices.h"

// Which match controls a snapshot's possible causes allow, and how the tray shows the dice they leave.
namespace ControlsPlan {

using ZEV::PublicAndInterfaces::IReadonlyMatchState;
constexpr size_t kRouteDice = ZEV::Rules::ZEVDices::kBaseDiceCount;
constexpr size_t kSpecialFaces = ZEV::Rules::ZEVDices::kSpecialFaceCount;

struct Enabled {
    bool choice = false;  // the desert's pre-turn choice is pending: only it may be answered
    bool board = false;
    std::array<bool, kRouteDice> routeDice{};  // each die with its undo box
    bool factoryCopies = false;                // the copy boxes and the copy's undo box
    std::array<bool, kSpecialFaces> specialFaces{};
    // The undo box of a special face whose own box has gone: it may take back a face drawn this turn.
    std::array<bool, kSpecialFaces> specialUndoWithoutFace{};
    std::vector<bool> expansionDice, expansionUndo;
    bool factoryButton = false;
    bool turnControls = false;  // goal and score buttons, the score popup's close, pass and reset
    bool preTurn = false;
};

// Normal play (not the tutorial).
Enabled ForNormalPlay(const IReadonlyMatchState& s);

// How the route and expansion dice look ("Disabled") while the choice is pending or a die is unusable.
struct DiceLook {
    std::array<bool, kRouteDice> routeDisabled{};
    std::vector<bool> expansionDisabled;
};
DiceLook Look(const IReadonlyMatchState& s);

struct FactoryTray {
    bool on = false;             // a copy may still be made this match
    bool counterShown = false;   // more than one copy left
    int32_t counterSprite = -1;  // index into the tray's counter sprites while shown
};
FactoryTray Factory(const IReadonlyMatchState& s);

bool IsPossible(const IReadonlyMatchState& s, ZEV::CauseManagement::CauseId id);

}  // namespace ControlsPlan
