/*
 * Plays the turn banner by walking a plan from MatchPlan, one step at a time, each noted in the
 * journal before it runs. SetNewTurn and LastTurn get the plan, and Run turns each step into an
 * action on the banner, the dice tray, the board slot or the match controls. The dice slots are
 * the main shared state: Flight moves them out of the banner to the UI slots, and ResetPositions
 * returns them to the parents that RecordLayout stored. Init comes first, since it supplies the
 * controls and the board slot animator that later steps use.
 */
#include "match/ZEVGraphicTurnTransition.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AspectRatioLayout.h"
#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "match/IMatchControls.h"
#include "match/MatchJournal.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "rules/EnumNames.h"

using MatchPlan::Op;
using platform::GameObject;

namespace {

constexpr const char* kLog = "ZEVGraphicTurnTransition: ";
constexpr const char* kDieTemplate = "Die3D";

// An unset reference is skipped, so callers can pass optional nodes unchecked.
void SetActive(const platform::Ref<GameObject>& node, bool active) {
    if (GameObject* n = node.Get()) n->SetActive(active);
}

// Flight passes its curve values through here, so a curve that overshoots cannot carry a die past
// its target.
float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// The normalised linear blend of two rotations, by t.
platform::Vector3 Nlerp(platform::Vector3 fromAngles, platform::Vector3 toAngles, float t) {
    const Quaternion a = Quaternion::Euler(fromAngles);
    Quaternion b = Quaternion::Euler(toAngles);
    // A quaternion and its negative are the same rotation, and flipping the sign makes the blend
    // take the shorter way. From 0 to 270 degrees about one axis the dot product is about -0.71,
    // so b is negated and the die turns 90 degrees back instead of 270 forward.
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    // A linear blend of two unit quaternions is shorter than 1 between its ends, so it is scaled
    // back to unit length before it becomes angles.
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length <= 0) return toAngles;
    q = {q.x / length, q.y / length, q.z / length, q.w / length};
    return q.eulerAngles();
}

// Used by Init, which receives no snapshot. Without a current game the answer is None, which leads
// to the blue set.
ZEV::Rules::Expansion GameExpansion() {
    const auto& game = DataManager::Instance().CurrentGame;
    return game ? game->config.availableExpansion : ZEV::Rules::Expansion::None;
}

// One position per face, in the order DiceFaces gives them.
std::vector<std::array<int32_t, 2>> AtlasPositions(const ZEV::Rules::Dice& die) {
    std::vector<std::array<int32_t, 2>> positions;
    for (const auto& face : die.DiceFaces()) positions.push_back(face.PositionInAtlas());
    return positions;
}

}  // namespace

// Dresses the banner for the expansion of the current game: train, bridge and background are
// instantiated under their slots, and the particle systems are tinted. The controls pointer is
// kept for HandOverButtons and Rebind, which both accept null.
void ZEVGraphicTurnTransition::Init(platform::Ref<platform::Animator> boardSlot, IMatchControls* controls,
                                    ZEVGraphicDiceManager*) {
    interactions = controls;
    boardSlotAnimator = boardSlot;
    const ZEV::Rules::Expansion expansion = GameExpansion();
    // The colour completes the template names: Wood gives "TrainGreen" and "BridgeGreen", Desert
    // "TrainYellow" and "BridgeYellow", and any other expansion falls back to blue.
    const char* colour = expansion == ZEV::Rules::Expansion::Wood     ? "Green"
                         : expansion == ZEV::Rules::Expansion::Desert ? "Yellow"
                                                                      : "Blue";
    auto place = [](GameObject* source, const platform::Ref<GameObject>& slot, const std::string& name) {
        // A missing template or slot is logged and left out, so the remaining decorations are
        // still placed.
        if (!source || !slot) {
            platform::Debug::LogError(std::string(kLog) + "no '" + name + "' or no slot for it");
            return;
        }
        platform::Object::Instantiate(*source, slot.Get());
    };
    const std::string train = std::string("Train") + colour;
    const std::string bridge = std::string("Bridge") + colour;
    place(ZEVGraphicHelper::GetTrain(train), trainSlot, train);
    place(ZEVGraphicHelper::GetBridge(bridge), bridgeSlot, bridge);
    // Without a palette the particle systems keep the colour they already have.
    if (const ::ColorMap* palette = ZEVGraphicHelper::ColorMap()) {
        const platform::Color tint = palette->UiColor(expansion, "Dice");
        for (const auto& system : expansionConsolidatePS)
            if (system) system->startColor = tint;
    }
    // The enum's name is part of the resource path, so renaming an expansion also changes which
    // background is looked up.
    const std::string background = "BGs/" + ZEV::Rules::EnumName(expansion) + "Bg";
    place(ZEVGraphicHelper::GetBg(background), bgSlot, background);
}

