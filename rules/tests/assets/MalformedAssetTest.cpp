/*
 * Checks that broken assets and configurations are refused with an AssetError that names the asset
 * and the field at fault. Text builders make a small valid set; each table case lays its own text
 * over a fresh copy, loads it through JsonAssetSource and compares the error. Later tests cover
 * the valid set itself, a fault reached through references, and configurations built in code,
 * which a function changes before they go straight to the validator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "rules/assets/AssetError.h"
#include "rules/assets/AssetValidation.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/MemoryTextStore.h"

using namespace ZEV::Rules;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::ZEVRulesConfig;

namespace {

// Each string is a row, from y 0 down, and each character a column: # is border, R a rail exit, H
// a highway exit and a dot an empty square. It has 12 exits, the most a layout may have, so one
// more on the ring is already too many.
const char* kClassicRows =
    R"(["##H#R#H##","#.......#","R.......R","#.......#","H.......H","#.......#","R.......R","#.......#","##H#R#H##"])";

std::string Layout(const std::string& rows) {
    return R"({"boardLayout": )" + rows + "}";
}
// extra is pasted in after the last field, so a value that is not empty must start with its own
// comma.
std::string Face(const std::string& extra = "") {
    return R"({"type": "Base", "faceLinks": [".H.", "...", ".H."], "possibleRotations": ["Base", "Ninety"])" +
           extra + "}";
}
// faces is a comma-separated list without brackets, unlike the argument of Layout, which is a
// whole JSON array.
std::string Die(const std::string& faces) {
    return R"({"faces": [)" + faces + "]}";
}
const char* kSixFaces = R"("F/A","F/B","F/C","F/D","F/E","F/F")";

// Overrides go last, and the comma before them is added here. They may repeat a field set above:
// the foreign-face case gives baseDices again and depends on the later list being the one used.
std::string Config(const std::string& overrides) {
    return R"({"layout": "Classic", "baseDices": ["D6","D6","D6","D6"],
               "specialDiceFaces": ["S0","S1","S2","S3","S4","S5"], "turnCount": 7)" +
           (overrides.empty() ? "" : ", " + overrides) + "}";
}

// A small valid set; each case replaces or adds one text.
std::unique_ptr<MemoryTextStore> ValidStore() {
    // References in these texts come in two forms: a bare name such as D6 or S0 is looked up in
    // the folder for its kind, Dice/ or DiceFaces/Base/, while F/A is taken as a full path.
    auto store = std::make_unique<MemoryTextStore>();
    store->Set("BoardLayout/Classic", Layout(kClassicRows));
    for (char c = 'A'; c <= 'F'; ++c) store->Set(std::string("F/") + c, Face());
    for (int i = 0; i < 6; ++i) store->Set("DiceFaces/Base/S" + std::to_string(i), Face());
    store->Set("Dice/D6", Die(kSixFaces));
    // One turn with a face for each of the four route dice, in order: A for die 0 up to D for die
    // 3. All four are on D6, so the script fits a config with four D6 dice.
    store->Set("FixedDices/Script", R"({"faces": [["F/A","F/B","F/C","F/D"]]})");
    store->Set("GameConfig/Levels/Good", Config(""));
    return store;
}

enum class Kind { Layout, Face, Dice, Fixed, Config, Preset };

// One row of the table. text is a std::string because the builders return one; the other strings
// are literals that outlive the test. asset and field must match exactly, while problem need only
// occur somewhere in the message.
struct Case {
    const char* title;
    Kind kind;
    const char* path;
    std::string text;
    const char* asset;  // expected in the error
    const char* field;
    const char* problem;
};

// The result is dropped, as the cases expect an exception. A path with no text would give null
// without throwing and end up reported as accepted.
void Load(JsonAssetSource& source, Kind kind, const std::string& path) {
    switch (kind) {
        case Kind::Layout:
            source.LoadLayout(path);
            break;
        case Kind::Face:
            source.LoadDiceFace(path);
            break;
        case Kind::Dice:
            source.LoadDice(path);
            break;
        case Kind::Fixed:
            source.LoadFixedDices(path);
            break;
        case Kind::Config:
            source.LoadGameConfig(path);
            break;
        case Kind::Preset:
            source.LoadBoardPreset(path);
            break;
    }
}

std::string Rows(std::initializer_list<const char*> rows) {
    std::string s = "[";
    // Before the first row s holds only the opening bracket, so a length above 1 means that a
    // comma is due: rows a and b give ["a","b"].
    for (auto r : rows) s += std::string(s.size() > 1 ? "," : "") + "\"" + r + "\"";
    return s + "]";
}

}  // namespace

// A text can break more than one rule, and the expected error then fixes which one is reported.
// The corner case also has 13 exits, yet boardLayout[0,0] is expected and not the exit count.
TEST(MalformedAssets, AreRefusedNamingAssetAndField) {
    // Squares are reported as [x,y], column first: the ? in "#...?...#" is at index 4 of row 3 and
    // gives boardLayout[4,3]. In the thirteen-exit case the top row has four exits instead of
    // three, and 4 + 6 + 3 is 13. In the foreign-face case the fourth face of turn 0 is D, which
    // the fourth route die, Other, does not have, so the field ends in faces[0][3].
    const Case cases[] = {
        {"layout not 9x9", Kind::Layout, "BoardLayout/Short",
         Layout(Rows({"##H#R#H##", "#.......#", "R.......R", "#.......#", "H.......H", "#.......#",
                      "R.......R", "##H#R#H##"})),
         "BoardLayout/Short", "boardLayout", "must be 9×9, found 9×8"},
        {"exit off the ring", Kind::Layout, "BoardLayout/Inner",
         Layout(Rows({"##H#R#H##", "#.......#", "R.......R", "#..H....#", "H.......H", "#.......#",
                      "R.......R", "#.......#", "##H#R#H##"})),
         "BoardLayout/Inner", "boardLayout[3,3]", "exit off the ring"},
        {"exit on a corner", Kind::Layout, "BoardLayout/Corner",
         Layout(Rows({"R#H#R#H##", "#.......#", "R.......R", "#.......#", "H.......H", "#.......#",
                      "R.......R", "#.......#", "##H#R#H##"})),
         "BoardLayout/Corner", "boardLayout[0,0]", "exit on a ring corner"},
        {"thirteen exits", Kind::Layout, "BoardLayout/Many",
         Layout(Rows({"#HH#R#H##", "#.......#", "R.......R", "#.......#", "H.......H", "#.......#",
                      "R.......R", "#.......#", "##H#R#H##"})),
         "BoardLayout/Many", "boardLayout", "at most 12 exits, found 13"},
        {"ring square neither border nor exit", Kind::Layout, "BoardLayout/Open",
         Layout(Rows({"##H.R#H##", "#.......#", "R.......R", "#.......#", "H.......H", "#.......#",
                      "R.......R", "#.......#", "##H#R#H##"})),
         "BoardLayout/Open", "boardLayout[3,0]", "neither Border nor an exit"},
        {"mountain on the ring", Kind::Layout, "BoardLayout/RingMountain",
         Layout(Rows({"##H#R#H##", "#.......#", "R.......R", "#.......M", "H.......H", "#.......#",
                      "R.......R", "#.......#", "##H#R#H##"})),
         "BoardLayout/RingMountain", "boardLayout[8,3]", "neither Border nor an exit"},
        {"unknown square letter", Kind::Layout, "BoardLayout/Letter",
         Layout(Rows({"##H#R#H##", "#.......#", "R.......R", "#...?...#", "H.......H", "#.......#",
                      "R.......R", "#.......#", "##H#R#H##"})),
         "BoardLayout/Letter", "boardLayout[4,3]", "unknown square letter '?'"},
        {"die of five faces", Kind::Dice, "Dice/Five", Die(R"("F/A","F/B","F/C","F/D","F/E")"), "Dice/Five",
         "faces", "a die has six faces, found 5"},
        {"duplicate face names", Kind::Dice, "Dice/Twice", Die(R"("F/A","F/B","F/C","F/A","F/E","F/F")"),
         "Dice/Twice", "faces[3]", "face name \"A\" already used by faces[0]"},
        {"die naming a missing face", Kind::Dice, "Dice/Gap", Die(R"("F/A","F/B","F/C","F/Z","F/E","F/F")"),
         "Dice/Gap", "faces[3]", "missing asset F/Z"},
        {"orientations skip one", Kind::Face, "F/Skip",
         R"({"type": "Base", "possibleRotations": ["Base", "OneHundredEighty"]})", "F/Skip",
         "possibleRotations", "first 1, 2, 4 or 8 orientations"},
        {"three orientations", Kind::Face, "F/Three",
         R"({"possibleRotations": ["Base", "Ninety", "OneHundredEighty"]})", "F/Three", "possibleRotations",
         "first 1, 2, 4 or 8"},
        {"no orientation", Kind::Face, "F/None", R"({"possibleRotations": []})", "F/None",
         "possibleRotations", "first 1, 2, 4 or 8"},
        {"link on a corner slot", Kind::Face, "F/Diagonal", R"({"faceLinks": ["H..", "...", "..."]})",
         "F/Diagonal", "faceLinks[0,0]", "sides N, W, E and S"},
        {"second links without multiLink", Kind::Face, "F/Second",
         R"({"secondLinks": ["...", "R.R", "..."]})", "F/Second", "secondLinks", "multiLink is not set"},
        {"unknown field", Kind::Face, "F/Typo", R"({"isStaton": true})", "F/Typo", "isStaton",
         "unknown field"},
        {"unknown enum name", Kind::Face, "F/Kind", R"({"type": "Lava Flow"})", "F/Kind", "type",
         "unknown name \"Lava Flow\""},
        {"not JSON", Kind::Face, "F/Broken", R"({"type": )", "F/Broken", "(text)", "not valid JSON"},
        {"fixed dice without entries", Kind::Fixed, "FixedDices/Empty", R"({"faces": []})",
         "FixedDices/Empty", "faces", "at least one entry"},
        {"fixed entry of three", Kind::Fixed, "FixedDices/Three", R"({"faces": [["F/A","F/B","F/C"]]})",
         "FixedDices/Three", "faces[0]", "four faces, found 3"},
        {"three route dice", Kind::Config, "GameConfig/Levels/Three",
         R"({"layout": "Classic", "baseDices": ["D6","D6","D6"], "specialDiceFaces": ["S0","S1","S2","S3","S4","S5"]})",
         "GameConfig/Levels/Three", "baseDices", "expected 4 route dice, found 3"},
        {"five special faces", Kind::Config, "GameConfig/Levels/Five",
         R"({"layout": "Classic", "baseDices": ["D6","D6","D6","D6"], "specialDiceFaces": ["S0","S1","S2","S3","S4"]})",
         "GameConfig/Levels/Five", "specialDiceFaces", "expected 6 special faces, found 5"},
        {"wood with one expansion die", Kind::Config, "GameConfig/Levels/Wood",
         Config(R"("activeExpansion": "Wood", "expansionDices": ["D6"])"), "GameConfig/Levels/Wood",
         "expansionDices", "expected 2 expansion dice, found 1"},
        {"four goals", Kind::Config, "GameConfig/Levels/Goals",
         Config(R"("goals": ["CircularPath","FullRowOrColumn","HighwaySixLength","RailwaySixLength"])"),
         "GameConfig/Levels/Goals", "goals", "at most three goals"},
        {"fixed dice flag without asset", Kind::Config, "GameConfig/Levels/NoScript",
         Config(R"("hasFixedDices": true)"), "GameConfig/Levels/NoScript", "fixedDicesSO",
         "no fixed dice are given"},
        {"fixed face not on its die", Kind::Config, "GameConfig/Levels/Foreign",
         Config(R"("hasFixedDices": true, "fixedDicesSO": "Script", "baseDices": ["D6","D6","D6","Other"])"),
         "GameConfig/Levels/Foreign", "fixedDicesSO.faces[0][3]", "face \"D\" is not on route die Other"},
        {"pre-placed without hidden die", Kind::Config, "GameConfig/Levels/Hidden",
         Config(R"("prePlacedDict": [{"cell": [2, 2], "faceIndex": 0}])"), "GameConfig/Levels/Hidden",
         "hiddenDice", "pre-placed cells need a hidden die"},
        {"pre-placed off the inner board", Kind::Preset, "BoardLayout/PresetConfig/Preset_9",
         R"({"layout": "Classic", "hasPrePlacedDices": true, "hiddenDice": "D6",
             "prePlacedDict": [{"cell": [3, 3], "faceIndex": 1}, {"cell": [0, 3], "faceIndex": 0}]})",
         "BoardLayout/PresetConfig/Preset_9", "prePlacedDict[1]", "cell (0,3) is off the inner board"},
        {"pre-placed face beyond the die", Kind::Preset, "BoardLayout/PresetConfig/Preset_8",
         R"({"layout": "Classic", "hiddenDice": "D6", "prePlacedDict": [{"cell": [3, 3], "faceIndex": 6}]})",
         "BoardLayout/PresetConfig/Preset_8", "prePlacedDict[0]", "faceIndex 6 is not 0..5"},
        {"pre-placed cell twice", Kind::Preset, "BoardLayout/PresetConfig/Preset_7",
         R"({"layout": "Classic", "hiddenDice": "D6", "prePlacedDict": [{"cell": [3, 3]}, {"cell": [3, 3]}]})",
         "BoardLayout/PresetConfig/Preset_7", "prePlacedDict[1].cell", "listed twice"},
        {"plain board with mountains", Kind::Preset, "BoardLayout/PresetConfig/Preset_6",
         R"({"layout": "Classic", "noMountainsLayout": "Hilly"})", "BoardLayout/PresetConfig/Preset_6",
         "noMountainsLayout", "still holds mountains"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case needs a new store, as the source takes ownership of it below and one case's
        // text must not carry over to the next.
        auto store = ValidStore();
        store->Set(c.path, c.text);
        // Six different faces but none named D: a legal die by itself that fails only against the
        // script of A, B, C and D.
        store->Set("Dice/Other", Die(R"("F/A","F/B","F/C","F/E","F/F","DiceFaces/Base/S0")"));
        // A legal layout with a mountain at (4,3), inside the ring; it is wrong only when a preset
        // names it as its plain board.
        store->Set("BoardLayout/Hilly",
                   Layout(Rows({"##H#R#H##", "#.......#", "R.......R", "#...M...#", "H.......H", "#.......#",
                                "R.......R", "#.......#", "##H#R#H##"})));
        JsonAssetSource source(std::move(store));
        try {
            Load(source, c.kind, c.path);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.Asset(), c.asset);
            EXPECT_EQ(e.Field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(MalformedAssets, ValidStoreLoadsAndMissingAssetIsNull) {
    JsonAssetSource source(ValidStore());
    EXPECT_TRUE(source.LoadGameConfig("GameConfig/Levels/Good"));
    // A path asked for directly and not found gives null. A missing asset named inside another one
    // is an error instead, as the die case with F/Z expects.
    EXPECT_EQ(source.LoadDice("Dice/Nowhere"), nullptr);
    EXPECT_EQ(source.LoadLayout("BoardLayout/Nowhere"), nullptr);
}

TEST(MalformedAssets, BrokenAssetIsNamedWhenReachedThroughAnother) {
    auto store = ValidStore();
    // Ninety alone skips Base, which has to be the first orientation. The good config reaches this
    // face through die D6, so the error must name F/C, where the fault lies, and not the level
    // that was asked for.
    store->Set("F/C", R"({"possibleRotations": ["Ninety"]})");
    JsonAssetSource source(std::move(store));
    try {
        source.LoadGameConfig("GameConfig/Levels/Good");
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.Asset(), "F/C");
        EXPECT_EQ(e.Field(), "possibleRotations");
    }
}

TEST(MalformedConfigurations, AreRefusedNamingTheField) {
    // Returns a new configuration on each call, so changes made by one case do not reach the next.
    // Four route dice and six special faces are enough; the defaults of the other fields pass.
    auto good = [] {
        ZEVRulesConfig c;
        c.baseDiceNames = {"Base0", "Base0", "Base0", "Base1"};
        c.specialDiceNames = {"Special0", "Special1", "Special2", "Special3", "Special4", "Special5"};
        return c;
    };
    EXPECT_NO_THROW(AssetValidation::ValidateRulesConfig(good()));

    // change breaks a good configuration in place; field is the exact name the error must carry,
    // with an index where one list element is at fault.
    struct ConfigCase {
        const char* title;
        std::function<void(ZEVRulesConfig&)> change;
        const char* field;
    };
    const ConfigCase cases[] = {
        {"five route dice", [](ZEVRulesConfig& c) { c.baseDiceNames.push_back("Base0"); }, "baseDiceNames"},
        {"empty route die name", [](ZEVRulesConfig& c) { c.baseDiceNames[2].clear(); }, "baseDiceNames[2]"},
        {"seven special faces", [](ZEVRulesConfig& c) { c.specialDiceNames.push_back("Special0"); },
         "specialDiceNames"},
        {"desert without its dice", [](ZEVRulesConfig& c) { c.availableExpansion = Expansion::Desert; },
         "expansionDiceNames"},
        {"four goals", [](ZEVRulesConfig& c) { c.availableGoals.assign(4, GoalType::CircularPath); },
         "availableGoals"},
        {"fixed dice without entries", [](ZEVRulesConfig& c) { c.fixedDices = 1; }, "fixedDicesList"},
        {"fixed entry of two names",
         [](ZEVRulesConfig& c) {
             c.fixedDices = 1;
             // The first entry has four names and passes; the second has two, so the error points
             // to index 1.
             c.fixedDicesList = {{"A", "B", "C", "D"}, {"A", "B"}};
         },
         "fixedDicesList[1]"},
        {"pre-placed without hidden die",
         [](ZEVRulesConfig& c) { c.prePlacedDict.TryAdd(CellIndex(2, 2), {}); }, "hiddenDice"},
        {"pre-placed on the ring",
         [](ZEVRulesConfig& c) {
             // Naming a hidden die meets the rule tested in the case before, which leaves the cell
             // as the only fault.
             c.hiddenDiceName = "Mountains0";
             // The inner board runs from 1 to 7 both ways, so x 8 is on the ring although y 2
             // would be fine.
             c.prePlacedDict.TryAdd(CellIndex(8, 2), {});
         },
         "prePlacedDict[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto config = good();
        c.change(config);
        try {
            // This configuration was not loaded from a path, so the caller passes a label, and the
            // error gives it back as its asset.
            AssetValidation::ValidateRulesConfig(config, "saved game");
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.Asset(), "saved game");
            EXPECT_EQ(e.Field(), c.field);
        }
    }
    // Without Wood or Desert the expansion dice are never loaded, so their names are not checked.
    auto classic = good();
    classic.availableExpansion = Expansion::Classic;
    // Three names would be the wrong count for Wood, which takes two, so this also shows that the
    // count is not checked for Classic.
    classic.expansionDiceNames = {"None", "None", "None"};
    EXPECT_NO_THROW(AssetValidation::ValidateRulesConfig(classic));
}
