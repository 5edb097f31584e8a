/*
 * Pins the text form of a saved game: a "/"-separated configuration record closed by "$", followed
 * by one "/"-terminated record for each cause. Games are written and read back, and hand-made
 * records probe short, damaged and odd input. ConfigAsString and StringToConfig handle the first
 * part, CausesToString and StringToCauses the second, and GetSaveString joins them. The last
 * configuration field is a check value over the seed and the number of causes. StringToCauses
 * compares it, so it needs the seed that was read with the configuration.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/GameText.h"

using namespace GameText;
using ZEV::CauseManagement::CauseId;
using ZEV::CauseManagement::GeneralCause;
using ZEV::CauseManagement::GeneralCauseWithIndexes;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::ZEVRulesConfig;
using ZEV::Rules::Expansion;
using ZEV::Rules::GameType;
using ZEV::Rules::GoalType;

namespace {

std::vector<std::string> SplitAll(const std::string& text, char separator) {
    // Starts with one empty field, so empty text gives one field and a trailing separator gives an
    // empty last one. No field is dropped, which makes the field counts below exact.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == separator)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::string JoinFields(const std::vector<std::string>& fields) {
    std::string text;
    // The separator goes between fields and the "$" after the last one. An empty list gives empty
    // text without a "$".
    for (size_t i = 0; i < fields.size(); ++i) text += fields[i] + (i + 1 < fields.size() ? "/" : "$");
    return text;
}

// Fills the fields with values that differ from the defaults and, where it matters, from each
// other. The multipliers run from 2 to 8 and end with -9, so a dropped or swapped field shows up
// as an unequal game.
GameInstance FullGame(Expansion expansion) {
    GameInstance game;
    game.playerInstanceList = {{"Ada", PlayerType::Human, 3, 41}, {"Bo", PlayerType::Online, 12, -7}};
    game.isReplay = true;
    ZEVRulesConfig& c = game.config;
    c.availableExpansion = expansion;
    c.randomSeed = -123456789;
    c.boardLayoutName = "Challenge";
    c.baseDiceNames = {"Base0", "Base0", "Challenge0", "Challenge1"};
    c.specialDiceNames = {"Special0", "Special1", "Special2", "Special3", "Special4", "Special5"};
    c.expansionDiceNames = expansion == Expansion::Desert ? std::vector<std::string>{"Desert0", "Desert1"}
                                                          : std::vector<std::string>{"Wood0", "Wood0"};
    c.availableGoals = {GoalType::CircularPath, GoalType::None, GoalType::OasisSameNetwork3};
    c.fixedDices = 1;
    // Seven turns of four dice, named F0 to F27: turn 6, die 3 gives 6 * 4 + 3 = 27. Distinct
    // names reveal an error in flattening or regrouping.
    c.fixedDicesList.assign(7, std::vector<std::string>(4));
    for (int turn = 0; turn < 7; ++turn)
        for (int die = 0; die < 4; ++die) c.fixedDicesList[turn][die] = "F" + std::to_string(turn * 4 + die);
    c.gameType = GameType::DailyChallenge;
    c.turnCount = 9;
    c.hiddenDiceName = "Hidden0";
    c.prePlacedDict.TryAdd({4, 4}, {2, Rotations::NinetyFlipped});
    c.prePlacedDict.TryAdd({1, 7}, {0, Rotations::TwoHundredSeventy});
    c.earlyGoalValue = 6;
    c.lateGoalValue = 2;
    c.networkScoreMultiplier = 2;
    c.centralScoreMultiplier = 3;
    c.highwayScoreMultiplier = 4;
    c.railwayScoreMultiplier = 5;
    c.villagesScoreMultiplier = 6;
    c.expansionScoreMultiplier = 7;
    c.goalScoreMultiplier = 8;
    c.errorScoreMultiplier = -9;
    return game;
}

// The 14 required fields of an old record; field 12 empty.
std::vector<std::string> MinimalFields() {
    // In order: player types, names, avatars, scores, expansion, seed, board, base dice, special
    // dice, expansion dice, goals, the fixed-dice flag, the fixed dice and the game type. Tests
    // address these by zero-based index, so the order must not change.
    return {"0,1",
            "Ada,Bo",
            "1,2",
            "10,20",
            "2",
            "77",
            "Classic",
            "Base0,Base0,Base0,Base1",
            "Special0,Special1,Special2,Special3,Special4,Special5",
            "Wood0,Wood0",
            "7,0,22",
            "0",
            "",
            "0"};
}

// Covers both record shapes, with and without a cell. The removal carries a second parameter of
// -1, which the text form does not keep.
CauseList SampleCauses() {
    CauseList causes;
    causes.push_back(std::make_unique<GeneralCauseWithIndexes>(1, CauseId::PlaceTile, std::vector{2},
                                                               std::vector{CellIndex(3, 5)}));
    causes.push_back(std::make_unique<GeneralCause>(1, CauseId::RemoveTile, std::vector{2, -1}));
    causes.push_back(std::make_unique<GeneralCauseWithIndexes>(0, CauseId::RotateTile, std::vector{0},
                                                               std::vector{CellIndex(7, 1)}));
    causes.push_back(std::make_unique<GeneralCause>(1, CauseId::PassTurn, std::vector{0}));
    return causes;
}

}  // namespace

TEST(GameTextConfig, FullConfigurationsRoundTrip) {
    for (Expansion e : {Expansion::None, Expansion::Classic, Expansion::Wood, Expansion::Desert}) {
        SCOPED_TRACE(ZEV::Rules::EnumName(e));
        GameInstance written = FullGame(e);
        std::string text = ConfigAsString(written, 0);
        // The closing "$" is cut off before counting, so it does not stick to the last field.
        EXPECT_EQ(SplitAll(text.substr(0, text.size() - 1), '/').size(), 29u);
        EXPECT_EQ(text.back(), '$');

        // The target already holds values that the record does not carry, to show that reading
        // fills in a game instead of replacing it whole.
        GameInstance read;
        read.savePath = "/kept";
        read.dailyChallengeIndex = 5;
        ASSERT_TRUE(StringToConfig(text, read)) << text;
        EXPECT_EQ(read.config, written.config);
        EXPECT_EQ(read.playerInstanceList, written.playerInstanceList);
        EXPECT_TRUE(read.isReplay);
        EXPECT_EQ(read.savePath, "/kept");  // fields outside the record are left alone
        EXPECT_EQ(read.dailyChallengeIndex, 5);
        // Writing the game just read must give the same text, which also catches a loss that the
        // comparison of structs might not cover.
        EXPECT_EQ(ConfigAsString(read, 0), text);
    }
}

TEST(GameTextConfig, FieldLayoutIsFixed) {
    GameInstance game = FullGame(Expansion::Wood);
    game.config.prePlacedDict = {};
    game.config.prePlacedDict.TryAdd({4, 4}, {2, Rotations::NinetyFlipped});
    // Uneven groups show that the dice are written as one flat list: where a turn ends is not
    // stored, and the reader cuts the list into fours again.
    game.config.fixedDicesList = {{"A", "B", "C", "D"}, {"E"}};
    // The 3 is the number of causes. It appears nowhere as a field of its own and only goes into
    // the check value at the end.
    auto fields = SplitAll(ConfigAsString(game, 3).substr(0), '/');
    fields.back().pop_back();  // the "$"
    std::vector<std::string> expected = {"0,1",
                                         "Ada,Bo",
                                         "3,12",
                                         "41,-7",
                                         "2",
                                         "-123456789",
                                         "Challenge",
                                         "Base0,Base0,Challenge0,Challenge1",
                                         "Special0,Special1,Special2,Special3,Special4,Special5",
                                         "Wood0,Wood0",
                                         "6,0,27",
                                         "1",
                                         "A,B,C,D,E",
                                         "3",
                                         "1",
                                         "9",
                                         "Hidden0",
                                         "4,4,2,5,",
                                         "6",
                                         "2",
                                         "2",
                                         "3",
                                         "4",
                                         "5",
                                         "6",
                                         "7",
                                         "8",
                                         "-9",
                                         std::to_string(CheckValue(-123456789, 3))};
    EXPECT_EQ(fields, expected);
}

TEST(GameTextConfig, ShortRecordsTakeDefaults) {
    struct Case {
        size_t fields;
        bool replayBefore, replayAfter;
        int32_t turnCount;
        std::string hidden;
        size_t prePlaced;
        int32_t early, late, multiplier;
    };
    // Fields past the end of the record keep the reader's defaults.
    const std::vector<std::string> tail = {"1", "12", "Hidden0", "2,3,1,4,", "5", "3", "2", "2",
                                           "2", "2",  "2",       "2",        "2", "2", "0"};
    // With 14 fields the replay flag keeps what the game had before, whereas the turn count falls
    // back to 7. The 29-field case ends in an arbitrary 0 as check value and still reads, because
    // StringToConfig gives no verdict on it.
    const Case cases[] = {
        {14, true, true, 7, "", 0, 4, 1, 1},          {14, false, false, 7, "", 0, 4, 1, 1},
        {15, false, true, 7, "", 0, 4, 1, 1},         {17, false, true, 12, "Hidden0", 0, 4, 1, 1},
        {18, false, true, 12, "Hidden0", 1, 4, 1, 1}, {28, false, true, 12, "Hidden0", 1, 5, 3, 2},
        {29, false, true, 12, "Hidden0", 1, 5, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto fields = MinimalFields();
        // A record of 17 fields takes the first three tail entries, so it ends after the hidden
        // die and has no pre-placed cells.
        fields.insert(fields.end(), tail.begin(), tail.begin() + (c.fields - 14));
        GameInstance game;
        game.isReplay = c.replayBefore;
        ASSERT_TRUE(StringToConfig(JoinFields(fields), game));
        const ZEVRulesConfig& cfg = game.config;
        EXPECT_EQ(game.isReplay, c.replayAfter);
        EXPECT_EQ(cfg.turnCount, c.turnCount);
        EXPECT_EQ(cfg.hiddenDiceName, c.hidden);
        EXPECT_EQ(cfg.prePlacedDict.Count(), c.prePlaced);
        EXPECT_EQ(cfg.earlyGoalValue, c.early);
        EXPECT_EQ(cfg.lateGoalValue, c.late);
        for (int32_t m : {cfg.networkScoreMultiplier, cfg.centralScoreMultiplier, cfg.highwayScoreMultiplier,
                          cfg.railwayScoreMultiplier, cfg.villagesScoreMultiplier,
                          cfg.expansionScoreMultiplier, cfg.goalScoreMultiplier, cfg.errorScoreMultiplier})
            EXPECT_EQ(m, c.multiplier);
        EXPECT_FALSE(cfg.useCustomBaseDices || cfg.useCustomSpecialDices);
    }
}

TEST(GameTextConfig, MinimalRecordFields) {
    GameInstance game;
    // The text after the "$" belongs to the causes and must not reach the configuration.
    ASSERT_TRUE(StringToConfig(JoinFields(MinimalFields()) + "0,8,1/", game));
    const ZEVRulesConfig& c = game.config;
    ASSERT_EQ(game.playerInstanceList.size(), 2u);
    EXPECT_EQ(game.playerInstanceList[1], PlayerInstance("Bo", PlayerType::Online, 2, 20));
    EXPECT_EQ(c.availableExpansion, Expansion::Wood);
    EXPECT_EQ(c.randomSeed, 77);
    // Goals are stored as numbers: 7, 0 and 22 in the record read as these three, and the None in
    // the middle keeps its position.
    EXPECT_EQ(c.availableGoals,
              (std::vector{GoalType::ThreeConnectedExits, GoalType::None, GoalType::Forest5Times}));
    // Seven turns of four slots; the empty field gives one empty name in the first slot.
    ASSERT_EQ(c.fixedDicesList.size(), 7u);
    for (const auto& group : c.fixedDicesList) EXPECT_EQ(group, std::vector<std::string>(4));
    EXPECT_TRUE(c.prePlacedDict.empty());
}

TEST(GameTextConfig, EmptyTextFieldsReadAsNone) {
    auto fields = MinimalFields();
    fields[6] = "";
    fields[9] = "";
    GameInstance game;
    ASSERT_TRUE(StringToConfig(JoinFields(fields), game));
    EXPECT_EQ(game.config.boardLayoutName, "");  // the default board, not a path
    EXPECT_EQ(game.config.expansionDiceNames, std::vector<std::string>{""});
}

TEST(GameTextConfig, FixedDiceBeyondSevenTurnsAreKept) {
    auto fields = MinimalFields();
    std::string names;
    // Thirty names are two more than seven turns of four can hold. 28 and 29 open an eighth turn,
    // whose other two slots stay empty.
    for (int i = 0; i < 30; ++i) names += (i ? "," : "") + std::to_string(i);
    fields[12] = names;
    GameInstance game;
    ASSERT_TRUE(StringToConfig(JoinFields(fields), game));
    ASSERT_EQ(game.config.fixedDicesList.size(), 8u);
    EXPECT_EQ(game.config.fixedDicesList[6][3], "27");
    EXPECT_EQ(game.config.fixedDicesList[7], (std::vector<std::string>{"28", "29", "", ""}));
}

TEST(GameTextConfig, PrePlacedCells) {
    struct Case {
        std::string field;
        std::vector<std::pair<CellIndex, ZEVRulesConfig::PrePlacedCell>> expected;
        bool ok;
    };
    const Case cases[] = {
        {"", {}, true},
        {"2,3,1,4,", {{{2, 3}, {1, Rotations::BaseFlipped}}}, true},
        {"2,3,1,4", {{{2, 3}, {1, Rotations::BaseFlipped}}}, true},
        // The first entry for a cell stays.
        {"2,3,1,4,2,3,5,0,6,6,0,1,",
         {{{2, 3}, {1, Rotations::BaseFlipped}}, {{6, 6}, {0, Rotations::Ninety}}},
         true},
        {"2,3,1,4,5,5,", {}, false},  // a cell without face and rotation
        {"2,x,1,4,", {}, false},
    };
    // Four values make a cell: its two indexes, the face and the rotation, where 4 reads as
    // BaseFlipped. The comma after the last value is optional. In the failing cases nothing is
    // kept, not even the complete first cell of "2,3,1,4,5,5,".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto fields = MinimalFields();
        // Three filler fields bring the tested text to index 17, where the pre-placed cells are
        // read.
        fields.insert(fields.end(), {"0", "7", "Hidden0", c.field});
        GameInstance game;
        EXPECT_EQ(bool(StringToConfig(JoinFields(fields), game)), c.ok);
        EXPECT_EQ(game.config.prePlacedDict.entries, c.expected);
    }
}

TEST(GameTextConfig, UnreadableRecordsLeaveTheGameAlone) {
    struct Case {
        const char* what;
        size_t field;
        std::string value;
    };
    const Case cases[] = {
        {"seed", 5, "seven"},      {"goal", 10, "1,,3"},          {"player type", 0, ""},
        {"avatars short", 2, "1"}, {"overflow", 5, "2147483648"}, {"replay flag", 14, "yes"},
        {"multiplier", 20, "1.5"}, {"check value", 28, ""},       {"names short", 1, "Ada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fields = MinimalFields();
        // Fills the record up to its full 29 fields with a value that reads as a number or a flag.
        // Index 17 is then blanked, since a lone "1" is not a complete cell; the field under test
        // is thus the sole reason to fail.
        fields.resize(29, "1");
        fields[16] = "";
        fields[17] = "";
        fields[c.field] = c.value;
        GameInstance game = FullGame(Expansion::Desert);
        const GameInstance before = game;
        ConfigRead result = StringToConfig(JoinFields(fields), game);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
        // Reading is all or nothing: a bad value late in the record, such as the check value at
        // index 28, must not leave earlier fields already changed.
        EXPECT_EQ(game, before);
    }
    GameInstance game;
    auto fields = MinimalFields();
    // Thirteen fields are one short of the required minimum.
    fields.pop_back();
    EXPECT_FALSE(StringToConfig(JoinFields(fields), game));
    EXPECT_FALSE(StringToConfig("", game));
}

TEST(GameTextConfig, SeparatorsInTextFieldsAreReplaced) {
    GameInstance game = FullGame(Expansion::None);
    // One name holds all three separators. Written as it is, the comma would add a player, the
    // slash would shift the later fields and the "$" would end the record early.
    game.playerInstanceList[0].playerName = "A,d/a$";
    game.config.boardLayoutName = "My/Board";
    game.config.baseDiceNames[1] = "Ba,se";
    game.config.hiddenDiceName = "H$";
    game.config.fixedDicesList[0][0] = "F/0";
    std::string text = GetSaveString(game, SampleCauses());

    GameInstance read;
    ASSERT_TRUE(StringToConfig(text, read));
    ASSERT_EQ(read.playerInstanceList.size(), 2u);
    // Each separator becomes one underscore. The change is permanent: reading does not bring the
    // original characters back.
    EXPECT_EQ(read.playerInstanceList[0].playerName, "A_d_a_");
    EXPECT_EQ(read.playerInstanceList[1].playerScore, -7);
    EXPECT_EQ(read.config.boardLayoutName, "My_Board");
    EXPECT_EQ(read.config.baseDiceNames.size(), 4u);
    EXPECT_EQ(read.config.hiddenDiceName, "H_");
    EXPECT_EQ(read.config.fixedDicesList[0][0], "F_0");
    auto causes = StringToCauses(text, read.config.randomSeed);
    EXPECT_EQ(causes.causes.size(), 4u);
    // Replacing characters must not upset the check value, which rests on the seed and the cause
    // count and not on the names.
    EXPECT_EQ(causes.checkMatches, true);
}

TEST(GameTextCauses, RoundTrip) {
    CauseList causes = SampleCauses();
    // A record holds the player, the cause id, one parameter and, where there is one, the cell:
    // player 1 placing tile 2 on (3, 5) gives "1,0,2,3,5". The removal loses its -1 and becomes
    // "1,1,2".
    EXPECT_EQ(CausesToString(causes), "1,0,2,3,5/1,1,2/0,2,0,7,1/1,8,0/");
    GameInstance game = FullGame(Expansion::Wood);
    CausesRead read = StringToCauses(GetSaveString(game, causes), game.config.randomSeed);
    ASSERT_TRUE(read);
    ASSERT_EQ(read.causes.size(), 4u);
    EXPECT_EQ(read.checkMatches, true);

    auto* place = dynamic_cast<GeneralCauseWithIndexes*>(read.causes[0].get());
    // The number of values decides the type that is created: five give a cause with a cell, three
    // a plain one.
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->playerId, 1);
    EXPECT_EQ(place->causeId, CauseId::PlaceTile);
    EXPECT_EQ(place->parameters, std::vector{2});
    EXPECT_EQ(place->cellIndexes, std::vector{CellIndex(3, 5)});
    // A removal's move marker is not stored: it replays as an ordinary removal.
    EXPECT_EQ(dynamic_cast<GeneralCauseWithIndexes*>(read.causes[1].get()), nullptr);
    EXPECT_EQ(read.causes[1]->parameters, std::vector{2});
    EXPECT_EQ(read.causes[3]->causeId, CauseId::PassTurn);
}

TEST(GameTextCauses, WritesCausesWithoutParametersOrCells) {
    CauseList causes;
    // A cause without parameters still needs its third value, so 0 is written. One whose list of
    // cells is empty is written in the short form, and a null entry leaves no trace.
    causes.push_back(std::make_unique<GeneralCause>(2, CauseId::PassTurn, std::vector<int32_t>{}));
    causes.push_back(std::make_unique<GeneralCauseWithIndexes>(2, CauseId::RemoveTile, std::vector{1},
                                                               std::vector<CellIndex>{}));
    causes.push_back(nullptr);
    EXPECT_EQ(CausesToString(causes), "2,8,0/2,1,1/");
    EXPECT_EQ(CausesToString({}), "");
}

TEST(GameTextCauses, ReaderRules) {
    struct Case {
        const char* what;
        std::string part;
        std::vector<int32_t> causeIds;
    };
    // Records of three or five values are read and other lengths skipped, while an empty record or
    // an empty first value stops the reading for good. Cause id 13 comes through as a bare number.
    const Case cases[] = {
        {"ends with the config", "", {}},
        {"trailing separator", "1,0,2,3,5/1,8,0/", {0, 8}},
        {"no trailing separator", "1,0,2,3,5/1,8,0", {0, 8}},
        {"four and six values skipped", "1,0,2,3/1,1,2/1,0,2,3,5,6/1,13,0/", {1, 13}},
        {"empty record ends the list", "1,1,2//1,8,0/", {1}},
        {"empty first value ends the list", "1,1,2/,8,0/1,8,0/", {1}},
    };
    GameInstance game = FullGame(Expansion::None);
    std::string config = ConfigAsString(game, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seed 0 is not the seed the record was written with, yet the read has to succeed:
        // readability and the check value are reported separately.
        CausesRead read = StringToCauses(config + c.part, 0);
        ASSERT_TRUE(read) << read.error;
        std::vector<int32_t> ids;
        for (const auto& cause : read.causes) ids.push_back(static_cast<int32_t>(cause->causeId));
        EXPECT_EQ(ids, c.causeIds);
    }
}

TEST(GameTextCauses, TextWithoutCausePart) {
    // Without a "$" there is no cause part. That counts as readable with no causes, and the check
    // stays undecided instead of false.
    CausesRead read = StringToCauses("0/Ada/0/0/0/1/Classic", 1);
    EXPECT_TRUE(read);
    EXPECT_TRUE(read.causes.empty());
    EXPECT_FALSE(read.checkMatches.has_value());
}

TEST(GameTextCauses, NonNumbersMakeTheTextUnreadable) {
    GameInstance game = FullGame(Expansion::None);
    // The three texts hold a letter, a second "$" inside a value and a sign without digits. A
    // single bad value discards the causes read before it too.
    for (std::string part : {"1,1,2/1,x,0/", "1,1,2$1,8,0/", "1,0,2,3,+/"}) {
        SCOPED_TRACE(part);
        CausesRead read = StringToCauses(ConfigAsString(game, 2) + part, game.config.randomSeed);
        EXPECT_FALSE(read);
        EXPECT_TRUE(read.causes.empty());
        EXPECT_FALSE(read.checkMatches.has_value());
    }
}

TEST(GameTextCheck, DetectsTamperingOnlyWhenPresent) {
    GameInstance game = FullGame(Expansion::Desert);
    CauseList causes = SampleCauses();
    std::string text = GetSaveString(game, causes);
    const int32_t seed = game.config.randomSeed;

    // The check value depends on the seed and on how many causes follow, so the same text passes
    // or fails depending on the seed handed in.
    EXPECT_EQ(StringToCauses(text, seed).checkMatches, true);
    EXPECT_EQ(StringToCauses(text, seed + 1).checkMatches, false);                // seed edited
    EXPECT_EQ(StringToCauses(text + "1,8,0/", seed).checkMatches, false);         // cause appended
    // A configuration written for 0 causes and followed by none is consistent, so an empty cause
    // part still gets a verdict.
    EXPECT_EQ(StringToCauses(ConfigAsString(game, 0), seed).checkMatches, true);  // ends with "$"

    // A record without field 28 is never marked as tampered.
    auto fields = SplitAll(text.substr(0, text.find('$')), '/');
    // Dropping the last field leaves 28, the form without a check value. The cause added below is
    // then read as a fifth one, with the verdict left open.
    fields.pop_back();
    CausesRead old = StringToCauses(JoinFields(fields) + CausesToString(causes) + "1,8,0/", seed);
    EXPECT_EQ(old.causes.size(), 5u);
    EXPECT_FALSE(old.checkMatches.has_value());
}

TEST(GameTextCheck, FormulaIsPinned) {
    // Stored files carry these numbers: the formula must never drift.
    const struct {
        int32_t seed;
        size_t count;
        int32_t value;
    } pinned[] = {
        {0, 0, -21429817},         {1, 0, 1344726569},           {-1, 0, -1235966001},
        {INT32_MIN, 0, 754619375}, {INT32_MAX, 123, 1825780160}, {20240101, 57, -209403804},
    };
    for (const auto& p : pinned) EXPECT_EQ(CheckValue(p.seed, p.count), p.value) << p.seed << " " << p.count;
}

TEST(GameTextCheck, CountsOnlyTheRecordsWritten) {
    // An empty slot in the cause list writes no record, so it must not count towards the check value
    // either; otherwise the game's own save reads back as tampered.
    GameInstance game = FullGame(Expansion::None);
    CauseList causes = SampleCauses();
    // The list now has five slots but still four causes. A check value based on the size of the
    // list would be computed for 5, while the reader finds 4 records.
    causes.insert(causes.begin() + 1, nullptr);
    std::string text = GetSaveString(game, causes);
    CausesRead read = StringToCauses(text, game.config.randomSeed);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.causes.size(), 4u);
    EXPECT_EQ(read.checkMatches, true);
    // The empty slot must leave the whole text unchanged, check value included.
    EXPECT_EQ(text, GetSaveString(game, SampleCauses()));
}
