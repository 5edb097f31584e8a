/*
 * Turns a game and its causes into one line of text and back. GetSaveString writes the
 * configuration fields, separated by "/" and closed by "$", then one record per cause. Reading
 * takes two calls on the same text: StringToConfig fills the game, and StringToCauses rebuilds the
 * causes, for which it needs that game's seed. Fields are known by position alone, so the order of
 * writing in ConfigAsString and the indexes in StringToConfig must change together. The last field
 * ties the seed to the number of causes; a mismatch is reported to the caller, not treated as an
 * error.
 */
#include "app/GameText.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace GameText {

using ZEV::CauseManagement::CauseId;
using ZEV::CauseManagement::GeneralCause;
using ZEV::CauseManagement::GeneralCauseWithIndexes;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::ZEVRulesConfig;
using ZEV::Rules::Expansion;
using ZEV::Rules::GameType;
using ZEV::Rules::GoalType;

namespace {

// StringToConfig makes at least this many groups, padded with empty names, even when the text
// lists fewer.
constexpr size_t kFixedGroups = 7;
constexpr size_t kFixedGroupSize = 4;

// Every piece, empty ones included, so field positions never shift.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // What follows the last separator is a piece too: "1,2," gives three pieces and "" gives
        // one empty piece. The result therefore has at least one element, which StringToCauses
        // relies on. The pieces are views into the text, which must outlive them.
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Without a "$", find returns npos and the whole text counts as configuration.
std::string_view ConfigPart(std::string_view load) {
    return load.substr(0, load.find(kPartSeparator));
}

std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars refuses leading spaces, a plus sign and values beyond int32_t. Comparing ptr with
    // end also refuses trailing characters, so "12a" is no number rather than 12.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::string Number(int32_t value) {
    return std::to_string(value);
}

// Enumerations are written as their numbers, which the reading side casts back; renumbering one
// changes what existing text means.
template <typename E>
std::string Number(E value) {
    return std::to_string(static_cast<int32_t>(value));
}

// Separators go only between items, so an empty list and a list of one empty text both give "".
template <typename T, typename F>
std::string JoinList(const std::vector<T>& items, F&& text) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += kListSeparator;
        out += text(items[i]);
    }
    return out;
}

std::string JoinNames(const std::vector<std::string>& names) {
    // Names are cleaned one by one before joining; cleaning the joined text would replace the list
    // separators as well.
    return JoinList(names, [](const std::string& name) { return SafeTextField(name); });
}

// Collects the first failure so a reader can parse on and report once.
struct Reader {
    std::string error;

    // A bad number gives 0 so that parsing can continue, which means results may be used only
    // after error has been found empty.
    int32_t Int(std::string_view text, const char* what) {
        auto value = ParseInt(text);
        if (!value && error.empty())
            error = std::string("not a number in ") + what + ": \"" + std::string(text) + "\"";
        return value.value_or(0);
    }

    std::vector<int32_t> Ints(std::string_view field, const char* what) {
        std::vector<int32_t> values;
        // An empty field splits into one empty piece, so here it is an error, not an empty list.
        for (auto piece : Split(field, kListSeparator)) values.push_back(Int(piece, what));
        return values;
    }
};

std::vector<std::string> Names(std::string_view field) {
    std::vector<std::string> names;
    // An empty field gives one empty name, not an empty list.
    for (auto piece : Split(field, kListSeparator)) names.emplace_back(piece);
    return names;
}

}  // namespace

// Writer and reader must compute the same result from the same seed and count. Changing a constant
// or a step would make check values already written stop matching.
int32_t CheckValue(int32_t randomSeed, size_t causeCount) {
    // Unsigned so that every seed, negative ones included, mixes without overflow.
    uint32_t h = static_cast<uint32_t>(randomSeed) ^ 0x5A17C0DEu;
    h *= 0x9E3779B1u;
    h ^= static_cast<uint32_t>(causeCount) * 0x85EBCA77u;
    // The shifts fold high bits into the low ones, which multiplication alone never does.
    h ^= h >> 15;
    h *= 0xC2B2AE3Du;
    h ^= h >> 13;
    return static_cast<int32_t>(h);
}

