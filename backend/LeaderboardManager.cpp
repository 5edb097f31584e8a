/*
 * Fetches leaderboards, joins each entry with its player's profile and keeps pages for a screen.
 * Query sends one request, LookUp completes every entry through up to two further calls, and a
 * Gathering counts them in and delivers the sorted list once. Profiles and version numbers are
 * shared by the whole process in RunState, while pages, size and the player's own entry belong to
 * a manager instance. Yesterday's challenge is no statistic of its own here: it is read as the
 * daily challenge at one version earlier, so today's version has to be learned first.
 */
#include "backend/LeaderboardManager.h"

#include <algorithm>
#include <optional>

#include "backend/CallRunner.h"
#include "backend/JsonRead.h"
#include "backend/OnlineManager.h"
#include "platform/Debug.h"

namespace Verdax {

using nlohmann::json;
using Entry = LeaderboardManager::NewPlayerEntry;
using Entries = LeaderboardManager::Entries;

namespace {

// Goes with the ranking queries; the two requests that only count entries do without it.
const json kProfileConstraints = {{"ShowDisplayName", true}, {"ShowAvatarUrl", true}};

// State shared by every manager in the process. Queries fill the two maps as a side effect, and
// the warm-up uses the rest to track its walk.
struct RunState {
    // By statistic name, the version reported by the first answer to a query that named no
    // version; later answers do not replace it before ResetRun.
    std::map<std::string, int64_t> todayVersions;
    // By player id, the first entry built for that player. Only exp, showcase and avatar are
    // reused from it; its rank and score belong to the leaderboard it came from.
    std::map<std::string, Entry> users;
    // True once the warm-up has walked past the last name; answers may still be under way then.
    bool init = false;
    // Keeps a second Init from starting another warm-up in the same run.
    bool started = false;
    // Index into WarmUpNames; it can go past the end, so test it before use.
    size_t cursor = 0;
    // Raised by ResetRun, so answers and a warm-up of an earlier run change nothing.
    uint64_t generation = 0;
};

// A local static is built on first use, so callers do not depend on the order in which source
// files set up their globals. ResetRun assigns to the same object, so references taken here stay
// valid.
RunState& Run() {
    static RunState state;
    return state;
}

std::string ErrorJson(const CallFailure& failure) {
    return json{
        {"code", failure.error.code}, {"error", failure.error.name}, {"errorMessage", failure.error.message}}
        .dump();
}

// Gives the fallback for a missing member, for a number that is not an integer, and for one
// outside 32 bits: 3000000000 reads as the fallback instead of wrapping to a negative number.
int32_t IntOf(const json& from, const char* key, int32_t fallback) {
    const json* found = JsonRead::Find(from, {key});
    int32_t value = fallback;
    if (found && found->is_number_integer()) {
        const auto wide = found->get<int64_t>();
        if (wide >= INT32_MIN && wide <= INT32_MAX) value = static_cast<int32_t>(wide);
    }
    return value;
}

// Gives -1 for a slot with no trophy number: {"trophie1": 4} becomes 4, -1, -1.
std::array<int32_t, 3> Showcase(const std::optional<std::string>& text) {
    std::array<int32_t, 3> shown{-1, -1, -1};
    if (!text) return shown;
    // With exceptions off, malformed text parses to a discarded value. That is not an object, so
    // the reads below find nothing and the slots stay -1.
    const json object = json::parse(*text, nullptr, false);
    const char* keys[] = {"trophie1", "trophie2", "trophie3"};
    for (size_t i = 0; i < shown.size(); ++i) shown[i] = IntOf(object, keys[i], -1);
    return shown;
}

// One answer's entries on their way to the caller: each needs its profile unless the player was seen.
struct Gathering {
    // How many calls of Add and Fail together must arrive before delivery; set it before the first
    // of them.
    size_t expected = 0;
    size_t finished = 0;
    Entries list;
    // The asking player's entry, kept even when its score of 0 keeps it out of the list.
    std::optional<Entry> own;
    std::optional<std::string> ownId;  // GetMyRank only
    // The first failure only; the list may still hold the entries that succeeded.
    PelkorResult error;
    std::function<void(Gathering&)> deliver;

