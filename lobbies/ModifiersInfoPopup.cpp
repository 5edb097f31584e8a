/*
 * Fills the rules popup in two stages: a plan of what to show is worked out from plain values,
 * then put on the nodes. FromConfig and FromAsset bring two kinds of configuration to the same
 * Values, Fill turns these into a Plan, and Apply writes the plan to the slots. The three Init
 * overloads share the colours, the close buttons and the expansion panel, but not all of them
 * apply a plan. Init adds listeners without removing earlier ones, so it should run once per
 * popup.
 */
#include "lobbies/ModifiersInfoPopup.h"

#include "app/LocalizationManager.h"
#include "app/menu/MenuLogic.h"
#include "app/reading/SimpleRulebook.h"
#include "lobbies/DailyModifier.h"
#include "match/ZEVBridge.h"
#include "platform/Resources.h"

using ZEV::Rules::Expansion;

namespace ModifiersPlan {

// The result is filled by position, so the multipliers must stay in slot order: network is entry 0
// and slot 2, errors are entry 6 and slot 8. Either kind of custom dice is enough for the dice
// row.
Values FromConfig(const ZEV::PublicAndInterfaces::ZEVRulesConfig& c) {
    return {c.turnCount,
            c.useCustomBaseDices || c.useCustomSpecialDices,
            {c.networkScoreMultiplier, c.centralScoreMultiplier, c.highwayScoreMultiplier,
             c.railwayScoreMultiplier, c.villagesScoreMultiplier, c.expansionScoreMultiplier,
             c.errorScoreMultiplier},
            c.goalScoreMultiplier};
}

// Must keep the same order as FromConfig, since Fill cannot tell which source the values came
// from.
Values FromAsset(const ZEV::Rules::GameConfigSO& a) {
    return {a.turnCount,
            a.useCustomBaseDices || a.useCustomSpecialDices,
            {a.networkScoreMultiplier, a.centralScoreMultiplier, a.highwayScoreMultiplier,
             a.railwayScoreMultiplier, a.villagesScoreMultiplier, a.expansionScoreMultiplier,
             a.erroreScoreMultiplier},
            a.goalScoreMultiplier};
}

// Only 0, 2 and -1 have a text, and errors have their own for -1. A multiplier of 3 gives an empty
// key, which SetMultiplierDescription takes as "leave the text alone".
std::string DescriptionKey(int32_t multiplier, bool isError) {
    switch (multiplier) {
        case 0:
            return "MODIFIER_NOSCORE";
        case 2:
            return "MODIFIER_DOUBLESCORE";
        case -1:
            return isError ? "MODIFIER_NEGATIVESCORE_ERRORS" : "MODIFIER_NEGATIVESCORE";
        default:
            return "";
    }
}

Plan Fill(const Values& v) {
    Plan plan;
    // The turn count row is always planned, while the dice row below depends on the configuration.
    plan.rows[0] = Row{Row::Kind::Text, std::to_string(v.turnCount), 1, ""};
    if (v.customDice) plan.rows[1] = Row{Row::Kind::Plain, "", 1, ""};
    for (int slot = kFirstMultiplierSlot; slot < kSlots; ++slot) {
        // Slot 2 reads entry 0 and slot 8 reads entry 6.
        const int32_t m = v.multipliers[static_cast<size_t>(slot - kFirstMultiplierSlot)];
        // A multiplier of 1 changes no score, so it gets no row; if all seven are 1, the score
        // divider stays off too.
        if (m == 1) continue;
        plan.rows[static_cast<size_t>(slot)] =
            Row{Row::Kind::Multiplier, "", m, DescriptionKey(m, slot == kErrorSlot)};
        plan.scoreDivider = true;
    }
    // Only -1 raises the note; a goal multiplier of 0 or 2 does not.
    plan.goalsNote = v.goalMultiplier == -1;
    return plan;
}

}  // namespace ModifiersPlan

