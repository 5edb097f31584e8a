/*
 * Turns match consequences into what the player sees and hears. Init must run first: it picks the
 * layout's tray, builds the board and connects the display managers to the controller. After that
 * ApplyConsequence gathers the settings, has MatchPlan turn the consequence into a list of steps,
 * and Walk passes them one by one to Run, which calls the board, tray, score or popup managers.
 * Steps share state through the consequence's snapshot and through members such as isActivated,
 * which feeds the settings of the next consequence.
 */
#include "match/ZEVGraphicManager.h"

#include <string>

#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/DeviceInfo.h"
#include "app/ZEVGraphicHelper.h"
#include "backend/OnlineManager.h"
#include "match/IMatchController.h"
#include "match/IMatchControls.h"
#include "match/MatchAchievements.h"
#include "match/MatchJournal.h"
#include "match/ZEVBridge.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "rules/EnumNames.h"
#include "rules/assets/JsonAssetSource.h"

using MatchPlan::Op;
using platform::GameObject;
using ZEV::CauseManagement::ConsequenceId;
using ZEV::CauseManagement::GeneralConsequenceWithIndexes;
using ZEV::Rules::Expansion;

namespace {

constexpr const char* kLog = "ZEVGraphicManager: ";

// An empty reference is skipped silently, so callers can pass nodes that a scene does not have.
// Trigger below follows the same rule.
void SetActive(const platform::Ref<GameObject>& node, bool active) {
    if (GameObject* n = node.Get()) n->SetActive(active);
}

void Trigger(const platform::Ref<platform::Animator>& animator, const char* name) {
    if (platform::Animator* a = animator.Get()) a->SetTrigger(name);
}

const char* AcquerelloSprite(Expansion expansion) {
    switch (expansion) {
        case Expansion::Wood:
            return "BgAcquerelloWOO";
        case Expansion::Desert:
            return "BgAcquerelloDES";
        case Expansion::None:
        case Expansion::Classic:
            break;
    }
    // None, Classic and any value without its own case share this sprite.
    return "BgAcquerelloBAS";
}

// One instance of the template under each parent.
void PlaceUnder(GameObject* source, const std::vector<platform::Ref<GameObject>>& parents,
                const std::string& path) {
    // A missing template is an error only when some parent was waiting for it; with an empty
    // parent list nothing would have been shown anyway.
    if (!source) {
        if (!parents.empty()) platform::Debug::LogError(std::string(kLog) + "no '" + path + "'");
        return;
    }
    for (const auto& parent : parents)
        if (parent) platform::Object::Instantiate(*source, parent.Get());
}

}  // namespace

// Set-up.

