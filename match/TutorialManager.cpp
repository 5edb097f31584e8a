/*
 * Runs the tutorial inside the match: shows the current step's text box and arrow, types its texts
 * and moves on once the step is done. Init hooks the manager into the controls and starts
 * UpdateGraphic, the coroutine that draws a step. A step ends by the box's button, a progress
 * message or enough matching consequences, and these all lead to GoNextStep, which updates
 * currentStatus and has the next step drawn. Texts, filters and conditions are looked up through
 * currentStatus, so it has to change before drawing starts. Fading and the scene changes at the
 * end stand apart from this cycle.
 */
#include "match/TutorialManager.h"

#include <algorithm>

#include "app/DataManager.h"
#include "app/startup/InitHelper.h"
#include "app/startup/ZEVScenes.h"
#include "match/IMatchDisplay.h"
#include "match/TutorialTexts.h"
#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/Screen.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "rules/EnumNames.h"
#include "view/dice/ZEVGraphicDiceManager.h"
#include "view/dice/ZEVGraphicDieBox.h"

using platform::GameObject;

namespace {

constexpr float kFadeSeconds = 0.5f;

void SetActive(const platform::Ref<GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

// An index of -1, the default in a step, or one past the row gives null, which PlaceArrow ignores.
// A box without a slot of its own takes the arrow on its node.
GameObject* ArrowSlot(const std::vector<platform::Ref<ZEVGraphicDieBox>>& boxes, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= boxes.size()) return nullptr;
    ZEVGraphicDieBox* box = boxes[static_cast<size_t>(index)].Get();
    if (!box) return nullptr;
    return box->tutorialArrowSlot ? box->tutorialArrowSlot.Get() : &box->gameObject();
}

}  // namespace

// Loaded on first use and then kept. The result is null without a path or when loading gives
// nothing, so callers must test it; the next call tries again.
const TutorialConfiguration* TutorialManager::Config() {
    if (!config && !configPath.empty()) config = TutorialConfiguration::Load(configPath);
    return config.get();
}

void TutorialManager::Init(ZEVInteractionManager& controls, IMatchDisplay* /*display*/,
                           ZEVBridge& controller) {
    DataManager& data = DataManager::Instance();
    // Outside tutorial mode the hooks are not set and nothing is drawn.
    if (!data.isTutorialMode) return;
    interactions = platform::Ref<ZEVInteractionManager>(&controls);
    bridge = platform::Ref<ZEVBridge>(&controller);
    // Only the tutorial comes from the stored data, the other two values start at 0: after a scene
    // reload play resumes at the beginning of that tutorial, not at the step reached.
    currentStatus = TutorialStatus{static_cast<Tutorials>(data.tutorialStep), 0, 0};
    consequenceCount = 0;
    // The hooks hold a handle and test it on each call, since the controls may outlive this
    // object.
    platform::Ref<TutorialManager> self(this);
    controls.tutorialStep = [self]() -> std::optional<TutorialStepFilters> {
        const TutorialStep* step = self ? self->GetCurrentStep() : nullptr;
        if (!step) return std::nullopt;
        return step->Filters();
    };
    controls.tutorialProgress = [self](const std::string& key) {
        if (self) self->GetProgressMessage(key);
    };
    StartDrawing();
}

const TutorialStep* TutorialManager::GetCurrentStep() {
    const TutorialConfiguration* asset = Config();
    return asset ? asset->GetStep(currentStatus) : nullptr;
}

// Falls back on the bridge's static test, so there is an answer even before Init has set the
// bridge.
bool TutorialManager::Landscape() const {
    if (bridge && bridge->graphic) return bridge->graphic->IsLandscape();
    return ZEVBridge::IsLandscape();
}

std::string TutorialManager::GetCurrentStepTitleText() {
    return TutorialTexts::Localized(
        TutorialTexts::TitleKey(currentStatus.currentTutorial, currentStatus.currentChapter,
                                currentStatus.currentStep),
        Landscape());
}

std::string TutorialManager::GetCurrentStepDescriptionText() {
    return TutorialTexts::Localized(
        TutorialTexts::DescriptionKey(currentStatus.currentTutorial, currentStatus.currentChapter,
                                      currentStatus.currentStep),
        Landscape());
}

const char* TutorialManager::BoxPath(TutorialBoxType type) {
    switch (type) {
        case TutorialBoxType::Top:
            return "Tutorial/tutPopup_Top";
        case TutorialBoxType::Mid:
            return "Tutorial/tutPopup_Middle";
        case TutorialBoxType::Bottom:
            return "Tutorial/tutPopup_Bottom";
        case TutorialBoxType::TopLens:
            return "Tutorial/tutPopup_Lens_Top";
        case TutorialBoxType::MidLens:
            return "Tutorial/tutPopup_Lens_Middle";
        case TutorialBoxType::BottomLens:
            return "Tutorial/tutPopup_Lens_Bottom";
    }
    // Reached only by a value outside the enum; GetBox turns it into no box.
    return nullptr;
}

