/*
 * Derives slider visibility, labels, the hint and the pre-turn answer from the state passed in,
 * keeping nothing between calls. Nearly all of it rests on whether a cause is in the state's
 * possible list, combined with the x code of the last selection.
 */
#include "match/ConfirmPlan.h"

#include <algorithm>
#include <memory>

#include "engine/GeneralCause.h"

namespace ConfirmPlan {

using ZEV::CauseManagement::CauseId;
using ZEV::CauseManagement::GeneralCause;

namespace {

bool Possible(const IReadonlyMatchState& s, CauseId id) {
    const auto& possible = s.GetPossibleCauses();
    return std::find(possible.begin(), possible.end(), id) != possible.end();
}

}  // namespace

bool LastTurn(const IReadonlyMatchState& s) {
    return s.TurnIndex() >= s.MaxTurnIndex();
}

bool ChoicePending(const IReadonlyMatchState& s) {
    return Possible(s, CauseId::DiscardSpecial) || Possible(s, CauseId::AcceptExpansionMalus);
}

// A slider goes back to rest when its cause is no longer possible, not whenever it is hidden. The
// reset slider, for instance, is hidden in the tutorial or while the pass slider moves, yet
// resetReset stays false as long as a reset is possible.
Sliders Visibility(const IReadonlyMatchState& s, bool tutorial, bool passAnimating, CellIndex lastClicked) {
    Sliders v;
    const bool pass = Possible(s, CauseId::PassTurn), reset = Possible(s, CauseId::ResetTurn);
    const bool choice = ChoicePending(s);
    v.resetPass = !pass;
    v.resetReset = !reset;
    v.resetPreTurn = !choice;
    v.passShown = pass;
    v.resetShown = !tutorial && reset && !passAnimating;
    // The pre-turn slider waits for a special face (-3) or an expansion die (-4) to be selected,
    // so there is something to confirm.
    v.preTurnShown = choice && (lastClicked.x == -3 || lastClicked.x == -4);
    return v;
}

std::string ConfirmTextKey(bool preConfirmed, bool lastTurn) {
    if (!preConfirmed) return "POPUP_BTN_CONFIRM";
    return lastTurn ? "GAME_OVER_LABEL" : "PASS_TURN";
}

std::string PreTurnTextKey(bool discardActive, bool preConfirmed) {
    if (!preConfirmed) return "POPUP_BTN_CONFIRM";
    return discardActive ? "ARIDITY_DISCARD" : "ARIDITY_ACCEPT";
}

Hint ForHint(const IReadonlyMatchState& s, CellIndex lastClicked) {
    if (ChoicePending(s)) return {"ARIDITY_HINT", lastClicked.x == -1};
    // Outside the choice, the hint shows while passing isn't possible yet. An empty list means the
    // match is over, and then no hint appears.
    return {"PLACE_HINT_LABEL", !Possible(s, CauseId::PassTurn) && !s.GetPossibleCauses().empty()};
}

// The mapping is crossed: a stored 1 shows button 0 and a stored 0 shows button 1.
int32_t ShownSwitch(int32_t proview) {
    if (proview == 1) return 0;
    if (proview == 0) return 1;
    return -1;
}

// A discard carries the face's index, so {-3, 2} sends DiscardSpecial with 2. Accepting the malus
// sends 0 whichever expansion die was selected, so {-4, 3} sends 0.
ZEVSimulator::CauseBatch PreTurnCause(CellIndex lastClicked, int32_t localId) {
    if (lastClicked.x == -3)
        return {std::make_shared<GeneralCause>(localId, CauseId::DiscardSpecial,
                                               std::vector<int32_t>{lastClicked.y})};
    if (lastClicked.x == -4)
        return {
            std::make_shared<GeneralCause>(localId, CauseId::AcceptExpansionMalus, std::vector<int32_t>{0})};
    return {};
}

}  // namespace ConfirmPlan
