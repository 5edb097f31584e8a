/*
 * Chooses one control per call from the live match state and the visible buttons, then plays it as
 * pointer input. A turn is built over several calls: select a die, place it on a fitting cell, and
 * pass once nothing can be placed. The selection in lastClicked carries progress between calls, as
 * codes whose x is -2 for a route die, -3 for a special face and -4 for an expansion die. The
 * generator and the pass toggle are the player's own state, so the sequence of calls matters for a
 * repeatable match.
 */
#include "match/AutoPlayer.h"

#include <algorithm>
#include <vector>

#include "engine/GeneralCause.h"
#include "match/ConfirmPlan.h"
#include "match/ControlsPlan.h"
#include "match/SelectionPlan.h"
#include "platform/input/Input.h"
#include "platform/ui/RectLayout.h"

using ZEV::CauseManagement::CauseId;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::Rules::FaceType;
using Action = AutoPlayer::Action;
using ZEV::Rules::ZEVRules;

namespace {

bool Usable(const ZEVInteractionManager::ButtonRef& button) {
    return button && button->gameObject().activeInHierarchy() && button->interactable();
}

Action TapOn(platform::GameObject& node, std::string what) {
    return {Action::Kind::Tap, &node, 0, std::move(what)};
}

// A box in the closed expansion drawer is reached by opening the drawer first.
std::optional<Action> Reach(const ZEVInteractionManager::ButtonRef& button,
                            const ZEVInteractionManager& controls, std::string what) {
    if (Usable(button)) return TapOn(button->gameObject(), std::move(what));
    // Inactive but interactable is taken to mean hidden in the drawer. The returned tap opens the
    // drawer and nothing more, so the die itself has to be picked by a later call.
    if (button && button->interactable() && !button->gameObject().activeInHierarchy() &&
        Usable(controls.openButton))
        return TapOn(controls.openButton->gameObject(), "drawer open");
    return std::nullopt;
}

// The empty cells where the placement of the selection is taken, on the match's simulator.
std::vector<CellIndex> Fits(ZEVRules& rules, CellIndex selection, int32_t localId) {
    // Cells are numbered 1 to 7 on both axes and collected column by column. This fixed order
    // matters: the random index in PickCell would otherwise land on another cell for the same
    // seed.
    std::vector<CellIndex> fits;
    const auto& live = rules.matchState;
    for (int32_t x = 1; x <= 7; ++x)
        for (int32_t y = 1; y <= 7; ++y) {
            if (!live.board.IsCellEmpty({x, y})) continue;
            const auto batch = SelectionPlan::PlaceBatch(selection, {x, y}, live, {localId, 0});
            // The dry run needs somewhere to put its consequences. They are dropped, since the yes
            // or no is all that counts here.
            ZEV::CauseManagement::ConsequenceList out;
            if (!batch.empty() && SelectionPlan::DryRun(*rules.Simulator(), live, batch, out))
                fits.emplace_back(x, y);
        }
    return fits;
}

bool Arid(const ZEV::Rules::Dice& die) {
    return die.CurrentFace().FaceType() == FaceType::Desert_Arid;
}

}  // namespace

// The order of the checks is the player's priority: blocked or moving controls first, then the
// desert's choice, a half-confirmed pass, placing the selected die, picking another die, and last
// the pass.
std::optional<Action> AutoPlayer::Next(const ZEVInteractionManager& controls, ZEVRules& rules) {
    if (Over(rules)) return std::nullopt;
    if (controls.mainVelinaGo && controls.mainVelinaGo->activeSelf()) return std::nullopt;
    for (const auto& slider : {controls.passTurnButton, controls.resetTurnButton, controls.preTurnButton})
        if (slider && slider->animating) return std::nullopt;
    const auto& live = rules.matchState;
    if (ConfirmPlan::ChoicePending(live)) return AnswerChoice(controls, rules);
    // A pass already confirmed by a tap on the slider is finished before anything else. If the
    // plain button can't be used yet the player waits, rather than selecting a die in the middle
    // of passing.
    if (controls.preConfirmed) {
        if (Usable(controls.passTurnButton2))
            return TapOn(controls.passTurnButton2->gameObject(), "plain pass button");
        return std::nullopt;
    }
    // When the selected die fits nowhere, or the chosen cell's button is unusable, control falls
    // through to picking a different die.
    if (SelectionPlan::IsDieCode(controls.lastClicked))
        if (auto cell = PickCell(controls, rules)) return cell;
    if (auto die = PickDie(controls, rules)) return die;
    if (ControlsPlan::IsPossible(live, CauseId::PassTurn)) return Pass(controls);
    return std::nullopt;
}

std::optional<Action> AutoPlayer::PickCell(const ZEVInteractionManager& controls, ZEVRules& rules) {
    const std::vector<CellIndex> fits = Fits(rules, controls.lastClicked, controls.localId);
    if (fits.empty()) return std::nullopt;
    // The empty check above also keeps the modulo from dividing by zero.
    const CellIndex cell = fits[rng_() % fits.size()];
    // Cells count from 1 and the button grid from 0, so cell {3, 5} is boardButtons[2][4].
    const auto& button =
        controls.boardButtons[static_cast<size_t>(cell.x - 1)][static_cast<size_t>(cell.y - 1)];
    if (!Usable(button)) return std::nullopt;
    return TapOn(button->gameObject(), "cell " + cell.ToCompactString());
}

