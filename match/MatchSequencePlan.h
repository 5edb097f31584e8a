#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/GameInstance.h"
#include "platform/Math.h"
#include "rules/CauseEnums.h"
#include "rules/Enums.h"
#include "rules/Readonly.h"

// What the match screen does for one consequence, in order, with its waits: a pure plan over the match
// settings that the screen's routines walk step by step. Seconds are game time; the speed setting scales
// game time, so the plan itself never changes with it.
namespace MatchPlan {

using ZEV::CauseManagement::ConsequenceId;
using ZEV::Rules::Expansion;

// What the screen knows when a consequence arrives.
struct Settings {
    bool speedMode = false;
    bool skipDice = false;
    bool landscape = false;
    Expansion expansion = Expansion::None;      // the snapshot's
    Expansion gameExpansion = Expansion::None;  // the current game's configuration
    MatchType matchType = MatchType::CustomGame;
    bool tutorial = false;
    bool online = false;
    bool lastTurn = false;            // the snapshot's turn is its last one
    bool firstTurn = false;           // the snapshot's turn is the first one
    bool universityLookOn = false;    // the special dice show the university look
    bool scoreAttackResults = false;  // a signed-in score attack ends on its own result screen
};

// Game time runs twice as fast in speed mode.
float TimeScale(bool speedMode);
bool HasExpansionDice(Expansion expansion);

enum class Op : uint8_t {
    // Consequence routine.
    LogInvalid,
    TutorialDestroyBox,
    TutorialProgress,
    Wait,
    Sound,          // text: a sound with variants, played beside the others
    SoundParallel,  // text: a sound played once beside the others
    UpdateGraphic,
    UpdateScores,
    RebaseScore,  // the live previous score becomes the current one; the snapshot is taken anew
    ClearHighlights,
    Achievements,  // the end-of-turn achievements of the snapshot
    // Dice tray.
    TrayPlaceBase,
    TrayPlaceExpansion,
    TrayPlaceFactory,
    TrayPlaceSpecial,
    TrayPlaceUniversity,
    TrayRemoveBase,
    TrayRemoveExpansion,
    TrayRemoveFactory,
    TrayRemoveSpecial,
    TrayRemoveUniversity,
    UniversityLook,  // flag: the look goes on
    TrayTurnOffFactory,
    TrayResetTurnAnimation,  // seconds: what the tray waits
    TrayRebuild,
    TrayDiscardSpecial,
    TrayOut,
    // Board.
    BoardPlaceBase,
    BoardPlaceFactory,
    BoardPlaceSpecial,
    BoardPlaceUniversity,
    BoardRemoveBase,
    BoardRemoveFactory,
    BoardRemoveSpecial,
    BoardRemoveUniversity,
    BoardRotate,
    BoardExitScore,    // awaited; the board waits 0.5 s itself when it marked an exit
    BoardConsolidate,  // started, not awaited
    TurnGains,         // seconds: the pause after the board's gains, else after the goal chips
    BoardHighwayLongest,
    BoardRailwayLongest,
    BoardResetAridity,
    BoardClearTurnBoxes,
    UniversityMarks,
    BoardUpdateErrors,
    BoardAcceptAridity,  // started, not awaited
    ResetTurnButton,
    BoardSlotStart,
    // Score display.
    HudOut,
    HudNext,
    HudTurnPass,
    // Aridity overlay.
    AridityShow,
    AridityArrows,
    AriditySpecialArrows,
    AridityDestroyDice,
    AridityArrowsHide,
    AridityOff,
    AridityHide,
    // End of match.
    OptionsGameOver,
    HideMenuButton,
    DeleteSave,
    CountUp,
    CountUpInstant,
    HideCountUp,
    ResultPopupInit,
    ShareInit,
    ScoreAttackResults,  // the score-attack result screen, which leads to the result popup and share screen
    // Turn banner, as its caller sees it.
    BannerNewTurn,   // flag: a start or reload; text: "expansion" for the expansion dice only
    BannerLastTurn,  // flag: an inspected game, which is not awaited
    // Turn banner, inside.
    BannerCancelReset,
    BannerText,          // text: the key of the banner's text
    BannerHideBaseDice,  // flag: their slots too
    BannerBaseDice,
    BannerExpansionDice,
    BannerExpansionPart,  // flag: shown
    BannerFirstLast,      // flag: the roll's first-or-last look
    BannerLogo,
    BannerShow,
    BannerOut,
    BannerHide,
    BannerRoll,  // seconds: how long the dice roll
    BannerOk,
    BannerFlight,  // seconds: how long the dice fly
    TrayDestroyDices,
    TrayShow,
    TrayDrawerClosed,
    TrayUndoSpecialIdle,
    TrayTurnPassedUpdate,
    TraySwitchNext,  // seconds: what the tray waits
    TrayInstantSwitch,
    Rebind,
    ScheduleResetPositions,  // seconds: the delay
};

std::string_view OpName(Op op);

struct Step {
    Op op = Op::Wait;
    float seconds = 0;
    bool flag = false;
    std::string_view text;