// Plays the banner for the turn in the consequence's snapshot and finishes when the last step of
// the plan has finished. isReload and onlyExpansion shape the plan; onlyExpansion is also handed
// to the roll, the flight and the tray switch, where the first two then leave the base dice alone.
platform::Routine ZEVGraphicTurnTransition::SetNewTurn(ConsequencePtr cons, Nodes baseUi, Nodes expansionUi,
                                                       ZEVGraphicDiceManager* tray, bool, bool isReload,
                                                       bool onlyExpansion) {
    // The snapshot is dereferenced below, so without it, or without a tray, the turn ends here
    // with a log entry and no banner.
    if (!cons || !cons->linkedSnapshot || !tray) {
        platform::Debug::LogError(std::string(kLog) + "a new turn needs a snapshot and a tray");
        co_return;
    }
    dices = tray;
    // The UI targets and the layout are taken on the first turn only, while the slots still hang
    // under their banner parents. Recorded after a flight, the UI slots would be stored as the
    // slots' home. Targets passed on later turns are ignored.
    if (!initDone) {
        baseUiSlots = std::move(baseUi);
        expansionUiSlots = std::move(expansionUi);
        RecordLayout();
    }
    const auto& snapshot = *cons->linkedSnapshot;
    MatchPlan::Settings settings;
    // Read anew for each turn, so a change of the option takes effect with the next banner.
    settings.skipDice = DataManager::OptionsPlayerPrefs::SkipDiceEnabled();
    settings.expansion = snapshot.MatchStateConfig().availableExpansion;
    settings.firstTurn = snapshot.TurnIndex() == 0;
    for (const MatchPlan::Step& step :
         MatchPlan::PlanNewTurn(cons->consequenceId, settings, isReload, onlyExpansion)) {
        MatchJournal::Step("banner", step);
        // Awaiting here keeps the steps from overlapping and keeps the step alive while Run holds
        // a reference to it.
        co_await Run(step, cons, onlyExpansion);
    }
}

// No consequence is passed on, so steps that need a snapshot, such as BannerBaseDice or Rebind, do
// nothing in this plan.
platform::Routine ZEVGraphicTurnTransition::LastTurn(bool isInspect) {
    for (const MatchPlan::Step& step : MatchPlan::PlanLastTurn(isInspect)) {
        MatchJournal::Step("banner", step);
        co_await Run(step, nullptr, false);
    }
}

void ZEVGraphicTurnTransition::RecordLayout() {
    auto parentsOf = [](const Nodes& slots) {
        Nodes parents;
        // An empty slot still adds an entry, so one index means the same die in slots, parents,
        // dice and rotations.
        for (const auto& slot : slots) parents.push_back(slot ? slot->parent() : nullptr);
        return parents;
    };
    baseDicesSlotParents = parentsOf(baseDicesSlots);
    expansionDicesSlotParents = parentsOf(expansionDicesSlots);
    // These lists take their length from the slots. PrepareDice relies on that when it uses one
    // index for both the made dice and the slots.
    baseInstantiatedDices.assign(baseDicesSlots.size(), {});
    expansionInstantiatedDices.assign(expansionDicesSlots.size(), {});
    startingBaseAnchoredPositions.assign(baseDicesSlots.size(), {});
    startingExpansionAnchoredPositions.assign(expansionDicesSlots.size(), {});
    startingBaseRotations.assign(baseDicesSlots.size(), {});
    startingExpansionRotations.assign(expansionDicesSlots.size(), {});
    initDone = true;
}