namespace {

void SetActive(const platform::Ref<platform::GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

// The expansion's chapter of the paged rulebook, over the menu.
void OpenMenuRulebook(Expansion e) {
    MenuLogic* menu = MenuLogic::Instance();
    const auto* page = platform::Resources::Load<platform::GameObject>(
        MenuLogic::IsLandscape() ? SimpleRulebook::kLandscapeTemplate : SimpleRulebook::kTemplate);
    if (!menu || !page) return;
    if (SimpleRulebook* book = menu->OpenRulebook(*page)) book->Init(e);
}

void CloseMenuPopup() {
    if (MenuLogic* menu = MenuLogic::Instance()) menu->ClosePopup();
}

}  // namespace

// The index counts from the first multiplier slot, so slot 8 arrives here as 6. An index out of
// range or an unset text is skipped.
void ModifiersInfoPopup::SetMultiplierDescription(int32_t multiplier, int32_t index, bool isError) {
    if (index < 0 || static_cast<size_t>(index) >= descriptions.size() ||
        !descriptions[static_cast<size_t>(index)])
        return;
    const std::string key = ModifiersPlan::DescriptionKey(multiplier, isError);
    if (!key.empty())
        descriptions[static_cast<size_t>(index)]->SetText(LocalizationManager::LocalizedString(key));
}

void ModifiersInfoPopup::BindClose(std::function<void()> close) {
    // Up to three buttons share the callback, so it is passed on without being moved; a move would
    // leave the later ones with an empty function.
    for (auto* button : {closeButton.Get(), okButton.Get(), velina.Get()})
        if (button) button->onClick.AddListener(*this, close);
}

void ModifiersInfoPopup::Colors(Expansion e) {
    if (dynamicColors) dynamicColors->InitColors(e, false);
}

void ModifiersInfoPopup::Apply(const ModifiersPlan::Plan& plan) {
    using Kind = ModifiersPlan::Row::Kind;
    // Stops at the shorter of the two lists, so a template with fewer slots loses its last rows
    // rather than reading past the end.
    for (size_t slot = 0; slot < plan.rows.size() && slot < specialRulesSlots.size(); ++slot) {
        const auto& row = plan.rows[slot];
        platform::GameObject* node = specialRulesSlots[slot].Get();
        if (!row || !node) continue;
        if (auto* marker = node->GetComponentInChildren<DailyModifier>(true)) {
            if (row->kind == Kind::Text)
                marker->Init(row->text);
            else if (row->kind == Kind::Plain)
                marker->Init();
            else
                marker->Init(row->value);
        }
        if (row->kind == Kind::Multiplier)
            SetMultiplierDescription(row->value,
                                     static_cast<int32_t>(slot) - ModifiersPlan::kFirstMultiplierSlot,
                                     static_cast<int>(slot) == ModifiersPlan::kErrorSlot);
        // The node is switched on last, once its marker and description are filled.
        node->SetActive(true);
    }
    SetActive(goalsSlot, plan.goalsNote);
    SetActive(scoreModifiresDivider, plan.scoreDivider);
}

void ModifiersInfoPopup::ShowExpansionPanel(Expansion e, bool withDivider, std::function<void()> open) {
    if (e != Expansion::Wood && e != Expansion::Desert) return;
    // A value below 2 would wrap to a huge size_t, so the single upper bound check below catches
    // both ends.
    const size_t entry = static_cast<size_t>(static_cast<int32_t>(e) - 2);
    if (entry >= expansionRules.size() || !expansionRules[entry]) return;
    if (withDivider) SetActive(expansionRulesDivider, true);
    expansionRules[entry]->SetActive(true);
    // An empty callback still shows the panel but leaves its button without a handler from here.
    if (!open) return;
    if (auto* button = expansionRules[entry]->GetComponentInChildren<platform::Button>(true))
        button->onClick.AddListener(*this, std::move(open));
}

void ModifiersInfoPopup::Init(ZEVBridge& bridge, std::function<void()> closeCallback, bool isDaily) {
    // The bridge must have its rulebook by now: without one the method returns before the colours
    // and close buttons are set up.
    if (!bridge.rulebook) return;
    const auto& config = bridge.rulebook->GetReadonlySnapshot().MatchStateConfig();
    const Expansion e = config.availableExpansion;
    Colors(e);
    BindClose(std::move(closeCallback));
    if (isDaily) {
        Apply(ModifiersPlan::Fill(ModifiersPlan::FromConfig(config)));
        SetActive(mountainsSlot,
                  bridge.rulebook->BoardLayout().HasContent(ZEV::Rules::CellSpecialContent::Mountain));
        // The daily view passes no callback, unlike the ordinary match view below, whose panel
        // button opens the match rulebook.
        ShowExpansionPanel(e, true, {});
        return;
    }
    // The listener keeps a Ref and tests it at the click, since it runs long after this call has
    // returned.
    platform::Ref<ZEVBridge> owner(&bridge);
    ShowExpansionPanel(e, false, [owner] {
        if (owner) owner->OpenRulebook();
    });
}

void ModifiersInfoPopup::Init(const ZEV::Rules::GameConfigSO& gameConfig, bool showOkButton) {
    const Expansion e = gameConfig.activeExpansion;
    Colors(e);
    BindClose(CloseMenuPopup);
    Apply(ModifiersPlan::Fill(ModifiersPlan::FromAsset(gameConfig)));
    // Only a board whose mountains are drawn on it says so.
    SetActive(mountainsSlot, gameConfig.hasPrePlacedDices && gameConfig.layout &&
                                 gameConfig.layout->HasContent(ZEV::Rules::CellSpecialContent::Mountain));
    ShowExpansionPanel(e, true, [e] { OpenMenuRulebook(e); });
    SetActive(okRow, showOkButton);
}

// No configuration is given here, so no plan is applied and the special-rule rows stay as the
// template has them.
void ModifiersInfoPopup::Init(CreateGame* page, Expansion e, bool showOkButton) {
    createGame = page;
    Colors(e);
    BindClose(CloseMenuPopup);
    ShowExpansionPanel(e, false, [e] { OpenMenuRulebook(e); });
    SetActive(okRow, showOkButton);
}
