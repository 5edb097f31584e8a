/*
 * Checks how InitDices turns a rules configuration and an asset source into the dice of a match. A
 * fixture fills an in-memory source and points a configuration at it; the tests then alter that
 * configuration, run InitDices with a MatchRandom and read back die states, availability flags and
 * the number of draws taken. The draw count matters as much as the states, because the dice share
 * one random sequence and an extra draw would shift everything rolled later. The closing tests
 * cover copying built dice and writing one face over another.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "rules/MatchSetup.h"
#include "rules/assets/AssetError.h"
#include "rules/assets/MemoryAssetSource.h"
#include "rules/tests/ModelTestSupport.h"

using namespace ModelTest;
using ZEV::PublicAndInterfaces::ZEVRulesConfig;

namespace {

// Faces named prefix0..prefix5; face i has a highway end at N when i is even.
DiceSO Die(const std::string& prefix, FaceType type = FaceType::Base) {
    // Faces are assigned by index without resizing, so this relies on a new DiceSO already holding
    // six of them.
    DiceSO die;
    die.name = prefix;
    for (int i = 0; i < 6; ++i) {
        die.faces[i] = FaceAsset(prefix + std::to_string(i), {}, 4, type);
        if (i % 2 == 0) SetSlot(die.faces[i].faceLinks, LinkDirection::N, LinkType::Highway);
    }
    return die;
}

class DiceSetup : public ::testing::Test {
protected:
    // Assets are stored under full paths while the configuration holds bare names: "Route" is
    // found as "Dice/Route" and "Special0" as "DiceFaces/Base/Special0". Tests that add a die must
    // follow the same scheme.
    void SetUp() override {
        assets.Add("Dice/Route", Die("Route"));
        assets.Add("Dice/Hidden", Die("Hidden", FaceType::Mountain));
        DiceSO desert = Die("Desert", FaceType::Desert_Arid);
        assets.Add("Dice/AllArid", desert);
        for (int i = 0; i < 6; ++i)
            assets.Add("DiceFaces/Base/Special" + std::to_string(i),
                       FaceAsset("Special" + std::to_string(i), {}, 8));
        config.baseDiceNames = {"Route", "Route", "Route", "Route"};
        for (int i = 0; i < 6; ++i) config.specialDiceNames.push_back("Special" + std::to_string(i));
        config.randomSeed = 12345;
    }

    MemoryAssetSource assets;
    ZEVRulesConfig config;
};

}  // namespace

TEST_F(DiceSetup, RolledRouteDiceDrawInDieOrder) {
    MatchRandom random(config.randomSeed, 0);
    const ZEVDices dices = InitDices(config, assets, random);
    // A second generator with the same seed replays the draws, so the loop proves that each route
    // die takes one Next(6), in list order, and keeps it as its state. For seed 12345 those draws
    // are 0, 0, 4 and 3.
    MatchRandom reference(config.randomSeed, 0);
    ASSERT_EQ(dices.BaseDices().size(), 4u);
    for (const Dice& die : dices.BaseDices()) {
        EXPECT_EQ(static_cast<int>(die.State()), reference.Next(6));
        EXPECT_EQ(die.Type(), DiceType::Base);
    }
    // Four draws for four route dice: the six special dice are built without touching the
    // generator.
    EXPECT_EQ(random.Iterations(), 4);
    EXPECT_EQ(dices.SpecialDices().size(), 6u);
    EXPECT_EQ(dices.SpecialDices()[5].Name(), "Special5");
    EXPECT_EQ(dices.HiddenDice(), nullptr);
    // Without an expansion there are no expansion dice, yet both flags stay up.
    EXPECT_TRUE(dices.ExpansionDices().empty());
    EXPECT_EQ(dices.ExpansionDiceAvailable(), (std::array<bool, 2>{true, true}));
}

TEST_F(DiceSetup, FixedDiceDrawNothingAndPickFacesByName) {
    config.fixedDices = 1;
    // One name per route die, looked up among that die's faces. Route3 has index 3 and gives
    // DiceState::Four, Route5 has index 5 and gives Six; a name that matches nothing falls back to
    // One.
    config.fixedDicesList = {{"Route3", "Route0", "Nowhere", "Route5"}};
    MatchRandom random(config.randomSeed, 0);
    const ZEVDices dices = InitDices(config, assets, random);
    EXPECT_EQ(random.Iterations(), 0);
    EXPECT_EQ(dices.BaseDices()[0].State(), DiceState::Four);
    EXPECT_EQ(dices.BaseDices()[1].State(), DiceState::One);
    EXPECT_EQ(dices.BaseDices()[2].State(), DiceState::One);  // no face of that name
    EXPECT_EQ(dices.BaseDices()[3].State(), DiceState::Six);
}

TEST_F(DiceSetup, FixedDiceWithSharedNameTakeTheLastFace) {
    DiceSO die = Die("Twins");
    // Indices 1 and 4 now share a name. The expected state is Five, index 4, so a later match
    // replaces an earlier one.
    die.faces[1].name = die.faces[4].name = "Twin";
    assets.Add("Dice/Twins", die);
    config.baseDiceNames[0] = "Twins";
    config.fixedDices = 1;
    config.fixedDicesList = {{"Twin", "Route0", "Route0", "Route0"}};
    MatchRandom random(0, 0);
    EXPECT_EQ(InitDices(config, assets, random).BaseDices()[0].State(), DiceState::Five);
}

TEST_F(DiceSetup, ExpansionDiceRollAfterRouteDiceAndAridStartsUnavailable) {
    config.availableExpansion = Expansion::Desert;
    // Every face of AllArid is Desert_Arid, so the die shows an arid face whatever is rolled and
    // the expected flags do not depend on the seed.
    config.expansionDiceNames = {"AllArid", "Route"};
    config.hiddenDiceName = "Hidden";
    MatchRandom random(config.randomSeed, 0);
    const ZEVDices dices = InitDices(config, assets, random);
    // Four route dice and two expansion dice make six draws; the hidden die is loaded but not
    // rolled.
    EXPECT_EQ(random.Iterations(), 6);
    ASSERT_EQ(dices.ExpansionDices().size(), 2u);
    EXPECT_EQ(dices.ExpansionDices()[0].Type(), DiceType::Expansion);
    EXPECT_EQ(dices.ExpansionDiceAvailable(), (std::array<bool, 2>{false, true}));
    ASSERT_NE(dices.HiddenDice(), nullptr);
    EXPECT_EQ(dices.HiddenDice()->DiceFaces()[0].FaceType(), FaceType::Mountain);

    // Classic plays without expansion dice even when names are given.
    config.availableExpansion = Expansion::Classic;
    MatchRandom again(config.randomSeed, 0);
    // The expansion names are still in the configuration. They must neither build dice nor use up
    // draws, so the count falls back to four.
    EXPECT_TRUE(InitDices(config, assets, again).ExpansionDices().empty());
    EXPECT_EQ(again.Iterations(), 4);
}

TEST_F(DiceSetup, UnbuildableConfigurationsAreRefused) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so a spoiler can work
        // only on the configuration it is handed.
        void (*spoil)(ZEVRulesConfig&);
    };
    const Case cases[] = {
        {"three route dice", [](ZEVRulesConfig& c) { c.baseDiceNames.pop_back(); }},
        {"five route dice", [](ZEVRulesConfig& c) { c.baseDiceNames.push_back("Route"); }},
        {"missing die", [](ZEVRulesConfig& c) { c.baseDiceNames[2] = "Unknown"; }},
        {"missing special face", [](ZEVRulesConfig& c) { c.specialDiceNames[1] = "Unknown"; }},
        {"missing hidden die", [](ZEVRulesConfig& c) { c.hiddenDiceName = "Unknown"; }},
        {"fixed without entries", [](ZEVRulesConfig& c) { c.fixedDices = 1; }},
        {"three expansion dice",
         [](ZEVRulesConfig& c) {
             // An expansion has to be switched on here, since under Classic the names are ignored
             // and their number would not be tested.
             c.availableExpansion = Expansion::Wood;
             c.expansionDiceNames = {"Route", "Route", "Route"};
         }},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh copy, so an exception can come only from the one change named
        // in its label.
        ZEVRulesConfig spoilt = config;
        c.spoil(spoilt);
        MatchRandom random(0, 0);
        EXPECT_THROW(InitDices(spoilt, assets, random), AssetError) << c.what;
    }
    // The constructor of Dice checks the face count itself, so a short die is refused even when
    // InitDices is not involved.
    DiceSO fiveFaces = Die("Five");
    fiveFaces.faces.pop_back();
    EXPECT_THROW(Dice(fiveFaces, DiceType::Base), AssetError);
}

TEST_F(DiceSetup, CopiesDuplicateFlagsAndDropHiddenDie) {
    config.hiddenDiceName = "Hidden";
    MatchRandom random(1, 0);
    ZEVDices source = InitDices(config, assets, random);
    ZEVDices copy = source.Copy();
    copy.baseDiceAvailable[1] = false;
    copy.specialDiceUsedInTurn[0] = 3;
    copy.diceList[0].SetState(DiceState::Six);
    EXPECT_TRUE(source.BaseDiceAvailable()[1]);
    EXPECT_EQ(source.SpecialDiceUsedInTurn()[0], -1);
    // This relies on the first draw of seed 1 not being 5. With a seed that rolls a Six, the check
    // would fail although the copy is independent.
    EXPECT_NE(source.BaseDices()[0].State(), DiceState::Six);
    EXPECT_EQ(copy.HiddenDice(), nullptr);

    copy.usedSpecialDiceCounter = 2;
    // Now the opposite direction: what was changed in the copy has to arrive in the source, while
    // the copy's missing hidden die must not erase the one there.
    copy.CopyTo(source);
    EXPECT_EQ(source.UsedSpecialCounter(), 2);
    EXPECT_FALSE(source.BaseDiceAvailable()[1]);
    EXPECT_EQ(source.BaseDices()[0].State(), DiceState::Six);
    EXPECT_NE(source.HiddenDice(), nullptr) << "CopyTo leaves the hidden die alone";

    // Both sides need the same number of dice. With one die removed CopyTo throws instead of
    // leaving the destination partly old.
    ZEVDices fewer = source.Copy();
    fewer.diceList.pop_back();
    EXPECT_THROW(fewer.CopyTo(source), std::logic_error);
}

TEST(DiceFace, CopyToKeepsDestinationGraphicsAndSecondaryWhenSourceHasNone) {
    DiceFaceSO overpassAsset = TwoLineAsset("Overpass", {{LinkDirection::N, LinkType::Highway}},
                                            {{LinkDirection::W, LinkType::Railway}});
    overpassAsset.prefabNameDictionary = {
        {Rotations::Base, GraphicReference("over", false, CustomStation::OverpassVertical)}};
    // The destination starts with a second line and a graphic, and the source has neither. After
    // CopyTo the second line is gone, as in the source, but the graphic "over" is still there.
    DiceFace destination(overpassAsset);
    const DiceFace straight(kHighwayNS);
    straight.CopyTo(destination);
    EXPECT_EQ(destination.Name(), "HighwayNS");
    EXPECT_EQ(destination.CellLinks(), straight.CellLinks());
    EXPECT_EQ(destination.SecondaryCellLinks(), nullptr);
    ASSERT_NE(destination.GraphicDictionary(), nullptr);
    EXPECT_EQ(destination.GraphicDictionary()->front().second.prefabName, "over");

    DiceFace copy = destination.Copy();
    EXPECT_EQ(copy.Rotations(), destination.Rotations());
}
