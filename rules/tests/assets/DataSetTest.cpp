/*
 * Checks the asset files in the data folder against what the rules expect of them. A walk over the
 * folder feeds the two broad tests, that each rules asset loads and that face names are unique.
 * The other tests start from constants, fixed paths or the source's own listing and look at
 * content such as exits, links, mountains, goals and weights. Loading goes through one shared
 * source, where broken content surfaces as an AssetError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/ZEVConstants.h"
#include "rules/assets/AssetError.h"
#include "rules/assets/AssetPaths.h"
#include "rules/assets/AssetValidation.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/RulesConfigFromAsset.h"

using namespace ZEV::Rules;
namespace fs = std::filesystem;

namespace {

// The source is a function-local static: it is built on the first call and then shared by the
// tests that load assets.
FileAssetSource& Assets() {
    static FileAssetSource source(JUNCTION_ASSETS_DIR);
    return source;
}

// The views keep their templates, animators and palette in the same tree; those files name their type.
bool IsViewAsset(const fs::path& file) {
    std::ifstream in(file);
    // The last argument turns parse exceptions off. A broken file then gives a discarded value,
    // which is no object, so it counts as a rules asset and is reported when the load test reaches
    // it.
    auto json = nlohmann::json::parse(in, nullptr, false);
    return json.is_object() && json.contains("assetType");
}

std::vector<std::string> AllResourcePaths() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(JUNCTION_ASSETS_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        if (IsViewAsset(entry.path())) continue;
        // Turns a file into the path the source takes: BoardLayout/Classic.json under the root
        // becomes BoardLayout/Classic, with forward slashes on every platform.
        auto relative = fs::relative(entry.path(), JUNCTION_ASSETS_DIR);
        paths.push_back((relative.parent_path() / relative.stem()).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes failures come out in the same order in
    // each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool LoadByFolder(const std::string& path) {
    auto under = [&](std::string_view folder) { return path.starts_with(folder); };
    // Has to come before the BoardLayout/ test, whose prefix also matches the presets and would
    // load them as layouts.
    if (under("BoardLayout/PresetConfig/")) return Assets().LoadBoardPreset(path) != nullptr;
    if (under("BoardLayout/")) return Assets().LoadLayout(path) != nullptr;
    if (under("DiceFaces/")) return Assets().LoadDiceFace(path) != nullptr;
    if (under("Dice/")) return Assets().LoadDice(path) != nullptr;
    if (under("FixedDices/")) return Assets().LoadFixedDices(path) != nullptr;
    if (under("GameConfig/")) return Assets().LoadGameConfig(path) != nullptr;
    if (under("PropsConfig/")) return Assets().LoadMainProps(path) != nullptr;
    // The app shell's assets, checked by the app's tests.
    for (std::string_view shell : {"ScriptableObjects/", "Scenes/", "Menu/", "Pages/", "Buttons/", "Popups/",
                                   "Splash/", "Loading/", "RemoteConfig/", "Config/"}) {
        if (under(shell)) return true;
    }
    // A file in a new folder fails here until a branch or a shell entry covers it.
    ADD_FAILURE() << path << " lies in no known asset folder";
    return false;
}

int Count(const LayoutSO& layout, CellSpecialContent content) {
    int n = 0;
    for (int x = 0; x < layout.SizeX(); ++x)
        for (int y = 0; y < layout.SizeY(); ++y) n += layout.ContentAt(x, y) == content;
    return n;
}

bool HasLink(const DiceFaceSO& face, LinkType type) {
    for (int slot = 0; slot < 9; ++slot)
        if (face.LinkAtSlot(slot) == static_cast<int32_t>(type)) return true;
    return false;
}

}  // namespace

TEST(DataSet, EveryAssetLoadsAndValidates) {
    auto paths = AllResourcePaths();
    // Guards against a wrong or nearly empty folder, for which the loop would pass with little or
    // nothing checked.
    ASSERT_GT(paths.size(), 50u);
    for (const auto& path : paths) {
        // Errors are caught inside the loop, so one broken asset is reported and the paths after
        // it are still checked.
        try {
            EXPECT_TRUE(LoadByFolder(path)) << path;
        } catch (const AssetError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(DataSet, FaceNamesAreUniqueAcrossTheSet) {
    std::map<std::string, std::string> byName;
    for (const auto& path : AllResourcePaths()) {
        if (!path.starts_with("DiceFaces/")) continue;
        // emplace keeps the first entry when the name is taken, and the iterator then points at
        // that entry, so the message can give both paths. Names must differ by themselves because
        // a rules configuration carries bare names without folders.
        auto [it, fresh] = byName.emplace(AssetPaths::NameOf(path), path);
        EXPECT_TRUE(fresh) << path << " and " << it->second << " share a name";
    }
}

TEST(DataSet, StandardLayoutsHaveTwelveExitsWithTheMiddleOnes) {
    for (auto name : {ZEVConstants::BaseBoardLayout, ZEVConstants::ChallengeBoardLayout}) {
        auto layout = Assets().LoadLayout(AssetPaths::Join(AssetPaths::Layouts, name));
        ASSERT_TRUE(layout) << name;
        // The loader allows up to 12 exits; these two boards must have exactly that many, rail and
        // highway together.
        EXPECT_EQ(Count(*layout, CellSpecialContent::RailExit) + Count(*layout, CellSpecialContent::HighExit),
                  12);
        for (auto [x, y] : {std::pair{4, 0}, {4, 8}, {0, 4}, {8, 4}}) {
            auto c = layout->ContentAt(x, y);
            EXPECT_TRUE(c == CellSpecialContent::RailExit || c == CellSpecialContent::HighExit)
                << name << x << y;
        }
        // i takes 1, 3, 5 and 7. With the corners barred from exits, only 2, 4 and 6 are left for
        // them on the top and left sides.
        for (int i = 1; i < 8; i += 2) {  // three exits a side, between borders
            EXPECT_EQ(layout->ContentAt(i, 0), CellSpecialContent::Border);
            EXPECT_EQ(layout->ContentAt(0, i), CellSpecialContent::Border);
        }
    }
    auto challenge = Assets().LoadLayout("BoardLayout/Challenge");
    EXPECT_EQ(Count(*challenge, CellSpecialContent::University), 3);
    EXPECT_GE(Count(*challenge, CellSpecialContent::Factory), 1);
    EXPECT_GE(Count(*challenge, CellSpecialContent::Village), 5);  // FiveVillagesWithStations can be met
    EXPECT_GE(Count(*challenge, CellSpecialContent::Research), 1);
    EXPECT_EQ(Count(*Assets().LoadLayout("BoardLayout/Classic"), CellSpecialContent::Empty), 49);
}

TEST(DataSet, NamedDiceAndSpecialFacesExist) {
    // A set, so that a name found in several setups is counted and loaded once.
    std::set<std::string> dice;
    for (const auto& setup : {ZEVConstants::BaseDiceSetup, ZEVConstants::ChallengeDiceSetup})
        for (auto name : setup) dice.emplace(name);
    for (auto name : ZEVConstants::WoodExpansionDiceSetup) dice.emplace(name);
    for (auto name : ZEVConstants::DesertExpansionDiceSetup) dice.emplace(name);
    EXPECT_EQ(dice.size(), 7u);
    for (const auto& name : dice)
        EXPECT_TRUE(Assets().LoadDice(AssetPaths::Join(AssetPaths::Dice, name))) << name;
    for (auto name : ZEVConstants::SpecialDiceSetup) {
        auto face = Assets().LoadDiceFace(AssetPaths::Join(AssetPaths::SpecialFaces, name));
        ASSERT_TRUE(face) << name;
        EXPECT_EQ(face->type, FaceType::Special);
        int sides = 0;
        // Slots 1, 3, 5 and 7 are the north, west, east and south sides, and a nonzero value means
        // a link. A special face must have links on at least three of them.
        for (int slot : {1, 3, 5, 7}) sides += face->LinkAtSlot(slot) != 0;
        EXPECT_GE(sides, 3) << name;
    }
}

TEST(DataSet, DiceCarryTheFacesTheRulesNeed) {
    auto base0 = Assets().LoadDice("Dice/Base0");
    for (const auto& face : base0->faces) EXPECT_EQ(face.type, FaceType::Base);
    EXPECT_EQ(base0->faces[0].name, "HighwayStraight");  // north–south straight
    EXPECT_EQ(base0->faces[0].LinkAtSlot(1), static_cast<int32_t>(LinkType::Highway));
    EXPECT_EQ(base0->faces[0].LinkAtSlot(7), static_cast<int32_t>(LinkType::Highway));

    auto base1 = Assets().LoadDice("Dice/Base1");
    int overpasses = 0, stations = 0;
    for (const auto& face : base1->faces) {
        overpasses += face.multiLink;
        // A station counts only if its face links both road and rail.
        stations += face.isStation && HasLink(face, LinkType::Highway) && HasLink(face, LinkType::Railway);
    }
    EXPECT_GE(overpasses, 1);
    EXPECT_GE(stations, 2);

    for (const auto& face : Assets().LoadDice("Dice/Wood0")->faces) EXPECT_EQ(face.type, FaceType::Forest);

    int cacti = 0, roadOases = 0, arid = 0;
    for (auto name : {"Dice/Desert0", "Dice/Desert1"})
        for (const auto& face : Assets().LoadDice(name)->faces) {
            if (face.type == FaceType::Desert_Cactus) {
                ++cacti;
                // customDataInt defaults to -1, so a cactus whose file leaves the field out fails
                // here.
                EXPECT_GT(face.customDataInt, 0) << face.name;
            }
            roadOases += face.type == FaceType::Desert_Oasi && HasLink(face, LinkType::Highway);
            arid += face.type == FaceType::Desert_Arid;
        }
    EXPECT_GE(cacti, 4);  // a 2×2 block and a line of four are reachable
    EXPECT_GE(roadOases, 2);
    EXPECT_GE(arid, 1);
}

TEST(DataSet, PresetsOfferMountainsAndTheirPlainBoards) {
    auto paths = Assets().List(AssetPaths::PresetFolder);
    int withMountains = 0, withoutPlainBoard = 0;
    for (const auto& path : paths) {
        auto preset = Assets().LoadBoardPreset(path);
        ASSERT_TRUE(preset) << path;
        // HasMountains needs both the flag and a mountain square, so a preset lacking either is
        // skipped. The counts at the end make sure that the loop did not skip too many.
        if (!preset->HasMountains()) continue;
        ++withMountains;
        ASSERT_TRUE(preset->hiddenDice) << path;
        for (const auto& face : preset->hiddenDice->faces) EXPECT_EQ(face.type, FaceType::Mountain);
        // One board keeps its mountains: the chooser hides it when mountains are switched off.
        if (!preset->noMountainsLayout) {
            ++withoutPlainBoard;
            continue;
        }
        // Every mountain square shows a hidden face, and nothing else differs in the plain board.
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                bool mountain = preset->layout.ContentAt(x, y) == CellSpecialContent::Mountain;
                // Comparing the two booleans on each square covers both directions: a mountain
                // without a hidden face fails, and so does a hidden face on any other square.
                EXPECT_EQ(mountain, preset->prePlacedDict.ContainsKey({x, y})) << path << x << y;
                EXPECT_EQ(preset->noMountainsLayout->ContentAt(x, y),
                          mountain ? CellSpecialContent::Empty : preset->layout.ContentAt(x, y));
            }
    }
    EXPECT_GE(withMountains, 3);
    EXPECT_GE(withoutPlainBoard, 1);
}

TEST(DataSet, EveryDailyChallengeDayHasAPlayableLevel) {
    for (int day = 1; day <= 76; ++day) {
        // Integer division gives the first number and the remainder the second: day 1 gives 1-2,
        // day 3 gives 2-1 and day 76 gives 26-2. Level 1-1 would need day 0, so it is not loaded
        // here.
        std::string path = "GameConfig/Levels/" + std::to_string(day / 3 + 1) + "-" +
                           std::to_string(day % 3 + 1) + "_Config";
        auto level = Assets().LoadGameConfig(path);
        ASSERT_TRUE(level) << path;
        auto config = MakeRulesConfig(*level, GameType::DailyChallenge);
        EXPECT_NO_THROW(AssetValidation::ValidateRulesConfig(config, path));
        EXPECT_NE(config.randomSeed, -1) << path << ": every player gets the same seeded game";
        // The configuration holds just the layout's name, so the folder is put back before
        // loading.
        EXPECT_TRUE(Assets().LoadLayout(AssetPaths::Join(AssetPaths::Layouts, config.boardLayoutName)))
            << path;
    }
}

TEST(DataSet, EveryGoalAppearsInSomeLevel) {
    std::set<GoalType> seen;
    for (const auto& path : Assets().List(AssetPaths::LevelFolder)) {
        auto level = Assets().LoadGameConfig(path);
        int villages = Count(*level->layout, CellSpecialContent::Village);
        for (auto goal : level->goals) {
            seen.insert(goal);
            if (goal == GoalType::ThreeVillagesWithStations) {
                EXPECT_GE(villages, 3) << path;
            }
            if (goal == GoalType::FiveVillagesWithStations) {
                EXPECT_GE(villages, 5) << path;
            }
        }
    }
    // Goals are gathered over all listed levels first, then the values 1 to 27 are looked up; the
    // printed number is the goal that no level offers.
    for (int g = 1; g <= 27; ++g) EXPECT_TRUE(seen.contains(static_cast<GoalType>(g))) << g;
}

TEST(DataSet, GameOverPropsCoverEveryExpansion) {
    auto props = Assets().LoadMainProps(AssetPaths::MainProps);
    ASSERT_TRUE(props);
    for (auto e : {Expansion::None, Expansion::Classic, Expansion::Wood, Expansion::Desert}) {
        // Stops the test before the next line would follow a null pointer, which Find returns for
        // an expansion that is not listed.
        ASSERT_TRUE(props->Find(e));
        EXPECT_EQ(props->Find(e)->centerWeights.size(), 5u);
    }
}