std::string SafeTextField(std::string_view text) {
    std::string out(text);
    // The replacement is one-way: "A/B" is written as "A_B" and is read back as "A_B".
    for (char& c : out)
        if (c == kPartSeparator || c == kFieldSeparator || c == kListSeparator) c = '_';
    return out;
}

std::string ConfigAsString(const GameInstance& game, size_t causeCount) {
    const ZEVRulesConfig& c = game.config;
    const auto& players = game.playerInstanceList;
    std::vector<std::string> fields;
    fields.reserve(kFullFields);

    // The first four fields are parallel lists with one entry per player in the same order; the
    // reader pairs them again by index.
    fields.push_back(JoinList(players, [](const PlayerInstance& p) { return Number(p.playerType); }));
    fields.push_back(JoinList(players, [](const PlayerInstance& p) { return SafeTextField(p.playerName); }));
    fields.push_back(JoinList(players, [](const PlayerInstance& p) { return Number(p.avatarIndex); }));
    fields.push_back(JoinList(players, [](const PlayerInstance& p) { return Number(p.playerScore); }));
    fields.push_back(Number(c.availableExpansion));
    fields.push_back(Number(c.randomSeed));
    fields.push_back(SafeTextField(c.boardLayoutName));
    fields.push_back(JoinNames(c.baseDiceNames));
    fields.push_back(JoinNames(c.specialDiceNames));
    fields.push_back(JoinNames(c.expansionDiceNames));
    fields.push_back(JoinList(c.availableGoals, [](GoalType g) { return Number(g); }));
    fields.push_back(Number(c.fixedDices));
    std::vector<std::string> fixedNames;
    // Group boundaries are not written. The reader cuts the flat list into fours, so a group of
    // another size would shift the names behind it.
    for (const auto& group : c.fixedDicesList)
        fixedNames.insert(fixedNames.end(), group.begin(), group.end());
    fields.push_back(JoinNames(fixedNames));
    fields.push_back(Number(c.gameType));
    fields.push_back(game.isReplay ? "1" : "0");
    fields.push_back(Number(c.turnCount));
    fields.push_back(SafeTextField(c.hiddenDiceName));
    std::string prePlaced;
    for (const auto& [cell, entry] : c.prePlacedDict.entries) {
        // Each cell ends with a separator, the last one too: cell (1,2) with face 3 and rotation 0
        // gives "1,2,3,0,". The reader's loop allows for the empty piece this leaves.
        prePlaced += Number(cell.x) + kListSeparator + Number(cell.y) + kListSeparator +
                     Number(entry.faceIndex) + kListSeparator + Number(entry.rotation) + kListSeparator;
    }
    fields.push_back(std::move(prePlaced));
    fields.push_back(Number(c.earlyGoalValue));
    fields.push_back(Number(c.lateGoalValue));
    fields.push_back(Number(c.networkScoreMultiplier));
    fields.push_back(Number(c.centralScoreMultiplier));
    fields.push_back(Number(c.highwayScoreMultiplier));
    fields.push_back(Number(c.railwayScoreMultiplier));
    fields.push_back(Number(c.villagesScoreMultiplier));
    fields.push_back(Number(c.expansionScoreMultiplier));
    fields.push_back(Number(c.goalScoreMultiplier));
    fields.push_back(Number(c.errorScoreMultiplier));
    // This lands at index 28, where the reader expects it; a field inserted earlier would move it.
    fields.push_back(Number(CheckValue(c.randomSeed, causeCount)));

    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
        text += fields[i];
        // The last field is closed by "$" instead of "/", so splitting the configuration part
        // gives exactly the fields written, with no empty one at the end.
        text += i + 1 < fields.size() ? kFieldSeparator : kPartSeparator;
    }
    return text;
}

std::string CausesToString(const CauseList& causes) {
    std::string text;
    for (const auto& cause : causes) {
        // RecordCount must skip the same slots, or the check value would not match the records.
        if (!cause) continue;
        // Causes that carry no parameter (a pass) still need the slot; their parameter is never read.
        int32_t parameter = cause->parameters.empty() ? 0 : cause->parameters.front();
        text += Number(cause->playerId) + kListSeparator + Number(cause->causeId) + kListSeparator +
                Number(parameter);
        // Only the first cell is written, as with the parameter. Player 1, cause 4, parameter 2
        // and cell (3,5) give "1,4,2,3,5/"; without a cell the record is "1,4,2/" and reads back
        // as a plain GeneralCause.
        auto* withCells = dynamic_cast<const GeneralCauseWithIndexes*>(cause.get());
        if (withCells && !withCells->cellIndexes.empty()) {
            const CellIndex& cell = withCells->cellIndexes.front();
            text += kListSeparator + Number(cell.x) + kListSeparator + Number(cell.y);
        }
        text += kFieldSeparator;
    }
    return text;
}