void ZEVGraphicManager::Init(IMatchController& matchBridge, Snapshot snapshot) {
    // Returning here leaves bridge and initDone untouched, so a failed call does not count as set
    // up.
    if (!snapshot) {
        platform::Debug::LogError(std::string(kLog) + "Init without a snapshot");
        return;
    }
    const auto& config = snapshot->MatchStateConfig();
    const Expansion expansion = config.availableExpansion;
    const auto& game = DataManager::Instance().CurrentGame;

    platform::Time::SetTimeScale(MatchPlan::TimeScale(DataManager::OptionsPlayerPrefs::SpeedModeEnabled()));
    if (bgAcquerelloImage) bgAcquerelloImage->sprite = AcquerelloSprite(expansion);

    bridge = &matchBridge;
    isOnline = game && game->isOnline;
    // localId becomes 1 when the first player's type has a non-zero value. No current game or an
    // empty player list gives 0.
    localId = game && !game->playerInstanceList.empty() &&
                      static_cast<int32_t>(game->playerInstanceList.front().playerType) != 0
                  ? 1
                  : 0;

    using StudioBrisvane::Utils::DeviceInfo;
    isLandscape = DeviceInfo::ScreenRatioCategory() == DeviceInfo::RatioCategory::landscape;
    // Each layout's scene holds only its own tray.
    currentDiceManager = isLandscape ? landscapeDiceManager : portraitDiceManager;
    // If the tray for the measured ratio is not in the scene, the other one is used. Both can be
    // empty, so users of Tray() test for null.
    if (!currentDiceManager) currentDiceManager = isLandscape ? portraitDiceManager : landscapeDiceManager;

    ZEV::Rules::FileAssetSource assets(platform::Resources::Root());
    std::vector<ZEV::Rules::DiceSO> baseDice, expansionDice;
    std::vector<ZEV::Rules::DiceFaceSO> specialFaces;
    // A missing asset is logged and left out, so the resulting list can be shorter than the list
    // of names, with later entries moved up.
    auto load = [](auto&& asset, auto& into, const std::string& path) {
        if (asset)
            into.push_back(*asset);
        else
            platform::Debug::LogError(std::string(kLog) + "no '" + path + "'");
    };
    for (const auto& name : config.baseDiceNames)
        load(assets.LoadDice("Dice/" + name), baseDice, "Dice/" + name);
    for (const auto& name : config.specialDiceNames)
        load(assets.LoadDiceFace("DiceFaces/Base/" + name), specialFaces, "DiceFaces/Base/" + name);
    // Without expansion dice the list stays empty and is still handed to the tray.
    if (MatchPlan::HasExpansionDice(expansion))
        for (const auto& name : config.expansionDiceNames)
            load(assets.LoadDice("Dice/" + name), expansionDice, "Dice/" + name);

    const std::string boardPath = "Board" + ZEV::Rules::EnumName(expansion);
    // The board has to be built before the managers below are initialised, because the tray, the
    // score manager and the game-over manager are given its pointer. That pointer is null when the
    // build failed.
    if (GameObject* source = ZEVGraphicHelper::GetBoard(boardPath); source && boardParent) {
        GameObject* board = platform::Object::Instantiate(*source, boardParent.Get());
        boardManager = board->GetComponent<ZEVGraphicBoardManager>();
    }
    if (!boardManager)
        platform::Debug::LogError(std::string(kLog) + "no board '" + boardPath + "' or no parent");

    IMatchControls* controls = bridge->Controls();
    // The three dice lists are moved into the tray here and must not be read after this call.
    if (ZEVGraphicDiceManager* tray = Tray())
        tray->Init(snapshot, controls, boardManager.Get(), std::move(baseDice), std::move(specialFaces),
                   std::move(expansionDice));
    if (scoreManager) scoreManager->Init(snapshot, isLandscape, boardManager.Get());
    if (scorePopupManager) scorePopupManager->Init(*bridge, snapshot);
    if (boardManager) boardManager->Init(*snapshot, this);
    if (turnTransitionManager) turnTransitionManager->Init(boardSlotAnimator, controls, Tray());
    if (gameOverManager) gameOverManager->Init(nullptr, boardManager.Get(), *bridge, scoreManager.Get());
    // The first drawing of the board waits until the managers above have been initialised.
    if (boardManager) boardManager->UpdateGraphicWithSnapshot(*snapshot);

    // Markers below MaxTurnIndex are shown and the rest hidden. With a MaxTurnIndex of 6, markers
    // 0 to 5 are on, which matches HudTurnPass, where turn index 6 triggers marker 5.
    if (scoreManager)
        for (size_t i = 0; i < scoreManager->turnParents.size(); ++i)
            if (auto* marker = scoreManager->turnParents[i].Get())
                marker->gameObject().SetActive(static_cast<int32_t>(i) < snapshot->MaxTurnIndex());

    const std::string name = ZEV::Rules::EnumName(expansion);
    PlaceUnder(ZEVGraphicHelper::GetBg("BGs/" + name + "Bg"), bgParents, "BGs/" + name + "Bg");
    PlaceUnder(ZEVGraphicHelper::GetBgTop("BGs/" + name + "BgTop"), bgTopParents, "BGs/" + name + "BgTop");
    PlaceUnder(ZEVGraphicHelper::GetBgPopupScore("BGs/" + name + "Bg_PopupScore"), bgPopupParents,
               "BGs/" + name + "Bg_PopupScore");
    // This node is hidden in a Classic match and shown for other expansions.
    SetActive(classicOnlyDeactivate, expansion != Expansion::Classic);
    initDone = true;
}

