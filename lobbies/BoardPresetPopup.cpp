/*
 * Fills the board chooser once with entries and keeps one of them marked as selected. The first
 * Init starts Build, which lists the preset files, sorts them by number and creates the slots
 * through AddSlot. A click goes to SelectBoard, which moves the mark and reports the board to
 * CreateGame::SetBoardType; that method can call SelectBoard back, and both sides have a guard
 * that ends the round trip. Slot order is part of the contract: Challenge is added first and
 * Classic second, and DefaultBoard and CreateGame pick them by position.
 */
#include "lobbies/BoardPresetPopup.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/AppLog.h"
#include "app/LocalizationManager.h"
#include "lobbies/CreateGame.h"
#include "lobbies/CreateGameCore.h"
#include "platform/Resources.h"
#include "rules/assets/JsonAssetSource.h"

using platform::GameObject;
using ZEV::Rules::BoardPreset;
using ZEV::Rules::BoardPresetSO;
using ZEV::Rules::Expansion;

namespace {

// Keeps one source for each resource root, created on first use. A changed root gets its own
// source, and a reference returned earlier stays valid because map entries do not move.
ZEV::Rules::IAssetSource& Assets() {
    static std::map<std::filesystem::path, std::unique_ptr<ZEV::Rules::IAssetSource>> sources;
    auto& source = sources[platform::Resources::Root()];
    if (!source) source = std::make_unique<ZEV::Rules::FileAssetSource>(platform::Resources::Root());
    return *source;
}

Expansion ExpansionOf(const CreateGame* page) {
    return page ? page->newGameInstance.config.availableExpansion : Expansion::None;
}

// Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole string is kept.
// "A/B/Board_12" gives "Board_12".
std::string NameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

// ---------------------------------------------------------------- BoardSlot

void BoardSlot::Recolour() {
    if (dynamicColors) dynamicColors->InitColors(ExpansionOf(createGame.Get()), false);
}

// The page's expansion can change while the slot is inactive, so the colours are taken again each
// time it is enabled.
void BoardSlot::OnEnable() {
    Recolour();
}

// A Custom slot takes its layout and label from the preset it is given; the two built-in boards
// load a layout by name and leave boardPresetSO unset. ToggleMountains and Listed rely on that
// null to leave the built-in boards alone.
void BoardSlot::Init(BoardPreset preset, CreateGame* page, std::shared_ptr<const BoardPresetSO> so) {
    createGame = platform::Ref<CreateGame>(page);
    boardPreset = preset;
    Recolour();
    if (preset == BoardPreset::Custom) {
        boardPresetSO = std::move(so);
        if (boardPresetSO) {
            if (boardPreview) boardPreview->Init(boardPresetSO->layout);
            if (presetName)
                presetName->SetText("#" +
                                    CreateGameCore::PresetNumberText(boardPresetSO->name).value_or("?"));
        }
        return;
    }
    const char* name = preset == BoardPreset::Classic ? "Classic" : "Challenge";
    if (auto layout = Assets().LoadLayout(std::string("BoardLayout/") + name); layout && boardPreview)
        boardPreview->Init(*layout);
    if (presetName) presetName->SetText(name);
}

// The mark's active state decides, and selected is copied from it; without a mark the flag flips
// by itself. This is a flip and not a set, so callers must call it once on the old slot and once
// on the new one.
void BoardSlot::Toggle() {
    if (!selectionMark) {
        selected = !selected;
        return;
    }
    selectionMark->SetActive(!selectionMark->activeSelf());
    selected = selectionMark->activeSelf();
}

void BoardSlot::ToggleMountains(bool showMountains) {
    if (!boardPresetSO || !boardPresetSO->noMountainsLayout) return;
    if (boardPreview) {
        // The cells must be emptied first: drawing a layout switches on exits only where it has
        // them and never switches one off in a cell without an exit, so exits of the previous
        // layout would remain.
        boardPreview->EmptyCells();
        boardPreview->Init(showMountains ? boardPresetSO->layout : *boardPresetSO->noMountainsLayout);
    }
    if (noMountains) noMountains->SetActive(!showMountains);
}

// ---------------------------------------------------------------- BoardPresetPopup

std::vector<std::string> BoardPresetPopup::Ordered(const std::vector<std::string>& names,
                                                   std::vector<std::string>& refused) {
    // Sorting uses the number and not the text: "X_10", "X_2", "Plain" gives "X_2", "X_10", with
    // "Plain" in refused. Equal numbers keep the order in which they came.
    std::vector<std::pair<int32_t, std::string>> numbered;
    for (const std::string& name : names) {
        if (auto number = CreateGameCore::PresetNumber(name)) {
            numbered.emplace_back(*number, name);
        } else {
            refused.push_back(name);
        }
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [number, name] : numbered) out.push_back(std::move(name));
    return out;
}

// With mountains hidden, an entry drops out only if its board has mountains and no layout without
// them. The built-in boards have no preset object and always stay.
bool BoardPresetPopup::Listed(const BoardPresetSO* so, bool showMountains) {
    if (showMountains || !so) return true;
    return !so->HasMountains() || so->noMountainsLayout.has_value();
}

// The page reference is kept from the first call while it is alive. building_ covers the time
// between this call and the end of Build, so opening the popup again meanwhile does not create a
// second set of slots.
void BoardPresetPopup::Init(CreateGame* createGame) {
    if (!createCustomGame) createCustomGame = platform::Ref<CreateGame>(createGame);
    gameObject().SetActive(true);
    if (!initialized && !building_) {
        building_ = true;
        if (loadingPatch) loadingPatch->SetActive(true);
        StartCoroutine(Build());
    }
}

void BoardPresetPopup::Hide() {
    gameObject().SetActive(false);
}

void BoardPresetPopup::OnEnable() {
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(scrollPosition);
}

// The position is stored only after Build has finished, so closing the popup early does not
// overwrite the start value with that of an unfinished list.
void BoardPresetPopup::OnDisable() {
    if (scrollRect && initialized) scrollPosition = scrollRect->verticalNormalizedPosition();
}

BoardSlot* BoardPresetPopup::AddSlot(const GameObject& prefab, BoardPreset preset,
                                     std::shared_ptr<const BoardPresetSO> so) {
    GameObject* node =
        platform::Object::Instantiate(prefab, boardSlotParent ? boardSlotParent.Get() : &gameObject());
    auto* slot = node->GetComponent<BoardSlot>();
    if (!slot) {
        AppLog::Error("BoardPresetPopup: the entry template has no BoardSlot");
        return nullptr;
    }
    if (slot->selectionGroup) slot->selectionGroup->SetActive(true);
    instantiatedBoardSlots.emplace_back(slot);
    slot->Init(preset, createCustomGame.Get(), std::move(so));
    if (slot->myButton) {
        // The listener holds a Ref and tests it, so a click that arrives after the slot is gone
        // does nothing.
        platform::Ref<BoardSlot> ref(slot);
        slot->myButton->onClick.AddListener(*this, [this, ref] {
            if (ref) SelectBoard(ref.Get(), true);
        });
    }
    return slot;
}

platform::Routine BoardPresetPopup::Build() {
    // Waiting for the end of the frame lets the loading patch switched on by Init appear before
    // the synchronous loading below.
    co_await platform::WaitForEndOfFrame{};
    for (auto* button : {&closeButton, &velinaButton, &confirmButton}) {
        if (*button) (*button)->onClick.AddListener(*this, [this] { Hide(); });
    }
    if (defaultButton) defaultButton->onClick.AddListener(*this, [this] { DefaultBoard(); });

    std::vector<std::string> paths = Assets().List(kPresetFolder);
    std::vector<std::string> names;
    for (const auto& path : paths) names.push_back(NameOf(path));
    std::vector<std::string> refused;
    const std::vector<std::string> ordered = Ordered(names, refused);
    for (const std::string& name : refused)
        AppLog::Error("BoardPresetPopup: the preset '" + name +
                      "' has no number after '_' and is not listed");
    if (warning) {
        std::string text;
        for (const std::string& name : refused) text += (text.empty() ? "" : ", ") + name;
        warning->SetText(text.empty()
                             ? std::string()
                             : LocalizationManager::LocalizedString("BOARDPRESET_REFUSED") + " " + text);
        warning->gameObject().SetActive(!text.empty());
    }

    const GameObject* prefab = platform::Resources::Load<GameObject>(boardSlotPrefab);
    if (!prefab) {
        AppLog::Error("BoardPresetPopup: no entry template '" + boardSlotPrefab + "'");
        co_return;
    }
    // These two calls must stay first and in this order: index 0 is the default board, and
    // CreateGame::SetBoardType looks for Classic at index 1.
    AddSlot(*prefab, BoardPreset::Challenge, nullptr);
    AddSlot(*prefab, BoardPreset::Classic, nullptr);
    for (const std::string& name : ordered) {
        // The try block is inside the loop, so a preset that cannot be read costs only its own
        // entry.
        try {
            if (auto so = Assets().LoadBoardPreset(std::string(kPresetFolder) + "/" + name))
                AddSlot(*prefab, BoardPreset::Custom, so);
        } catch (const std::exception& error) {
            AppLog::Error("BoardPresetPopup: the preset '" + name + "' cannot be read: " + error.what());
        }
    }
    if (!instantiatedBoardSlots.empty()) {
        // The first slot is marked directly and not through SelectBoard, so building the list does
        // not change the board already set in the page's record.
        selectedBoardSlot = instantiatedBoardSlots.front();
        if (selectedBoardSlot) selectedBoardSlot->Toggle();
    }
    initialized = true;
    building_ = false;
    if (mountainsToggle) {
        mountainsToggle->onValueChanged.RemoveListeners(*this);
        mountainsToggle->onValueChanged.AddListener(*this, [this](bool value) { ToggleMountains(value); });
    }
    co_await platform::WaitForEndOfFrame{};
    if (loadingPatch) loadingPatch->SetActive(false);
}

// Returning early for the current slot keeps a second click from flipping its mark off. It also
// ends the callback from SetBoardType, which is why selectedBoardSlot is updated before the page
// is told.
void BoardPresetPopup::SelectBoard(BoardSlot* boardSlot, bool setBoardType) {
    if (!boardSlot || boardSlot == selectedBoardSlot.Get()) return;
    if (selectedBoardSlot) selectedBoardSlot->Toggle();
    boardSlot->Toggle();
    selectedBoardSlot = platform::Ref<BoardSlot>(boardSlot);
    if (!setBoardType || !createCustomGame) return;
    const Expansion e = ExpansionOf(createCustomGame.Get());
    // The layout without mountains is requested only under Wood or Desert and only if the preset
    // has one. A Classic slot under Wood gives false because its boardPresetSO is null.
    const bool noMountains = (e == Expansion::Wood || e == Expansion::Desert) && boardSlot->boardPresetSO &&
                             boardSlot->boardPresetSO->noMountainsLayout.has_value();
    createCustomGame->SetBoardType(boardSlot->boardPreset, boardSlot->boardPresetSO.get(), noMountains);
}

void BoardPresetPopup::DefaultBoard() {
    if (instantiatedBoardSlots.empty()) return;
    // If the first slot is already selected, the two flips cancel out and its mark stays on.
    if (selectedBoardSlot) selectedBoardSlot->Toggle();
    selectedBoardSlot = instantiatedBoardSlots.front();
    if (selectedBoardSlot) selectedBoardSlot->Toggle();
    if (createCustomGame) createCustomGame->SetBoardType(BoardPreset::Challenge, nullptr, false);
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
}

void BoardPresetPopup::ToggleMountains(bool value) {
    for (const auto& slot : instantiatedBoardSlots) {
        if (!slot) continue;
        slot->ToggleMountains(value);
        slot->gameObject().SetActive(Listed(slot->boardPresetSO.get(), value));
    }
    // A selected entry that has just been hidden hands the selection to the first slot, which
    // Listed never hides. Passing true makes the page's record follow.
    if (selectedBoardSlot && !selectedBoardSlot->gameObject().activeSelf() && !instantiatedBoardSlots.empty())
        SelectBoard(instantiatedBoardSlots.front().Get(), true);
}