    // Counts one entry as done. With three expected, the first two calls return and the third
    // sorts and delivers. Sorting is needed because profiles arrive in any order; equal ranks stay
    // in order of arrival.
    void Finish() {
        if (++finished < expected) return;
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
        deliver(*this);
    }
    // An entry with score 0 is left out of the list but still counts as finished, otherwise the
    // delivery would never come.
    void Add(const Entry& entry) {
        if (entry.score != 0) list.push_back(entry);
        if (ownId && entry.id == *ownId) own = entry;
        Finish();
    }
    // A failed profile also counts as finished, so one bad lookup costs its own entry and not the
    // whole list.
    void Fail(const CallFailure& failure) {
        platform::Debug::LogError(ErrorJson(failure));
        if (!error) error = PelkorErrorOccurence(failure.Or(PelkorError::GENERIC));
        Finish();
    }
};

// Leads to exactly one Add or Fail on the gathering, whichever way it goes: a known player at
// once, another after two calls made one after the other.
void LookUp(const json& item, std::shared_ptr<Gathering> gathering, uint64_t generation) {
    const std::string id = JsonRead::Text(item, {"PlayFabId"});
    // Zero-based; the entry's constructor adds one, so position 0 becomes rank 1.
    const int32_t position = IntOf(item, "Position", 0);
    RunState& run = Run();
    // Name, score and rank are taken from the new item, since they differ between leaderboards;
    // only the profile comes from the buffer.
    if (auto seen = run.users.find(id); seen != run.users.end()) {
        Entry entry(item, seen->second.exp, seen->second.trophiesShowcase, position);
        entry.avatarCode = seen->second.avatarCode;
        // May deliver the whole list right here, before Query's loop has returned, when the other
        // entries are finished too.
        return gathering->Add(entry);
    }
    CallRunner::Call(
        "GetUserPublisherData", {{"PlayFabId", id}, {"Keys", {"AvatarID"}}},
        [item, id, position, gathering, generation](const json& publisher) {
            // The number is stored as text, so it goes through Int; missing or unreadable text
            // gives 0.
            const int32_t avatar =
                JsonRead::Int(JsonRead::Text(publisher, {"Data", "AvatarID", "Value"})).value_or(0);
            CallRunner::Call(
                "GetUserData", {{"PlayFabId", id}, {"Keys", {"exp", "selectedTrophies"}}},
                [item, id, position, avatar, gathering, generation](const json& data) {
                    const auto shown = JsonRead::OptionalText(data, {"Data", "selectedTrophies", "Value"});
                    if (shown && gathering->ownId)
                        platform::Debug::Log("x : " + JsonRead::Text(item, {"DisplayName"}));
                    const int32_t exp =
                        JsonRead::Int(JsonRead::Text(data, {"Data", "exp", "Value"})).value_or(0);
                    Entry entry(item, exp, Showcase(shown), position);
                    entry.avatarCode = avatar;
                    // After a ResetRun the entry still goes to its caller but is not stored, which
                    // keeps the new run's buffer free of old profiles. When two lookups of one
                    // player overlap, emplace keeps the first.
                    if (generation == Run().generation) Run().users.emplace(id, entry);
                    gathering->Add(entry);
                },
                [gathering](const CallFailure& failure) { gathering->Fail(failure); });
        },
        [gathering](const CallFailure& failure) { gathering->Fail(failure); });
}

// Sends one leaderboard query and hands its entries, with their profiles, to `deliver`.
void Query(const std::string& operation, json request, int64_t version, std::optional<std::string> ownId,
           std::function<void(Gathering&)> deliver, std::function<void(size_t answered)> answered = {}) {
    // The request must already hold StatisticName as text. A negative version means the current
    // one and sends no Version member.
    const std::string name = request["StatisticName"];
    if (version >= 0) request["Version"] = version;
    // Taken when the query is sent, so the answer can tell whether a ResetRun came in between.
    const uint64_t generation = Run().generation;
    CallRunner::Call(
        operation, request,
        [name, version, ownId, deliver, answered, generation](const json& answer) {
            RunState& run = Run();
            // Only a query without a version may teach today's version; an answer about an older
            // version would put a past number in the map.
            if (const json* reported = JsonRead::Find(answer, {"Version"});
                version < 0 && reported && reported->is_number_integer() && generation == run.generation)
                run.todayVersions.emplace(name, reported->get<int64_t>());
            const json* found = JsonRead::Find(answer, {"Leaderboard"});
            const json entries = found && found->is_array() ? *found : json::array();
            // Reports the raw number of entries, before profiles are fetched and zero scores
            // dropped.
            if (answered) answered(entries.size());
            auto gathering = std::make_shared<Gathering>();
            gathering->expected = entries.size();
            gathering->ownId = ownId;
            gathering->deliver = deliver;
            // With no entries neither Add nor Fail would ever be called, so the empty list is
            // delivered directly.
            if (entries.empty()) return deliver(*gathering);
            for (const json& item : entries) LookUp(item, gathering, generation);
        },
        [deliver, answered](const CallFailure& failure) {
            // The query itself failed, so no entry will follow. A gathering that expects one step
            // makes Fail log the error and deliver it at once with an empty list.
            if (answered) answered(0);
            Gathering failed;
            failed.deliver = deliver;
            failed.expected = 1;
            failed.Fail(failure);
        });
}

// Yesterday's daily-challenge version: today's, as the run first learned it, minus one; none when it
// cannot be learned.
void WithYesterdayVersion(std::function<void(std::optional<int64_t> version, PelkorResult error)> then) {
    // If today's version was learned as 12, this gives 11.
    auto known = []() -> std::optional<int64_t> {
        auto& versions = Run().todayVersions;
        auto found = versions.find(LeaderboardManager::kDailyChallengeName);
        if (found == versions.end()) return std::nullopt;
        return found->second - 1;
    };
    if (auto version = known()) return then(version, std::nullopt);
    // Asks for a single entry of today's leaderboard. The entries are ignored: the request is made
    // because Query notes the reported version on the way.
    LeaderboardManager::GetRanks(LeaderboardManager::kDailyChallengeName, -1, 0, 1,
                                 [then, known](const Entries&, PelkorResult error) {
                                     // Read from the map again, as Query fills it before
                                     // delivering. Version and error can both be none, when the
                                     // answer carried no version or a reset came in between, so
                                     // callers must test the version and not the error.
                                     auto version = known();
                                     then(version, version ? std::nullopt : error);
                                 });
}

// Built once: three score-attack types times four expansions gives 12 names, and the three
// challenge names bring it to 15.
const std::vector<std::string>& WarmUpNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (auto type : {LeaderboardType::Daily, LeaderboardType::Monthly, LeaderboardType::AllTime})
            for (auto expansion : {ZEV::Rules::Expansion::None, ZEV::Rules::Expansion::Classic,
                                   ZEV::Rules::Expansion::Wood, ZEV::Rules::Expansion::Desert})
                list.push_back(LeaderboardManager::GetShortCode(type, expansion));
        for (auto type : {LeaderboardType::DailyChallenge, LeaderboardType::DailyChallengeYesterday,
                          LeaderboardType::DailyChallengeAlltime})
            list.push_back(LeaderboardManager::GetShortCode(type, ZEV::Rules::Expansion::None));
        return list;
    }();
    return names;
}

