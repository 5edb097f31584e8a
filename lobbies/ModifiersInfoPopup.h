#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ColorComponents.h"
#include "app/popups/ModifiersInfoPopupBase.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"
#include "rules/ZEVRulesConfig.h"
#include "rules/assets/GameConfigSO.h"

class CreateGame;
class ZEVBridge;

// What the rules popup shows of a configuration: the nine special-rule rows, their descriptions, the notes
// and the dividers. Rows left out keep their template state.
namespace ModifiersPlan {

inline constexpr int kSlots = 9;
inline constexpr int kFirstMultiplierSlot = 2;
inline constexpr int kErrorSlot = 8;

struct Values {
    int32_t turnCount = 0;
    bool customDice = false;
    // Slots 2 to 8: network, central, highway, railway, villages, expansion, errors.
    std::array<int32_t, 7> multipliers{1, 1, 1, 1, 1, 1, 1};
    int32_t goalMultiplier = 1;
};

struct Row {
    enum class Kind { Text, Plain, Multiplier } kind = Kind::Plain;
    std::string text;         // Text: the marker's number
    int32_t value = 1;        // Multiplier: its value
    std::string description;  // Multiplier: the description key; empty keeps the template's text
};

struct Plan {
    std::array<std::optional<Row>, kSlots> rows;  // shown rows
    bool goalsNote = false;
    bool scoreDivider = false;
};

Values FromConfig(const ZEV::PublicAndInterfaces::ZEVRulesConfig& config);
Values FromAsset(const ZEV::Rules::GameConfigSO& asset);
// The description key of a multiplier; empty for a value with none.
std::string DescriptionKey(int32_t multiplier, bool isError);
Plan Fill(const Values& values);

}  // namespace ModifiersPlan

// The rules and modifiers popup, opened in a match, from a daily challenge's details and from the game
// creation page. Each opening makes a fresh popup from its template.
class ModifiersInfoPopup : public platform::Component, public ModifiersInfoPopupBase {
public:
    static constexpr const char* kTemplate = "Popups/Proto/Modifiers_InfoPopup";

    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::Button> okButton;
    platform::Ref<platform::Button> velina;
    platform::Ref<platform::GameObject> okRow;                        // the OK button's row
    std::vector<platform::Ref<platform::GameObject>> expansionRules;  // Wood, Desert; each with its button
    platform::Ref<DynamicColorsHelper> dynamicColors;
    platform::Ref<platform::GameObject> expansionRulesDivider;
    platform::Ref<platform::GameObject> scoreModifiresDivider;
    std::vector<platform::Ref<platform::GameObject>> specialRulesSlots;  // nine, each with a DailyModifier
    std::vector<platform::Ref<platform::Text>> descriptions;             // of slots 2 to 8
    platform::Ref<platform::GameObject> mountainsSlot;
    platform::Ref<platform::GameObject> goalsSlot;
    CreateGame* createGame = nullptr;  // the creation page that opened it, if it did

    template <class V>
    void VisitFields(V& v) {
        v("closeButton", closeButton);
        v("okButton", okButton);
        v("velina", velina);
        v("okRow", okRow);
        v("expansionRules", expansionRules);
        v("dynamicColors", dynamicColors);
        v("expansionRulesDivider", expansionRulesDivider);
        v("scoreModifiresDivider", scoreModifiresDivider);
        v("specialRulesSlots", specialRulesSlots);
        v("descriptions", descriptions);
        v("mountainsSlot", mountainsSlot);
        v("goalsSlot", goalsSlot);
    }

    // In a match.
    void Init(ZEVBridge& bridge, std::function<void()> closeCallback, bool isDaily) override;
    // From a daily challenge's level asset.
    void Init(const ZEV::Rules::GameConfigSO& gameConfig, bool showOkButton);
    // From the creation page, for the expansion e.
    void Init(CreateGame* page, ZEV::Rules::Expansion e, bool showOkButton);

    void SetMultiplierDescription(int32_t multiplier, int32_t index, bool isError);

private:
    void BindClose(std::function<void()> close);
    void Apply(const ModifiersPlan::Plan& plan);
    // The expansion's panel (and, when asked, the divider); its button runs open, when given.
    void ShowExpansionPanel(ZEV::Rules::Expansion e, bool withDivider, std::function<void()> open);
    void Colors(ZEV::Rules::Expansion e);
};