size_t RecordCount(const CauseList& causes) {
    auto written = [](const auto& cause) { return cause != nullptr; };
    return static_cast<size_t>(std::count_if(causes.begin(), causes.end(), written));
}

std::string GetSaveString(const GameInstance& game, const CauseList& causes) {
    // Both halves must get the same list, since the count stored in the first describes the
    // records in the second.
    return ConfigAsString(game, RecordCount(causes)) + CausesToString(causes);
}

ConfigRead StringToConfig(std::string_view load, GameInstance& game) {
    auto fields = Split(ConfigPart(load), kFieldSeparator);
    // Even an empty text splits into one field, so it ends here; past this point indexes 0 to 13
    // exist.
    if (fields.size() < kRequiredFields)
        return {"the configuration has " + std::to_string(fields.size()) + " fields, at least 14 are needed"};

    Reader read;
    auto has = [&](size_t index) { return fields.size() > index; };
    // The fallback serves only a field that is absent. One that is present but empty or malformed
    // is an error.
    auto optionalInt = [&](size_t index, int32_t fallback, const char* what) {
        return has(index) ? read.Int(fields[index], what) : fallback;
    };

    auto types = read.Ints(fields[0], "player types");
    auto names = Names(fields[1]);
    auto avatars = read.Ints(fields[2], "player avatars");
    auto scores = read.Ints(fields[3], "player scores");

    // Everything is read into locals first, so that a failure further down leaves the caller's
    // game untouched.
    ZEVRulesConfig c;
    c.availableExpansion = static_cast<Expansion>(read.Int(fields[4], "expansion"));
    c.randomSeed = read.Int(fields[5], "random seed");
    c.boardLayoutName = std::string(fields[6]);  // empty: the default board
    c.baseDiceNames = Names(fields[7]);
    c.specialDiceNames = Names(fields[8]);
    c.expansionDiceNames = Names(fields[9]);
    for (int32_t goal : read.Ints(fields[10], "goals"))
        c.availableGoals.push_back(static_cast<GoalType>(goal));
    c.fixedDices = read.Int(fields[11], "fixed dice");

    // Seven turns of four faces; a longer list opens further groups rather than losing names.
    auto fixedNames = Names(fields[12]);
    // Rounds up to whole groups: 28 names need 7, while 30 names give (30 + 3) / 4 = 8, with the
    // last two slots left empty.
    size_t groups = std::max(kFixedGroups, (fixedNames.size() + kFixedGroupSize - 1) / kFixedGroupSize);
    c.fixedDicesList.assign(groups, std::vector<std::string>(kFixedGroupSize));
    // Name 29, counted from 0, goes to group 29 / 4 = 7, slot 29 % 4 = 1.
    for (size_t i = 0; i < fixedNames.size(); ++i)
        c.fixedDicesList[i / kFixedGroupSize][i % kFixedGroupSize] = std::move(fixedNames[i]);

    c.gameType = static_cast<GameType>(read.Int(fields[13], "game type"));
    // Stays none when the text is too short to hold the flag, and game.isReplay then keeps its
    // value.
    std::optional<bool> isReplay;
    if (has(14)) isReplay = read.Int(fields[14], "replay flag") == 1;
    c.turnCount = optionalInt(15, 7, "turn count");
    if (has(16)) c.hiddenDiceName = std::string(fields[16]);
    if (has(17)) {
        auto values = Split(fields[17], kListSeparator);
        // Steps over cells of four values. The condition stops at a single leftover piece, which
        // is what the closing separator or an empty field leaves.
        for (size_t i = 0; i + 1 < values.size(); i += 4) {
            // Six pieces, for example, hold one full cell and then only two values: at i = 4, i +
            // 3 = 7 is past the end.
            if (i + 3 >= values.size()) {
                if (read.error.empty()) read.error = "a pre-placed cell lacks its face or rotation";
                break;
            }
            CellIndex cell(read.Int(values[i], "pre-placed x"), read.Int(values[i + 1], "pre-placed y"));
            ZEVRulesConfig::PrePlacedCell entry(
                read.Int(values[i + 2], "pre-placed face"),
                static_cast<Rotations>(read.Int(values[i + 3], "pre-placed rotation")));
            c.prePlacedDict.TryAdd(cell, entry);
        }
    }
    c.earlyGoalValue = optionalInt(18, 4, "early goal value");
    c.lateGoalValue = optionalInt(19, 1, "late goal value");
    c.networkScoreMultiplier = optionalInt(20, 1, "network multiplier");
    c.centralScoreMultiplier = optionalInt(21, 1, "central multiplier");
    c.highwayScoreMultiplier = optionalInt(22, 1, "highway multiplier");
    c.railwayScoreMultiplier = optionalInt(23, 1, "railway multiplier");
    c.villagesScoreMultiplier = optionalInt(24, 1, "villages multiplier");
    c.expansionScoreMultiplier = optionalInt(25, 1, "expansion multiplier");
    c.goalScoreMultiplier = optionalInt(26, 1, "goal multiplier");
    c.errorScoreMultiplier = optionalInt(27, 1, "error multiplier");
    // Here the value only has to be a number; StringToCauses does the comparison, as it knows the
    // number of causes.
    if (has(28)) read.Int(fields[28], "check value");

    // The player types set the number of players. Shorter lists would be indexed past their end
    // below; surplus entries are ignored.
    if (names.size() < types.size() || avatars.size() < types.size() || scores.size() < types.size())
        if (read.error.empty()) read.error = "the player lists are shorter than the player types";
    if (!read.error.empty()) return {read.error};

    std::vector<PlayerInstance> players;
    for (size_t i = 0; i < types.size(); ++i)
        players.emplace_back(names[i], static_cast<PlayerType>(types[i]), avatars[i], scores[i]);

    // Nothing can be refused from here on, so configuration and players are replaced together.
    game.config = std::move(c);
    game.playerInstanceList = std::move(players);
    if (isReplay) game.isReplay = *isReplay;
    return {};
}