// One cursor walks the names; a tick and each answer both move it, so a tick may pass over names.
platform::Routine WarmUp(uint64_t generation) {
    // Can be held across the waits below, because a reset changes this object in place and never
    // replaces it.
    RunState& run = Run();
    const auto& names = WarmUpNames();
    // A reset raises the generation, which ends an old walk at its next tick and leaves the cursor
    // to the new one.
    while (!run.init && generation == run.generation) {
        // The bounds test comes first, since answers that arrived during the wait may have pushed
        // the cursor past the end. Yesterday's name is not requested.
        if (run.cursor >= names.size() || names[run.cursor] == LeaderboardManager::kYesterdayName) {
            ++run.cursor;
        } else {
            const std::string& name = names[run.cursor];
            platform::Debug::LogWarning(name + " Loaded");
            // The entries are dropped; what stays is the profiles of the first seven places and
            // the leaderboard's version, stored by LookUp and Query.
            LeaderboardManager::GetRanks(name, -1, 0, 7, [generation](const Entries&, PelkorResult) {
                if (generation == Run().generation) ++Run().cursor;
            });
        }
        ++run.cursor;
        // Set before the last wait, so init() turns true one tick before the routine ends.
        if (run.cursor >= names.size()) run.init = true;
        co_await platform::WaitForSecondsRealtime(1.0f);
    }
}

}  // namespace

// --- entries -------------------------------------------------------------------------------------------