// Collects what the plan depends on at the moment the consequence is shown. Options and the
// tutorial flag are read afresh, so a change made during the match applies from the next
// consequence on.
MatchPlan::Settings ZEVGraphicManager::SettingsFor(
    const ZEV::CauseManagement::GeneralConsequence& cons) const {
    MatchPlan::Settings s;
    const auto& game = DataManager::Instance().CurrentGame;
    s.speedMode = DataManager::OptionsPlayerPrefs::SpeedModeEnabled();
    s.skipDice = DataManager::OptionsPlayerPrefs::SkipDiceEnabled();
    s.landscape = isLandscape;
    // Without a snapshot the expansion and the first and last turn flags keep their defaults.
    if (cons.linkedSnapshot) {
        s.expansion = cons.linkedSnapshot->MatchStateConfig().availableExpansion;
        s.lastTurn = cons.linkedSnapshot->TurnIndex() == cons.linkedSnapshot->MaxTurnIndex();
        s.firstTurn = cons.linkedSnapshot->TurnIndex() == 0;
    }
    // expansion comes from the snapshot, gameExpansion from the current game; with no current game
    // the two are equal.
    s.gameExpansion = game ? game->config.availableExpansion : s.expansion;
    s.matchType = game ? game->type : MatchType::CustomGame;
    s.tutorial = DataManager::Instance().isTutorialMode;
    s.online = isOnline;
    s.universityLookOn = isActivated;
    // The online result screen needs a score-attack game, an authenticated player and a match that
    // is not merely being inspected.
    s.scoreAttackResults = game && game->config.gameType == ZEV::Rules::GameType::ScoreAttack &&
                           OnlineManager::HasAuthenticatedPlayer() && game->type != MatchType::Inspect;
    return s;
}

// Refreshes.

void ZEVGraphicManager::UpdateGraphic(ConsequencePtr cons) {
    if (!cons || !cons->linkedSnapshot) return;
    const Snapshot& snapshot = cons->linkedSnapshot;
    if (ZEVGraphicDiceManager* tray = Tray()) tray->UpdateGraphicWithSnapshot(snapshot, false);
    if (scoreManager)
        scoreManager->UpdateGraphicWithSnapshot(snapshot, snapshot->GetPossibleCauses().empty());
    if (scorePopupManager) scorePopupManager->UpdateGraphicWithSnapshot(snapshot);
}

void ZEVGraphicManager::UpdateScores(const ConsequencePtr& cons) {
    if (!cons || !cons->linkedSnapshot) return;
    // Unlike UpdateGraphic, this leaves the tray alone and sets the flag from the consequence
    // being GameEnded, not from the remaining causes.
    if (scoreManager)
        scoreManager->UpdateGraphicWithSnapshot(cons->linkedSnapshot,
                                                cons->consequenceId == ConsequenceId::GameEnded);
    if (scorePopupManager) scorePopupManager->UpdateGraphicWithSnapshot(cons->linkedSnapshot);
}

void ZEVGraphicManager::SetPlacementHighlights(const MatchState& matchState,
                                               const std::vector<const Cell*>& cells) {
    if (!boardManager) return;
    // Board coordinates run from 1 to 7 here, and positions without a cell are skipped.
    for (int32_t x = 1; x <= 7; ++x)
        for (int32_t y = 1; y <= 7; ++y) {
            const ZEV::PublicAndInterfaces::CellIndex index(x, y);
            const auto* cell = matchState.Board().GetCell(index);
            if (!cell) continue;
            bool listed = false;
            // Cells are compared by index and not by address, so a list taken from another copy of
            // the match state still matches.
            for (const Cell* other : cells) listed = listed || (other && other->Index() == index);
            // An empty list is passed on as its own case, which is how the ClearHighlights step
            // uses this method.
            boardManager->SetHighlight(*cell, MatchPlan::HighlightOn(cells.empty(), listed, inverted));
        }
}

void ZEVGraphicManager::UpdateErrors(MatchState& matchState, int32_t permanentErrorsScore) {
    if (scorePopupManager) scorePopupManager->UpdateErrors(matchState, permanentErrorsScore);
}