// Shows one set of dice as the snapshot has them. A die object is created the first time its
// holder needs one and reused on later turns.
void ZEVGraphicTurnTransition::PrepareDice(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot,
                                           bool expansion) {
    const auto& dice = expansion ? snapshot.Dices().ExpansionDices() : snapshot.Dices().BaseDices();
    auto& made = expansion ? expansionInstantiatedDices : baseInstantiatedDices;
    const Nodes& holders = expansion ? expansionDicesParents : baseDicesParents;
    const Nodes& slots = expansion ? expansionDicesSlots : baseDicesSlots;
    // The shortest list sets the limit: 4 dice with 2 holders and 4 slots show only the first 2
    // dice.
    const size_t count = std::min({dice.size(), holders.size(), made.size()});
    for (size_t i = 0; i < count; ++i) {
        GameObject* holder = holders[i].Get();
        if (!holder) continue;
        if (!made[i]) {
            GameObject* source = platform::Resources::LoadTemplate(kDieTemplate);
            if (!source) {
                platform::Debug::LogError(std::string(kLog) + "no '" + kDieTemplate + "'");
                // All dice share this template, so without it there is no point in trying the next
                // holder.
                return;
            }
            made[i] = platform::Object::Instantiate(*source, holder)->GetComponent<ZEVGraphicDie3D>();
        }
        if (!made[i]) continue;
        const int face = static_cast<int>(dice[i].State());
        // The facing goes on the holder, leaving the die's own local rotation free for Flight to
        // animate.
        holder->transform.localEulerAngles = SetDirection(face);
        // BannerHideBaseDice can switch off slot, holder and die separately, so all three are
        // switched on again.
        SetActive(slots[i], true);
        holder->SetActive(true);
        made[i]->gameObject().SetActive(true);
        // Repeated each turn because the object is reused while the faces come from the current
        // snapshot.
        made[i]->Init(AtlasPositions(dice[i]), expansion);
        made[i]->ShowFace(face);
    }
}

// The node's own active flag, set by BannerExpansionPart, serves as the record of whether this
// banner includes expansion dice. Roll, Flight and ResetPositions all consult it.
bool ZEVGraphicTurnTransition::ExpansionPartShown() const {
    return expansionDicesGos && expansionDicesGos->activeSelf();
}

// The two buttons are opposites: a closed drawer shows the open button and hides the close button.
void ZEVGraphicTurnTransition::HandOverButtons(bool closed) {
    if (!interactions) return;
    if (platform::Button* close = interactions->CloseButton()) close->gameObject().SetActive(!closed);
    if (platform::Button* open = interactions->OpenButton()) open->gameObject().SetActive(closed);
}

// Brings the controls in line with the new turn's snapshot; without controls or a consequence
// nothing changes.
void ZEVGraphicTurnTransition::Rebind(const ConsequencePtr& cons) {
    if (!interactions || !cons) return;
    interactions->UpdateInteractions(cons->linkedSnapshot);
    interactions->ManagePossibleCausesInteractions(cons->linkedSnapshot, true);
}

