/*
 * Follows the rules popup from plan to screen. ModifiersPlan::Fill decides from plain numbers
 * which rows, notes and dividers appear, DailyModifier::Init turns one multiplier into a mark, and
 * the popup tests open the whole thing through a match or directly from a level asset. In a match
 * the bridge makes the popup and holds it in popupRef, so Open steps the engine once before
 * reading it. The last test skips the bridge, creates the popup from its template and destroys it
 * itself.
 */
#include <gtest/gtest.h>

#include "app/LocalizationManager.h"
#include "app/reading/SimpleRulebook.h"
#include "lobbies/DailyModifier.h"
#include "lobbies/ModifiersInfoPopup.h"
#include "match/tests/GameplayHarness.h"
#include "platform/Resources.h"
#include "rules/assets/JsonAssetSource.h"

namespace {

using MatchTest::GameplayHarness;
using ModifiersPlan::Row;
using ZEV::Rules::Expansion;

TEST(ModifiersPlan, RowsNotesAndDividerFollowTheConfiguration) {
    // The values are the turn count, the custom dice flag, seven multipliers and the goals'
    // multiplier. Slot 0 is the turn count and slot 1 the custom dice; multiplier i goes to slot i
    // + 2. In the second case the 0 at index 4 therefore fills slot 6 and the -1 at index 6 fills
    // slot 8. A multiplier of 1 changes nothing and gets no row. A 3 gets a row, but its
    // description key is empty.
    struct Case {
        const char* name;
        ModifiersPlan::Values values;
        std::vector<int> shown;                         // slots
        std::vector<std::pair<int, std::string>> keys;  // slot, description key
        bool goals, divider;
    } cases[] = {
        {"all ones", {7, false, {1, 1, 1, 1, 1, 1, 1}, 1}, {0}, {}, false, false},
        {"custom dice, network 2, villages 0, errors -1",
         {8, true, {2, 1, 1, 1, 0, 1, -1}, 1},
         {0, 1, 2, 6, 8},
         {{2, "MODIFIER_DOUBLESCORE"}, {6, "MODIFIER_NOSCORE"}, {8, "MODIFIER_NEGATIVESCORE_ERRORS"}},
         false,
         true},
        {"villages -1 and a 3",
         {7, false, {1, 3, 1, 1, -1, 1, 1}, 1},
         {0, 3, 6},
         {{3, ""}, {6, "MODIFIER_NEGATIVESCORE"}},
         false,
         true},
        {"negative goals fill no row", {7, false, {1, 1, 1, 1, 1, 1, 1}, -1}, {0}, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = ModifiersPlan::Fill(c.values);
        std::vector<int> shown;
        // Compares the complete list of filled slots, so an extra row fails the case as well as a
        // missing one.
        for (int slot = 0; slot < ModifiersPlan::kSlots; ++slot)
            if (plan.rows[static_cast<size_t>(slot)]) shown.push_back(slot);
        EXPECT_EQ(shown, c.shown);
        for (const auto& [slot, key] : c.keys)
            EXPECT_EQ(plan.rows[static_cast<size_t>(slot)]->description, key);
        // The turn count row is there in every case, even when nothing else differs from the
        // normal rules.
        EXPECT_EQ(plan.rows[0]->text, std::to_string(c.values.turnCount));
        EXPECT_EQ(plan.goalsNote, c.goals);
        // The divider is expected in the two cases with a row besides the turn count. Negative
        // goals set only their own note and don't bring it out.
        EXPECT_EQ(plan.scoreDivider, c.divider);
    }
}

TEST(DailyModifier, AMultiplierShowsOneMarkAndNeverHides) {
    // Nodes are created directly here, without a harness, so the test keeps an engine alive for
    // them.
    platform::Engine engine;
    // The sign chooses the mark and the size doesn't matter: 2 and 3 both show positive, -1 and -4
    // both show negative. A value of 1 shows none.
    struct Case {
        int32_t value;
        bool negative, positive, zero;
    } cases[] = {{0, false, false, true}, {1, false, false, false}, {2, false, true, false},
                 {3, false, true, false}, {-1, true, false, false}, {-4, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto* root = platform::GameObject::Create("Marker");
        auto* marker = root->AddComponent<DailyModifier>();
        // All three marks start hidden, so one found active afterwards was turned on by Init.
        for (auto* ref : {&marker->negativeGo, &marker->positiveGo, &marker->zeroGo}) {
            *ref = platform::GameObject::Create("Mark", root);
            (*ref)->SetActive(false);
        }
        marker->Init(c.value);
        EXPECT_EQ(marker->negativeGo->activeSelf(), c.negative);
        EXPECT_EQ(marker->positiveGo->activeSelf(), c.positive);
        EXPECT_EQ(marker->zeroGo->activeSelf(), c.zero);
        // Init only turns marks on. The zero mark, set by hand, is still there after Init(1), so a
        // marker used again for another value keeps its earlier mark.
        marker->zeroGo->SetActive(true);
        marker->Init(1);
        EXPECT_TRUE(marker->zeroGo->activeSelf());
    }
}

class ModifiersPopup : public ::testing::Test {
protected:
    // Runs before the test body builds its harness, so the components are known by the time the
    // popup's template is instantiated.
    void SetUp() override { RegisterModifierComponents(); }
    // Returns null when no popup has come up, which callers have to check before using it.
    ModifiersInfoPopup* Open(GameplayHarness& h, bool isDaily) {
        h.bridge->OpenModifiersInfoPopup(isDaily);
        h.Step();
        return h.bridge->popupRef ? h.bridge->popupRef->GetComponent<ModifiersInfoPopup>() : nullptr;
    }
    // A reference that is not set counts as not shown.
    static bool Shown(const platform::Ref<platform::GameObject>& node) { return node && node->activeSelf(); }

    // As a member it is made before the harness in the test body and outlives it.
    platform::testing::DataFolder data;
};

// A desert daily on a board with mountains, centre doubled: its rows, the note, the desert panel; the close
// button closes it.
TEST_F(ModifiersPopup, TheDailyOpeningInAMatchExplainsItsSpecialRules) {
    GameplayHarness h(
        MatchTest::SceneGame(MatchType::DailyChallenge, EngineTest::LevelConfig("10-1_Config")));
    ModifiersInfoPopup* popup = Open(h, true);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->specialRulesSlots.size(), 9u);
    std::vector<bool> shown;
    for (const auto& slot : popup->specialRulesSlots) shown.push_back(Shown(slot));
    // Slot 0 is the turn count and slot 3 the doubled centre, multiplier 1 moved up by the two
    // leading slots.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, false, false, false, false, false}));
    auto* centre = popup->specialRulesSlots[3]->GetComponentInChildren<DailyModifier>(true);
    ASSERT_TRUE(centre);
    EXPECT_TRUE(centre->positiveGo->activeSelf());
    // Descriptions are numbered by multiplier and not by slot, so the text for slot 3 is at index
    // 1.
    EXPECT_EQ(popup->descriptions[1]->text(), LocalizationManager::LocalizedString("MODIFIER_DOUBLESCORE"));
    auto* turns = popup->specialRulesSlots[0]->GetComponentInChildren<DailyModifier>(true);
    EXPECT_EQ(turns->diceText->text(), std::to_string(h.State().MatchStateConfig().turnCount));
    EXPECT_TRUE(Shown(popup->mountainsSlot));
    EXPECT_FALSE(Shown(popup->goalsSlot));
    EXPECT_TRUE(Shown(popup->scoreModifiresDivider));
    EXPECT_TRUE(Shown(popup->expansionRulesDivider));
    // The panels are told apart by index: 0 is the forest's and 1 the desert's.
    EXPECT_FALSE(Shown(popup->expansionRules[0]));
    EXPECT_TRUE(Shown(popup->expansionRules[1]));

    // The tap goes through the button as a player's would, and the step lets the closing finish
    // before popupRef is read as empty.
    h.Tap(popup->closeButton->gameObject());
    h.Step();
    EXPECT_FALSE(h.bridge->popupRef);
}

// The info button of a forest match: only the forest panel, whose button opens the match's rulebook.
TEST_F(ModifiersPopup, TheOtherOpeningInAMatchShowsTheExpansionPanelAndItsRulebook) {
    GameplayHarness h(
        MatchTest::SceneGame(MatchType::CustomGame, EngineTest::BaseConfig(4, Expansion::Wood)));
    ModifiersInfoPopup* popup = Open(h, false);
    ASSERT_TRUE(popup);
    // This opening shows none of the special rule rows, not even the turn count that the daily
    // opening has.
    for (const auto& slot : popup->specialRulesSlots) EXPECT_FALSE(Shown(slot));
    EXPECT_FALSE(Shown(popup->expansionRulesDivider));
    EXPECT_FALSE(Shown(popup->scoreModifiresDivider));
    ASSERT_TRUE(Shown(popup->expansionRules[0]));
    auto* button = popup->expansionRules[0]->GetComponentInChildren<platform::Button>(true);
    ASSERT_TRUE(button);
    h.Tap(button->gameObject());
    h.Step();
    // The rulebook is looked up under the match's popup parent, because the bridge's reference
    // still points at the rules popup.
    auto* book = h.graphic->popupParent->GetComponentInChildren<SimpleRulebook>(true);
    ASSERT_TRUE(book) << "the rulebook opens over the match";
    EXPECT_EQ(book->currentChapter, ZEV::Rules::RulebookChapter::Forest);
    EXPECT_TRUE(h.bridge->popupRef) << "the rulebook is not the bridge's popup";
}

// The daily details' opening reads the level asset: mountains only with the pre-placed dice drawn.
TEST_F(ModifiersPopup, TheAssetOpeningShowsMountainsOnlyWhenTheyAreDrawn) {
    // The harness provides the running match and the parent node for the popup. What the popup
    // shows comes from the config given to Init, not from this match.
    GameplayHarness h(MatchTest::SceneGame(MatchType::CustomGame, EngineTest::BaseConfig(4)));
    ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
    auto asset = assets.LoadGameConfig("GameConfig/Levels/10-1_Config");
    ASSERT_TRUE(asset);
    for (bool prePlaced : {true, false}) {
        SCOPED_TRACE(prePlaced);
        // Works on a copy, so that changing the flag in one pass leaves the loaded asset as it was
        // for the next.
        ZEV::Rules::GameConfigSO config = *asset;
        config.hasPrePlacedDices = prePlaced;
        const auto* popupTemplate =
            platform::Resources::Load<platform::GameObject>(ModifiersInfoPopup::kTemplate);
        ASSERT_TRUE(popupTemplate);
        auto* node = platform::Object::Instantiate(*popupTemplate, h.graphic->popupParent.Get());
        auto* popup = node->GetComponent<ModifiersInfoPopup>();
        popup->Init(config, true);
        EXPECT_EQ(Shown(popup->mountainsSlot), prePlaced);
        // The centre row, the confirm row and the desert panel stay in both passes; the flag
        // affects only the mountains.
        EXPECT_TRUE(Shown(popup->specialRulesSlots[3]));
        EXPECT_TRUE(Shown(popup->okRow));
        EXPECT_TRUE(Shown(popup->expansionRules[1]));
        // Each pass removes its own popup at once, so the second doesn't open on top of the first.
        platform::Object::DestroyImmediate(node);
    }
}

}  // namespace