GameObject* TutorialManager::GetBox(const TutorialStep& step) {
    const char* path = BoxPath(step.boxType);
    return path ? platform::Resources::Load<GameObject>(path) : nullptr;
}

// The running draw is stopped first, so two UpdateGraphic routines never work on the box at once.
// The typing routines run on their own and are ended by StopTyping.
void TutorialManager::StartDrawing() {
    if (drawCo_) StopCoroutine(drawCo_);
    drawCo_ = {};
    drawCo_ = StartCoroutine(UpdateGraphic());
}

void TutorialManager::StopTyping() {
    if (titleCo) StopCoroutine(titleCo);
    if (descCo) StopCoroutine(descCo);
    titleCo = descCo = {};
}

void TutorialManager::PlaceArrow(GameObject* slot) {
    if (!slot) return;
    GameObject* arrow = platform::Resources::Load<GameObject>(kArrow);
    if (!arrow) {
        platform::Debug::LogError("#TUTORIAL# no arrow artwork " + std::string(kArrow));
        return;
    }
    GameObject* placed = platform::Object::Instantiate(*arrow, slot);
    // Kept so that PlaceArrows can remove it when the next step is drawn.
    lastArrowInstantiated = platform::Ref<GameObject>(placed);
    // A control on the screen's top edge (the landscape tray's first row) leaves no room above it: the arrow
    // comes down onto the control's top instead of leaving the screen.
    platform::LayoutRebuilder::RebuildAll();
    // Measured after the rebuild, when the new arrow has its place in the layout.
    const platform::Rect bounds = platform::rect::WorldBounds(*placed);
    // How far the arrow's top lies beyond the screen's upper edge; zero or less means it fits.
    const float over = bounds.y + bounds.height - static_cast<float>(platform::Screen::height());
    // The arrow's own height, against bounds.height on the screen: their ratio converts the
    // overshoot into the arrow's units. With 30 over, an own height of 100 and 50 on the screen,
    // it comes down by 60. The tests for zero below keep the division valid.
    const float height = placed->transform.sizeDelta.y;
    if (over > 0 && bounds.height > 0 && height > 0)
        placed->transform.anchoredPosition.y -= over * height / bounds.height;
}

void TutorialManager::PlaceArrows(const TutorialStep& step) {
    using namespace InteractionFilters;
    // Removed before any flag is tested, so a step without an arrow does not keep the last one.
    if (lastArrowInstantiated) platform::Object::Destroy(lastArrowInstantiated.Get());
    lastArrowInstantiated = {};
    ZEVInteractionManager* controls = interactions.Get();
    // Null without a bridge or its graphic, which leaves the board as the only place for an arrow.
    ZEVGraphicDiceManager* tray = bridge && bridge->graphic ? bridge->graphic->CurrentDiceManager() : nullptr;
    // The first match in this chain wins: a step that allows both the board and a route die gets
    // its arrow on the board.
    if (step.HasInteractionAvailable(BOARD)) {
        // A coordinate of -1 becomes a huge size_t and fails the size tests below, so it needs no
        // test of its own.
        const auto r = static_cast<size_t>(step.mainBoardIndex.x),
                   c = static_cast<size_t>(step.mainBoardIndex.y);
        if (controls && r < controls->boardButtons.size() && c < controls->boardButtons[r].size())
            if (platform::Button* cell = controls->boardButtons[r][c].Get()) {
                GameObject& node = cell->gameObject();
                PlaceArrow(node.childCount() > 0 ? node.GetChild(0) : &node);
            }
    } else if (tray && step.HasInteractionAvailable(NORMALDICES)) {
        PlaceArrow(ArrowSlot(tray->baseDiceGos, step.normalIndex));
    } else if (tray && step.HasInteractionAvailable(UNDONORMALDICES)) {
        PlaceArrow(ArrowSlot(tray->undoBaseDiceGos, step.normalUndoIndex));
    } else if (tray && step.HasInteractionAvailable(SPECIALDICES)) {
        PlaceArrow(ArrowSlot(tray->specialDiceGos, step.specialIndex));
    } else if (tray && step.HasInteractionAvailable(UNDOSPECIALDICES)) {
        PlaceArrow(ArrowSlot(tray->undoSpecialDiceGos, step.specialUndoIndex));
    }
    // The two factory flags stand outside the chain and are tested whatever it chose.
    if (tray && step.HasInteractionAvailable(FACTORYDICE) && tray->factoryButtonBox)
        PlaceArrow(ArrowSlot({tray->factoryButtonBox}, 0));
    if (tray && step.HasInteractionAvailable(FACTORYDICES))
        PlaceArrow(ArrowSlot(tray->factoryDiceGos, step.factoryIndex));
}

