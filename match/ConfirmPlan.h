#pragma once

#include <cstdint>
#include <string>

#include "engine/ZEVSimulator.h"
#include "rules/CellIndex.h"
#include "rules/Readonly.h"

// What the three confirm sliders, their labels, the hint line and the score bar's switch buttons show, from
// a snapshot's possible causes and the selection.
namespace ConfirmPlan {

using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::IReadonlyMatchState;

bool LastTurn(const IReadonlyMatchState& s);
// The desert's pre-turn choice is on offer (a special face to discard or the malus to accept).
bool ChoicePending(const IReadonlyMatchState& s);

struct Sliders {
    bool resetPass = false, resetReset = false, resetPreTurn = false;  // back at rest first
    bool passShown = false, resetShown = false, preTurnShown = false;
};
Sliders Visibility(const IReadonlyMatchState& s, bool tutorial, bool passAnimating, CellIndex lastClicked);

// The pass slider's label.
std::string ConfirmTextKey(bool preConfirmed, bool lastTurn);
// The pre-turn slider's label.
std::string PreTurnTextKey(bool discardActive, bool preConfirmed);

struct Hint {
    std::string key;
    bool shown = false;
};
Hint ForHint(const IReadonlyMatchState& s, CellIndex lastClicked);

// Which of the two switch buttons the stored "PROVIEW" shows: 0, 1, or -1 for neither.
int32_t ShownSwitch(int32_t proview);

// The pre-turn answer for the selection: a selected special face is discarded, a selected expansion die
// accepts the malus, anything else sends nothing.
ZEVSimulator::CauseBatch PreTurnCause(CellIndex lastClicked, int32_t localId);

}  // namespace ConfirmPlan