Entry::NewPlayerEntry(const json& entry, int32_t experience, std::array<int32_t, 3> showcase,
                      int32_t position)
    : id(JsonRead::Text(entry, {"PlayFabId"})),
      displayName(JsonRead::Text(entry, {"DisplayName"})),
      rank(position + 1),
      exp(experience),
      score(IntOf(entry, "StatValue", 0)),
      trophiesShowcase(showcase) {}

std::string Entry::ToString() const {
    return "[ " + displayName + " #" + std::to_string(rank) + " (" + std::to_string(elo) + ") ]";
}

// --- process-wide --------------------------------------------------------------------------------------

std::string LeaderboardManager::GetShortCode(LeaderboardType type, ZEV::Rules::Expansion expansion) {
    // Only the three score-attack types use this word: Monthly with Wood gives
    // "ScoreAttack_Wood_MonthlyElo". The challenge types give the same name for every expansion.
    std::string word;
    switch (expansion) {
        case ZEV::Rules::Expansion::None:
            word = "Base";
            break;
        case ZEV::Rules::Expansion::Classic:
            word = "Classic";
            break;
        case ZEV::Rules::Expansion::Wood:
            word = "Wood";
            break;
        case ZEV::Rules::Expansion::Desert:
            word = "Desert";
            break;
    }
    switch (type) {
        case LeaderboardType::Daily:
            return "ScoreAttack_" + word + "_DailyElo";
        case LeaderboardType::Monthly:
            return "ScoreAttack_" + word + "_MonthlyElo";
        case LeaderboardType::AllTime:
            return "ScoreAttack_" + word + "_AllTimeElo";
        case LeaderboardType::DailyChallenge:
            return kDailyChallengeName;
        case LeaderboardType::DailyChallengeYesterday:
            // A marker for this class, not a statistic to send: GetRanks and GetMyRank swap it for
            // the daily challenge with a version.
            return kYesterdayName;
        case LeaderboardType::DailyChallengeAlltime:
            return "Challenge_AllTimeElo";
    }
    return "";
}

// Hands out the live map: changes through it affect how yesterday's version is found, and ResetRun
// empties it.
std::map<std::string, int64_t>& LeaderboardManager::today_versions() {
    return Run().todayVersions;
}

// The live map as well; removing a player here makes the next LookUp fetch that profile again.
std::map<std::string, Entry>& LeaderboardManager::user_buffer() {
    return Run().users;
}

bool LeaderboardManager::init() {
    return Run().init;
}

// Clears the maps and the warm-up's progress, after which Init may start a new walk. Requests
// under way are not cancelled; they still answer their callers.
void LeaderboardManager::ResetRun() {
    RunState& run = Run();
    // Worked out before the assignment below, which sets the generation back to 0. Without this,
    // answers from the first run would look current again.
    const uint64_t next = run.generation + 1;
    run = RunState{};
    run.generation = next;
}

void LeaderboardManager::Init() {
    RunState& run = Run();
    if (run.started) return;
    OnlineManager* facade = OnlineManager::Instance();
    // started stays false on this path, so Init can be called again once the facade exists.
    if (!facade) {
        platform::Debug::LogWarning("Leaderboards - no backend facade to warm up on");
        return;
    }
    run.started = true;
    facade->StartCoroutine(WarmUp(run.generation));
}

// startRank is zero-based and a negative version asks for the current one. The list can be shorter
// than maxCount, as entries with score 0 or a failed profile are left out. result is called
// unchecked, so it must not be empty.
void LeaderboardManager::GetRanks(const std::string& name, int64_t version, int32_t startRank,
                                  int32_t maxCount, ListCallback result) {
    // The version passed in is ignored for yesterday; the call is repeated under the daily
    // challenge's name with the version found.
    if (name == kYesterdayName) {
        return WithYesterdayVersion(
            [startRank, maxCount, result](std::optional<int64_t> yesterday, PelkorResult error) {
                // The error may be none here although the list is empty, when the backend answered
                // without a version.
                if (!yesterday) return result({}, error);
                GetRanks(kDailyChallengeName, *yesterday, startRank, maxCount, result);
            });
    }
    if (version >= 0)
        platform::Debug::Log("Version " + std::to_string(version) + " set to Leaderboard " + name);
    const json request = {{"StatisticName", name},
                          {"StartPosition", startRank},
                          {"MaxResultsCount", maxCount},
                          {"ProfileConstraints", kProfileConstraints}};
    Query("GetLeaderboard", request, version, std::nullopt,
          [result](Gathering& gathered) { result(gathered.list, gathered.error); });
}

