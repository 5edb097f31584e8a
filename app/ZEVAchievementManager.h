#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Singleton.h"

// Keys of the 83 achievements: the value names are the stored-settings keys and the game services' names.
// ZEVACH_1 is 0, ZEVACH_83 is 82.
enum class AchievementIds : int32_t {};

// What each achievement is for; the same numbers as AchievementIds.
enum class AchievementNames : int32_t {
    FLAWLESS = 0,
    MASTER_50,
    MASTER_60,
    MASTER_70,
    MASTER_80,
    MASTER_90,
    MESSY_ROADS,
    ANARCHY,
    GOALS_HUNTER,
    SEGMENTATION,
    FULL_SEGMENTATION,
    UNITY,
    ALL_IN_ONE_FOR_ALL,
    HIGHWAY_MASTER,
    RAILWAY_MASTER,
    HIGHWAY_GRAND_MASTER,
    RAILWAY_GRAND_MASTER,
    COUNTRY_LOVER,
    CITY_LOVER,
    XRAIL_XROAD,
    MODEL_STUDENT,
    URBANIZATION,
    INDUSTRIALIZATION,
    MASTER_OF_BASICS,
    FOUR_CORNERS,
    THREE_TIMES_BEST,
    SCORE_ATTACK_10,
    SCORE_ATTACK_50,
    SCORE_ATTACK_100,
    ALL_TIME_LEADER,
    DAILY_LEADER,
    DAILY_CLIMBER_1,
    DAILY_CLIMBER_2,
    MONTHLY_CLIMBER_1,
    MONTHLY_CLIMBER_2,
    BEST_OF_BUDDIES_5,
    BEST_OF_BUDDIES_10,
    CHALLENGE_SPAMMER,
    CHALLENGE_MASTER_50,
    CHALLENGE_MASTER_60,
    CHALLENGE_MASTER_70,
    CHALLENGE_MASTER_80,
    CHALLENGE_ACCEPTED,
    BIG_CHALLENGE,
    TOLLVANE_VETERAN,
    MASTER_50_CLASSIC,
    MASTER_60_CLASSIC,
    MASTER_70_CLASSIC,
    ALL_IN_ONE_FOR_ALL_CLASSIC,
    LIVING_ON_THE_EDGE,
    FLAWLESS_CLASSIC,
    NO_CORNER_CLASSIC,
    AT_LEAST_30_ERRORS_CLASSIC,
    TOLLVANE_VETERAN_CLASSIC,
    DAILY_PLAY10,
    DAILY_PLAY20,
    DAILY_PLAY30,
    DAILY_TOP10,
    DAILY_TOP5,
    DAILY_WINNER,
    DAILY_REDEEM5000,
    DAILY_REDEEM10000,
    DAILY_REDEEM15000,
    MASTER_90_FOREST,
    MASTER_100_FOREST,
    MASTER_110_FOREST,
    FOREST_BUDDIES,
    DAILY_FOREST_X3,
    DAILY_CLIMBER_FOREST,
    FOOOREST,
    GROVES,
    CENTRAL_FOREST,
    TOLLVANE_VETERAN_FOREST,
    MASTER_90_DESERT,
    MASTER_100_DESERT,
    MASTER_110_DESERT,
    DESERT_BUDDIES,
    DAILY_DESERT_X3,
    DAILY_CLIMBER_DESERT,
    DESERT_SURVIVORS,
    CACTI_CORNERS,
    LET_IT_BURN,
    TOLLVANE_VETERAN_DESERT,
};
static_assert(static_cast<int32_t>(AchievementNames::TOLLVANE_VETERAN) == 44);
static_assert(static_cast<int32_t>(AchievementNames::TOLLVANE_VETERAN_DESERT) == 82);

// "ZEVACH_1" for the first.
std::string AchievementKey(AchievementIds key);

// One achievement's progress; it is never capped, so it may pass the maximum.
class ZEVAchievement {
public:
    ZEVAchievement(AchievementIds key, int32_t progress, int32_t maxValue)
        : Key(key), _progress(progress), _maxValue(maxValue) {}
    virtual ~ZEVAchievement() = default;

    virtual int32_t Progress() const { return _progress; }
    virtual void Progress(int32_t value) { _progress = value; }
    virtual int32_t MaxValue() const { return _maxValue; }
    virtual void MaxValue(int32_t value) { _maxValue = value; }

    bool IsDone() const { return Progress() >= MaxValue(); }
    // The progress lives in the encrypted stored settings under the key's name.
    void Serialize() const;
    void Deserialize();

    AchievementIds Key;

private:
    int32_t _progress;
    int32_t _maxValue;
};

// The registry of the achievements: progress kept on the device, raised by the match, the result screens,
// the lobbies and the reward redeeming through AchieveProgress. The base group (0 to 44) is reported to the
// platform game services; the completed set goes to the backend as trophies. The table comes from the
// registry data; a refused table leaves the registry empty (stored progress is kept untouched).
class ZEVAchievementManager : public platform::Singleton<ZEVAchievementManager> {
public:
    static constexpr int32_t TrophyCount = 83;
    static constexpr int32_t LastReported = 44;  // the highest index the platform knows

    // Index to 1 when done, else 0, for all 83 in index order.
    using TrophyMap = std::vector<std::pair<int32_t, int32_t>>;
    // The backend calls the registry needs; the backend client installs them (the layer below cannot
    // call it). Unset, there is no authenticated player.
    struct TrophySync {
        std::function<bool()> hasAuthenticatedPlayer;
        std::function<void(const TrophyMap&)> updateZEVTrophies;
    };
    static inline TrophySync trophySync;

    // Created on first use on an object "AchievementManager" that survives scene loads.
    static ZEVAchievementManager* Instance();

    void AchieveProgress(AchievementNames name, int32_t qty);
    void Init();
    void LoadOffline();
    void SaveOffline();
    void ResetAllAchievements();
    void CheckForPlatinumAchievements();
    void UpdateTrophies();
    TrophyMap TrophyFlags() const;

    // By index order, filled on creation.
    std::map<AchievementIds, ZEVAchievement> achivementDictionary;

protected:
    void Awake() override;

private:
    void ReportToPlatform(const ZEVAchievement& achievement);
    void ReportDone(AchievementIds key);
};
