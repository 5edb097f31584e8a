/*
 * Checks the planning functions that turn a rules snapshot and the artwork definitions into plain
 * lists of boxes, marks and counters, with no scene to build or animate. Tests bring a Match to
 * some position, by real placements or by writing to its state, then take a snapshot and compare
 * the plan with expected values. A box is identified by its row, slot and index, and a box that
 * should not be built is simply absent from the list. The special faces get most of the attention,
 * because their marks depend on the turn, the number used and the university together.
 */
#include <algorithm>

#include "view/tests/dice/DiceTestSupport.h"

namespace DiceTest {
namespace {

using namespace DiceTrayPlan;
using ZEV::Rules::CellSpecialContent;

// The pointers lead into the vector passed in, so they are valid only while that vector lives and
// keeps its elements in place.
std::vector<const BoxPlan*> BoxesOf(const std::vector<BoxPlan>& boxes, Row row, Slot slot) {
    std::vector<const BoxPlan*> found;
    for (const auto& box : boxes)
        if (box.row == row && box.slot == slot) found.push_back(&box);
    return found;
}

// Null means that no such box is planned, which some tests expect. The pointer leads into the
// given vector; callers that pass a temporary must finish with the result in the same statement.
const BoxPlan* BoxOf(const std::vector<BoxPlan>& boxes, Row row, Slot slot, int index) {
    for (const auto& box : boxes)
        if (box.row == row && box.slot == slot && box.index == index) return &box;
    return nullptr;
}

// The three flags are positional and easy to swap: available, unavailable, consumed. The last one
// asks for the state to be played, which in these tests only the refresh from a snapshot does.
SpecialMarks Marks(int index, bool available, bool unavailable, bool consumed, bool play = false) {
    return {index, available, unavailable, consumed, play};
}

// The face is looked up in the given snapshot, so that expected and planned artwork come from the
// same roll. The die must exist in both the definitions and the snapshot, because the result is
// dereferenced unchecked.
FaceArt RolledArt(const Match& match, const Snapshot& s, int die) {
    return ArtOf(*RolledFace(match.Definitions().base, s->Dices().BaseDices(), die));
}

TEST(DiceTrayPlanTest, ClassicStartBuildsEveryTrayAndUndoBox) {
    Match match(BaseConfig(7));
    const Snapshot s = match.Now();
    const Build build = PlanInstantiate(*s, match.Definitions(), false, false, 0);

    // Four base and six special faces, each with a tray box and an undo box: (4 + 6) * 2 = 20.
    ASSERT_EQ(build.boxes.size(), 20u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const BoxPlan* tray = BoxOf(build.boxes, Row::Base, Slot::Tray, i);
        const BoxPlan* undo = BoxOf(build.boxes, Row::Base, Slot::Undo, i);
        ASSERT_TRUE(tray && undo);
        EXPECT_EQ(tray->boxTemplate, kDieBox);
        EXPECT_EQ(tray->art, RolledArt(match, s, i));
        EXPECT_FALSE(tray->art->name.empty());
        EXPECT_EQ(tray->background, true);
        EXPECT_TRUE(tray->resetRotation);
        // No state is requested for a tray box, whereas its undo box starts in state 3.
        EXPECT_EQ(tray->state, std::nullopt);
        EXPECT_EQ(tray->tint, (PaletteKey{Expansion::None, "Dice"}));
        EXPECT_EQ(undo->art, tray->art);
        EXPECT_EQ(undo->background, false);
        EXPECT_EQ(undo->state, 3);
        EXPECT_EQ(undo->tint, (PaletteKey{Expansion::Classic, "SecondaryBright"}));
    }
    // The special faces always show their own picture.
    for (int i = 0; i < 6; ++i) {
        const BoxPlan* tray = BoxOf(build.boxes, Row::Special, Slot::Tray, i);
        ASSERT_TRUE(tray);
        EXPECT_EQ(tray->art, ArtOf(match.Definitions().special[static_cast<size_t>(i)]));
        EXPECT_EQ(BoxOf(build.boxes, Row::Special, Slot::Undo, i)->state, 3);
    }
    EXPECT_TRUE(BoxesOf(build.boxes, Row::Expansion, Slot::Tray).empty());
    EXPECT_EQ(build.expansionPlaces, (std::array<bool, 2>{false, false}));
    ASSERT_EQ(build.marks.size(), 6u);
    // The expected index is taken from the mark itself, so this line checks the flags and not the
    // order.
    for (const auto& marks : build.marks) EXPECT_EQ(marks, Marks(marks.index, true, false, false));
    EXPECT_EQ(build.counters, (Counters{0, false, 0}));
}

TEST(DiceTrayPlanTest, InitFollowsTheExpansionAndTheUniversities) {
    struct Case {
        const char* name;
        Expansion expansion;
        const char* layout;
        size_t currentGameExpansionDice;
        bool landscape;
        std::array<bool, 2> places;
        bool universityCounter;
    };
    // The "none" row passes two dice and still expects no places: the expansion decides first, and
    // the count only then says how many places open. With Wood and a count of 1, just the first
    // place is used.
    const Case cases[] = {
        {"classic", Expansion::Classic, "Classic", 0, false, {false, false}, false},
        {"none", Expansion::None, "Classic", 2, false, {false, false}, false},
        {"wood, one expansion die", Expansion::Wood, "Classic", 1, true, {true, false}, false},
        {"desert, two", Expansion::Desert, "Classic", 2, true, {true, true}, false},
        {"three universities", Expansion::Classic, "Challenge", 0, false, {false, false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto config = BaseConfig(3, c.expansion);
        config.boardLayoutName = c.layout;
        Match match(config);
        const InitPlan plan = PlanInit(*match.Now(), c.currentGameExpansionDice);
        EXPECT_EQ(plan.landscapeExpansionShown, c.landscape);
        EXPECT_EQ(plan.expansionPlaces, c.places);
        EXPECT_EQ(plan.universityCounterShown, c.universityCounter);
        EXPECT_EQ(plan.baseBoxes, 4u);
        EXPECT_EQ(plan.specialBoxes, 6u);
        // The number of boxes follows the dice named in the configuration and not the count handed
        // to PlanInit, which is 1 in the wood row.
        EXPECT_EQ(plan.expansionBoxes, config.expansionDiceNames.size());
    }
    // Two university cells are not enough for the counter.
    Match two(BaseConfig(3));
    // The cells are turned into universities by hand on a layout whose counter is otherwise
    // hidden. The "Challenge" row above shows the case with three, where the counter appears.
    for (CellIndex cell : {CellIndex(2, 2), CellIndex(5, 5)})
        two.rules->matchState.board.GetCell(cell)->ResetCell(cell, CellSpecialContent::University);
    EXPECT_FALSE(PlanInit(*two.Now(), 0).universityCounterShown);
}

TEST(DiceTrayPlanTest, APlacedRouteDieKeepsOnlyItsUndoBox) {
    Match match(BaseConfig(11));
    match.Place(CauseId::PlaceTile, 2, ConsequenceId::TilePlaced);
    // The first flag is keepSpecial; with it set, neither boxes nor marks are planned for the
    // special row.
    const Build build = PlanInstantiate(*match.Now(), match.Definitions(), true, false, 0);
    EXPECT_EQ(BoxOf(build.boxes, Row::Base, Slot::Tray, 2), nullptr);
    ASSERT_TRUE(BoxOf(build.boxes, Row::Base, Slot::Undo, 2));
    // Only die 2 lost its tray box, so three of the four remain.
    EXPECT_EQ(BoxesOf(build.boxes, Row::Base, Slot::Tray).size(), 3u);
    // keepSpecial leaves the special faces alone.
    EXPECT_TRUE(BoxesOf(build.boxes, Row::Special, Slot::Tray).empty());
    EXPECT_TRUE(build.marks.empty());
}

TEST(DiceTrayPlanTest, SpecialFacesThroughAMatch) {
    Match match(BaseConfig(5));
    // Takes a new snapshot on every call, so the marks follow the match as it moves on.
    auto marksOf = [&] { return PlanInstantiate(*match.Now(), match.Definitions(), false, false, 0).marks; };
    auto finishTurn = [&] { PlayTurnGreedy(*match.rules); };

    // Drawn in this turn: unavailable, not consumed; the others are closed for the turn too.
    match.Place(CauseId::PlaceSpecialTile, 0, ConsequenceId::SpecialTilePlaced);
    auto marks = marksOf();
    // Face 0 cannot be told from the closed ones by its marks in the turn it is drawn. What sets
    // it apart is that no tray box is planned for it, as checked below.
    EXPECT_EQ(marks[0], Marks(0, false, true, false));
    for (int i = 1; i < 6; ++i) EXPECT_EQ(marks[static_cast<size_t>(i)], Marks(i, false, true, false)) << i;
    EXPECT_EQ(BoxOf(PlanInstantiate(*match.Now(), match.Definitions(), false, false, 0).boxes, Row::Special,
                    Slot::Tray, 0),
              nullptr);

    // Next turn it reads as consumed and the rest open again.
    finishTurn();
    marks = marksOf();
    // Once the turn is over the face changes from unavailable to consumed; both flags together
    // appear only when something else closes the row as well.
    EXPECT_EQ(marks[0], Marks(0, false, false, true));
    for (int i = 1; i < 6; ++i) EXPECT_EQ(marks[static_cast<size_t>(i)], Marks(i, true, false, false)) << i;

    // After the third special face every remaining one is unavailable, and the three marks show.
    match.Place(CauseId::PlaceSpecialTile, 1, ConsequenceId::SpecialTilePlaced);
    finishTurn();
    match.Place(CauseId::PlaceSpecialTile, 2, ConsequenceId::SpecialTilePlaced);
    finishTurn();
    const Build build = PlanInstantiate(*match.Now(), match.Definitions(), false, false, 0);
    // The full counter also closes the consumed ones.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(build.marks[static_cast<size_t>(i)], Marks(i, false, true, true)) << i;
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(build.marks[static_cast<size_t>(i)], Marks(i, false, true, false)) << i;
    EXPECT_EQ(build.counters.specialUsed, 3);
    // The two plans agree here because no special face has been drawn in the new turn. The next
    // test covers the case where they differ.
    EXPECT_EQ(PlanTurnPassed(*match.Now()), build.marks);
}

TEST(DiceTrayPlanTest, TurnPassedIgnoresTheCurrentTurnFlag) {
    Match match(BaseConfig(5));
    match.Place(CauseId::PlaceSpecialTile, 4, ConsequenceId::SpecialTilePlaced);
    const Snapshot s = match.Now();
    // Without this flag both plans would give the same marks and the comparison below would prove
    // nothing.
    ASSERT_TRUE(s->Dices().SpecialDiceUsedCurrentTurn());
    const auto built = PlanInstantiate(*s, match.Definitions(), false, false, 0).marks;
    const auto passed = PlanTurnPassed(*s);
    ASSERT_EQ(passed.size(), 6u);
    // The same snapshot gives two answers for face 1: closed while the turn still runs, open once
    // it is treated as passed. Face 4 was drawn, so it stays unavailable in both views.
    EXPECT_EQ(built[1], Marks(1, false, true, false));
    EXPECT_EQ(passed[1], Marks(1, true, false, false));
    EXPECT_EQ(passed[4], Marks(4, false, true, false));
}

TEST(DiceTrayPlanTest, UniversityPendingBuildsAcademyBoxesWithoutMarks) {
    Match match(BaseConfig(9));
    match.rules->matchState.activeUniversity = true;
    const Build build = PlanInstantiate(*match.Now(), match.Definitions(), false, false, 0);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const BoxPlan* tray = BoxOf(build.boxes, Row::Special, Slot::Tray, i);
        const BoxPlan* undo = BoxOf(build.boxes, Row::Special, Slot::Undo, i);
        ASSERT_TRUE(tray && undo);
        EXPECT_EQ(tray->boxTemplate, kDieBoxAcademy);
        EXPECT_EQ(tray->tint, (PaletteKey{Expansion::None, "Dice"}));
        EXPECT_EQ(undo->boxTemplate, kDieBoxAcademy);
        // An academy undo box is planned bare: no artwork, state, tint or background is asked for.
        EXPECT_FALSE(undo->art || undo->state || undo->tint || undo->background);
    }
    EXPECT_TRUE(build.marks.empty());
    // Once used, the plain style is back.
    match.rules->matchState.usedUniversity = true;
    EXPECT_EQ(BoxOf(PlanInstantiate(*match.Now(), match.Definitions(), false, false, 0).boxes, Row::Special,
                    Slot::Tray, 0)
                  ->boxTemplate,
              kDieBox);
}

TEST(DiceTrayPlanTest, SnapshotRefreshPlaysStatesOfClosedFacesOnly) {
    Match match(BaseConfig(5));
    match.Place(CauseId::PlaceSpecialTile, 3, ConsequenceId::SpecialTilePlaced);
    PlayTurnGreedy(*match.rules);
    match.Place(CauseId::PlaceSpecialTile, 1, ConsequenceId::SpecialTilePlaced);
    const Build build = PlanSpecialRefresh(*match.Now(), match.Definitions(), 0);
    // A refresh plans the special row and leaves the route dice alone, which is why the tray has
    // no base boxes after it.
    EXPECT_TRUE(BoxesOf(build.boxes, Row::Base, Slot::Tray).empty());
    EXPECT_EQ(build.marks[3], Marks(3, false, true, true, true));   // drawn in turn 0, and a face went now
    EXPECT_EQ(build.marks[1], Marks(1, false, true, false, true));  // drawn now
    // Still available, only closed for this turn: no state is played.
    EXPECT_EQ(build.marks[0], Marks(0, false, true, false, false));

    // The face drawn through the university keeps an academy undo box and no marks.
    match.rules->matchState.usedUniversityIndex = 1;
    const Build university = PlanSpecialRefresh(*match.Now(), match.Definitions(), 0);
    EXPECT_EQ(BoxOf(university.boxes, Row::Special, Slot::Undo, 1)->boxTemplate, kDieBoxAcademy);
    // Six faces less the one drawn through the university. With an entry left out, a position in
    // this list no longer equals the face index, hence the search by m.index.
    EXPECT_EQ(university.marks.size(), 5u);
    EXPECT_TRUE(std::none_of(university.marks.begin(), university.marks.end(),
                             [](const SpecialMarks& m) { return m.index == 1; }));
}

TEST(DiceTrayPlanTest, UniversitySwitchRebuildsTheAvailableFaces) {
    Match match(BaseConfig(5));
    match.Place(CauseId::PlaceSpecialTile, 2, ConsequenceId::SpecialTilePlaced);
    match.rules->matchState.usedUniversityIndex = 4;  // pretend face 4 went through the university
    const Snapshot s = match.Now();

    const UniversitySwitch on = PlanUniversitySwitch(*s, match.Definitions(), true);
    // Face 2 is missing because it was drawn, and face 4 because its box belongs to the university
    // placement.
    EXPECT_EQ(on.destroyed, (std::vector<int>{0, 1, 3, 5}));
    // Faces 0, 1, 3, 4 and 5 are available, and each gets a tray and an undo box: 5 * 2 = 10.
    ASSERT_EQ(on.boxes.size(), 10u);  // face 4 is available too and gets its academy pair
    for (const auto& box : on.boxes) {
        EXPECT_EQ(box.boxTemplate, kDieBoxAcademy);
        EXPECT_FALSE(box.tint);
        // Only undo boxes get a starting state; for a tray box it must stay unset.
        EXPECT_EQ(box.state, box.slot == Slot::Undo ? std::optional<int>(3) : std::nullopt);
    }
    EXPECT_TRUE(on.marks.empty());

    const UniversitySwitch off = PlanUniversitySwitch(*s, match.Definitions(), false);
    EXPECT_EQ(off.destroyed, on.destroyed);
    // Switching off skips face 4, so four faces with two boxes each give 8, and four marks go with
    // them.
    ASSERT_EQ(off.boxes.size(), 8u);
    for (const auto& box : off.boxes) {
        EXPECT_EQ(box.boxTemplate, kDieBox);
        EXPECT_NE(box.index, 4);
    }
    ASSERT_EQ(off.marks.size(), 4u);
    EXPECT_EQ(off.marks[0], Marks(0, false, true, false));  // a special face was drawn this turn
}

TEST(DiceTrayPlanTest, MarksAfterPlacingRemovingAndDiscarding) {
    Match match(BaseConfig(5));
    match.Place(CauseId::PlaceSpecialTile, 0, ConsequenceId::SpecialTilePlaced);
    PlayTurnGreedy(*match.rules);
    match.Place(CauseId::PlaceSpecialTile, 2, ConsequenceId::SpecialTilePlaced);
    // Both faces are drawn in this snapshot, 0 in an earlier turn and 2 in the current one. The
    // three lists below differ only in how they treat these two and the face named in the call.
    const Snapshot s = match.Now();
    // Face 0 went in turn 0, so it counts as "not this turn" and is marked too; 2 is the one placed.
    std::vector<int> closed;
    for (const auto& m : PlanSpecialPlaced(*s, 2)) {
        EXPECT_EQ(m, Marks(m.index, false, true, false));
        closed.push_back(m.index);
    }
    EXPECT_EQ(closed, (std::vector<int>{0, 1, 3, 4, 5}));

    std::vector<int> reopened;
    for (const auto& m : PlanSpecialRemoved(*s)) reopened.push_back(m.index);
    // Only faces that are still available reopen, so 0 and 2 both stay out.
    EXPECT_EQ(reopened, (std::vector<int>{1, 3, 4, 5}));

    std::vector<int> discarded;
    for (const auto& m : PlanSpecialDiscarded(*s, 5)) discarded.push_back(m.index);
    // Face 5 is the one being discarded and 2 was used in this same turn, so both are skipped.
    // Face 0 went in an earlier turn and is marked again.
    EXPECT_EQ(discarded, (std::vector<int>{0, 1, 3, 4}));
}

TEST(DiceTrayPlanTest, ExpansionDiceTakeTheMatchColours) {
    auto config = BaseConfig(21, Expansion::Wood);
    Match match(config);
    const Snapshot s = match.Now();
    const Build all = PlanInstantiate(*s, match.Definitions(), false, false, 2);
    // With both flags set, the plan holds nothing but the expansion dice.
    const Build only = PlanInstantiate(*s, match.Definitions(), true, true, 2);
    EXPECT_EQ(all.expansionPlaces, (std::array<bool, 2>{true, true}));
    for (const Build* build : {&all, &only}) {
        for (int i = 0; i < 2; ++i) {
            const BoxPlan* tray = BoxOf(build->boxes, Row::Expansion, Slot::Tray, i);
            const BoxPlan* undo = BoxOf(build->boxes, Row::Expansion, Slot::Undo, i);
            ASSERT_TRUE(tray && undo);
            EXPECT_EQ(tray->tint, (PaletteKey{Expansion::Wood, "Dice"}));
            EXPECT_EQ(undo->tint, (PaletteKey{Expansion::Wood, "SecondaryDimm"}));
            // The artwork comes from the expansion definitions and the expansion roll, not from
            // those of the route dice.
            EXPECT_EQ(tray->art,
                      ArtOf(*RolledFace(match.Definitions().expansion, s->Dices().ExpansionDices(), i)));
        }
    }
    // Two dice with a tray and an undo box each. The places must still be reported, or they would
    // differ from those of the full build.
    EXPECT_EQ(only.boxes.size(), 4u);
    EXPECT_EQ(only.expansionPlaces, all.expansionPlaces);
}

TEST(DiceTrayPlanTest, FactoryCopiesShowTheRolledFacesInWhite) {
    Match match(BaseConfig(13));
    const Snapshot s = match.Now();
    const auto copies = PlanFactoryCopies(*s, match.Definitions());
    ASSERT_EQ(copies.size(), 4u);
    for (const auto& copy : copies) {
        EXPECT_EQ(copy.boxTemplate, kDieBoxFactory);
        // Uses the copy's own index, so the check does not depend on the order of the list.
        EXPECT_EQ(copy.art, RolledArt(match, s, copy.index));
        EXPECT_TRUE(copy.whiteFace);
        EXPECT_EQ(copy.background, true);
    }
    const BoxPlan undo = PlanFactoryUndo(*s, match.Definitions(), 3);
    EXPECT_EQ(undo.slot, Slot::Undo);
    // A factory undo box starts in state 4, unlike the undo boxes of a new tray, which start in 3.
    EXPECT_EQ(undo.state, 4);
    EXPECT_EQ(undo.background, false);
    EXPECT_EQ(undo.art, RolledArt(match, s, 3));
}

TEST(DiceTrayPlanTest, ShortDefinitionsGiveMissingArtAndLoopsFollowTheSnapshot) {
    Match match(BaseConfig(13));
    auto definitions = match.Definitions();
    // Only dice 0 and 1 keep a definition, so die 3 has none to look up. Its box must be planned
    // all the same, with empty artwork, and the same goes for the special faces.
    definitions.base.resize(2);
    definitions.special.clear();
    const Build build = PlanInstantiate(*match.Now(), definitions, false, false, 0);
    EXPECT_EQ(BoxOf(build.boxes, Row::Base, Slot::Tray, 3)->art, FaceArt{});
    EXPECT_EQ(BoxOf(build.boxes, Row::Special, Slot::Tray, 0)->art, FaceArt{});
    // The loops follow the snapshot's own count of special faces.
    ZEVMatchState fewer = *match.Now();
    fewer.dices.specialFaceList.resize(4);
    // Four faces in the snapshot give four marks, so the loops must not assume the usual six.
    EXPECT_EQ(PlanTurnPassed(fewer).size(), 4u);
    EXPECT_EQ(PlanSpecialRemoved(fewer).size(), 4u);
}

}  // namespace
}  // namespace DiceTest
