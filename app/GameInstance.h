#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/EnumNames.h"
#include "rules/ZEVRulesConfig.h"

// The game records that the menus hand to the gameplay scene and that save files hold.
// DataManager exposes them under its own name (DataManager::GameInstance...).

// Values are stored in save texts; save folders are named after the MatchType names.
enum class MatchType : int32_t {
    CustomGame = 0,
    ScoreAttack = 1,
    DailyChallenge = 2,
    Adventure = 3,
    Inspect = 4
};

enum class PlayerType : int32_t { Human = 0, Online = 1 };

// Minutes per turn of an online game.
enum class TimerValues : int32_t {
    a = 30,
    b = 60,
    c = 120,
    d = 240,
    e = 1440,
    f = 4320,
    g = 10080,
    h = 20160
};

template <>
struct ZEV::Rules::EnumTable<MatchType> {
    static constexpr std::pair<MatchType, std::string_view> entries[] = {
        {MatchType::CustomGame, "CustomGame"},
        {MatchType::ScoreAttack, "ScoreAttack"},
        {MatchType::DailyChallenge, "DailyChallenge"},
        {MatchType::Adventure, "Adventure"},
        {MatchType::Inspect, "Inspect"}};
};

template <>
struct ZEV::Rules::EnumTable<PlayerType> {
    static constexpr std::pair<PlayerType, std::string_view> entries[] = {{PlayerType::Human, "Human"},
                                                                          {PlayerType::Online, "Online"}};
};

template <>
struct ZEV::Rules::EnumTable<TimerValues> {
    static constexpr std::pair<TimerValues, std::string_view> entries[] = {
        {TimerValues::a, "a"}, {TimerValues::b, "b"}, {TimerValues::c, "c"}, {TimerValues::d, "d"},
        {TimerValues::e, "e"}, {TimerValues::f, "f"}, {TimerValues::g, "g"}, {TimerValues::h, "h"}};
};

struct PlayerInstance {
    std::string playerName;
    PlayerType playerType = PlayerType::Human;
    int32_t avatarIndex = 0;
    int32_t playerScore = 0;

    PlayerInstance() = default;
    PlayerInstance(std::string name, PlayerType type, int32_t avatar, int32_t score)
        : playerName(std::move(name)), playerType(type), avatarIndex(avatar), playerScore(score) {}

    bool operator==(const PlayerInstance&) const = default;
};

// One game as the menus and save files know it. Empty strings stand for "not set".
struct GameInstance {
    bool isCheated = false;  // the stored check value did not match
    ZEV::PublicAndInterfaces::ZEVRulesConfig config;
    std::vector<PlayerInstance> playerInstanceList;  // seat order
    std::string savePath;  // offline: the save file's full path; online: the game id
    bool isOnline = false;
    bool isRanked = false;
    TimerValues timer = static_cast<TimerValues>(0);
    std::string onlineConfig;
    std::string onlineCauses;
    std::optional<std::chrono::system_clock::time_point> lastModDate;  // the save file's last write (UTC)
    MatchType type = MatchType::CustomGame;
    bool isReplay = false;
    bool isDebug = false;  // a test game: isCheated is ignored for it
    int32_t dailyChallengeIndex = -1;

    bool IsExpansion() const {
        using ZEV::Rules::Expansion;
        return config.availableExpansion == Expansion::Wood || config.availableExpansion == Expansion::Desert;
    }

    bool operator==(const GameInstance&) const = default;
};