ZEVGraphicDiceManager* ZEVGraphicManager::Tray() const {
    return currentDiceManager.Get();
}

// There is no fallback to the other layout as there is for the tray, so the result can be null
// even when the other share screen exists.
ZEVGraphicShareManager* ZEVGraphicManager::Share() const {
    return isLandscape ? landscapeShareManager.Get() : shareManager.Get();
}

void ZEVGraphicManager::OpenOptions() {
    if (options) options->OpenCloseGameplay();
}

// The callback just calls Quit; removing the save is the separate DeleteSave step. It holds the
// controller and not this manager, so the controller must outlive it.
std::function<void()> ZEVGraphicManager::DeleteAndQuit() {
    IMatchController* controller = bridge;
    return [controller] {
        if (controller) controller->Quit();
    };
}

// Consequences.

platform::Routine ZEVGraphicManager::ApplyConsequence(ConsequencePtr cons) {
    if (!cons) co_return;
    platform::Debug::Log("#CONSEQUENCE#" + cons->ToString());
    // The settings are read once, before the snapshot test, because the tutorial's box must be
    // removed even for a consequence that has no snapshot and therefore no plan.
    const MatchPlan::Settings settings = SettingsFor(*cons);
    if (!cons->linkedSnapshot) {
        if (settings.tutorial && bridge) bridge->TutorialDestroyBox();
        co_return;
    }
    MatchJournal::Note("consequence " + ZEV::Rules::EnumName(cons->consequenceId));
    std::function<void()> deleteAndQuit;
    // Leaving the match is offered at the end of a game or when a finished one is reloaded for
    // inspection. In other cases the callback stays empty.
    if (cons->consequenceId == ConsequenceId::GameEnded ||
        (cons->consequenceId == ConsequenceId::GameReloaded && settings.matchType == MatchType::Inspect))
        deleteAndQuit = DeleteAndQuit();
    co_await Walk(MatchPlan::PlanConsequence(cons->consequenceId, settings), cons, deleteAndQuit);
    if (cons->consequenceId == ConsequenceId::GameEnded) countUpEnded = true;  // also where no count-up ran
    MatchJournal::Note("done " + ZEV::Rules::EnumName(cons->consequenceId));
}

// The plan and the consequence are taken by value because a coroutine keeps its own copies of such
// parameters. The temporary plan passed by ApplyConsequence thus lives through every suspension.
platform::Routine ZEVGraphicManager::Walk(MatchPlan::Plan plan, ConsequencePtr cons,
                                          std::function<void()> deleteAndQuit) {
    for (const MatchPlan::Step& step : plan) {
        MatchJournal::Step("display", step);
        // The next step waits until this one has finished. Work that Run starts with
        // StartCoroutine is the exception and overlaps with the steps that follow.
        co_await Run(step, cons, deleteAndQuit);
    }
}

void ZEVGraphicManager::SwitchScoreView(int32_t turnIndex) {
    if (scoreManager) scoreManager->SwitchMode(turnIndex);
}

platform::Routine ZEVGraphicManager::ApplyInvalidConsequence(ConsequencePtr cons) {
    const auto* withCells = dynamic_cast<const GeneralConsequenceWithIndexes*>(cons.get());
    // Other kinds of consequence carry no cells, so there is nothing to mark.
    if (!withCells || !boardManager) co_return;
    // Trigger i belongs to cell i, so InvalidTriggers must not return more entries than the cell
    // count it is given.
    const auto triggers = MatchPlan::InvalidTriggers(cons->invalidType, withCells->cellIndexes.size());
    for (size_t i = 0; i < triggers.size(); ++i) {
        const auto cell = withCells->cellIndexes[i];
        // Indexes outside the board are skipped before the slot lookup: (0, 3) is dropped, (1, 7)
        // is kept.
        if (cell.x < 1 || cell.y < 1 || cell.x > 7 || cell.y > 7) continue;
        // A cell without a box has nothing to shake; the others still get theirs.
        if (ZEVGraphicDieBox* box = boardManager->SlotAt(cell).diceBox.Get()) box->SetTrigger(triggers[i]);
    }
}

