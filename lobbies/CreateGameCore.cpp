/*
 * Works out what a new game record holds (seed, dice, board, goals, turn count) and the texts and
 * resource paths shown for it, without touching any page node. ForEntry is the table behind both
 * DefaultRecord and ApplyExpansion, while ApplyBoard writes the board fields on its own. Callers
 * pass the record by reference, and nothing is kept between calls except the generator state
 * inside a Draw. The expansion has to be applied before the board, because ApplyBoard builds the
 * hidden die's name from the expansion already in the record.
 */
#include "lobbies/CreateGameCore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <random>

#include "rules/EnumNames.h"
#include "rules/GoalsExt.h"
#include "rules/ZEVConstants.h"

namespace CreateGameCore {

namespace {

template <size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& names) {
    // The constants are string views; each one is copied into a string the record can own.
    return {names.begin(), names.end()};
}

// Every goal of the set gets a drawn key; the stable sort keeps declaration order among equal keys.
std::vector<GoalType> Shuffled(std::vector<GoalType> goals, const Draw& next) {
    std::vector<std::pair<int32_t, GoalType>> keyed;
    keyed.reserve(goals.size());
    for (GoalType goal : goals) keyed.emplace_back(next(), goal);
    // Only the keys are compared, so keys 5, 2, 5 for goals A, B, C give the order B, A, C.
    // Comparing whole pairs would order equal keys by goal value instead.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GoalType> out;
    for (const auto& [key, goal] : keyed) out.push_back(goal);
    return out;
}

}  // namespace

// An entry outside the range is clamped: -1 gives entry 0 and 9 gives entry 3. The challenge dice
// and board are filled in first and each case overrides only what differs, so None keeps them all
// with 7 turns.
ExpansionSetup ForEntry(int entry) {
    ExpansionSetup setup;
    setup.expansion = static_cast<Expansion>(std::clamp(entry, 0, kExpansionEntries - 1));
    setup.baseDiceNames = Names(ZEVConstants::ChallengeDiceSetup);
    setup.expansionDiceNames = Names(ZEVConstants::BaseExpansionSetup);
    setup.boardLayoutName = std::string(ZEVConstants::ChallengeBoardLayout);
    switch (setup.expansion) {
        case Expansion::Classic:
            setup.baseDiceNames = Names(ZEVConstants::BaseDiceSetup);
            setup.boardLayoutName = std::string(ZEVConstants::BaseBoardLayout);
            setup.goals = false;
            break;
        case Expansion::Wood:
            setup.expansionDiceNames = Names(ZEVConstants::WoodExpansionDiceSetup);
            setup.turnCount = 6;
            break;
        case Expansion::Desert:
            setup.expansionDiceNames = Names(ZEVConstants::DesertExpansionDiceSetup);
            setup.turnCount = 6;
            break;
        case Expansion::None:
            break;
    }
    return setup;
}

// The unsigned casts keep the bit pattern, so low bits 0xFFFFFFFE come out as -2. The reserved
// value lands on that same seed, which means two tick values share it.
int32_t SeedFromTicks(int64_t ticks) {
    const auto seed = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu));
    return seed == ZEVConstants::InvalidRandomSeed ? ZEVConstants::InvalidRandomSeed - 1 : seed;
}

// With 100 ns ticks the low 32 bits run through their whole range in about 429 seconds (4294967296
// / 10000000) and then repeat. Two calls within one tick give the same seed.
int32_t SeedNow() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    // Ticks count from the year 1, as the save texts of other clients expect.
    constexpr int64_t kUnixEpochTicks = 621355968000000000;
    return SeedFromTicks(kUnixEpochTicks +
                         duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(since).count());
}