platform::Routine TutorialManager::UpdateGraphic() {
    DestroyBox();
    const TutorialStep* found = GetCurrentStep();
    if (!found) {
        platform::Debug::LogError("#TUTORIAL# no step at chapter " +
                                  std::to_string(currentStatus.currentChapter) + ", step " +
                                  std::to_string(currentStatus.currentStep));
        co_return;
    }
    const TutorialStep step = *found;
    SetActive(customOutro, step.type == TutorialStepType::Outro);
    // At most one focus node is on, the one at the step's focusType, and only in an Intro step.
    for (size_t i = 0; i < focusParents.size(); ++i)
        SetActive(focusParents[i],
                  step.type == TutorialStepType::Intro && i == static_cast<size_t>(step.focusType));

    const auto position = static_cast<size_t>(step.boxPosition);
    // A position past the list means no parent and so no box; the arrow and the controls are still
    // set up.
    GameObject* parent = position < textBoxParents.size() ? textBoxParents[position].Get() : nullptr;
    if (GameObject* artwork = GetBox(step); artwork && parent) {
        GameObject* box = platform::Object::Instantiate(*artwork, parent);
        currentTextBox = platform::Ref<TutorialTextBox>(box->GetComponent<TutorialTextBox>());
    }
    if (TutorialTextBox* box = currentTextBox.Get(); box && box->button) {
        platform::Button& button = *box->button;
        // Locked while the texts are typed; the end of this routine unlocks it.
        button.SetInteractable(false);
        const bool shown = step.type == TutorialStepType::Intro || step.type == TutorialStepType::Forward ||
                           step.type == TutorialStepType::Outro;
        // Other step types hide the button, which leaves consequences and progress messages as the
        // ways on.
        button.gameObject().SetActive(shown);
        button.onClick.RemoveAllListeners();
        platform::Ref<platform::Button> pressed(&button);
        button.onClick.AddListener(*this, [this, pressed] {
            // Locked again at the first press, so that a quick second press cannot skip a step
            // before the box is replaced.
            if (pressed) pressed->SetInteractable(false);
            GoNextStep(false);
        });
    }
    PlaceArrows(step);
    // Done before the return for a missing box, so a step without text still sets the controls.
    // The block comes first, so that nothing the last step allowed stays open.
    if (ZEVInteractionManager* controls = interactions.Get()) {
        controls->BlockAllInteractions();
        controls->ManagePossibleCausesInteractions(nullptr, true);
    }
    if (!currentTextBox) co_return;

    TutorialTextBox& box = *currentTextBox;
    // Hidden before the new text is set, so it does not show in full for a moment before typing
    // starts.
    if (box.title) box.title->maxVisibleCharacters = 0;
    if (box.description) box.description->maxVisibleCharacters = 0;
    StopTyping();
    const std::string title = GetCurrentStepTitleText();
    const std::string description = GetCurrentStepDescriptionText();
    if (box.title) {
        box.title->SetText(title);
        box.title->gameObject().SetActive(!TutorialTexts::IsNull(title));
    }
    if (box.description) box.description->SetText(description);

    // The box may go while the title is typed (a consequence starts): only handles are kept across the wait.
    const platform::Ref<platform::Text> descriptionLabel = box.description;
    titleCo = StartCoroutine(DelayText(box.title, title, false));
    // The description waits for the title only if the title is new and not null. When it repeats
    // the last step's, its typing still runs, but the description starts beside it.
    if (title != lastTitle && !TutorialTexts::IsNull(title)) co_await titleCo;
    if (!currentTextBox) co_return;
    descCo = StartCoroutine(DelayText(descriptionLabel, description, false));
    if (description != lastDescription && !TutorialTexts::IsNull(description)) co_await descCo;
    // Fetched again through the handle: after the waits the reference taken above may point to a
    // destroyed box.
    if (TutorialTextBox* still = currentTextBox.Get(); still && still->button)
        still->button->SetInteractable(true);
}