// Calls myrank first and result after it. myrank may be empty and is skipped after an error;
// result is called in either case and must not be empty.
void LeaderboardManager::GetMyRank(const std::string& name, int64_t version, EntryCallback myrank,
                                   ListCallback result) {
    if (name == kYesterdayName) {
        return WithYesterdayVersion([myrank, result](std::optional<int64_t> yesterday, PelkorResult error) {
            if (!yesterday) return result({}, error);
            GetMyRank(kDailyChallengeName, *yesterday, myrank, result);
        });
    }
    // Also passed to Query as the id by which the gathering picks out the player's own entry.
    const std::string ownId = OnlineManager::AuthenticatedPlayerId().value_or("");
    const json request = {{"PlayFabId", ownId},
                          {"StatisticName", name},
                          {"MaxResultsCount", 1},
                          {"ProfileConstraints", kProfileConstraints}};
    Query(
        "GetLeaderboardAroundPlayer", request, version, ownId,
        [myrank, result](Gathering& gathered) {
            if (!gathered.error) {
                // The player's entry comes from `own` and not from the list, because the list
                // leaves out a score of 0.
                Entry me = gathered.own.value_or(Entry{});
                // A score of 0 counts as not ranked: a player at position 41 would have rank 42
                // but gets -1.
                if (me.score == 0) me.rank = -1;
                if (myrank) myrank(me);
            }
            result(gathered.list, gathered.error);
        },
        [](size_t answered) {
            platform::Debug::Log("Leaderboard successfully fetched with " + std::to_string(answered) +
                                 " entries");
        });
}

// Counts the entries of one request, so the result stops at 100: a leaderboard of 230 players
// gives 100. Entries with score 0 are counted, and a failure gives 0. Yesterday's name is not
// translated here, which is why Setup treats it apart.
void LeaderboardManager::GetSize(const std::string& name, std::function<void(int32_t)> response) {
    CallRunner::Call(
        "GetLeaderboard", {{"StatisticName", name}, {"StartPosition", 0}, {"MaxResultsCount", 100}},
        [response](const json& answer) {
            const json* found = JsonRead::Find(answer, {"Leaderboard"});
            const auto size = found && found->is_array() ? static_cast<int32_t>(found->size()) : 0;
            if (response) response(size);
        },
        [response](const CallFailure& failure) {
            platform::Debug::LogError(failure.error.message);
            if (response) response(0);
        });
}

// --- per instance --------------------------------------------------------------------------------------

LeaderboardManager::LeaderboardManager() : self_(std::make_shared<LeaderboardManager*>(this)) {}

// self_ goes with the object, so answers still under way find their weak handle expired and leave
// the manager alone.
LeaderboardManager::~LeaderboardManager() = default;

// Appends without looking for an earlier copy of the page. QueryPage takes the first match, so
// with duplicates the oldest copy is the one it shows.
void LeaderboardManager::StorePage(const std::string& name, int32_t page, const Entries& content) {
    LeaderboardBuffer& pages = buffer[name];
    pages.shortCode = name;
    pages.pages.push_back(LeaderboardPage{page, content});
}

// Chooses the leaderboard that FetchData reads. The size arrives later through a callback, and
// until then currentLeaderboardSize keeps its former value.
void LeaderboardManager::Setup(LeaderboardType type, ZEV::Rules::Expansion expansion) {
    currentType = type;
    currentExpansion = expansion;
    const std::string name = GetShortCode(type, expansion);
    buffer[name].shortCode = name;
    std::weak_ptr<LeaderboardManager*> weak = self_;
    // The other types can be counted by name alone; yesterday's needs a version, which GetSize
    // does not take.
    if (type != LeaderboardType::DailyChallengeYesterday) {
        return GetSize(name, [weak](int32_t size) {
            if (auto self = weak.lock()) (*self)->currentLeaderboardSize = size;
        });
    }
    WithYesterdayVersion([weak](std::optional<int64_t> yesterday, PelkorResult) {
        // With no version to ask for, the size stays as it was.
        if (!yesterday) return;
        CallRunner::Call(
            "GetLeaderboard",
            {{"StatisticName", kDailyChallengeName},
             {"StartPosition", 0},
             {"MaxResultsCount", 100},
             {"Version", *yesterday}},
            [weak](const json& answer) {
                const json* found = JsonRead::Find(answer, {"Leaderboard"});
                // The size is written only if the manager still exists and the answer holds a
                // list. A failed request leaves it alone too, unlike GetSize, which reports 0.
                if (auto self = weak.lock(); self && found && found->is_array())
                    (*self)->currentLeaderboardSize = static_cast<int32_t>(found->size());
            },
            [](const CallFailure& failure) { platform::Debug::LogError(failure.error.message); });
    });
}

