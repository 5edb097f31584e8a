#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/online/LeaderboardType.h"
#include "backend/PelkorErrorOccurence.h"
#include "platform/Routine.h"
#include "rules/Enums.h"

namespace Verdax {

// The client side of every leaderboard: names the statistics, asks for ranked entries, adds each player's
// public profile and serves pages of seven. The statistic versions and the profiles seen are kept for the
// whole run and shared by every instance; each screen keeps its own instance with its own page buffers.
// "Challenge_YesterdayElo" exists only here: it is read as "Challenge_DailyElo" one version before today's.
class LeaderboardManager {
public:
    // One ranked row of a screen.
    class NewPlayerEntry {
    public:
        std::string id;
        std::string displayName;
        int32_t rank = 0;  // 1-based; -1 on the own entry without a score
        int32_t elo = 0;
        int32_t avatarCode = 0;
        int32_t exp = 0;
        int32_t score = 0;
        std::string snapshot;
        std::array<int32_t, 3> trophiesShowcase{-1, -1, -1};

        NewPlayerEntry() = default;
        // From a service entry ({"PlayFabId", "DisplayName", "Position", "StatValue"}) and the profile.
        NewPlayerEntry(const nlohmann::json& entry, int32_t experience, std::array<int32_t, 3> showcase,
                       int32_t position);
        virtual ~NewPlayerEntry() = default;
        NewPlayerEntry(const NewPlayerEntry&) = default;
        NewPlayerEntry& operator=(const NewPlayerEntry&) = default;

        // "[ name #rank (elo) ]", for logs.
        virtual std::string ToString() const;
    };

    struct LeaderboardPage {
        int32_t page = 0;
        std::vector<NewPlayerEntry> content;
    };

    struct LeaderboardBuffer {
        std::string shortCode;
        std::vector<LeaderboardPage> pages;  // in the order stored
    };

    using Entries = std::vector<NewPlayerEntry>;
    // The entries, sorted by rank; with an error the list holds what was gathered before the failure.
    using ListCallback = std::function<void(const Entries& entries, PelkorResult error)>;
    using EntryCallback = std::function<void(const NewPlayerEntry& me)>;
    using PageCallback = std::function<void(const Entries& page)>;

    static constexpr const char* kYesterdayName = "Challenge_YesterdayElo";
    static constexpr const char* kDailyChallengeName = "Challenge_DailyElo";

    // --- process-wide ---
    // The statistic's name; "" for a type or expansion without one.
    static std::string GetShortCode(LeaderboardType type, ZEV::Rules::Expansion expansion);

    // Statistic name to the version the first query of the run without a version was answered with.
    static std::map<std::string, int64_t>& today_versions();
    // Player id to the entry built the first time that player was looked up: its experience, showcase and
    // avatar serve every later answer of the run.
    static std::map<std::string, NewPlayerEntry>& user_buffer();
    // The warm-up has passed its last name.
    static bool init();

    // Starts the warm-up on the backend facade, once per run: the fifteen statistics one second of real
    // time apart, each asked for its first seven entries, so their versions and players are known early.
    static void Init();

    // Up to maxCount entries from startRank (0-based); version -1 is the current one. Entries without a
    // score are left out. Answers once.
    static void GetRanks(const std::string& name, int64_t version, int32_t startRank, int32_t maxCount,
                         ListCallback result);
    // The signed-in player's own entry (a blank one of rank -1 when he has none, rank -1 at score 0) and
    // the list around him. On an error only `result` answers.
    static void GetMyRank(const std::string& name, int64_t version, EntryCallback myrank,
                          ListCallback result);
    // The number of entries among the first 100 places; 0 on an error.
    static void GetSize(const std::string& name, std::function<void(int32_t size)> response);

    // A fresh run: forgets the versions, the players seen and the warm-up.
    static void ResetRun();

    // --- per instance ---
    LeaderboardManager();
    ~LeaderboardManager();
    LeaderboardManager(const LeaderboardManager&) = delete;
    LeaderboardManager& operator=(const LeaderboardManager&) = delete;

    std::map<std::string, LeaderboardBuffer> buffer;
    NewPlayerEntry Me;
    Entries CurrentPage;
    LeaderboardType currentType = LeaderboardType::Daily;
    ZEV::Rules::Expansion currentExpansion = ZEV::Rules::Expansion::None;
    int32_t pageIndex = 0;
    int32_t lastPageIndex = 0;
    int32_t pageSize = 7;
    int32_t currentLeaderboardSize = 0;

    Entries CurrentPageList() const { return CurrentPage; }

    // Chooses the statistic and asks for its size; first, before the page operations.
    void Setup(LeaderboardType type, ZEV::Rules::Expansion expansion);
    // The page pageIndex: from this instance's buffer without a call, else from the backend. A page that
    // came with an error is delivered but never buffered.
    void QueryPage(LeaderboardType type, ZEV::Rules::Expansion expansion, PageCallback complete);
    // The own entry into Me, then the page pageIndex; run on the calling screen's component.
    platform::Routine FetchData(std::function<void()> complete);

private:
    void StorePage(const std::string& name, int32_t page, const Entries& content);

    // Answers arriving after the instance is gone find this expired.
    std::shared_ptr<LeaderboardManager*> self_;
};

}  // namespace Verdax