// Each die shows faces in turn while it rolls, then the one it landed on.
platform::Routine ZEVGraphicTurnTransition::Roll(float seconds, bool onlyExpansion) {
    const double until = platform::Time::time() + seconds;
    // A frame that lands within this margin before the end counts as the end, so rounding in the
    // clock does not add another frame.
    constexpr double kSlack = 1e-5;
    constexpr float kFaceSeconds = 0.12f;
    // Pairs each die with the face it showed before rolling, which is the result to restore
    // afterwards.
    std::vector<std::pair<platform::Ref<ZEVGraphicDie3D>, int>> rolling;
    auto collect = [&rolling](const std::vector<platform::Ref<ZEVGraphicDie3D>>& dice) {
        for (const auto& die : dice)
            if (die) rolling.emplace_back(die, die->shownFace());
    };
    if (!onlyExpansion) collect(baseInstantiatedDices);
    if (ExpansionPartShown()) collect(expansionInstantiatedDices);
    float elapsed = 0;
    // The body runs before the test, so even a roll of zero seconds takes one frame.
    do {
        co_await platform::NextFrame{};
        elapsed += platform::Time::deltaTime();
        const int step = static_cast<int>(elapsed / kFaceSeconds);
        // The index is added so that dice with the same result do not change in unison. After 0.3
        // s the step is 2, so the second die, which landed on face 4, shows (4 + 2 + 1) % 6 = 1.
        for (size_t i = 0; i < rolling.size(); ++i)
            if (auto* die = rolling[i].first.Get())
                die->ShowFace((rolling[i].second + step + static_cast<int>(i)) % 6);
    } while (platform::Time::time() + kSlack < until);
    // The rolling may stop on any face, so the real results are put back.
    for (const auto& [die, face] : rolling)
        if (die) die->ShowFace(face);
}