// Shows the page at pageIndex, trying the stored pages first, then the page already on show, and
// the backend last. The first two answer before this method returns, so complete may run inside
// the call.
void LeaderboardManager::QueryPage(LeaderboardType type, ZEV::Rules::Expansion expansion,
                                   PageCallback complete) {
    const std::string name = GetShortCode(type, expansion);
    LeaderboardBuffer& pages = buffer[name];
    pages.shortCode = name;
    for (const LeaderboardPage& page : pages.pages) {
        if (page.page != pageIndex) continue;
        // Copied, so later changes to the buffer do not alter the page on show.
        CurrentPage = page.content;
        if (complete) complete(CurrentPage);
        return;
    }
    // Reached when the page is not in the buffer: the page on show will do if type, expansion and
    // index are the ones it was asked for with.
    if (!CurrentPage.empty() && type == currentType && expansion == currentExpansion &&
        pageIndex == lastPageIndex) {
        if (complete) complete(CurrentPage);
        return;
    }
    lastPageIndex = pageIndex;
    std::weak_ptr<LeaderboardManager*> weak = self_;
    // Pages turn into zero-based positions: with a page size of 10, page 2 starts at position 20.
    GetRanks(name, -1, pageIndex * pageSize, pageSize,
             [weak, name, complete](const Entries& entries, PelkorResult error) {
                 auto self = weak.lock();
                 if (!self) return;
                 LeaderboardManager& manager = **self;
                 // Replaced after an error as well, with whichever entries did arrive, possibly
                 // none; only an error-free page goes into the buffer.
                 manager.CurrentPage = entries;
                 if (error)
                     manager.lastPageIndex = -1;  // asked again next time
                 else
                     manager.StorePage(name, manager.pageIndex, entries);
                 if (complete) complete(manager.CurrentPage);
             });
}

// Fetches the player's own rank, then the current page, one after the other. It always asks the
// backend and does not read stored pages. complete runs once the page is in place, and is not
// called if the manager is gone by then.
platform::Routine LeaderboardManager::FetchData(std::function<void()> complete) {
    const std::string name = GetShortCode(currentType, currentExpansion);
    // Shared with the callbacks, which can run after this routine has been dropped.
    auto finished = std::make_shared<bool>(false);
    std::weak_ptr<LeaderboardManager*> weak = self_;
    GetMyRank(
        name, -1,
        [weak](const NewPlayerEntry& me) {
            if (auto self = weak.lock()) (*self)->Me = me;
        },
        [weak, name, finished, complete](const Entries&, PelkorResult) {
            auto self = weak.lock();
            // The flag must be set on this path too, or the loop at the end would wait for a page
            // that nobody requested.
            if (!self) {
                *finished = true;
                return;
            }
            LeaderboardManager& manager = **self;
            // Requested even when the rank query failed, so an error there does not keep the page
            // from loading.
            GetRanks(name, -1, manager.pageIndex * manager.pageSize, manager.pageSize,
                     [weak, name, finished, complete](const Entries& entries, PelkorResult error) {
                         *finished = true;
                         auto alive = weak.lock();
                         if (!alive) return;
                         LeaderboardManager& owner = **alive;
                         owner.CurrentPage = entries;
                         // An incomplete page is shown but not stored, so QueryPage will not take
                         // it from the buffer later.
                         if (!error) owner.StorePage(name, owner.pageIndex, entries);
                         if (complete) complete();
                     });
        });
    // Waits at least one frame even when both answers came at once. From here on only the shared
    // flag is read, so the routine may outlast the manager.
    co_await platform::NextFrame{};
    while (!*finished) co_await platform::NextFrame{};
    // One more frame after the answer, before whoever waits on the routine goes on.
    co_await platform::NextFrame{};
}

}  // namespace Verdax