// Nodes beyond the end of shown are switched off, so an empty list hides them all. With four
// arrows and the list true, false, the first is on and the other three are off.
void ZEVGraphicManager::ShowArrows(const Nodes& arrows, const std::vector<bool>& shown) {
    for (size_t i = 0; i < arrows.size(); ++i) SetActive(arrows[i], i < shown.size() && shown[i]);
}

void ZEVGraphicManager::ClearTurnBoxes(const Snapshot& snapshot) {
    ZEVGraphicBoardManager* board = boardManager.Get();
    ZEVGraphicDiceManager* tray = Tray();
    if (!board) return;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            // The slot matrix can be smaller than 7 by 7, so both sizes are tested before
            // indexing.
            if (static_cast<size_t>(i) >= board->allInstantiatedSlots.size() ||
                static_cast<size_t>(j) >= board->allInstantiatedSlots[i].size())
                continue;
            BoardGraphicSlot& slot = board->allInstantiatedSlots[i][j];
            ZEVGraphicDieBox* box = slot.diceBox.Get();
            if (!box) continue;
            const ZEV::PublicAndInterfaces::CellIndex key(i, j);
            if (tray) {
                if (auto found = tray->placedFactoryGos.find(key); found != tray->placedFactoryGos.end()) {
                    // The pointer is read before the erase, which destroys the reference held by
                    // the map. The copy itself is kept and gets its normal scale back.
                    ZEVGraphicDieBox* copy = found->second.Get();
                    tray->placedFactoryGos.erase(found);
                    if (copy) copy->gameObject().transform.localScale = {1, 1, 1};
                    tray->RemoveFactoryUndo(snapshot);
                }
            }
            // The cell's mask returns to full opacity when its box goes; cells that had no box are
            // not touched.
            if (auto* mask = board->maskingCanvasGroupsMatrix[i][j].Get()) mask->alpha = 1;
            box->HideSelections();
            platform::Object::Destroy(&box->gameObject());
            // Clearing the slot marks the cell as empty, so code that looks for a box here, such
            // as ApplyInvalidConsequence, skips it.
            slot.diceBox = nullptr;
        }
}