Draw ClockDraw() {
    auto engine = std::make_shared<std::mt19937>(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The engine is shared, so copies of the returned function continue one sequence instead of
    // each replaying it. Masking the top bit keeps the result at zero or above after the cast.
    return [engine] { return static_cast<int32_t>((*engine)() & 0x7FFFFFFFu); };
}

// Takes the front of a shuffled list, so no goal is picked twice as long as the compatible list
// has no repeats. The generator is called once for each base goal and then, for Wood and Desert,
// once for each goal of their own; a fixed generator must supply values in that order.
std::vector<GoalType> GetRandomGoals(Expansion expansion, const Draw& next) {
    using ZEV::Rules::GoalsExt::GetCompatibleGoals;
    std::vector<GoalType> base = Shuffled(GetCompatibleGoals(Expansion::None), next);
    std::vector<GoalType> goals;
    if (expansion != Expansion::Wood && expansion != Expansion::Desert) {
        // The minimum keeps the range inside a list of fewer than three goals, and the result is
        // then shorter too.
        goals.assign(base.begin(), base.begin() + std::min<size_t>(3, base.size()));
        return goals;
    }
    goals.assign(base.begin(), base.begin() + std::min<size_t>(2, base.size()));
    std::vector<GoalType> own = Shuffled(GetCompatibleGoals(expansion), next);
    if (!own.empty()) goals.push_back(own.front());
    return goals;
}

DataManager::GameInstance DefaultRecord(int32_t seed, std::string playerName, int32_t avatar) {
    DataManager::GameInstance game;
    game.type = MatchType::CustomGame;
    game.playerInstanceList = {PlayerInstance(std::move(playerName), PlayerType::Human, avatar, 0)};
    auto& c = game.config;
    const ExpansionSetup base = ForEntry(0);
    c.gameType = ZEV::Rules::GameType::Custom;
    // The reserved seed is replaced here as well, since the seed may come from a caller that did
    // not use SeedFromTicks.
    c.randomSeed = seed == ZEVConstants::InvalidRandomSeed ? ZEVConstants::InvalidRandomSeed - 1 : seed;
    c.boardLayoutName = base.boardLayoutName;
    c.baseDiceNames = base.baseDiceNames;
    c.specialDiceNames = Names(ZEVConstants::SpecialDiceSetup);
    c.expansionDiceNames = {"None", "None"};
    c.availableExpansion = Expansion::None;
    c.fixedDices = 0;
    c.fixedDicesList.clear();
    c.turnCount = 7;
    c.earlyGoalValue = 4;
    c.lateGoalValue = 1;
    c.networkScoreMultiplier = c.centralScoreMultiplier = c.highwayScoreMultiplier = 1;
    c.railwayScoreMultiplier = c.villagesScoreMultiplier = c.expansionScoreMultiplier = 1;
    c.goalScoreMultiplier = c.errorScoreMultiplier = 1;
    c.useCustomBaseDices = c.useCustomSpecialDices = false;
    return game;
}

// The base dice and the board layout that ForEntry also returns are not copied, so both stay as
// the record had them. A hidden die's name also keeps the suffix of the previous expansion until
// ApplyBoard runs again.
void ApplyExpansion(DataManager::GameInstance& game, int entry) {
    const ExpansionSetup setup = ForEntry(entry);
    game.config.availableExpansion = setup.expansion;
    game.config.expansionDiceNames = setup.expansionDiceNames;
    game.config.turnCount = setup.turnCount;
}

std::string HiddenDieSuffix(Expansion expansion) {
    if (expansion == Expansion::Wood || expansion == Expansion::Desert)
        return "_" + ZEV::Rules::EnumName(expansion);
    return "";
}

// The text is returned as written, so "Preset_007" gives "007" while PresetNumber gives 7. The
// split is at the first underscore, so "My_Preset_3" leaves "Preset_3" and is refused.
std::optional<std::string> PresetNumberText(std::string_view assetName) {
    const size_t underscore = assetName.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::string_view rest = assetName.substr(underscore + 1);
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    int32_t value = 0;
    // Digits alone are not enough: 2147483648 does not fit in 32 bits and gives none.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return std::string(rest);
}

std::optional<int32_t> PresetNumber(std::string_view assetName) {
    const auto text = PresetNumberText(assetName);
    if (!text) return std::nullopt;
    int32_t value = 0;
    // The result needs no check, because PresetNumberText has already parsed the same text into
    // the same type.
    std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

std::optional<std::string> ApplyBoard(DataManager::GameInstance& game, BoardPreset preset,
                                      const ZEV::Rules::BoardPresetSO* presetSO, bool noMountains) {
    auto& c = game.config;
    if (preset != BoardPreset::Custom) {
        const bool classic = preset == BoardPreset::Classic;
        c.boardLayoutName =
            std::string(classic ? ZEVConstants::BaseBoardLayout : ZEVConstants::ChallengeBoardLayout);
        c.hiddenDiceName.clear();
        c.prePlacedDict = {};
        return c.boardLayoutName;
    }
    // Both checks come before the first write, so a refused preset leaves the record exactly as it
    // was.
    if (!presetSO) return std::nullopt;
    const auto number = PresetNumberText(presetSO->name);
    if (!number) return std::nullopt;
    // A preset without a layout free of mountains falls back to its ordinary one, even when
    // noMountains is set.
    c.boardLayoutName = noMountains && presetSO->noMountainsLayout ? presetSO->noMountainsLayout->name
                                                                   : presetSO->layout.name;
    if (presetSO->hasPrePlacedDices) {
        c.hiddenDiceName = (presetSO->hiddenDice ? presetSO->hiddenDice->name : std::string()) +
                           HiddenDieSuffix(c.availableExpansion);
        c.prePlacedDict = presetSO->prePlacedDict;  // a copy: the asset stays as it was loaded
    } else {
        c.hiddenDiceName.clear();
        c.prePlacedDict = {};
    }
    return "#" + *number;
}

// The result points into the given list, so it is valid only while that list lives and is not
// changed.
const DataManager::GameInstance* Newest(const std::vector<DataManager::GameInstance>& games) {
    const DataManager::GameInstance* newest = nullptr;
    for (const auto& game : games) {
        if (!newest) {
            newest = &game;
            continue;
        }
        // A save without a date counts as the clock's epoch, so it loses to a save with any later
        // date.
        const auto a = game.lastModDate.value_or(DataManager::Clock::time_point{});
        const auto b = newest->lastModDate.value_or(DataManager::Clock::time_point{});
        // Ties go to the later name: save names carry their creation time.
        if (a > b || (a == b && game.savePath > newest->savePath)) newest = &game;
    }
    return newest;
}

std::string SaveLabel(const DataManager::GameInstance& game) {
    // Without a date the file name stands in. If the path has no slash, find_last_of gives npos,
    // which wraps to 0 when one is added, and the whole path is used.
    if (!game.lastModDate) return game.savePath.substr(game.savePath.find_last_of('/') + 1);
    const std::time_t t = DataManager::Clock::to_time_t(*game.lastModDate);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
    return text;
}

std::string GoalThumbnail(GoalType goal) {
    return "Goals_Thumbs/Goal" + std::to_string(static_cast<int32_t>(goal) - 1);
}

std::string GoalKey(GoalType goal, std::string_view suffix) {
    std::string name = ZEV::Rules::EnumName(goal);
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return "GOAL_" + name + std::string(suffix);
}

}  // namespace CreateGameCore
