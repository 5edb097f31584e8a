#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/TutorialControlsPlan.h"
#include "rules/CauseEnums.h"
#include "rules/CellIndex.h"
#include "rules/Enums.h"

// The tutorial asset: tutorials of chapters of steps. Each step shows one text box and allows a few
// controls; it is left by its box's button, by the consequences the player's actions produce or by a tap
// on the expected control.

enum class Tutorials : int32_t { MAIN = 0 };

enum class TutorialStepType : int32_t {
    Intro = 0,
    Forward = 1,
    Rules = 2,
    Interaction = 3,
    Popup = 4,
    Outro = 5
};
enum class TutorialBoxType : int32_t {
    Top = 0,
    Mid = 1,
    Bottom = 2,
    TopLens = 3,
    MidLens = 4,
    BottomLens = 5
};
enum class TutorialBoxPosition : int32_t { Top = 0, MidTop = 1, Mid = 2, MidBottom = 3, Bottom = 4 };
enum class TutorialFocusType : int32_t { FullScreen = 0, Board = 1 };

struct TutorialStep {
    TutorialStepType type = TutorialStepType::Intro;
    TutorialBoxType boxType = TutorialBoxType::Top;
    TutorialBoxPosition boxPosition = TutorialBoxPosition::Top;
    TutorialFocusType focusType = TutorialFocusType::FullScreen;
    uint32_t interactionFilters = InteractionFilters::NONE;
    ZEV::PublicAndInterfaces::CellIndex mainBoardIndex{0, 0};  // 0-based row and column of the button grid
    bool needCustomRotation = false;
    ::Rotations finalRotation = ::Rotations::Base;
    int32_t normalIndex = 0, normalUndoIndex = 0, specialIndex = 0, specialUndoIndex = 0, expansionIndex = 0,
            expansionUndoIndex = 0, factoryIndex = 0;
    std::optional<std::vector<ZEV::CauseManagement::ConsequenceId>> progressConditions;
    std::string progressKey;

    bool HasInteractionAvailable(uint32_t flags) const { return (interactionFilters & flags) != 0; }
    bool NeedFocus() const { return type == TutorialStepType::Intro || type == TutorialStepType::Outro; }
    bool NeedBoardFilter() const { return HasInteractionAvailable(InteractionFilters::BOARD); }
    bool NeedNormalFilter() const { return HasInteractionAvailable(InteractionFilters::NORMALDICES); }
    bool NeedNormalUndoFilter() const { return HasInteractionAvailable(InteractionFilters::UNDONORMALDICES); }
    bool NeedSpecialFilter() const { return HasInteractionAvailable(InteractionFilters::SPECIALDICES); }
    bool NeedSpecialUndoFilter() const {
        return HasInteractionAvailable(InteractionFilters::UNDOSPECIALDICES);
    }
    bool NeedExpansionFilter() const { return HasInteractionAvailable(InteractionFilters::EXPANSIONDICES); }
    bool NeedExpansionUndoFilter() const {
        return HasInteractionAvailable(InteractionFilters::UNDOEXPANSIONDICES);
    }
    bool NeedFactoryFilter() const { return HasInteractionAvailable(InteractionFilters::FACTORYDICES); }
    bool NeedFilters() const {
        return type == TutorialStepType::Rules || type == TutorialStepType::Interaction;
    }
    bool Needlogic() const { return type == TutorialStepType::Rules; }
    bool NeedProgressKey() const { return type == TutorialStepType::Interaction; }

    // What the input side enables for this step.
    TutorialStepFilters Filters() const;
};

struct TutorialChapter {
    std::map<int32_t, TutorialStep> steps;
};

struct Tutorial {
    std::string tutorialGameConfig;  // resource path of the game configuration the match is built from
    std::map<int32_t, TutorialChapter> tutorials;
};

// Where the tutorial stands.
struct TutorialStatus {
    Tutorials currentTutorial = Tutorials::MAIN;
    int32_t currentChapter = 0;
    int32_t currentStep = 0;

    bool operator==(const TutorialStatus&) const = default;
};

struct TutorialConfiguration {
    static constexpr const char* kAssetType = "TutorialConfiguration";  // its files name their type
    std::map<Tutorials, Tutorial> tutorials;

    // The step at the status; past the last chapter or step, the last step there is; none for an unknown
    // tutorial or one without steps.
    const TutorialStep* GetStep(const TutorialStatus& status) const;
    const Tutorial* GetTutorial(Tutorials tutorial) const;

    // Reads the asset's JSON text; throws AssetError naming the field for a broken one.
    static TutorialConfiguration Parse(std::string_view text, const std::string& source);
    // The asset at the resource path; none (logged) when it is missing or broken.
    static std::shared_ptr<const TutorialConfiguration> Load(std::string_view resourcePath);
};

std::string TutorialName(Tutorials tutorial);

// The status after leaving the current step, and whether the tutorial asked to be redrawn (false when the
// last step of the tutorial was left, or the next tutorial began).
struct TutorialAdvance {
    TutorialStatus status;
    bool redraw = false;
};
// One step on, or two with skip (a skip from the last step of a chapter lands in the next chapter).
TutorialAdvance NextStep(const TutorialConfiguration& config, TutorialStatus status, bool skipStep);