platform::Routine ZEVGraphicManager::Run(MatchPlan::Step step, ConsequencePtr cons,
                                         std::function<void()> deleteAndQuit) {
    // Several cases dereference the snapshot without a test, relying on ApplyConsequence to stop
    // earlier when there is none. As a reference it also sees a snapshot that a step puts into the
    // consequence.
    const auto& snapshot = cons->linkedSnapshot;
    // The managers are looked up again for each step. If one is missing, its steps do nothing and
    // the plan goes on.
    ZEVGraphicBoardManager* board = boardManager.Get();
    ZEVGraphicDiceManager* tray = Tray();
    ZEVGraphicScoreManager* hud = scoreManager.Get();
    switch (step.op) {
        case Op::LogInvalid:
            platform::Debug::LogError("INVALID CONSEQUENCE !!!");
            break;
        case Op::TutorialDestroyBox:
            if (bridge) bridge->TutorialDestroyBox();
            break;
        case Op::TutorialProgress:
            if (bridge) bridge->TutorialCheckProgress(cons);
            break;
        case Op::Wait:
            co_await platform::WaitForSeconds(step.seconds);
            break;
        case Op::Sound:
            AudioManager::PlayParallelWithRandom(std::string(step.text));
            break;
        case Op::SoundParallel:
            AudioManager::PlayParallel(std::string(step.text));
            break;
        case Op::UpdateGraphic:
            UpdateGraphic(cons);
            break;
        case Op::UpdateScores:
            UpdateScores(cons);
            break;
        case Op::RebaseScore:
            // The engine keeps the previous score of the turn; the next turn's gains are measured from here.
            if (ZEV::Rules::ZEVRules* rules = bridge ? bridge->Rulebook() : nullptr) {
                rules->matchState.player.previousPlayerScore = rules->matchState.player.playerScore.Copy();
                // Walk passes the same consequence to the remaining steps, so replacing its
                // snapshot lets them read the rebased score. Without a rulebook the old snapshot
                // stays.
                cons->linkedSnapshot = rules->CreateSnapshot();
            }
            break;
        case Op::ClearHighlights:
            SetPlacementHighlights(*snapshot, {});
            break;
        case Op::Achievements:
            for (int32_t achievement : MatchPlan::EndTurnAchievements(*snapshot))
                MatchAchievements::Award(achievement);
            break;

        case Op::TrayPlaceBase:
            if (tray) co_await tray->PlaceBaseTile(cons);
            break;
        case Op::TrayPlaceExpansion:
            if (tray) co_await tray->PlaceExpansionTile(cons);
            break;
        case Op::TrayPlaceFactory:
            if (tray) co_await tray->PlaceFactoryTile(cons);
            break;
        case Op::TrayPlaceSpecial:
            if (tray) co_await tray->PlaceSpecialTile(cons);
            break;
        case Op::TrayPlaceUniversity:
            if (tray) co_await tray->PlaceUniversityTile(cons);
            break;
        case Op::TrayRemoveBase:
            if (tray) co_await tray->RemoveBaseTile(cons);
            break;
        case Op::TrayRemoveExpansion:
            if (tray) co_await tray->RemoveExpansionTile(cons);
            break;
        case Op::TrayRemoveFactory:
            if (tray) co_await tray->RemoveFactory(cons);
            break;
        case Op::TrayRemoveSpecial:
            if (tray) co_await tray->RemoveSpecialTile(cons);
            break;
        case Op::TrayRemoveUniversity:
            if (tray) co_await tray->RemoveUniversityTile(cons);
            break;
        case Op::UniversityLook:
            // The flag is set before the animation is awaited; SettingsFor reads it as
            // universityLookOn for later consequences.
            isActivated = step.flag;
            if (tray) co_await tray->ActivateUniversity(cons, step.flag);
            break;
        case Op::TrayTurnOffFactory:
            if (tray) tray->TurnOffFactory();
            break;
        case Op::TrayResetTurnAnimation:
            if (tray) co_await tray->ResetTurnAnimation();
            break;
        case Op::TrayRebuild:
            if (tray) {
                // The old dice must go before the new ones are created from the consequence.
                // Neither call is awaited.
                tray->DestroyDices(false);
                tray->InstantSwitchToNextDices(cons, false, false);
            }
            break;
        case Op::TrayDiscardSpecial:
            if (tray) tray->DiscardSpecialTile(cons);
            break;
        case Op::TrayOut:
            if (tray)
                if (auto* animator = tray->GetComponent<platform::Animator>()) animator->SetTrigger("Out");
            break;

        case Op::BoardPlaceBase:
            if (board) co_await board->PlaceBaseTile(cons);
            break;
        case Op::BoardPlaceFactory:
            if (board) co_await board->PlaceFactoryTile(cons);
            break;
        case Op::BoardPlaceSpecial:
            if (board) co_await board->PlaceSpecialTile(cons);
            break;
        case Op::BoardPlaceUniversity:
            if (board) co_await board->PlaceUniversityTile(cons);
            break;
        case Op::BoardRemoveBase:
            if (board) co_await board->RemoveBaseTile(cons);
            break;
        case Op::BoardRemoveFactory:
            if (board) co_await board->RemoveFactoryTile(cons);
            break;
        case Op::BoardRemoveSpecial:
            if (board) co_await board->RemoveSpecialTile(cons);
            break;
        case Op::BoardRemoveUniversity:
            if (board) co_await board->RemoveUniversityTile(cons);
            break;
        case Op::BoardRotate:
            if (board) co_await board->RotateTile(cons);
            break;
        case Op::BoardExitScore:
            if (board) co_await board->EndTurnExitScoreAnimation(cons, false, true);
            break;
        case Op::BoardConsolidate:
            // This runs on the board without being awaited, so the plan continues while the turn
            // is being consolidated. BoardAcceptAridity works the same way.
            if (board) board->StartCoroutine(board->ConsolidateTurn(cons));
            break;
        case Op::TurnGains: {
            // The score display is asked for its goal animation only when the board had no gains
            // to show, since the test stops at the first true part. If neither shows anything, the
            // pause is left out.
            const bool shown = board && board->EndTurnScoreAnimation(cons);
            if (shown || (hud && hud->EndTurnGoalScoreAnimation(cons, false)))
                co_await platform::WaitForSeconds(step.seconds);
            break;
        }
        case Op::BoardHighwayLongest:
            if (board) co_await board->HighwayLongestAnimation(snapshot->Player().PlayerScoreRef());
            break;
        case Op::BoardRailwayLongest:
            if (board) co_await board->RailwayLongestAnimation(snapshot->Player().PlayerScoreRef());
            break;
        case Op::BoardResetAridity:
            if (board) board->ResetAridity(MatchPlan::CellsBurnedThisTurn(*snapshot));
            break;
        case Op::BoardClearTurnBoxes:
            ClearTurnBoxes(snapshot);
            break;
        case Op::UniversityMarks:
            if (tray)
                ShowArrows(tray->universityCounter,
                           MatchPlan::UniversityMarks(*snapshot, tray->universityCounter.size()));
            break;
        case Op::BoardUpdateErrors:
            if (board) board->UpdateErrors(*snapshot);
            break;
        case Op::BoardAcceptAridity:
            if (board) board->StartCoroutine(board->AcceptAridity(cons));
            break;
        case Op::ResetTurnButton:
            if (IMatchControls* controls = bridge ? bridge->Controls() : nullptr)
                controls->HideResetTurnButton();
            break;
        case Op::BoardSlotStart:
            Trigger(boardSlotAnimator, "Start");
            break;

        case Op::HudOut:
            if (hud) {
                Trigger(hud->proviewParent, "Out");
                Trigger(hud->baseParent, "Out");
            }
            break;
        case Op::HudNext:
            if (hud) Trigger(hud->bgAnimator, "Next");
            break;
        case Op::HudTurnPass:
            // The marker of the turn just passed.
            if (hud) {
                // With turn index 3 this triggers marker 2. On turn 0 the index is -1 and no
                // marker is triggered.
                const int32_t index = snapshot->TurnIndex() - 1;
                if (index >= 0 && static_cast<size_t>(index) < hud->turnParents.size())
                    Trigger(hud->turnParents[static_cast<size_t>(index)], "Pass");
            }
            break;

        case Op::AridityShow:
            SetActive(aridityAnimationGo, true);
            break;
        case Op::AridityArrows:
            // Both layouts' arrows are set, each list with its own length, so this step does not
            // depend on the orientation.
            ShowArrows(aridityArrowsPortrait, MatchPlan::AridArrows(*snapshot, aridityArrowsPortrait.size()));
            ShowArrows(aridityArrowsLandscape,
                       MatchPlan::AridArrows(*snapshot, aridityArrowsLandscape.size()));
            break;
        case Op::AriditySpecialArrows:
            SetActive(ariditySpecialArrowsLandscape, true);
            SetActive(ariditySpecialArrowsPortrait, true);
            break;
        case Op::AridityDestroyDice:
            if (tray)
                for (int die : MatchPlan::AridDice(*snapshot))
                    if (static_cast<size_t>(die) < tray->expansionDiceGos.size())
                        if (ZEVGraphicDieBox* box = tray->expansionDiceGos[static_cast<size_t>(die)].Get())
                            platform::Object::Destroy(&box->gameObject());
            break;
        case Op::AridityArrowsHide:
            ShowArrows(aridityArrowsPortrait, {});
            ShowArrows(aridityArrowsLandscape, {});
            SetActive(ariditySpecialArrowsLandscape, false);
            SetActive(ariditySpecialArrowsPortrait, false);
            break;
        case Op::AridityOff:
            // This just tells the animator to switch off; the node stays active until the
            // AridityHide step, which leaves time for a closing animation in between.
            if (aridityAnimationAnimator) aridityAnimationAnimator->SetBool("On", false);
            break;
        case Op::AridityHide:
            SetActive(aridityAnimationGo, false);
            break;

        case Op::OptionsGameOver:
            // Leaving a finished match needs no warning.
            if (options) options->isGameOver = true;
            break;
        case Op::HideMenuButton:
            SetActive(menuButton, false);
            break;
        case Op::DeleteSave:
            // The path comes from the current game, so without one nothing is deleted.
            if (const auto& game = DataManager::Instance().CurrentGame)
                DataManager::Instance().DeleteGame(game->savePath, false);
            break;
        case Op::CountUp:
            // countUpRunning stays true for as long as the awaited count-up lasts. Without a
            // game-over manager both flags move straight on to the finished state.
            countUpRunning = true;
            if (gameOverManager) co_await gameOverManager->AnimateGameOver(cons);
            countUpRunning = false;
            countUpEnded = true;
            break;
        case Op::CountUpInstant:
            // The instant variant leaves the count-up flags alone; for GameEnded, ApplyConsequence
            // sets countUpEnded after the plan.
            if (gameOverManager) co_await gameOverManager->AnimateGameOverInstant(cons);
            break;
        case Op::HideCountUp:
            if (gameOverManager) gameOverManager->gameObject().SetActive(false);
            break;
        case Op::ResultPopupInit:
            if (gameOverPopupManager && bridge) gameOverPopupManager->Init(snapshot, deleteAndQuit, *bridge);
            break;
        case Op::ScoreAttackResults: {
            // Leaving the result screen leads on to the views every other match ends on.
            platform::Ref<ZEVGraphicManager> self(this);
            // This runs when the player leaves the result screen, long after the step has ended,
            // so it holds its own copies of the snapshot handle and the callback and tests self
            // first.
            auto onward = [self, snapshot, deleteAndQuit] {
                if (!self) return;
                if (!self->isLandscape && self->gameOverPopupManager && self->bridge)
                    self->gameOverPopupManager->Init(snapshot, deleteAndQuit, *self->bridge);
                std::function<void()> back = deleteAndQuit;
                // In portrait, leaving the share screen brings the result popup back; in landscape
                // there is no popup step and the callback quits the match.
                if (!self->isLandscape) {
                    platform::Ref<ZEVGraphicGameOverPopupManager> popup = self->gameOverPopupManager;
                    back = [popup] {
                        if (popup) popup->gameObject().SetActive(true);
                    };
                }
                if (ZEVGraphicShareManager* share = self->Share(); share && self->bridge)
                    share->Init(snapshot, back, *self->bridge);
            };
            // The step does not wait for the screen, so the plan moves on while it is open. If the
            // screen cannot be created, onward is called at once.
            if (const auto& game = DataManager::Instance().CurrentGame)
                ScoreAttackResultsInit(*game, onward, ZEVBridge::ScoreOf(*snapshot));
            break;
        }
        case Op::ShareInit: {
            // In landscape the share screen is the result screen: leaving it leaves the match.
            std::function<void()> back = deleteAndQuit;
            if (!isLandscape) {
                platform::Ref<ZEVGraphicGameOverPopupManager> popup = gameOverPopupManager;
                back = [popup] {
                    if (popup) popup->gameObject().SetActive(true);
                };
            }
            // Share() picks the screen for the current layout, and back was chosen by the same
            // flag, so the two belong together.
            if (ZEVGraphicShareManager* share = Share(); share && bridge)
                share->Init(snapshot, back, *bridge);
            break;
        }

        case Op::BannerNewTurn:
            // The banner needs the tray as well, because it works with the tray's dice parents.
            if (turnTransitionManager && tray)
                co_await turnTransitionManager->SetNewTurn(cons, tray->baseDiceParents,
                                                           tray->expansionDiceParents, tray, isLandscape,
                                                           step.flag, step.text == MatchPlan::kExpansionOnly);
            break;
        case Op::BannerLastTurn:
            if (!turnTransitionManager) break;
            // With the flag set the banner plays alongside the following steps; otherwise the plan
            // waits for it to end.
            if (step.flag)
                turnTransitionManager->StartCoroutine(turnTransitionManager->LastTurn(true));
            else
                co_await turnTransitionManager->LastTurn(false);
            break;
        default:
            // An operation without a case is logged and skipped, and Walk goes on with the next
            // step.
            platform::Debug::LogError(std::string(kLog) + "no display step " +
                                      std::string(MatchPlan::OpName(step.op)));
            break;
    }
}
