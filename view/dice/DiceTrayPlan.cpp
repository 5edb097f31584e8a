/*
 * Reads a match snapshot, and for the box plans the die definitions, and returns plan values
 * without keeping anything between calls, so the functions need no particular order. Artwork is
 * found by die index, through RolledFace for base and expansion dice and directly in the
 * definitions for special ones, and small builders wrap it into tray and undo boxes. The
 * turn-start build and the special refresh share PlanSpecials and FinishBuild. Availability marks
 * come from MarksOf where a face needs the full test, while the placed, removed and discarded
 * planners set a single flag themselves.
 */
#include "view/dice/DiceTrayPlan.h"

namespace DiceTrayPlan {

using ZEV::Rules::CellSpecialContent;
using ZEV::Rules::DiceFaceSO;
using ZEV::Rules::DiceSO;

namespace {

// Palette keys for box tints: tray boxes use kDice, undo boxes of base and special dice the bright
// secondary, undo boxes of expansion dice the dimmed one.
constexpr const char* kDice = "Dice";
constexpr const char* kSecondaryBright = "SecondaryBright";
constexpr const char* kSecondaryDimm = "SecondaryDimm";

Expansion MatchExpansion(const IReadonlyMatchState& state) {
    return state.MatchStateConfig().availableExpansion;
}

// An index past the end reads as false, so a snapshot with fewer flags than dice yields no tray
// box for the extra dice.
template <class Array>
bool Flag(const Array& flags, size_t index) {
    return index < flags.size() && flags[index];
}

// An index past the end gives -1, the value MarksOf excludes from its consumed test.
template <class Array>
int UsedInTurn(const Array& turns, size_t index) {
    return index < turns.size() ? turns[index] : -1;
}

bool UniversityPending(const IReadonlyMatchState& state) {
    return state.ActiveUniversity() && !state.UsedUniversity();
}

// A missing face still yields a filled optional holding an empty name, which differs from an empty
// optional: the box then has art with no name, rather than no art setting.
std::optional<FaceArt> ArtOrMissing(const DiceFaceSO* face) {
    return face ? ArtOf(*face) : FaceArt{};
}

// A special die has exactly one face, so its definition is indexed by die and no rolled state is
// involved. The pointer refers into the definitions and lasts only as long as they do.
const DiceFaceSO* SpecialFace(const Definitions& definitions, size_t index) {
    return index < definitions.special.size() ? &definitions.special[index] : nullptr;
}

BoxPlan TrayBox(Row row, int index, std::optional<FaceArt> art, PaletteKey tint, const char* boxTemplate) {
    BoxPlan box;
    box.row = row;
    box.slot = Slot::Tray;
    box.index = index;
    box.boxTemplate = boxTemplate;
    box.art = std::move(art);
    box.background = true;
    box.resetRotation = true;
    box.tint = std::move(tint);
    return box;
}

// Keeps the default template kDieBox and leaves resetRotation off.
BoxPlan UndoBox(Row row, int index, std::optional<FaceArt> art, PaletteKey tint) {
    BoxPlan box;
    box.row = row;
    box.slot = Slot::Undo;
    box.index = index;
    box.art = std::move(art);
    box.background = false;
    box.state = 3;
    box.tint = std::move(tint);
    return box;
}

// Art, background, state and tint stay unset, so unlike UndoBox this plan carries only its place
// and its template.
BoxPlan AcademyUndo(int index) {
    BoxPlan box;
    box.row = Row::Special;
    box.slot = Slot::Undo;
    box.index = index;
    box.boxTemplate = kDieBoxAcademy;
    return box;
}

// The three tests of a build; the turn-passed refresh leaves out the current-turn flag.
SpecialMarks MarksOf(const IReadonlyMatchState& state, size_t i, bool withCurrentTurnFlag) {
    const auto& dices = state.Dices();
    const bool counterFull = dices.UsedSpecialCounter() == 3;
    const bool currentTurn = withCurrentTurnFlag && dices.SpecialDiceUsedCurrentTurn();
    // Example with turn index 5, counter 2, no current-turn flag and used turns {5, 2, -1}: face 0
    // is unavailable, face 1 consumed, face 2 neither, and available if its flag is set.
    const int usedIn = UsedInTurn(dices.SpecialDiceUsedInTurn(), i);
    SpecialMarks marks;
    marks.index = static_cast<int>(i);
    marks.available = Flag(dices.SpecialDiceAvailable(), i) && !counterFull && !currentTurn;
    // A full counter or the current-turn flag makes every face unavailable, including ones
    // consumed earlier, so unavailable and consumed can both be true. Available and unavailable
    // exclude each other only as far as the snapshot's flag agrees with the used turn.
    marks.unavailable = usedIn == state.TurnIndex() || counterFull || currentTurn;
    marks.consumed = usedIn != state.TurnIndex() && usedIn != -1;
    return marks;
}

// Step 2 of the build, shared by the full build and the special refresh.
void PlanSpecials(const IReadonlyMatchState& state, const Definitions& definitions, bool refresh,
                  Build& build) {
    const auto& dices = state.Dices();
    const bool pending = UniversityPending(state);
    const Expansion e = MatchExpansion(state);
    for (size_t i = 0; i < dices.SpecialDices().size(); ++i) {
        const int index = static_cast<int>(i);
        const auto art = ArtOrMissing(SpecialFace(definitions, i));
        const bool available = Flag(dices.SpecialDiceAvailable(), i);
        // The tray box depends on the snapshot's raw flag, not on MarksOf, so a face can get a
        // tray box and still be marked unavailable when the counter is full.
        if (available)
            build.boxes.push_back(TrayBox(Row::Special, index, art, {Expansion::None, kDice},
                                          pending ? kDieBoxAcademy : kDieBox));
        // While the university is pending, every face gets an academy undo box; in a refresh the
        // face used through it gets one too. These faces add no mark, so build.marks can be
        // shorter than the face list and must be matched by its index field, not by position.
        if (pending || (refresh && index == state.UsedUniversityIndex())) {
            build.boxes.push_back(AcademyUndo(index));
            continue;
        }
        build.boxes.push_back(UndoBox(Row::Special, index, art, {e, kSecondaryBright}));
        SpecialMarks marks = MarksOf(state, i, true);
        // Uses the raw flag again: a face blocked only by the counter or the current-turn flag
        // does not play its states.
        marks.playStates = refresh && !available;
        build.marks.push_back(marks);
    }
}

void FinishBuild(const IReadonlyMatchState& state, size_t expansionBoxes, Build& build) {
    const bool expansionMatch = HasExpansionDice(MatchExpansion(state));
    // With a matching expansion and one expansion box the places become {true, false}; without a
    // match both stay false.
    for (size_t j = 0; j < build.expansionPlaces.size(); ++j)
        build.expansionPlaces[j] = expansionMatch && j < expansionBoxes;
    build.counters = CountersOf(state, true);
}

}  // namespace

FaceArt ArtOf(const DiceFaceSO& face) {
    // The first Base entry wins; a face without one gives an empty name and no flip.
    for (const auto& [rotation, graphic] : face.prefabNameDictionary)
        if (rotation == Rotations::Base) return {graphic.prefabName, graphic.XFlipped};
    return {};
}

bool HasExpansionDice(Expansion e) {
    return e != Expansion::None && e != Expansion::Classic;
}

Counters CountersOf(const IReadonlyMatchState& state, bool allGroups) {
    Counters counters;
    counters.universityMarks = state.Board().UniversityCounter();
    // Otherwise both optionals stay empty, which tells the tray to leave those groups as they are.
    if (allGroups) {
        counters.universityUsed = state.UsedUniversity();
        counters.specialUsed = state.Dices().UsedSpecialCounter();
    }
    return counters;
}

InitPlan PlanInit(const IReadonlyMatchState& state, size_t expansionDiceNames) {
    const auto& config = state.MatchStateConfig();
    InitPlan plan;
    const bool expansionMatch = HasExpansionDice(config.availableExpansion);
    plan.landscapeExpansionShown = expansionMatch;
    plan.baseBoxes = config.baseDiceNames.size();
    plan.specialBoxes = config.specialDiceNames.size();
    plan.expansionBoxes = config.expansionDiceNames.size();
    int universities = 0;
    // Each comparison adds 0 or 1, so three university cells show the counter and two do not.
    for (const auto& column : state.Board().GetAllInnerCellReadOnly())
        for (const auto& cell : column)
            universities += cell.SpecialContent() == CellSpecialContent::University;
    plan.universityCounterShown = universities > 2;
    // The bound is the parameter, not the configuration's list of the same name that sized
    // expansionBoxes above.
    for (size_t j = 0; j < plan.expansionPlaces.size(); ++j)
        plan.expansionPlaces[j] = expansionMatch && j < expansionDiceNames;
    return plan;
}

const DiceFaceSO* RolledFace(const std::vector<DiceSO>& definitions,
                             const std::vector<ZEV::Rules::Dice>& dice, int index) {
    // The sign is tested first because a negative index cast to size_t would become huge. Dice and
    // definitions are checked separately since their lengths may differ.
    if (index < 0 || static_cast<size_t>(index) >= dice.size() ||
        static_cast<size_t>(index) >= definitions.size())
        return nullptr;
    const auto face = static_cast<size_t>(dice[static_cast<size_t>(index)].State());
    const auto& faces = definitions[static_cast<size_t>(index)].faces;
    // The pointer refers into the definitions passed in, so they must outlive it and stay
    // unmodified while it is used.
    return face < faces.size() ? &faces[face] : nullptr;
}

Build PlanInstantiate(const IReadonlyMatchState& state, const Definitions& definitions, bool keepSpecial,
                      bool onlyExpansion, size_t expansionBoxes) {
    const auto& dices = state.Dices();
    const Expansion e = MatchExpansion(state);
    Build build;
    // With onlyExpansion set, keepSpecial has no effect, as the special step sits inside this
    // branch.
    if (!onlyExpansion) {
        for (size_t i = 0; i < dices.BaseDices().size(); ++i) {
            const int index = static_cast<int>(i);
            const auto art = ArtOrMissing(RolledFace(definitions.base, dices.BaseDices(), index));
            // Only an available die gets a tray box, but every die gets an undo box, so a die
            // already placed can still be taken back. The tray box comes first in creation order.
            if (Flag(dices.BaseDiceAvailable(), i))
                build.boxes.push_back(TrayBox(Row::Base, index, art, {Expansion::None, kDice}, kDieBox));
            build.boxes.push_back(UndoBox(Row::Base, index, art, {e, kSecondaryBright}));
        }
        if (!keepSpecial) PlanSpecials(state, definitions, false, build);
    }
    for (size_t i = 0; i < dices.ExpansionDices().size(); ++i) {
        const int index = static_cast<int>(i);
        const auto art = ArtOrMissing(RolledFace(definitions.expansion, dices.ExpansionDices(), index));
        if (Flag(dices.ExpansionDiceAvailable(), i))
            build.boxes.push_back(TrayBox(Row::Expansion, index, art, {e, kDice}, kDieBox));
        build.boxes.push_back(UndoBox(Row::Expansion, index, art, {e, kSecondaryDimm}));
    }
    FinishBuild(state, expansionBoxes, build);
    return build;
}

Build PlanSpecialRefresh(const IReadonlyMatchState& state, const Definitions& definitions,
                         size_t expansionBoxes) {
    Build build;
    PlanSpecials(state, definitions, true, build);
    FinishBuild(state, expansionBoxes, build);
    return build;
}

std::vector<SpecialMarks> PlanTurnPassed(const IReadonlyMatchState& state) {
    std::vector<SpecialMarks> marks;
    // A face used in turn 4 is unavailable while the index is 4 and becomes consumed once the
    // snapshot's index is 5.
    for (size_t i = 0; i < state.Dices().SpecialDices().size(); ++i)
        marks.push_back(MarksOf(state, i, false));
    return marks;
}

UniversitySwitch PlanUniversitySwitch(const IReadonlyMatchState& state, const Definitions& definitions,
                                      bool activated) {
    const auto& dices = state.Dices();
    UniversitySwitch plan;
    for (size_t i = 0; i < dices.SpecialDices().size(); ++i) {
        const int index = static_cast<int>(i);
        // Faces without the flag have no tray box to restyle, so they are neither destroyed nor
        // rebuilt.
        if (!Flag(dices.SpecialDiceAvailable(), i)) continue;
        const bool usedThroughUniversity = index == state.UsedUniversityIndex();
        if (!usedThroughUniversity) plan.destroyed.push_back(index);
        // Switching back leaves the face used through the university untouched. With faces 0, 1
        // and 2 available and 1 used that way, destroyed is {0, 2}, and four boxes and two marks
        // follow.
        if (!activated && usedThroughUniversity) continue;
        const char* boxTemplate = activated ? kDieBoxAcademy : kDieBox;
        const auto art = ArtOrMissing(SpecialFace(definitions, i));
        BoxPlan tray;
        tray.row = Row::Special;
        tray.index = index;
        tray.boxTemplate = boxTemplate;
        tray.art = art;
        tray.background = true;
        // Copied once the tray plan is complete, so both share template and art; only slot,
        // background and state differ.
        BoxPlan undo = tray;
        undo.slot = Slot::Undo;
        undo.background = false;
        undo.state = 3;
        plan.boxes.push_back(tray);
        plan.boxes.push_back(undo);
        if (!activated) plan.marks.push_back(MarksOf(state, i, true));
    }
    return plan;
}

std::vector<SpecialMarks> PlanSpecialPlaced(const IReadonlyMatchState& state, int placed) {
    std::vector<SpecialMarks> marks;
    const auto turns = state.Dices().SpecialDiceUsedInTurn();
    // The placed face is excluded by index, so the result does not depend on whether the snapshot
    // already records it. In turn 5 with used turns {5, -1, 2} and placed 1, only face 2 is
    // marked.
    for (size_t j = 0; j < state.Dices().SpecialDices().size(); ++j)
        if (static_cast<int>(j) != placed && UsedInTurn(turns, j) != state.TurnIndex())
            marks.push_back({.index = static_cast<int>(j), .unavailable = true});
    return marks;
}

std::vector<SpecialMarks> PlanSpecialRemoved(const IReadonlyMatchState& state) {
    std::vector<SpecialMarks> marks;
    const auto& dices = state.Dices();
    const auto turns = dices.SpecialDiceUsedInTurn();
    // Only available is set. Faces whose flag is off, or which were used this turn, get no mark
    // and keep their present look.
    for (size_t j = 0; j < dices.SpecialDices().size(); ++j)
        if (Flag(dices.SpecialDiceAvailable(), j) && UsedInTurn(turns, j) != state.TurnIndex())
            marks.push_back({.index = static_cast<int>(j), .available = true});
    return marks;
}

std::vector<SpecialMarks> PlanSpecialDiscarded(const IReadonlyMatchState& state, int discarded) {
    std::vector<SpecialMarks> marks;
    const auto turns = state.Dices().SpecialDiceUsedInTurn();
    // Same rule as PlanSpecialPlaced, with the discarded face left out instead.
    for (size_t j = 0; j < state.Dices().SpecialDices().size(); ++j)
        if (static_cast<int>(j) != discarded && UsedInTurn(turns, j) != state.TurnIndex())
            marks.push_back({.index = static_cast<int>(j), .unavailable = true});
    return marks;
}

std::vector<BoxPlan> PlanFactoryCopies(const IReadonlyMatchState& state, const Definitions& definitions) {
    std::vector<BoxPlan> boxes;
    const auto& dice = state.Dices().BaseDices();
    // Covers every base die whether or not it is still available, in die order.
    for (size_t i = 0; i < dice.size(); ++i) {
        BoxPlan box;
        box.row = Row::Factory;
        box.index = static_cast<int>(i);
        box.boxTemplate = kDieBoxFactory;
        box.art = ArtOrMissing(RolledFace(definitions.base, dice, box.index));
        box.background = true;
        box.whiteFace = true;
        boxes.push_back(box);
    }
    return boxes;
}

BoxPlan PlanFactoryUndo(const IReadonlyMatchState& state, const Definitions& definitions, int index) {
    BoxPlan box;
    box.row = Row::Factory;
    box.slot = Slot::Undo;
    box.index = index;
    box.boxTemplate = kDieBoxFactory;
    // An index outside the dice or definitions, negative included, gives empty art instead of
    // failing.
    box.art = ArtOrMissing(RolledFace(definitions.base, state.Dices().BaseDices(), index));
    box.background = false;
    box.whiteFace = true;
    box.state = 4;
    return box;
}

}  // namespace DiceTrayPlan