// Moves the slots under their UI targets without a jump on screen, then brings each to its
// target's origin while the die turns to zero rotation. The slots stay under the UI until
// ResetPositions runs.
platform::Routine ZEVGraphicTurnTransition::Flight(float seconds, bool onlyExpansion) {
    struct Flying {
        platform::Ref<GameObject> slot;
        platform::Ref<ZEVGraphicDie3D> die;
        platform::Vector2 from;
        platform::Vector3 rotation;
    };
    std::vector<Flying> flying;
    auto start = [&flying](const Nodes& slots, const Nodes& targets,
                           const std::vector<platform::Ref<ZEVGraphicDie3D>>& dice,
                           std::vector<platform::Vector2>& positions,
                           std::vector<platform::Vector3>& rotations) {
        for (size_t i = 0; i < slots.size(); ++i) {
            GameObject* slot = slots[i].Get();
            GameObject* target = i < targets.size() ? targets[i].Get() : nullptr;
            if (!slot || !target) continue;
            // The start position must be read after this call, because anchoredPosition is then
            // relative to the target, and that is what makes {0, 0} the destination.
            ReparentKeepingWorldRect(*slot, *target);
            if (i < positions.size()) positions[i] = slot->transform.anchoredPosition;
            platform::Ref<ZEVGraphicDie3D> die = i < dice.size() ? dice[i] : nullptr;
            const platform::Vector3 rotation =
                die ? die->gameObject().transform.localEulerAngles : platform::Vector3{};
            // Kept for ResetPositions, since the flight turns the die away from this rotation.
            if (i < rotations.size()) rotations[i] = rotation;
            flying.push_back({slot, die, slot->transform.anchoredPosition, rotation});
        }
    };
    if (!onlyExpansion)
        start(baseDicesSlots, baseUiSlots, baseInstantiatedDices, startingBaseAnchoredPositions,
              startingBaseRotations);
    if (ExpansionPartShown())
        start(expansionDicesSlots, expansionUiSlots, expansionInstantiatedDices,
              startingExpansionAnchoredPositions, startingExpansionRotations);
    float elapsed = 0;
    while (elapsed <= seconds) {
        const float t = elapsed / seconds;
        const float p = Clamp01(positionCurve.Evaluate(t));
        const float r = Clamp01(rotationCurve.Evaluate(t));
        for (const Flying& f : flying) {
            // The references are checked each frame, as an object may be gone after a wait. A slot
            // that starts at {120, -40} is at {90, -30} when p is 0.25.
            if (GameObject* slot = f.slot.Get())
                slot->transform.anchoredPosition = {f.from.x + (0 - f.from.x) * p,
                                                    f.from.y + (0 - f.from.y) * p};
            if (ZEVGraphicDie3D* die = f.die.Get())
                die->gameObject().transform.localEulerAngles = Nlerp(f.rotation, {0, 0, 0}, r);
        }
        elapsed += platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
}

// Undoes a flight: slots return to their banner parents, dice regain their rotation and the banner
// is hidden. It runs from the timer set by ScheduleResetPositions, or earlier through
// BannerCancelReset.
void ZEVGraphicTurnTransition::ResetPositions() {
    // Cleared here so that the next turn's BannerCancelReset finds nothing left to do.
    resetPending_ = false;
    MatchJournal::Note("banner ResetPositions");
    auto reset = [](const Nodes& slots, const Nodes& parents,
                    const std::vector<platform::Ref<ZEVGraphicDie3D>>& dice,
                    const std::vector<platform::Vector3>& rotations) {
        for (size_t i = 0; i < slots.size(); ++i) {
            GameObject* slot = slots[i].Get();
            GameObject* parent = i < parents.size() ? parents[i].Get() : nullptr;
            if (!slot || !parent) continue;
            ReparentKeepingWorldRect(*slot, *parent);
            slot->transform.anchoredPosition = {0, 0};
            if (i < dice.size() && dice[i] && i < rotations.size())
                dice[i]->gameObject().transform.localEulerAngles = rotations[i];
        }
    };
    reset(baseDicesSlots, baseDicesSlotParents, baseInstantiatedDices, startingBaseRotations);
    // The same condition decided whether Flight moved the expansion slots, so the expansion part
    // must keep its state between the flight and this call, or those slots would stay under the
    // UI.
    if (ExpansionPartShown())
        reset(expansionDicesSlots, expansionDicesSlotParents, expansionInstantiatedDices,
              startingExpansionRotations);
    if (mainAnimator) mainAnimator->gameObject().SetActive(false);
}

platform::Routine ZEVGraphicTurnTransition::Run(const MatchPlan::Step& step, ConsequencePtr cons,
                                                bool onlyExpansion) {
    // Null when LastTurn is playing; the cases below that read the snapshot check for it.
    const auto* snapshot = cons && cons->linkedSnapshot ? cons->linkedSnapshot.get() : nullptr;
    ZEVGraphicDiceManager* tray = dices.Get();
    switch (step.op) {
        case Op::BannerCancelReset:
            // A turn that starts before the last one's slots went back would see them fly home mid-roll.
            if (resetPending_) {
                // The timer is dropped first, otherwise it would fire later and pull the slots
                // back in the middle of the new turn.
                CancelInvoke();
                ResetPositions();
            }
            break;
        case Op::BannerText:
            if (turnText) {
                // Only the turn label gets a number, and the index counts from 0: index 0 is shown
                // as 1.
                std::string text = LocalizationManager::LocalizedString(step.text);
                if (step.text == MatchPlan::kTurnIndexLabel && snapshot)
                    text += " " + std::to_string(snapshot->TurnIndex() + 1);
                turnText->SetText(text);
            }
            break;
        case Op::BannerHideBaseDice:
            for (size_t i = 0; i < baseInstantiatedDices.size(); ++i) {
                if (baseInstantiatedDices[i]) baseInstantiatedDices[i]->gameObject().SetActive(false);
                // The dice are hidden either way; the flag extends this to their slots and
                // holders, which PrepareDice switches on again.
                if (step.flag) {
                    if (i < baseDicesSlots.size()) SetActive(baseDicesSlots[i], false);
                    if (i < baseDicesParents.size()) SetActive(baseDicesParents[i], false);
                }
            }
            break;
        case Op::BannerBaseDice:
            if (snapshot) PrepareDice(*snapshot, false);
            break;
        case Op::BannerExpansionDice:
            if (snapshot) PrepareDice(*snapshot, true);
            break;
        case Op::BannerExpansionPart:
            SetActive(expansionDicesGos, step.flag);
            break;
        case Op::BannerFirstLast:
            if (diceRollAnimator) diceRollAnimator->SetBool("FirstLast", step.flag);
            break;
        case Op::BannerLogo:
            SetActive(lastRoundLogo, true);
            break;
        case Op::BannerShow:
            if (mainAnimator) mainAnimator->gameObject().SetActive(true);
            break;
        case Op::BannerOut:
            if (mainAnimator) mainAnimator->SetTrigger("Out");
            break;
        case Op::BannerHide:
            if (mainAnimator) mainAnimator->gameObject().SetActive(false);
            break;
        case Op::BannerOk: {
            // The animator sits on the slot, two levels above the die, so the walk goes from die
            // to holder to slot and gives up where a link is missing.
            auto ok = [](const std::vector<platform::Ref<ZEVGraphicDie3D>>& dice) {
                for (const auto& die : dice) {
                    GameObject* holder = die ? die->gameObject().parent() : nullptr;
                    GameObject* slot = holder ? holder->parent() : nullptr;
                    if (auto* animator = slot ? slot->GetComponent<platform::Animator>() : nullptr)
                        animator->SetTrigger("Ok");
                }
            };
            ok(baseInstantiatedDices);
            // Here the match configuration decides, not the visible state of the expansion part;
            // without a snapshot only the base dice get the trigger.
            if (snapshot && MatchPlan::HasExpansionDice(snapshot->MatchStateConfig().availableExpansion))
                ok(expansionInstantiatedDices);
            break;
        }
        case Op::BannerFlight:
            co_await Flight(step.seconds, onlyExpansion);
            break;
        case Op::BannerRoll:
            co_await Roll(step.seconds, onlyExpansion);
            break;
        case Op::Wait:
            co_await platform::WaitForSeconds(step.seconds);
            break;
        case Op::TrayDestroyDices:
            if (tray) tray->DestroyDices(true);
            break;
        case Op::TrayShow:
            if (tray) tray->gameObject().SetActive(true);
            break;
        case Op::TrayDrawerClosed:
            // The buttons change only together with the drawer, so a tray without a drawer
            // animator leaves them as they are.
            if (tray && tray->expansionAnimator) {
                tray->expansionAnimator->SetBool("Closed", true);
                HandOverButtons(true);
            }
            break;
        case Op::TrayUndoSpecialIdle:
            if (tray)
                for (const auto& box : tray->undoSpecialDiceGos)
                    if (box) box->SetState(3);
            break;
        case Op::TrayTurnPassedUpdate:
            if (tray && cons) tray->TurnPassedUpdate(cons->linkedSnapshot);
            break;
        case Op::BoardSlotStart:
            if (boardSlotAnimator) boardSlotAnimator->SetTrigger("Start");
            break;
        case Op::TraySwitchNext:
            // The plan waits here until the tray's switch has finished, whereas TrayInstantSwitch
            // goes straight on.
            if (tray) co_await tray->SwitchToNextDices(cons, true, onlyExpansion);
            break;
        case Op::TrayInstantSwitch:
            if (tray) tray->InstantSwitchToNextDices(cons, true, onlyExpansion);
            break;
        case Op::Rebind:
            Rebind(cons);
            break;
        case Op::ScheduleResetPositions:
            // The flag tells the next turn that a reset is outstanding. The plan does not wait for
            // the timer, so the banner routine can end while the slots are still under the UI.
            resetPending_ = true;
            Invoke([this] { ResetPositions(); }, step.seconds);
            break;
        // An op this banner has no case for is logged and skipped, and the plan continues with its
        // next step.
        default:
            platform::Debug::LogError(std::string(kLog) + "no banner step " +
                                      std::string(MatchPlan::OpName(step.op)));
            break;
    }
}
