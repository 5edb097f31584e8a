/*
 * Pins down what other code may rely on in the cause and consequence records: the stored enum
 * numbers and names, the exact text of each record, and what a copy or a move carries along. The
 * text tests run tables of records through base-class pointers, so they also prove that the
 * overrides are reached. The copy tests change or compare the source after copying, to show which
 * parts are independent and that the snapshot goes along only with a move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "corelib/CompositeFormat.h"
#include "engine/GeneralCause.h"
#include "engine/GeneralConsequence.h"

using namespace ZEV::CauseManagement;
using StudioBrisvane::Nexo::EventData;
using ZEV::Rules::EnumFromName;
using ZEV::Rules::EnumName;
using ZEV::Rules::EnumValues;
using ZEV::Rules::IsDefined;

namespace {

// The records only hold and pass on the snapshot, so a stand-in pointer that is never read will do.
MatchSnapshot StandInSnapshot() {
    // The int supplies a non-null address that the tests can compare. The cast pointer does not
    // point to a real match state, so no test may read through it.
    auto owner = std::make_shared<int>(0);
    return MatchSnapshot(owner, reinterpret_cast<const ZEV::Rules::ZEVMatchState*>(owner.get()));
}

// Checks that there are exactly count values, that each name leads back to its value, and that no
// two values share a name. The set drops duplicates: 16 values with one repeated name would leave
// 15 names and fail the last check.
template <typename E>
void ExpectNamesRoundTrip(size_t count) {
    const auto values = EnumValues<E>();
    EXPECT_EQ(values.size(), count);
    std::set<std::string> names;
    for (E value : values) {
        names.insert(EnumName(value));
        EXPECT_EQ(EnumFromName<E>(EnumName(value)), value);
    }
    EXPECT_EQ(names.size(), count);
}

// Checks the dynamic class of a copy and returns it typed. The cast also accepts derived classes,
// so As<GeneralCause> alone does not prove that a copy is plain. The reference is valid only as
// long as the unique_ptr holds the object.
template <typename To>
const To& As(const std::unique_ptr<EventData>& copy) {
    const auto* typed = dynamic_cast<const To*>(copy.get());
    EXPECT_NE(typed, nullptr);
    return *typed;
}

}  // namespace

TEST(CauseEnums, StoredValuesAndNames) {
    EXPECT_EQ(static_cast<int32_t>(CauseId::PassTurn), 8);
    EXPECT_EQ(static_cast<int32_t>(CauseId::AcceptExpansionMalus), 15);
    EXPECT_EQ(static_cast<int32_t>(ConsequenceId::PreTurnExpansionDone), 7);
    EXPECT_EQ(static_cast<int32_t>(ConsequenceId::ExpansionMalusAccepted), 27);
    // The numbering has a gap at 6. From 0 to 27 there are 28 numbers, and without the 6 that
    // leaves the 27 values counted below.
    EXPECT_FALSE(IsDefined<ConsequenceId>(6));
    EXPECT_EQ(static_cast<int32_t>(InvalidType::WrongLinks), 14);
    ExpectNamesRoundTrip<CauseId>(16);
    ExpectNamesRoundTrip<ConsequenceId>(27);
    ExpectNamesRoundTrip<InvalidType>(15);
    EXPECT_EQ(EnumName(ConsequenceId::TurnResetted), "TurnResetted");
    // A number without a name is written as its digits instead of failing, so a record with an
    // unknown id can still be printed.
    EXPECT_EQ(EnumName(static_cast<ConsequenceId>(6)), "6");
    // Enums passed to the formatter must come out as names, not as their stored numbers.
    EXPECT_EQ(StudioBrisvane::Nexo::FormatValues("{0} {1} {2}", CauseId::PassTurn, ConsequenceId::TurnPassed,
                                                 InvalidType::NotLinked),
              "PassTurn TurnPassed NotLinked");
}

TEST(GeneralCauseText, AllForms) {
    const CellIndex cell(3, 5);
    struct Case {
        std::unique_ptr<GeneralCause> cause;
        const char* text;
        const char* compact;
    };
    // The texts are compared character by character, spacing and capitals included. Only the first
    // parameter and first index are printed: {0, 9} gives just Parameters[0] = 0. Empty lists read
    // "No Parameters" in the plain class but "No parameters " in the one with indexes, where a
    // second space follows. In the compact form the separators stay when a list is empty, and in
    // "[4-42--7]" the second dash of the pair is the minus sign of -7.
    Case cases[] = {
        {std::make_unique<GeneralCause>(2, CauseId::PassTurn, std::vector<int32_t>{0, 9}),
         "CauseId = PassTurn PlayerId = 2 Parameters[0] = 0", "[2-PassTurn-0]"},
        {std::make_unique<GeneralCause>(-1, CauseId::DoPreTurnExpansion, std::vector<int32_t>{}),
         "CauseId = DoPreTurnExpansion PlayerId = -1 No Parameters", "[-1-DoPreTurnExpansion-]"},
        {std::make_unique<GeneralCauseWithIndexes>(1, CauseId::PlaceTile, std::vector<int32_t>{2, -2},
                                                   std::vector<CellIndex>{cell, {7, 7}}),
         "CauseId = PlaceTile PlayerId = 1 Parameters[0] = 2 Indexes[0] = CellIndex => x = 3, y = 5",
         "[1-PlaceTile-2 -- (3,5)]"},
        {std::make_unique<GeneralCauseWithIndexes>(1, CauseId::RemoveTile, std::vector<int32_t>{3},
                                                   std::vector<CellIndex>{}),
         "CauseId = RemoveTile PlayerId = 1 Parameters[0] = 3 No indexes", "[1-RemoveTile-3 -- ]"},
        {std::make_unique<GeneralCauseWithIndexes>(0, CauseId::RotateTile, std::vector<int32_t>{},
                                                   std::vector<CellIndex>{cell}),
         "CauseId = RotateTile PlayerId = 0 No parameters  Indexes[0] = CellIndex => x = 3, y = 5",
         "[0-RotateTile- -- (3,5)]"},
        {std::make_unique<GeneralCauseWithIndexes>(),
         "CauseId = PlaceTile PlayerId = 0 No parameters  No indexes", "[0-PlaceTile- -- ]"},
        {std::make_unique<GeneralCause>(4, static_cast<CauseId>(42), std::vector<int32_t>{-7}),
         "CauseId = 42 PlayerId = 4 Parameters[0] = -7", "[4-42--7]"},
    };
    // Taken by reference, since a Case owns its record through a unique_ptr and can't be copied.
    for (const auto& c : cases) {
        EXPECT_EQ(c.cause->ToString(), c.text);  // called through the base: the override must win
        // The compact form must be overridden too: only the derived class can add the " -- (3,5)"
        // part to a record held by a base pointer.
        EXPECT_EQ(c.cause->ToCompactString(), c.compact);
    }
}

TEST(GeneralConsequenceText, AllForms) {
    const CellIndex cell(1, 7);
    struct Case {
        std::unique_ptr<GeneralConsequence> consequence;
        const char* text;
    };
    // Each text ends with the invalid type, even when it is None. Here the plain class writes "No
    // parameters" with a small p, unlike GeneralCause. The class with indexes leaves two spaces
    // after it, whether an index or "No indexes" follows.
    Case cases[] = {
        {std::make_unique<GeneralConsequence>(3, ConsequenceId::GameEnded, std::vector<int32_t>{0},
                                              InvalidType::None),
         "ConsequenceId = GameEnded PlayerId = 3 Parameters[0] = 0/ Invalid Type = None"},
        {std::make_unique<GeneralConsequence>(0, ConsequenceId::InvalidCauseReceived, std::vector<int32_t>{},
                                              InvalidType::NonPossibleCause),
         "ConsequenceId = InvalidCauseReceived PlayerId = 0 No parameters/ Invalid Type = NonPossibleCause"},
        {std::make_unique<GeneralConsequenceWithIndexes>(1, ConsequenceId::TilePlaced,
                                                         std::vector<int32_t>{2},
                                                         std::vector<CellIndex>{cell}, InvalidType::None),
         "ConsequenceId = TilePlaced PlayerId = 1 Parameters[0] = 2 Indexes[0] = CellIndex => x = 1, y = 7"
         "/ Invalid Type = None"},
        {std::make_unique<GeneralConsequenceWithIndexes>(0, ConsequenceId::InvalidCauseReceived,
                                                         std::vector<int32_t>{1}, std::vector<CellIndex>{},
                                                         InvalidType::MissingCellIndex),
         "ConsequenceId = InvalidCauseReceived PlayerId = 0 Parameters[0] = 1 No indexes"
         "/ Invalid Type = MissingCellIndex"},
        {std::make_unique<GeneralConsequenceWithIndexes>(2, ConsequenceId::TurnPassed, std::vector<int32_t>{},
                                                         std::vector<CellIndex>{cell}, InvalidType::None),
         "ConsequenceId = TurnPassed PlayerId = 2 No parameters  Indexes[0] = CellIndex => x = 1, y = 7"
         "/ Invalid Type = None"},
        {std::make_unique<GeneralConsequenceWithIndexes>(0, ConsequenceId::InvalidCauseReceived,
                                                         std::vector<int32_t>{}, std::vector<CellIndex>{},
                                                         InvalidType::CantRotate),
         "ConsequenceId = InvalidCauseReceived PlayerId = 0 No parameters  No indexes/ Invalid Type = "
         "CantRotate"},
    };
    // The pointer is to the base class, so the index part appears only if the derived ToString is
    // called.
    for (const auto& c : cases) EXPECT_EQ(c.consequence->ToString(), c.text);
}

// Copies through the base interface and then changes the source. The copy must keep the derived
// class and the values from before the change.
TEST(GeneralCauseCopy, DeepCopyKeepsClassAndOwnsItsArrays) {
    GeneralCauseWithIndexes source(1, CauseId::PlaceSpecialTile, {4, -1}, {{2, 3}});
    const std::unique_ptr<EventData> copy = source.DeepCopy();
    // Overwriting elements would show up in shared storage, and the added index would show up as a
    // second entry. The copy must still hold {4, -1} and the single cell (2, 3).
    source.parameters[0] = 0;
    source.cellIndexes[0] = CellIndex(6, 6);
    source.cellIndexes.push_back(CellIndex(1, 1));

    const auto& typed = As<GeneralCauseWithIndexes>(copy);
    EXPECT_EQ(typed.playerId, 1);
    EXPECT_EQ(typed.causeId, CauseId::PlaceSpecialTile);
    EXPECT_EQ(typed.parameters, (std::vector<int32_t>{4, -1}));
    EXPECT_EQ(typed.cellIndexes, (std::vector<CellIndex>{{2, 3}}));

    const GeneralCause plain(0, CauseId::ResetTurn, {0});
    const std::unique_ptr<EventData> plainCopy = plain.DeepCopy();
    // Rules out the derived class explicitly, since the As<GeneralCause> check below would accept
    // it as well.
    EXPECT_EQ(dynamic_cast<const GeneralCauseWithIndexes*>(plainCopy.get()), nullptr);
    EXPECT_EQ(As<GeneralCause>(plainCopy).ToString(), plain.ToString());
}

TEST(GeneralConsequenceCopy, CopiesLeaveTheSnapshotBehind) {
    // Not const, because the end of the test moves from it; a const source would be copied instead
    // and lose its snapshot.
    GeneralConsequence plain(5, ConsequenceId::SpecialDiscarded, {3}, StandInSnapshot(), InvalidType::None);
    GeneralConsequenceWithIndexes withCells(5, ConsequenceId::TileRemoved, {1, -1}, {{4, 4}},
                                            InvalidType::None);
    // This constructor takes no snapshot, so one is set afterwards. Without it the null check on
    // the copy would pass for the wrong reason.
    withCells.linkedSnapshot = StandInSnapshot();

    // The copy constructor itself drops the snapshot, not just DeepCopy. The equal texts show that
    // the printed fields are still copied.
    const GeneralConsequence constructed(plain);
    EXPECT_EQ(constructed.linkedSnapshot, nullptr);
    EXPECT_EQ(constructed.ToString(), plain.ToString());

    const std::unique_ptr<EventData> plainCopy = plain.DeepCopy();
    EXPECT_EQ(As<GeneralConsequence>(plainCopy).linkedSnapshot, nullptr);
    EXPECT_EQ(As<GeneralConsequence>(plainCopy).ToString(), plain.ToString());

    const std::unique_ptr<EventData> cellsCopy = withCells.DeepCopy();
    // The copy must have the derived class and its cell list although the snapshot is left out.
    const auto& typed = As<GeneralConsequenceWithIndexes>(cellsCopy);
    EXPECT_EQ(typed.linkedSnapshot, nullptr);
    EXPECT_EQ(typed.parameters, (std::vector<int32_t>{1, -1}));
    EXPECT_EQ(typed.cellIndexes, (std::vector<CellIndex>{{4, 4}}));
    EXPECT_NE(withCells.linkedSnapshot, nullptr);  // the source keeps its own

    // Moving hands the record on whole, snapshot included.
    const auto* held = plain.linkedSnapshot.get();
    // The raw pointer was taken before this line because plain gives up its contents here, so this
    // has to be the last use of plain. The same address shows that the snapshot was handed over,
    // not replaced.
    const GeneralConsequence moved(std::move(plain));
    EXPECT_EQ(moved.linkedSnapshot.get(), held);
}

// Covers the default constructor and the forms without a snapshot argument in both classes: the
// pointer must be null, so that a reader can test for a missing snapshot.
TEST(GeneralConsequenceCopy, ConstructorsWithoutSnapshotLeaveItAbsent) {
    EXPECT_EQ(GeneralConsequence().linkedSnapshot, nullptr);
    EXPECT_EQ(GeneralConsequence(0, ConsequenceId::GameStarted, {}, InvalidType::None).linkedSnapshot,
              nullptr);
    EXPECT_EQ(GeneralConsequenceWithIndexes(1, ConsequenceId::TilePlaced, {0}, {{1, 1}}, InvalidType::None)
                  .linkedSnapshot,
              nullptr);
    // A default record must not look like a refusal, so its invalid type is None.
    EXPECT_EQ(GeneralConsequence().invalidType, InvalidType::None);
}
