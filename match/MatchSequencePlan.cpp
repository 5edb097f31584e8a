/*
 * Decides what the match screen does, as lists of steps in playing order, without touching a view.
 * PlanConsequence takes the steps Row picks for a consequence and puts the tutorial and score
 * steps around them; PlanNewTurn and PlanLastTurn build the banner's sequences. The functions
 * after them derive awards, marks, highlights and triggers from a snapshot or plain values. No
 * state is kept between calls: the same arguments give the same result, so what a plan depends on
 * has to come in through Settings or the parameters.
 */
#include "match/MatchSequencePlan.h"

namespace MatchPlan {

namespace {

using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::IReadonlyMatchState;

// The fields not named here and in the helpers below take their defaults, so a step carries only
// what its op needs.
Step Do(Op op) {
    return Step{.op = op};
}
Step Flag(Op op, bool flag) {
    return Step{.op = op, .flag = flag};
}
Step Timed(Op op, float seconds) {
    return Step{.op = op, .seconds = seconds};
}
Step Wait(float seconds) {
    return Timed(Op::Wait, seconds);
}
Step Named(Op op, std::string_view text) {
    return Step{.op = op, .text = text};
}

void Add(Plan& plan, std::initializer_list<Step> steps) {
    plan.insert(plan.end(), steps);
}

// A placement or removal: its sound, the tray's move, then the board's change of the cell.
void Tile(Plan& plan, std::string_view sound, Op tray, Op board) {
    Add(plan, {Named(Op::Sound, sound), Do(tray), Do(board)});
}
void Placement(Plan& plan, Op tray, Op board) {
    Tile(plan, "TileMove", tray, board);
}
void Removal(Plan& plan, Op tray, Op board) {
    Tile(plan, "TileMoveUndo", tray, board);
}

// The sound plays only when the look goes on from off.
void ActivateUniversity(Plan& plan, const Settings& s) {
    if (!s.universityLookOn) plan.push_back(Named(Op::SoundParallel, "Academy"));
    // Added even when the look is already on; only the sound depends on the earlier state.
    plan.push_back(Flag(Op::UniversityLook, true));
}
void DeactivateUniversity(Plan& plan) {
    plan.push_back(Flag(Op::UniversityLook, false));
}

void TurnMarkers(Plan& plan, const Settings& s) {
    // Expansion::None gets HudNext as well: only Classic goes without it.
    if (s.expansion != Expansion::Classic) plan.push_back(Do(Op::HudNext));
    plan.push_back(Do(Op::HudTurnPass));
}

Step NewTurn(bool isReload, bool onlyExpansion) {
    // The flag is taken by isReload, so the expansion-only turn travels in the text, which is
    // empty for an ordinary turn.
    return Step{.op = Op::BannerNewTurn, .flag = isReload, .text = onlyExpansion ? kExpansionOnly : ""};
}

// The turn's scoring on the board comes first, then either the end of the match or the markers and
// banner of the next turn.
void PassTurn(Plan& plan, const Settings& s) {
    plan.push_back(Do(Op::TrayTurnOffFactory));
    if (AwardsEndTurnAchievements(s)) plan.push_back(Do(Op::Achievements));
    Add(plan, {Do(Op::BoardExitScore), Do(Op::BoardConsolidate), Timed(Op::TurnGains, kTurnGainSeconds),
               Do(Op::BoardHighwayLongest), Do(Op::BoardRailwayLongest)});
    const bool desert = s.expansion == Expansion::Desert;
    // Desert does not end here: its last turn is followed by one more banner, for the expansion
    // dice alone. In the other expansions the last turn gets the closing banner and no turn
    // markers.
    if (s.lastTurn && !desert) {
        Add(plan, {Do(Op::HudOut), Flag(Op::BannerLastTurn, false)});
        return;
    }
    TurnMarkers(plan, s);
    // The second argument is true just for Desert's last turn; in other expansions a last turn has
    // already returned above.
    plan.push_back(NewTurn(false, s.lastTurn && desert));
}

void ResetTurn(Plan& plan) {
    // The tray's timed animation stands before TrayRebuild, and the board's boxes, marks and
    // errors are brought up to date between the two.
    Add(plan, {Do(Op::BoardResetAridity), Timed(Op::TrayResetTurnAnimation, kResetTurnSeconds),
               Do(Op::BoardClearTurnBoxes), Do(Op::UniversityMarks), Do(Op::BoardUpdateErrors),
               Do(Op::TrayRebuild), Do(Op::ResetTurnButton)});
}

void AridityCleanUp(Plan& plan) {
    // AridityHide waits kAridityHideSeconds after AridityOff. Both ways of settling the arid dice,
    // discarding a special or accepting the malus, end in this sequence.
    Add(plan, {Do(Op::AridityDestroyDice), Do(Op::AridityArrowsHide), Do(Op::AridityOff),
               Wait(kAridityHideSeconds), Do(Op::AridityHide)});
}

void ShowGameOver(Plan& plan, const Settings& s) {
    // The tray gets its time to leave before the count-up starts, and the count-up is hidden
    // before a result view is set up.
    Add(plan, {Do(Op::TrayOut), Wait(kTrayOutSeconds), Do(Op::CountUp), Do(Op::HideCountUp)});
    if (s.scoreAttackResults) {
        plan.push_back(Do(Op::ScoreAttackResults));
    } else {
        // In landscape the share view is the only result view; in other layouts the popup is set
        // up before it. Score attack results replace both.
        if (!s.landscape) plan.push_back(Do(Op::ResultPopupInit));
        plan.push_back(Do(Op::ShareInit));
    }
    plan.push_back(Wait(kGameOverEndSeconds));
}

void ShowInstantGameOver(Plan& plan, const Settings& s) {
    // The counterpart of ShowGameOver for an inspected match: no waits, an instant count-up, and
    // no look at scoreAttackResults. In landscape the count-up is not hidden.
    Add(plan, {Do(Op::TrayOut), Do(Op::CountUpInstant)});
    if (!s.landscape) Add(plan, {Do(Op::HideCountUp), Do(Op::ResultPopupInit)});
    plan.push_back(Do(Op::ShareInit));
}

// Appends the steps that belong to one consequence. The switch has no default, so a compiler that
// warns about unhandled enumerators can point out a new id.
void Row(Plan& plan, ConsequenceId id, const Settings& s) {
    const bool desert = s.expansion == Expansion::Desert;
    switch (id) {
        case ConsequenceId::InvalidCauseReceived:
            plan.push_back(Do(Op::LogInvalid));
            return;
        case ConsequenceId::TilePlaced:
            return Placement(plan, Op::TrayPlaceBase, Op::BoardPlaceBase);
        case ConsequenceId::TileRemoved:
            return Removal(plan, Op::TrayRemoveBase, Op::BoardRemoveBase);
        case ConsequenceId::TileRotated:
            Add(plan, {Named(Op::Sound, "TileSelect"), Do(Op::BoardRotate)});
            return;
        case ConsequenceId::SpecialTilePlaced:
            return Placement(plan, Op::TrayPlaceSpecial, Op::BoardPlaceSpecial);
        case ConsequenceId::SpecialTileRemoved:
            return Removal(plan, Op::TrayRemoveSpecial, Op::BoardRemoveSpecial);
        case ConsequenceId::ExpansionTriggered:
            // In other expansions the trigger adds no steps of its own.
            if (desert)
                Add(plan, {Do(Op::AridityShow), Wait(kAridityShowSeconds), Do(Op::AridityArrows),
                           Do(Op::AriditySpecialArrows)});
            return;
        case ConsequenceId::ExpansionTilePlaced:
            // Expansion tiles have their own tray steps but share the board steps of the base
            // tiles, for placement and removal alike.
            return Placement(plan, Op::TrayPlaceExpansion, Op::BoardPlaceBase);
        case ConsequenceId::ExpansionTileRemoved:
            return Removal(plan, Op::TrayRemoveExpansion, Op::BoardRemoveBase);
        case ConsequenceId::TurnPassed:
            // The university look and the highlights belong to the turn that ends, so they go
            // before the scoring steps.
            DeactivateUniversity(plan);
            plan.push_back(Do(Op::ClearHighlights));
            return PassTurn(plan, s);
        case ConsequenceId::GameReloaded:
            // An inspected match goes straight to its end state: the board is drawn, the last-turn
            // banner gets its inspect flag, and the results follow without animation.
            if (s.matchType == MatchType::Inspect) {
                Add(plan, {Do(Op::OptionsGameOver), Do(Op::BoardSlotStart), Do(Op::UpdateGraphic),
                           Do(Op::HudOut), Flag(Op::BannerLastTurn, true)});
                return ShowInstantGameOver(plan, s);
            }
            // Any other reload shows the same steps as a fresh start.
            [[fallthrough]];
        case ConsequenceId::GameStarted:
            // The banner's reload flag is set for a fresh start too, since both ids share this
            // line.
            Add(plan, {Do(Op::UpdateGraphic), NewTurn(true, false), Do(Op::ClearHighlights)});
            return;
        case ConsequenceId::GameEnded:
            Add(plan, {Do(Op::OptionsGameOver), Do(Op::HideMenuButton)});
            // An online or tutorial match leaves the save alone.
            if (!s.online && !s.tutorial) plan.push_back(Do(Op::DeleteSave));
            plan.push_back(Do(Op::ClearHighlights));
            return ShowGameOver(plan, s);
        case ConsequenceId::FactoryPlaced:
            return Placement(plan, Op::TrayPlaceFactory, Op::BoardPlaceFactory);
        case ConsequenceId::UniversityPlaced:
            Placement(plan, Op::TrayPlaceUniversity, Op::BoardPlaceUniversity);
            // Placing the university switches the look off, and removing it switches the look on
            // again.
            return DeactivateUniversity(plan);
        case ConsequenceId::FactoryRemoved:
            return Removal(plan, Op::TrayRemoveFactory, Op::BoardRemoveFactory);
        case ConsequenceId::UniversityRemoved:
            Removal(plan, Op::TrayRemoveUniversity, Op::BoardRemoveUniversity);
            return ActivateUniversity(plan, s);
        case ConsequenceId::UniversityActivated:
            return ActivateUniversity(plan, s);
        case ConsequenceId::UniversityDeactivated:
            return DeactivateUniversity(plan);
        case ConsequenceId::TurnResetted:
            return ResetTurn(plan);
        case ConsequenceId::SpecialDiscarded:
            if (desert) plan.push_back(Do(Op::TrayDiscardSpecial));
            return AridityCleanUp(plan);
        case ConsequenceId::ExpansionMalusAccepted:
            if (desert) plan.push_back(Do(Op::BoardAcceptAridity));
            return AridityCleanUp(plan);
        // These ids have no steps of their own; PlanConsequence still adds UpdateScores after
        // them.
        case ConsequenceId::DicesRolled:
        case ConsequenceId::PreTurnExpansionDone:
        case ConsequenceId::PointEarned:
        case ConsequenceId::GameWon:
        case ConsequenceId::GameLost:
            return;
    }
}

// The banner leaves and the tray takes the new dice over.
void HandOver(Plan& plan, const Settings& s, bool isReload) {
    plan.push_back(Do(Op::TrayShow));
    // The drawer step is needed only on a reload, and only when the expansion has dice to put in a
    // drawer.
    if (isReload && HasExpansionDice(s.expansion)) plan.push_back(Do(Op::TrayDrawerClosed));
    Add(plan, {Do(Op::TrayUndoSpecialIdle), Do(Op::TrayTurnPassedUpdate), Do(Op::BoardSlotStart),
               Do(Op::BannerOut)});
}

}  // namespace

float TimeScale(bool speedMode) {
    return speedMode ? 2.0f : 1.0f;
}

bool HasExpansionDice(Expansion expansion) {
    // None and Classic have no expansion dice, so their banner and tray skip the dice steps.
    return expansion == Expansion::Wood || expansion == Expansion::Desert;
}

// A passed turn in the tutorial gives TutorialDestroyBox, the steps of PassTurn, RebaseScore,
// UpdateScores and TutorialProgress, in that order.
Plan PlanConsequence(ConsequenceId id, const Settings& settings) {
    Plan plan;
    if (settings.tutorial) plan.push_back(Do(Op::TutorialDestroyBox));
    Row(plan, id, settings);
    // Has to stand before UpdateScores, so that the update already works from the new base.
    if (id == ConsequenceId::TurnPassed) plan.push_back(Do(Op::RebaseScore));
    plan.push_back(Do(Op::UpdateScores));
    if (settings.tutorial) plan.push_back(Do(Op::TutorialProgress));
    return plan;
}

// Builds one of two sequences. With skipDice the banner is never shown or rolled and the tray
// switches at once; otherwise the dice roll, the tray is handed over and the dice fly to it.
Plan PlanNewTurn(ConsequenceId id, const Settings& s, bool isReload, bool onlyExpansion) {
    const bool expansionDice = HasExpansionDice(s.expansion);
    Plan plan{Do(Op::BannerCancelReset),
              Named(Op::BannerText, onlyExpansion ? kLastAridity : kTurnIndexLabel)};
    if (!s.skipDice) {
        // On an expansion-only turn the base dice are hidden instead of set up.
        plan.push_back(Do(onlyExpansion ? Op::BannerHideBaseDice : Op::BannerBaseDice));
        if (expansionDice) plan.push_back(Do(Op::BannerExpansionDice));
    }
    Add(plan, {Flag(Op::BannerExpansionPart, expansionDice), Flag(Op::BannerFirstLast, s.firstTurn)});
    if (!s.skipDice) plan.push_back(Do(Op::BannerShow));
    // The old dice go before HandOver shows the tray, in both sequences.
    plan.push_back(Do(Op::TrayDestroyDices));
    if (s.skipDice) {
        HandOver(plan, s, isReload);
        Add(plan, {Do(Op::TrayInstantSwitch), Do(Op::Rebind)});
        return plan;
    }
    plan.push_back(Timed(Op::BannerRoll, kRollSeconds));
    HandOver(plan, s, isReload);
    // Only the first banner after a start or a reload gets the extra pause; a banner after a
    // passed turn goes straight on to BannerOk.
    if (id == ConsequenceId::GameStarted || id == ConsequenceId::GameReloaded)
        plan.push_back(Wait(kStartPauseSeconds));
    // Rebind follows the tray's switch, as it does in the short sequence. The position reset is
    // only scheduled, so it comes last.
    Add(plan, {Do(Op::BannerOk), Timed(Op::BannerFlight, kFlightSeconds), Wait(kLandingSeconds),
               Timed(Op::TraySwitchNext, kTraySwitchSeconds), Do(Op::Rebind),
               Timed(Op::ScheduleResetPositions, kResetPositionsSeconds)});
    return plan;
}

Plan PlanLastTurn(bool isInspect) {
    Plan plan{Flag(Op::BannerHideBaseDice, true)};
    // For an inspected match the plan is this single step; no game-over banner is shown.
    if (isInspect) return plan;
    Add(plan, {Do(Op::BannerLogo), Named(Op::BannerText, kGameOverLabel),
               Flag(Op::BannerExpansionPart, false), Do(Op::BannerShow), Flag(Op::BannerFirstLast, true),
               Wait(kGameOverBannerSeconds), Do(Op::BannerOut), Wait(kBannerOutSeconds), Do(Op::BannerHide)});
    return plan;
}

// Adds up the steps whose seconds hold up the sequence. TurnGains and ScheduleResetPositions carry
// seconds too but are not counted. A full PlanNewTurn gives kRollSeconds + kFlightSeconds +
// kLandingSeconds + kTraySwitchSeconds, plus kStartPauseSeconds after a start or reload. A new op
// that takes time needs a case here.
float FixedSeconds(const Plan& plan) {
    float total = 0;
    for (const Step& step : plan) {
        switch (step.op) {
            case Op::Wait:
            case Op::BannerRoll:
            case Op::BannerFlight:
            case Op::TraySwitchNext:
            case Op::TrayResetTurnAnimation:
                total += step.seconds;
                break;
            default:
                break;
        }
    }
    return total;
}

bool AwardsEndTurnAchievements(const Settings& s) {
    // Reads gameExpansion, not the expansion field that the other steps go by.
    return s.matchType != MatchType::DailyChallenge && !s.tutorial && s.gameExpansion == Expansion::None;
}

// Collects the achievement numbers in the order of the checks; several can be earned by one
// snapshot.
std::vector<int32_t> EndTurnAchievements(const IReadonlyMatchState& snapshot) {
    const auto& score = snapshot.Player().PlayerScoreRef();
    std::vector<int32_t> awarded;
    auto award = [&awarded](bool condition, int32_t achievement) {
        if (condition) awarded.push_back(achievement);
    };
    award(score.FirstGoalScore() == 4 && score.SecondGoalScore() == 4 && score.ThirdGoalScore() == 4,
          kGoalsHunter);
    // The limits are exclusive and the two grades independent: 15 earns the master, 20 earns the
    // master and the grand master. The railway works the same way.
    award(score.LongestHighwayScore() > 14, kHighwayMaster);
    award(score.LongestHighwayScore() > 19, kHighwayGrandMaster);
    award(score.LongestRailwayScore() > 14, kRailwayMaster);
    award(score.LongestRailwayScore() > 19, kRailwayGrandMaster);
    award(snapshot.Board().UniversityCounter() == 4, kModelStudent);
    award(score.VillagesScore() == 8, kUrbanization);
    int factories = 0;
    int built = 0;
    // Walks the 7 by 7 inner cells, which are numbered from 1.
    for (int32_t x = 1; x <= 7; ++x)
        for (int32_t y = 1; y <= 7; ++y) {
            const auto* cell = snapshot.Board().GetCell(CellIndex(x, y));
            if (!cell || cell->SpecialContent() != ZEV::Rules::CellSpecialContent::Factory) continue;
            ++factories;
            // A factory cell counts as built when it holds a confirmed tile; one placed but not
            // yet confirmed does not count.
            if (cell->Type() != ZEV::Rules::FaceType::Empty && cell->IsConfirmed()) ++built;
        }
    // One unbuilt factory holds the award back: with 4 factories and 3 built, 3 >= 4 fails.
    award(built >= factories, kIndustrialization);
    return awarded;
}

std::vector<int> AridDice(const IReadonlyMatchState& snapshot) {
    std::vector<int> arid;
    const auto& dice = snapshot.Dices().ExpansionDices();
    for (size_t i = 0; i < dice.size(); ++i)
        if (dice[i].CurrentFace().FaceType() == ZEV::Rules::FaceType::Desert_Arid)
            arid.push_back(static_cast<int>(i));
    return arid;
}

// The result has exactly arrowCount entries, and dice beyond them are dropped: arid dice 0 and 2
// with two arrows give true, false.
std::vector<bool> AridArrows(const IReadonlyMatchState& snapshot, size_t arrowCount) {
    std::vector<bool> shown(arrowCount, false);
    for (int die : AridDice(snapshot))
        if (static_cast<size_t>(die) < arrowCount) shown[static_cast<size_t>(die)] = true;
    return shown;
}

// A cell belongs to this turn when its expansion counter equals the snapshot's turn index.
std::vector<CellIndex> CellsBurnedThisTurn(const IReadonlyMatchState& snapshot) {
    std::vector<CellIndex> cells;
    const auto grid = snapshot.Board().GetAllInnerCellReadOnly();
    for (const auto& row : grid)
        for (const auto& cell : row)
            if (cell.ExpansionTurnCounter() == snapshot.TurnIndex()) cells.push_back(cell.Index());
    return cells;
}

std::vector<bool> UniversityMarks(const IReadonlyMatchState& snapshot, size_t markCount) {
    std::vector<bool> shown(markCount);
    const int32_t counter = snapshot.Board().UniversityCounter();
    // A counter of 2 lights marks 0 and 1. The comparison is signed: with a counter of 0 the left
    // side is -1 and no mark is lit, where an unsigned one would light them all.
    for (size_t k = 0; k < markCount; ++k) shown[k] = counter - 1 >= static_cast<int32_t>(k);
    return shown;
}

// Entries match the cells by position. The list can be shorter than cellCount, and it is empty for
// reasons that have no trigger, so check its size before indexing.
std::vector<std::string_view> InvalidTriggers(ZEV::CauseManagement::InvalidType reason, size_t cellCount) {
    using ZEV::CauseManagement::InvalidType;
    std::vector<std::string_view> triggers;
    if (cellCount == 0) return triggers;
    if (reason == InvalidType::BlockedSpecial || reason == InvalidType::NotRemovable) {
        triggers.push_back("Blocked");
        // Fills up behind the first entry: three cells give Blocked, Blocking, Blocking, and a
        // single cell gives just Blocked.
        triggers.resize(cellCount, "Blocking");
    } else if (reason == InvalidType::CantRotate) {
        triggers.push_back("RotateBlocked");
    }
    return triggers;
}

bool HighlightOn(bool listEmpty, bool listed, bool inverted) {
    // Comes before the inversion; otherwise an empty list would light every cell when inverted
    // instead of switching all off.
    if (listEmpty) return false;
    return inverted ? !listed : listed;
}

// Angles in degrees: faces 1 to 3 turn in quarter steps about the second axis, 4 and 5 tip about
// the first. Face 0 and any other index stay unturned.
platform::Vector3 SetDirection(int faceIndex) {
    switch (faceIndex) {
        case 1:
            return {0, 90, 0};
        case 2:
            return {0, 180, 0};
        case 3:
            return {0, 270, 0};
        case 4:
            return {270, 0, 0};
        case 5:
            return {90, 0, 0};
        default:
            return {0, 0, 0};
    }
}

std::string_view OpName(Op op) {
    switch (op) {
// The case label and the returned text come from the same word, so a journal name cannot drift
// from its enumerator.
#define MATCH_OP(name) \
    case Op::name:     \
        return #name;
        MATCH_OP(LogInvalid)
        MATCH_OP(TutorialDestroyBox)
        MATCH_OP(TutorialProgress)
        MATCH_OP(Wait)
        MATCH_OP(Sound)
        MATCH_OP(SoundParallel)
        MATCH_OP(UpdateGraphic)
        MATCH_OP(UpdateScores)
        MATCH_OP(RebaseScore)
        MATCH_OP(ClearHighlights)
        MATCH_OP(Achievements)
        MATCH_OP(TrayPlaceBase)
        MATCH_OP(TrayPlaceExpansion)
        MATCH_OP(TrayPlaceFactory)
        MATCH_OP(TrayPlaceSpecial)
        MATCH_OP(TrayPlaceUniversity)
        MATCH_OP(TrayRemoveBase)
        MATCH_OP(TrayRemoveExpansion)
        MATCH_OP(TrayRemoveFactory)
        MATCH_OP(TrayRemoveSpecial)
        MATCH_OP(TrayRemoveUniversity)
        MATCH_OP(UniversityLook)
        MATCH_OP(TrayTurnOffFactory)
        MATCH_OP(TrayResetTurnAnimation)
        MATCH_OP(TrayRebuild)
        MATCH_OP(TrayDiscardSpecial)
        MATCH_OP(TrayOut)
        MATCH_OP(BoardPlaceBase)
        MATCH_OP(BoardPlaceFactory)
        MATCH_OP(BoardPlaceSpecial)
        MATCH_OP(BoardPlaceUniversity)
        MATCH_OP(BoardRemoveBase)
        MATCH_OP(BoardRemoveFactory)
        MATCH_OP(BoardRemoveSpecial)
        MATCH_OP(BoardRemoveUniversity)
        MATCH_OP(BoardRotate)
        MATCH_OP(BoardExitScore)
        MATCH_OP(BoardConsolidate)
        MATCH_OP(TurnGains)
        MATCH_OP(BoardHighwayLongest)
        MATCH_OP(BoardRailwayLongest)
        MATCH_OP(BoardResetAridity)
        MATCH_OP(BoardClearTurnBoxes)
        MATCH_OP(UniversityMarks)
        MATCH_OP(BoardUpdateErrors)
        MATCH_OP(BoardAcceptAridity)
        MATCH_OP(ResetTurnButton)
        MATCH_OP(BoardSlotStart)
        MATCH_OP(HudOut)
        MATCH_OP(HudNext)
        MATCH_OP(HudTurnPass)
        MATCH_OP(AridityShow)
        MATCH_OP(AridityArrows)
        MATCH_OP(AriditySpecialArrows)
        MATCH_OP(AridityDestroyDice)
        MATCH_OP(AridityArrowsHide)
        MATCH_OP(AridityOff)
        MATCH_OP(AridityHide)
        MATCH_OP(OptionsGameOver)
        MATCH_OP(HideMenuButton)
        MATCH_OP(DeleteSave)
        MATCH_OP(CountUp)
        MATCH_OP(CountUpInstant)
        MATCH_OP(HideCountUp)
        MATCH_OP(ResultPopupInit)
        MATCH_OP(ScoreAttackResults)
        MATCH_OP(ShareInit)
        MATCH_OP(BannerNewTurn)
        MATCH_OP(BannerLastTurn)
        MATCH_OP(BannerCancelReset)
        MATCH_OP(BannerText)
        MATCH_OP(BannerHideBaseDice)
        MATCH_OP(BannerBaseDice)
        MATCH_OP(BannerExpansionDice)
        MATCH_OP(BannerExpansionPart)
        MATCH_OP(BannerFirstLast)
        MATCH_OP(BannerLogo)
        MATCH_OP(BannerShow)
        MATCH_OP(BannerOut)
        MATCH_OP(BannerHide)
        MATCH_OP(BannerRoll)
        MATCH_OP(BannerOk)
        MATCH_OP(BannerFlight)
        MATCH_OP(TrayDestroyDices)
        MATCH_OP(TrayShow)
        MATCH_OP(TrayDrawerClosed)
        MATCH_OP(TrayUndoSpecialIdle)
        MATCH_OP(TrayTurnPassedUpdate)
        MATCH_OP(TraySwitchNext)
        MATCH_OP(TrayInstantSwitch)
        MATCH_OP(Rebind)
        MATCH_OP(ScheduleResetPositions)
#undef MATCH_OP
    }
    // Reached by an op without a line above; a new op needs one, or the journal shows it as a
    // question mark.
    return "?";
}

}  // namespace MatchPlan