// Handle and text are taken by value because the coroutine goes on after the call has returned.
platform::Routine TutorialManager::DelayText(platform::Ref<platform::Text> label, std::string text,
                                             bool instant) {
    if (!label || text.empty() || instant) {
        if (label) label->maxVisibleCharacters = static_cast<int32_t>(text.size());
        co_return;
    }
    double elapsed = 0;
    label->maxVisibleCharacters = 0;
    // Typing lasts kTypingSeconds whatever the length, since the visible count follows from
    // elapsed time and not from the number of frames.
    while (elapsed < TutorialTexts::kTypingSeconds) {
        co_await platform::NextFrame{};
        // The label can be destroyed during the wait for the frame.
        if (!label) co_return;
        elapsed += platform::Time::deltaTime();
        label->maxVisibleCharacters = TutorialTexts::TypedCharacters(elapsed, text.size());
    }
    // Sets the full length once the time is up, so the end does not depend on where the last frame
    // fell.
    label->maxVisibleCharacters = static_cast<int32_t>(text.size());
}

platform::Routine TutorialManager::DelayText(platform::Ref<platform::Text> label, std::string text) {
    return DelayText(std::move(label), std::move(text), true);
}

void TutorialManager::CheckProgressConsequence(const ZEV::CauseManagement::GeneralConsequence& consequence) {
    platform::Debug::Log("#TUTORIAL# CHECK CONSEQUENCE PROGRESS " +
                         ZEV::Rules::EnumName(consequence.consequenceId));
    const TutorialStep* step = GetCurrentStep();
    // A step without conditions is never advanced by a consequence.
    if (!step || !step->progressConditions) return;
    const auto& conditions = *step->progressConditions;
    if (std::find(conditions.begin(), conditions.end(), consequence.consequenceId) == conditions.end())
        return;
    consequenceCount += 1;
    // Matches are counted against the length of the list, in any order: three conditions need
    // three matching consequences. The count goes back to 0 when GoNextStep redraws.
    if (static_cast<size_t>(consequenceCount) >= conditions.size()) GoNextStep(false);
}

void TutorialManager::GetProgressMessage(const std::string& key) {
    if (!DataManager::Instance().isTutorialMode) return;
    const TutorialStep* step = GetCurrentStep();
    platform::Debug::Log("#TUTORIAL# GET PROGRESS MESSAGE " + key + " " + (step ? step->progressKey : ""));
    // A key that does not belong to the current step is logged and has no other effect.
    if (step && step->progressKey == key) GoNextStep(false);
}

void TutorialManager::GoNextStep(bool skipStep) {
    // Both texts are read through currentStatus, so they must be saved before it changes.
    // UpdateGraphic compares them with the new ones to decide whether to wait for the typing.
    lastTitle = GetCurrentStepTitleText();
    lastDescription = GetCurrentStepDescriptionText();
    const TutorialConfiguration* asset = Config();
    if (!asset) return;
    const TutorialAdvance next = NextStep(*asset, currentStatus, skipStep);
    const bool otherTutorial = next.status.currentTutorial != currentStatus.currentTutorial;
    currentStatus = next.status;
    if (next.redraw) consequenceCount = 0;
    // Init reads this value, so a reload of the scene starts in the tutorial reached here.
    if (otherTutorial)
        DataManager::Instance().tutorialStep = static_cast<int32_t>(currentStatus.currentTutorial);
    // Without a redraw the new status is kept, but the box, the arrow and the consequence count
    // stay as they are.
    if (!next.redraw) return;
    StartDrawing();
}

void TutorialManager::DestroyBox() {
    if (currentTextBox) platform::Object::Destroy(&currentTextBox->gameObject());
    currentTextBox = {};
}

void TutorialManager::GotoMenu() {
    InitHelper::needAnimation = true;
    // Leaving the tutorial by its outro leaves the data as leaving any match does.
    DataManager& data = DataManager::Instance();
    // Reset before the load is requested, so the menu starts with tutorial mode off, no current
    // game and an empty save list.
    data.isTutorialMode = false;
    data.tutorialStep = static_cast<int32_t>(Tutorials::MAIN);
    data.CurrentGame.reset();
    data.saveList.clear();
    platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Menu));
}

// The scene starts over, while the tutorial to play survives in DataManager for Init to pick up.
void TutorialManager::ReloadScene() {
    platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
}

platform::Routine TutorialManager::FadeToBlack() {
    if (!fadeToBlackImage) co_return;
    fadeToBlackImage->gameObject().SetActive(true);
    double elapsed = 0;
    while (elapsed < kFadeSeconds) {
        // Tested in each round, since the image may go while the routine waits for a frame.
        if (!fadeToBlackImage) co_return;
        // The alpha is the share of the fade time that has passed: 0.2 of 0.5 seconds gives 0.4.
        fadeToBlackImage->color = {0, 0, 0, static_cast<float>(std::min(1.0, elapsed / kFadeSeconds))};
        co_await platform::NextFrame{};
        elapsed += platform::Time::deltaTime();
    }
    // The loop ends once the time is reached, so its last alpha is below 1; this makes the black
    // complete.
    if (fadeToBlackImage) fadeToBlackImage->color = {0, 0, 0, 1};
}
