/*
 * Checks the asset types, their conversion into a rules configuration, and the stores and sources
 * that supply them. The inputs are small assets built in code, except for the file store test,
 * which reads the real asset folder. The conversion tests start from one sample config, change a
 * few fields and convert again to see the effect. The JSON tests go from text through a memory
 * store into JsonAssetSource. No test shares an object with another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "rules/assets/AssetError.h"
#include "rules/assets/AssetValidation.h"
#include "rules/assets/FileTextStore.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/MemoryAssetSource.h"
#include "rules/assets/MemoryTextStore.h"
#include "rules/assets/RulesConfigFromAsset.h"

using namespace ZEV::Rules;
using ZEV::PublicAndInterfaces::CellIndex;

namespace {

// Fills in names only; the other fields of the die and its faces keep their defaults.
// NamedDie("Base0", "a") has faces a0 to a5.
DiceSO NamedDie(const std::string& name, const std::string& facePrefix) {
    DiceSO die;
    die.name = name;
    for (int i = 0; i < 6; ++i) die.faces[i].name = facePrefix + std::to_string(i);
    return die;
}

// The numeric fields get different values, so a copy into the wrong field shows up. hasRandomSeed
// is left at its default, and CopiesFieldByField relies on that default being true.
GameConfigSO SmallConfig() {
    GameConfigSO so;
    so.layout = LayoutSO{"Classic"};
    so.baseDices = {NamedDie("Base0", "a"), NamedDie("Base0", "a"), NamedDie("Challenge0", "c"),
                    NamedDie("Base1", "b")};
    for (int i = 0; i < 6; ++i) so.specialDiceFaces.emplace_back().name = "Special" + std::to_string(i);
    so.expansionDices = {NamedDie("Desert0", "d"), NamedDie("Desert1", "e")};
    so.activeExpansion = Expansion::Desert;
    so.goals = {GoalType::Cactus2x2};
    so.turnCount = 7;
    so.fixedSeed = 1234;
    so.earlyGoalValue = 4;
    so.lateGoalValue = 1;
    so.erroreScoreMultiplier = 3;
    so.goalScoreMultiplier = 2;
    so.useCustomSpecialDices = true;
    return so;
}

}  // namespace

TEST(AssetDefaults, NewAssetsHoldTheirDocumentedDefaults) {
    DiceFaceSO face;
    EXPECT_EQ(face.possibleRotations, std::vector<::Rotations>{::Rotations::Base});
    EXPECT_EQ(face.customDataInt, -1);
    EXPECT_FALSE(face.multiLink);

    LayoutSO layout;
    ASSERT_EQ(layout.SizeX(), 9);
    ASSERT_EQ(layout.SizeY(), 9);
    int border = 0, empty = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            // x and y run from 0 to 8, so the ring is the outermost row or column on each side: 81
            // squares less 32 on the ring leave the 49 counted below.
            bool ring = x == 0 || y == 0 || x == 8 || y == 8;
            auto expected = ring ? CellSpecialContent::Border : CellSpecialContent::Empty;
            EXPECT_EQ(layout.ContentAt(x, y), expected);
            (ring ? border : empty)++;
        }
    EXPECT_EQ(empty, 49);
    // The default ring is all border without a single exit, and validation has to accept it; the
    // rule on exits is an upper limit, not a minimum.
    EXPECT_NO_THROW(AssetValidation::ValidateLayout(layout));

    EXPECT_EQ(DiceSO{}.faces.size(), 6u);
    EXPECT_EQ(FixedDicesSO{}.faces.size(), 7u);
    EXPECT_EQ(PropsSO{}.centerWeights, std::vector<int32_t>(5, 0));
}

TEST(RulesConfigFromAsset, CopiesFieldByField) {
    auto so = SmallConfig();
    auto c = MakeRulesConfig(so, GameType::Adventure);
    EXPECT_EQ(c.gameType, GameType::Adventure);
    EXPECT_EQ(c.randomSeed, -1);  // hasRandomSeed wins over fixedSeed
    EXPECT_EQ(c.boardLayoutName, "Classic");
    EXPECT_EQ(c.baseDiceNames, (std::vector<std::string>{"Base0", "Base0", "Challenge0", "Base1"}));
    EXPECT_EQ(c.specialDiceNames.back(), "Special5");
    EXPECT_EQ(c.expansionDiceNames, (std::vector<std::string>{"Desert0", "Desert1"}));
    EXPECT_EQ(c.availableExpansion, Expansion::Desert);
    EXPECT_EQ(c.availableGoals, std::vector<GoalType>{GoalType::Cactus2x2});
    // fixedDices is a number used as a flag: 0 here, 1 once fixed dice are set.
    EXPECT_EQ(c.fixedDices, 0);
    EXPECT_TRUE(c.fixedDicesList.empty());
    EXPECT_TRUE(c.hiddenDiceName.empty());
    EXPECT_EQ(c.errorScoreMultiplier, 3);
    EXPECT_EQ(c.goalScoreMultiplier, 2);
    EXPECT_EQ(c.earlyGoalValue, 4);
    EXPECT_TRUE(c.useCustomSpecialDices);
    EXPECT_FALSE(c.useCustomBaseDices);

    so.hasRandomSeed = false;
    EXPECT_EQ(MakeRulesConfig(so, GameType::Custom).randomSeed, 1234);
}

TEST(RulesConfigFromAsset, FixedDiceGiveSevenTurnsOfNamesAndHiddenDieItsName) {
    auto so = SmallConfig();
    so.hasFixedDices = true;
    FixedDicesSO fixed;
    // Names carry the turn and die index, so t6d3 is the fourth die of the seventh turn and a
    // swapped index would be visible.
    for (size_t t = 0; t < fixed.faces.size(); ++t)
        for (size_t i = 0; i < 4; ++i)
            fixed.faces[t][i].name = "t" + std::to_string(t) + "d" + std::to_string(i);
    fixed.faces.emplace_back(4);  // an eighth entry is not carried
    so.fixedDicesSO = fixed;
    so.hiddenDice = NamedDie("Mountains0", "m");
    // Cell (5,2) goes in before (2,5), so a container that sorted its keys would put (2,5) first
    // and fail the check on entries[0].
    so.prePlacedDict.TryAdd(CellIndex(5, 2), {3, ::Rotations::Ninety});
    so.prePlacedDict.TryAdd(CellIndex(2, 5), {1, ::Rotations::Base});

    auto c = MakeRulesConfig(so, GameType::Custom);
    EXPECT_EQ(c.fixedDices, 1);
    ASSERT_EQ(c.fixedDicesList.size(), 7u);
    EXPECT_EQ(c.fixedDicesList[6], (std::vector<std::string>{"t6d0", "t6d1", "t6d2", "t6d3"}));
    EXPECT_EQ(c.hiddenDiceName, "Mountains0");
    ASSERT_EQ(c.prePlacedDict.Count(), 2u);
    EXPECT_EQ(c.prePlacedDict.entries[0].first, CellIndex(5, 2));  // authored order
}

TEST(BoardPreset, HasMountainsNeedsTheFlagAndAMountainSquare) {
    BoardPresetSO preset;
    preset.layout.boardLayout[3][4] = static_cast<int32_t>(CellSpecialContent::Mountain);
    EXPECT_FALSE(preset.HasMountains());
    preset.hasPrePlacedDices = true;
    EXPECT_TRUE(preset.HasMountains());
    // A fresh layout drops the mountain while the flag stays on, which tests the other half of the
    // condition.
    preset.layout = LayoutSO{};
    EXPECT_FALSE(preset.HasMountains());
}

TEST(BoardPreset, RandomizingTurnsOnlyTheMountainCells) {
    BoardPresetSO preset;
    // Entry 0 lies on the mountain square and entry 1 on an ordinary one, so only the first may
    // change. hasPrePlacedDices stays off, so the turning must not depend on it.
    preset.layout.boardLayout[3][4] = static_cast<int32_t>(CellSpecialContent::Mountain);
    preset.prePlacedDict.TryAdd(CellIndex(3, 4), {0, ::Rotations::Base});
    preset.prePlacedDict.TryAdd(CellIndex(5, 5), {0, ::Rotations::Base});
    std::mt19937 gen(7);
    std::set<::Rotations> seen;
    // A uniform draw from eight orientations misses a given one in 64 tries with chance (7/8)^64,
    // about 0.0002, so all eight are expected to turn up. The fixed seed makes the generator's
    // sequence the same in each run.
    for (int i = 0; i < 64; ++i) {
        preset.RandomizeMountainOrientations(gen);
        seen.insert(preset.prePlacedDict.entries[0].second.rotation);
        EXPECT_EQ(preset.prePlacedDict.entries[1].second.rotation, ::Rotations::Base);
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST(JsonAssets, KeepAuthoredOrderDefaultsAndCache) {
    auto store = std::make_unique<MemoryTextStore>();
    // Rows of faceLinks are written from north to south, but the loaded array is indexed [x][y],
    // so the middle row "R.R" ends up in faceLinks[0][1] and faceLinks[2][1].
    store->Set("DiceFaces/Base/Cross", R"({"type": "Special", "isStation": true,
        "faceLinks": [".H.", "R.R", ".H."], "customDataInt": 5, "coordinatesInAtlas": [3, 2],
        "possibleRotations": ["Base", "Ninety"],
        "prefabNameDictionary": [{"rotation": "Ninety", "prefabName": "b", "XFlipped": true, "customStation": "DoubleStation"},
                                 {"rotation": "Base", "prefabName": "a"}]})");
    store->Set("DiceFaces/Base/Plain", "{}");
    JsonAssetSource source(std::move(store));

    auto face = source.LoadDiceFace("DiceFaces/Base/Cross");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->name, "Cross");
    EXPECT_EQ(face->type, FaceType::Special);
    EXPECT_TRUE(face->isStation);
    EXPECT_EQ(face->faceLinks[1][0], static_cast<int32_t>(LinkType::Highway));  // [x][y]: north
    EXPECT_EQ(face->faceLinks[0][1], static_cast<int32_t>(LinkType::Railway));  // west
    EXPECT_EQ(face->faceLinks[2][1], static_cast<int32_t>(LinkType::Railway));  // east
    // Slots count row by row as y * 3 + x, so slot 7 is x 1, y 2: the south side.
    EXPECT_EQ(face->LinkAtSlot(7), static_cast<int32_t>(LinkType::Highway));
    EXPECT_EQ(face->customDataInt, 5);
    EXPECT_EQ(face->coordinatesInAtlas, (std::array<int32_t, 2>{3, 2}));
    ASSERT_EQ(face->prefabNameDictionary.size(), 2u);
    EXPECT_EQ(face->prefabNameDictionary[0].first, ::Rotations::Ninety);
    EXPECT_EQ(face->prefabNameDictionary[0].second,
              GraphicReference("b", true, ::CustomStation::DoubleStation));
    EXPECT_EQ(face->prefabNameDictionary[1].second, GraphicReference("a", false, ::CustomStation::Normal));
    EXPECT_EQ(source.LoadDiceFace("DiceFaces/Base/Cross"), face);  // read once

    auto plain = source.LoadDiceFace("DiceFaces/Base/Plain");
    // An empty object gives the defaults of DiceFaceSO; the name alone comes from the last part of
    // the path.
    DiceFaceSO expected;
    expected.name = "Plain";
    EXPECT_EQ(*plain, expected);
}

TEST(JsonAssets, PropsWeightsOfWrongLengthBecomeFiveZeros) {
    auto store = std::make_unique<MemoryTextStore>();
    // The three centre weights are not padded to 1, 2, 3, 0, 0 but replaced as a whole. The keys
    // outerWeigths and weigth must keep this spelling to be read.
    store->Set("PropsConfig/MainPropsSO", R"({"propsDict": [
        {"expansion": "Wood", "centerWeights": [1, 2, 3], "outerWeigths": [1, 2, 3, 4, 5],
         "outerPropsGroups": [{"baseName": "Pine", "weigth": 2, "variantCount": 3}]},
        {"expansion": "None"}]})");
    JsonAssetSource source(std::move(store));
    auto props = source.LoadMainProps("PropsConfig/MainPropsSO");
    ASSERT_TRUE(props);
    ASSERT_EQ(props->propsDict.size(), 2u);
    EXPECT_EQ(props->propsDict[0].first, Expansion::Wood);
    EXPECT_EQ(props->propsDict[0].second.centerWeights, std::vector<int32_t>(5, 0));
    EXPECT_EQ(props->propsDict[0].second.outerWeigths, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(props->propsDict[0].second.outerPropsGroups[0], (PropsSO::PropsGroup{"Pine", 2, 3}));
    EXPECT_EQ(props->Find(Expansion::None)->outerWeigths, std::vector<int32_t>(5, 0));
    EXPECT_EQ(props->Find(Expansion::Desert), nullptr);
}

TEST(FileAssets, ReadUnderTheRootOnly) {
    FileTextStore store(JUNCTION_ASSETS_DIR);
    EXPECT_TRUE(store.Read("BoardLayout/Classic"));
    EXPECT_FALSE(store.Read("BoardLayout/NoSuchBoard"));
    // A well-formed path without a file gives an empty result, as above. These are refused for
    // their form and throw, even where the file system itself would find a file, as with
    // BoardLayout//Classic.
    for (const char* path : {"../assets/resources/BoardLayout/Classic", "/etc/passwd", "BoardLayout//Classic",
                             "BoardLayout/./Classic", "BoardLayout\\Classic", ""})
        EXPECT_THROW(store.Read(path), AssetError) << path;

    auto presets = store.List("BoardLayout/PresetConfig");
    ASSERT_GE(presets.size(), 3u);
    EXPECT_EQ(presets[0], "BoardLayout/PresetConfig/Preset_1");
    EXPECT_TRUE(std::is_sorted(presets.begin(), presets.end()));
    EXPECT_TRUE(store.List("NoSuchFolder").empty());
    EXPECT_THROW(store.List("../.."), AssetError);
}

TEST(MemoryAssets, HandBackWhatWasAddedNamedAfterThePath) {
    MemoryAssetSource source;
    source.Add("Dice/Custom", NamedDie("ignored", "f"));
    // Preset_2 is added before Preset_1, so the order expected below shows that List sorts its
    // paths.
    source.Add("BoardLayout/PresetConfig/Preset_2", BoardPresetSO{});
    source.Add("BoardLayout/PresetConfig/Preset_1", BoardPresetSO{});
    source.Add("BoardLayout/Classic", LayoutSO{});
    EXPECT_EQ(source.LoadDice("Dice/Custom")->name, "Custom");
    EXPECT_EQ(source.LoadDice("Dice/Other"), nullptr);
    EXPECT_EQ(source.LoadLayout("Dice/Custom"), nullptr);  // kinds are kept apart
    EXPECT_EQ(
        source.List("BoardLayout/PresetConfig"),
        (std::vector<std::string>{"BoardLayout/PresetConfig/Preset_1", "BoardLayout/PresetConfig/Preset_2"}));
    // List stays in one folder: the presets one level down do not appear under BoardLayout.
    EXPECT_EQ(source.List("BoardLayout"), std::vector<std::string>{"BoardLayout/Classic"});
}
