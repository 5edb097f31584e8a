#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ColorComponents.h"
#include "lobbies/BoardPreviewGraphic.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "rules/Enums.h"
#include "rules/assets/BoardPresetSO.h"

class CreateGame;

// One board of the preset chooser, with its miniature.
class BoardSlot : public platform::Component {
public:
    platform::Ref<BoardPreviewGraphic> boardPreview;
    platform::Ref<DynamicColorsHelper> dynamicColors;
    platform::Ref<platform::Text> presetName;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::GameObject> selectionGroup, selectionMark, noMountains;
    platform::Ref<platform::Button> myButton;
    bool selected = false;
    ZEV::Rules::BoardPreset boardPreset = ZEV::Rules::BoardPreset::Challenge;
    std::shared_ptr<const ZEV::Rules::BoardPresetSO> boardPresetSO;
    platform::Ref<CreateGame> createGame;

    template <class V>
    void VisitFields(V& v) {
        v("boardPreview", boardPreview);
        v("dynamicColors", dynamicColors);
        v("presetName", presetName);
        v("canvasGroup", canvasGroup);
        v("selectionGroup", selectionGroup);
        v("selectionMark", selectionMark);
        v("noMountains", noMountains);
        v("myButton", myButton);
    }

    void Init(ZEV::Rules::BoardPreset preset, CreateGame* page,
              std::shared_ptr<const ZEV::Rules::BoardPresetSO> so);
    void Toggle();
    void ToggleMountains(bool showMountains);

protected:
    void OnEnable() override;

private:
    void Recolour();
};

// The board chooser of the creation page: Challenge, Classic, then every preset by its number.
class BoardPresetPopup : public platform::Component {
public:
    static constexpr const char* kPresetFolder = "BoardLayout/PresetConfig";

    platform::Ref<CreateGame> createCustomGame;
    std::string boardSlotPrefab;  // resource path of one entry
    platform::Ref<platform::GameObject> loadingPatch;
    platform::Ref<platform::GameObject> boardSlotParent;
    platform::Ref<platform::ScrollRect> scrollRect;
    platform::Ref<platform::Toggle> mountainsToggle;
    platform::Ref<platform::Button> velinaButton, closeButton, confirmButton, defaultButton;
    platform::Ref<platform::Text> warning;  // names presets that could not be listed
    std::vector<platform::Ref<BoardSlot>> instantiatedBoardSlots;
    platform::Ref<BoardSlot> selectedBoardSlot;
    float scrollPosition = 1.0f;
    bool initialized = false;

    template <class V>
    void VisitFields(V& v) {
        v("boardSlotPrefab", boardSlotPrefab);
        v("loadingPatch", loadingPatch);
        v("boardSlotParent", boardSlotParent);
        v("scrollRect", scrollRect);
        v("mountainsToggle", mountainsToggle);
        v("velinaButton", velinaButton);
        v("closeButton", closeButton);
        v("confirmButton", confirmButton);
        v("defaultButton", defaultButton);
        v("warning", warning);
    }

    void Init(CreateGame* createGame);
    void SelectBoard(BoardSlot* boardSlot, bool setBoardType);
    void DefaultBoard();
    void ToggleMountains(bool value);

    // The preset asset names in list order; names without "_" and a number are left out and named in
    // refused.
    static std::vector<std::string> Ordered(const std::vector<std::string>& names,
                                            std::vector<std::string>& refused);
    // Whether an entry stays listed with mountains shown or hidden.
    static bool Listed(const ZEV::Rules::BoardPresetSO* so, bool showMountains);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine Build();
    void Hide();
    BoardSlot* AddSlot(const platform::GameObject& prefab, ZEV::Rules::BoardPreset preset,
                       std::shared_ptr<const ZEV::Rules::BoardPresetSO> so);
    bool building_ = false;
};

// Registers the components of the game creation page, its popups and widgets.
void RegisterLobbyComponents();