    bool operator==(const Step&) const = default;
};
using Plan = std::vector<Step>;

// The whole consequence routine after its log line: the row of the consequence, then the closing step.
Plan PlanConsequence(ConsequenceId id, const Settings& settings);

// The turn banner's new turn: what it shows, then the roll and flight, or the instant switch with dice
// skipping. onlyExpansion rolls the expansion dice alone (the desert's last aridity roll).
Plan PlanNewTurn(ConsequenceId id, const Settings& settings, bool isReload, bool onlyExpansion);
// The game-over banner; an inspected game only hides the route dice.
Plan PlanLastTurn(bool isInspect);

// Game seconds of a plan's fixed waits and timed steps, the routines it starts but does not wait for left
// out, and the waits that depend on what the board shows left out.
float FixedSeconds(const Plan& plan);

// Banner texts.
inline constexpr const char* kTurnIndexLabel = "TURN_INDEX_LABEL";
inline constexpr const char* kLastAridity = "LAST_ARIDITY";
inline constexpr const char* kGameOverLabel = "GAME_OVER_LABEL";
inline constexpr const char* kExpansionOnly = "expansion";

// Seconds of the sequences.
inline constexpr float kRollSeconds = 3.5f;
inline constexpr float kStartPauseSeconds = 0.5f;
inline constexpr float kFlightSeconds = 0.75f;
inline constexpr float kLandingSeconds = 0.25f;
inline constexpr float kTraySwitchSeconds = 0.4f;
inline constexpr float kResetPositionsSeconds = 2.0f;
inline constexpr float kTurnGainSeconds = 1.0f;
inline constexpr float kAridityShowSeconds = 2.0f;
inline constexpr float kAridityHideSeconds = 1.5f;
inline constexpr float kResetTurnSeconds = 0.7f;
inline constexpr float kGameOverBannerSeconds = 2.0f;
inline constexpr float kBannerOutSeconds = 0.5f;
inline constexpr float kTrayOutSeconds = 0.5f;
inline constexpr float kGameOverEndSeconds = 0.5f;

// The achievements a passed turn of the basic game reports, as numbers of the achievement registry, in the
// order they are tested.
inline constexpr int32_t kGoalsHunter = 8;
inline constexpr int32_t kHighwayMaster = 13;
inline constexpr int32_t kRailwayMaster = 14;
inline constexpr int32_t kHighwayGrandMaster = 15;
inline constexpr int32_t kRailwayGrandMaster = 16;
inline constexpr int32_t kModelStudent = 20;
inline constexpr int32_t kUrbanization = 21;
inline constexpr int32_t kIndustrialization = 22;
// Only the basic game outside the daily challenge and the tutorial awards them.
bool AwardsEndTurnAchievements(const Settings& settings);
std::vector<int32_t> EndTurnAchievements(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot);

// Which of the arrows pointing at the expansion dice show: those of dice showing the arid face. Arrows past
// the match's expansion dice stay hidden.
std::vector<bool> AridArrows(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot,
                             size_t arrowCount);
// The expansion dice showing the arid face, by index.
std::vector<int> AridDice(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot);
// The cells whose cacti this turn burned, row by row.
std::vector<ZEV::PublicAndInterfaces::CellIndex> CellsBurnedThisTurn(
    const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot);
// The university marks shown: mark k when the board's university counter is above k.
std::vector<bool> UniversityMarks(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot,
                                  size_t markCount);

// The trigger each cell's box of a refused action gets, in the cells' order: the first cell the blocked
// one, the others the blocking ones; none for a reason without feedback.
std::vector<std::string_view> InvalidTriggers(ZEV::CauseManagement::InvalidType reason, size_t cellCount);

// Placement highlight of a cell: an empty list turns every highlight off; else a listed cell is on, or with
// the list inverted an unlisted one.
bool HighlightOn(bool listEmpty, bool listed, bool inverted);

// The holder angles that turn a die's face towards the viewer.
platform::Vector3 SetDirection(int faceIndex);

}  // namespace MatchPlan