std::optional<Action> AutoPlayer::PickDie(const ZEVInteractionManager& controls, ZEVRules& rules) {
    const auto& dice = rules.matchState.dices;
    // The pointers refer to buttons inside controls and are used within this call alone. Each is
    // paired with the code that lastClicked would hold for that die.
    std::vector<std::pair<CellIndex, const ZEVInteractionManager::ButtonRef*>> candidates;
    for (int32_t i = 0; i < 4; ++i)
        if (dice.baseDiceAvailable[static_cast<size_t>(i)] && dice.baseDiceUsable[static_cast<size_t>(i)] &&
            static_cast<size_t>(i) < controls.normalDiceButton.size())
            candidates.push_back({{-2, i}, &controls.normalDiceButton[static_cast<size_t>(i)]});
    // Buttons and dice are separate lists that may differ in length, so the loop stops at the
    // shorter one.
    for (size_t i = 0; i < controls.expansionDiceButton.size() && i < dice.expansionDiceList.size(); ++i)
        if (dice.expansionDiceAvailable[i])
            candidates.push_back({{-4, static_cast<int32_t>(i)}, &controls.expansionDiceButton[i]});
    if (candidates.empty()) return std::nullopt;
    // A random start followed by a wrapping walk tries each candidate once at most. With 5
    // candidates and first = 3 the order is 3, 4, 0, 1, 2.
    const size_t first = rng_() % candidates.size();
    for (size_t k = 0; k < candidates.size(); ++k) {
        const auto& [code, button] = candidates[(first + k) % candidates.size()];
        // The die already selected is skipped, because Next comes here after failing to place it.
        // A die with no fitting cell is skipped too, as selecting it would lead nowhere.
        if (controls.lastClicked == code || Fits(rules, code, controls.localId).empty()) continue;
        if (auto tap = Reach(*button, controls, "die " + code.ToCompactString())) return tap;
    }
    return std::nullopt;
}

std::optional<Action> AutoPlayer::Pass(const ZEVInteractionManager& controls) {
    const auto& slider = controls.passTurnButton;
    if (!slider || !slider->gameObject().activeInHierarchy() || !slider->IsInteractable())
        return std::nullopt;
    // The toggle flips after the checks, so a hidden or locked slider does not use up a turn of
    // the alternation. It starts false, which makes the first pass a tap and the second a drag;
    // without a handle both are drags.
    passByTap_ = !passByTap_;
    if (passByTap_ && slider->handleRect) return TapOn(*slider->handleRect, "pass slider handle");
    return Action{Action::Kind::Drag, &slider->gameObject(), 0.95f, "pass slider"};
}

// Works in two stages: first select something that answers the choice, then confirm it with the
// pre-turn slider. When both answers are possible, accepting the malus goes first.
std::optional<Action> AutoPlayer::AnswerChoice(const ZEVInteractionManager& controls, ZEVRules& rules) {
    const auto& live = rules.matchState;
    const bool malus = ControlsPlan::IsPossible(live, CauseId::AcceptExpansionMalus);
    const int32_t code = malus ? -4 : -3;
    // Comparing x alone is enough, since it tells the kind of box selected. A selection of the
    // other kind, or a slider that isn't ready, leads to the selecting stage below.
    if (controls.lastClicked.x == code && controls.preTurnButton &&
        controls.preTurnButton->gameObject().activeInHierarchy() &&
        controls.preTurnButton->IsInteractable()) {
        // With preTurnConfirmed set, the plain button completes the answer, so the slider isn't
        // dragged again.
        if (controls.preTurnConfirmed) {
            if (Usable(controls.preTurnButton2))
                return TapOn(controls.preTurnButton2->gameObject(), "plain pre-turn button");
            return std::nullopt;
        }
        return Action{Action::Kind::Drag, &controls.preTurnButton->gameObject(), 0.95f, "pre-turn slider"};
    }
    if (malus) {
        // The malus is answered through an arid die, and Reach may return the drawer tap first.
        for (size_t i = 0; i < controls.expansionDiceButton.size() && i < live.dices.expansionDiceList.size();
             ++i)
            if (Arid(live.dices.expansionDiceList[i]))
                if (auto tap =
                        Reach(controls.expansionDiceButton[i], controls, "arid die " + std::to_string(i)))
                    return tap;
        return std::nullopt;
    }
    for (size_t i = 0; i < controls.specialDiceButton.size(); ++i)
        if (live.dices.specialDiceAvailable[i] && Usable(controls.specialDiceButton[i]))
            return TapOn(controls.specialDiceButton[i]->gameObject(), "special face " + std::to_string(i));
    return std::nullopt;
}

// The engine is stepped after each pointer event, so press, move and release arrive in separate
// frames. An action without a node returns without stepping.
void AutoPlayer::Perform(const Action& action, platform::Engine& engine, double dt) {
    if (!action.node) return;
    const auto bounds = platform::rect::WorldBounds(*action.node);
    if (action.kind == Action::Kind::Tap) {
        platform::Input::SimulateTap(bounds.center());
        engine.Step(dt);
        return;
    }
    // From the handle, past the drag threshold, then along the track.
    const auto* slider = action.node->GetComponent<DraggableConfirmButton>();
    // Without a handle the press lands 5 units inside the left edge, at mid-height.
    const platform::Vector2 start = slider && slider->handleRect
                                        ? platform::rect::WorldBounds(*slider->handleRect).center()
                                        : platform::Vector2{bounds.min().x + 5, bounds.center().y};
    platform::Input::SimulatePress(start);
    engine.Step(dt);
    // The slider measures from where the drag begins, not from the press, so the fraction is
    // applied to the track left after this first move. With begun = 110, a right edge of 310 and a
    // fraction of 0.95, the pointer ends at 110 + 0.95 * 200 = 300.
    const float begun = start.x + 10;
    platform::Input::SimulateMove({begun, start.y});
    engine.Step(dt);
    const platform::Vector2 to{begun + action.fraction * (bounds.max().x - begun), start.y};
    platform::Input::SimulateMove(to);
    engine.Step(dt);
    platform::Input::SimulateRelease(to);
    engine.Step(dt);
}
