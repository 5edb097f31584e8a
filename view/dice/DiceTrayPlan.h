#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/Enums.h"
#include "rules/Readonly.h"
#include "rules/assets/DiceFaceSO.h"
#include "rules/assets/DiceSO.h"

// What the dice tray shows for a snapshot: which boxes it builds, from which template, with which artwork,
// background, "State" and tint, the availability marks of the special faces and the counters. Pure: the
// tray component applies these plans to its nodes.
namespace DiceTrayPlan {

using ZEV::PublicAndInterfaces::IReadonlyMatchState;
using ZEV::Rules::Expansion;

inline constexpr const char* kDieBox = "DieBox";
inline constexpr const char* kDieBoxAcademy = "DieBox_academy";
inline constexpr const char* kDieBoxFactory = "DieBox_factory";
inline constexpr const char* kDieBoxFactoryButton = "DieBox_factoryButton";

// The die definitions the tray was initialised with, in die order.
struct Definitions {
    std::vector<ZEV::Rules::DiceSO> base;
    std::vector<ZEV::Rules::DiceFaceSO> special;
    std::vector<ZEV::Rules::DiceSO> expansion;
};

// Which set a box belongs to: its parent slot, the tray array it is kept in and the button it gives.
enum class Row { Base, Special, Expansion, Factory };
enum class Slot { Tray, Undo };

// A colour of the palette's interface table.
struct PaletteKey {
    Expansion expansion = Expansion::None;
    std::string key;
    bool operator==(const PaletteKey&) const = default;
};

// The face's Base orientation: its artwork name and whether it is drawn mirrored.
struct FaceArt {
    std::string name;  // empty when the face has no Base entry
    bool flipped = false;
    bool operator==(const FaceArt&) const = default;
};
FaceArt ArtOf(const ZEV::Rules::DiceFaceSO& face);

// One box to create.
struct BoxPlan {
    Row row = Row::Base;
    Slot slot = Slot::Tray;
    int index = 0;
    std::string boxTemplate = kDieBox;
    std::optional<FaceArt> art;      // none: no artwork and no flip
    std::optional<bool> background;  // bgGameobject shown or hidden; none: as the template has it
    bool resetRotation = false;      // currentRotation back to Base
    std::optional<int> state;        // "State"
    std::optional<PaletteKey> tint;  // bgGameobject of a tray box, bgUndoGameobject of an undo box
    bool whiteFace = false;          // the "Face" image white (factory copies)
};

// The three availability tests of a special face, applied in this order by the tray: available → not
// "Unavailable", black face, tray box shown; unavailable → "Unavailable", "Secondary" face, tray box hidden;
// consumed → "Consumed", "Secondary" face, tray box hidden. With playStates the animator states
// "Unavailable" and "SpecialConsumed" are also played at once.
struct SpecialMarks {
    int index = 0;
    bool available = false;
    bool unavailable = false;
    bool consumed = false;
    bool playStates = false;
    bool operator==(const SpecialMarks&) const = default;
};

// How many marks of each counter are shown; the tray shows mark j of a group when j is below its count.
struct Counters {
    int universityMarks = 0;             // the board's university counter
    std::optional<bool> universityUsed;  // specialCounters[3]; none: not refreshed
    std::optional<int> specialUsed;      // specialCounters[0..2]; none: not refreshed
    bool operator==(const Counters&) const = default;
};
// allGroups false refreshes the university marks only.
Counters CountersOf(const IReadonlyMatchState& state, bool allGroups);

struct Build {
    std::vector<BoxPlan> boxes;       // in creation order
    std::vector<SpecialMarks> marks;  // in face order
    std::array<bool, 2> expansionPlaces{false, false};
    Counters counters;
};

// The tray's set-up from the first snapshot.
struct InitPlan {
    bool landscapeExpansionShown = false;
    size_t baseBoxes = 0, specialBoxes = 0, expansionBoxes = 0;  // box array sizes
    bool universityCounterShown = false;                         // more than two university cells
    std::array<bool, 2> expansionPlaces{false, false};
};
// expansionDiceNames: the expansion dice of the current game's configuration.
InitPlan PlanInit(const IReadonlyMatchState& state, size_t expansionDiceNames);

bool HasExpansionDice(Expansion e);

// Tray and undo boxes from a snapshot, as the turn start and the full refresh build them. expansionBoxes is
// the length of the tray's expansion box array.
Build PlanInstantiate(const IReadonlyMatchState& state, const Definitions& definitions, bool keepSpecial,
                      bool onlyExpansion, size_t expansionBoxes);
// The refresh of a started or reloaded match: the special faces only (the turn start builds the rest).
Build PlanSpecialRefresh(const IReadonlyMatchState& state, const Definitions& definitions,
                         size_t expansionBoxes);

// The special faces after a turn has passed, as many as the snapshot has.
std::vector<SpecialMarks> PlanTurnPassed(const IReadonlyMatchState& state);

// The special boxes switched to (activated) or from the university style.
struct UniversitySwitch {
    std::vector<int> destroyed;  // faces whose tray and undo boxes go at once
    std::vector<BoxPlan> boxes;
    std::vector<SpecialMarks> marks;
};
UniversitySwitch PlanUniversitySwitch(const IReadonlyMatchState& state, const Definitions& definitions,
                                      bool activated);

// Marks of the other special faces after special face `placed` was drawn (directly or through the
// university), after one was taken back, and after `discarded` was given up.
std::vector<SpecialMarks> PlanSpecialPlaced(const IReadonlyMatchState& state, int placed);
std::vector<SpecialMarks> PlanSpecialRemoved(const IReadonlyMatchState& state);
std::vector<SpecialMarks> PlanSpecialDiscarded(const IReadonlyMatchState& state, int discarded);

// The face a route or expansion die shows in the snapshot, from the tray's definitions; none when the
// definitions do not reach it.
const ZEV::Rules::DiceFaceSO* RolledFace(const std::vector<ZEV::Rules::DiceSO>& definitions,
                                         const std::vector<ZEV::Rules::Dice>& dice, int index);

// Factory copies over the route dice, and the undo box of a placed copy.
std::vector<BoxPlan> PlanFactoryCopies(const IReadonlyMatchState& state, const Definitions& definitions);
BoxPlan PlanFactoryUndo(const IReadonlyMatchState& state, const Definitions& definitions, int index);

}  // namespace DiceTrayPlan