CausesRead StringToCauses(std::string_view load, int32_t randomSeed) {
    CausesRead result;
    size_t dollar = load.find(kPartSeparator);
    // A text without "$" has no cause part: the result is empty, with no error and no check.
    if (dollar == std::string_view::npos) return result;

    Reader read;
    for (auto record : Split(load.substr(dollar + 1), kFieldSeparator)) {
        auto values = Split(record, kListSeparator);
        // The "/" after the last record leaves an empty one, which ends the loop. Anything behind
        // an empty record is not read.
        if (values[0].empty()) break;
        // A record of another length is skipped without an error, but it is missing from the count
        // compared below.
        if (values.size() != 5 && values.size() != 3) continue;
        int32_t player = read.Int(values[0], "cause player");
        auto cause = static_cast<CauseId>(read.Int(values[1], "cause id"));
        std::vector<int32_t> parameters{read.Int(values[2], "cause parameter")};
        if (values.size() == 5) {
            CellIndex cell(read.Int(values[3], "cause x"), read.Int(values[4], "cause y"));
            result.causes.push_back(std::make_unique<GeneralCauseWithIndexes>(
                player, cause, std::move(parameters), std::vector{cell}));
        } else {
            result.causes.push_back(std::make_unique<GeneralCause>(player, cause, std::move(parameters)));
        }
    }

    auto fields = Split(ConfigPart(load), kFieldSeparator);
    // Shorter configurations have no field 28, so checkMatches stays none.
    if (fields.size() >= kFullFields) {
        int32_t stored = read.Int(fields[28], "check value");
        // The count is of causes actually rebuilt, and the seed is the caller's, not the one in
        // field 5. A mismatch keeps the causes and leaves the decision to the caller.
        result.checkMatches = stored == CheckValue(randomSeed, result.causes.size());
    }
    // One bad number, the check value included, discards all causes, so a partly read list is
    // never returned.
    if (!read.error.empty()) {
        result.causes.clear();
        result.checkMatches.reset();
        result.error = read.error;
    }
    return result;
}

}  // namespace GameText
