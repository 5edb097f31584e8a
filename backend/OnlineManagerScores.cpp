/*
 * Sends scores and redeemed points to the server function "UpdatePlayerStats" and works out which
 * daily challenges belong to the server's current day. Each sender picks a statistic through
 * LeaderboardManager and turns the answer or failure into its own callback's form. Redeeming goes
 * further: after the statistic is accepted, achievements are counted and the stored experience is
 * raised in sequence before the caller hears back. The daily challenges take their date from the
 * server's answer, reduce it to a UTC day and map that to an index.
 */
#include <algorithm>
#include <charconv>
#include <chrono>

#include "app/ZEVAchievementManager.h"
#include "backend/CallRunner.h"
#include "backend/JsonRead.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerDataSequence.h"
#include "platform/Debug.h"
#include "rules/ZEVMatchState.h"

using nlohmann::json;
using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;

namespace {

// Verdax::PlayerData::Experience reads the same key as a literal, so the two must stay equal.
constexpr const char* kExpKey = "exp";
// Ceiling for the stored experience; points beyond it are dropped when RaiseExperience clamps the
// sum.
constexpr int32_t kMaxExp = 123750;

PelkorResult Timeout() {
    return PelkorErrorOccurence(PelkorError::TIMEOUT);
}

// A busy service is passed on as such, so the caller can send again after the back-off; every other
// failure is a timeout.
PelkorResult FailureOf(std::optional<PelkorError> kind) {
    // An empty kind compares unequal to GS_THROTTLE, so a failure without a known kind also ends
    // as a timeout.
    return PelkorErrorOccurence(kind == PelkorError::GS_THROTTLE ? PelkorError::GS_THROTTLE
                                                                 : PelkorError::TIMEOUT);
}

// The error score is added, not subtracted, so its own sign decides whether it lowers the result.
int32_t FinalScore(const ZEV::Rules::ZEVMatchState& matchState) {
    const auto& score = matchState.Player().PlayerScoreRef();
    return score.TotalScore() + score.ErrorScore();
}

ZEV::Rules::Expansion ExpansionOf(const ZEV::Rules::ZEVMatchState& matchState) {
    return matchState.MatchStateConfig().availableExpansion;
}

void LogFailure(const std::string& report) {
    platform::Debug::LogError("Error pushing score");
    platform::Debug::LogError(report);
}

// "UpdatePlayerStats" of one statistic. A function that ran into its own error is a failed call too:
// the server kept nothing.
void UpdatePlayerStats(const std::string& statistic, int32_t value,
                       std::function<void(const json&)> succeeded,
                       std::function<void(std::optional<PelkorError> kind)> failed) {
    CallRunner::CallFunction(
        "UpdatePlayerStats", {{"name", statistic}, {"info", value}},
        [succeeded, failed](const json& answer) {
            // A null "Error" counts as none; only a filled one turns the answered call into a
            // failure.
            if (const json* error = JsonRead::Find(answer, {"Error"}); error && !error->is_null()) {
                LogFailure(error->dump());
                // An error inside the function has no common kind, so FailureOf reports it as a
                // timeout, while a failed call below passes on the kind it carries.
                return failed(std::nullopt);
            }
            platform::Debug::Log(answer.dump());
            succeeded(answer);
        },
        [failed](const CallFailure& failure) {
            LogFailure(json{{"code", failure.error.code},
                            {"error", failure.error.name},
                            {"errorMessage", failure.error.message}}
                           .dump());
            failed(failure.common);
        });
}

// The places in a result's "Rank" ("Daily:3/Monthly:12/AllTime:40"); a part that does not read stays -1.
OnlineManager::RankGroup RanksOf(const json& answer) {
    OnlineManager::RankGroup ranks;
    // Stays an empty object when the answer has no "FunctionResult".
    json result = json::object();
    if (const json* found = JsonRead::Find(answer, {"FunctionResult"})) {
        // The function's result may arrive as JSON text or as a ready value; text is parsed
        // without exceptions.
        if (found->is_string())
            result = json::parse(found->get<std::string>(), nullptr, false);
        else
            result = *found;
    }
    const std::string rank = JsonRead::Text(result, {"Rank"});
    size_t start = 0;
    // The last part has no slash, so end becomes the text's length and start passes it, which ends
    // the loop. For "Daily:3/Monthly:12", 18 characters long, end is 7 and then 18, and start goes
    // 0, 8, 19.
    while (start <= rank.size()) {
        size_t end = rank.find('/', start);
        if (end == std::string::npos) end = rank.size();
        const std::string part = rank.substr(start, end - start);
        start = end + 1;
        // Parts of no or one character, as between two slashes, cannot hold a period and a place.
        if (part.size() <= 1) continue;
        const size_t colon = part.find(':');
        if (colon == std::string::npos) continue;
        const std::string period = part.substr(0, colon);
        const int32_t place = JsonRead::Int(std::string_view(part).substr(colon + 1)).value_or(-1);
        // Matched by substring, and a period that is neither daily nor monthly is taken as the
        // all-time place.
        if (period.find("Daily") != std::string::npos)
            ranks.dailyRank = place;
        else if (period.find("Monthly") != std::string::npos)
            ranks.monthlyRank = place;
        else
            ranks.allTimeRank = place;
    }
    return ranks;
}

// Counts from 1, so 1 January is day 1. 1 March is day 60 in 2025 and day 61 in the leap year
// 2024.
int32_t DayOfYear(std::chrono::year_month_day date) {
    using namespace std::chrono;
    const sys_days first{date.year() / January / 1};
    return static_cast<int32_t>((sys_days{date} - first).count()) + 1;
}

// Reads a field of fixed width. The length is checked before a pointer is formed, so a short text
// gives false.
bool ReadNumber(std::string_view text, size_t at, size_t digits, int& value) {
    if (at + digits > text.size()) return false;
    const char* begin = text.data() + at;
    // from_chars stops quietly at the first character that does not fit: "1x" would give 1.
    // Comparing end with the field's end refuses that.
    auto [end, error] = std::from_chars(begin, begin + digits, value);
    return error == std::errc() && end == begin + digits;
}

// The UTC day of a date and time text ("2025-01-01", "2025-01-01T10:00:00.000Z", "...+02:00").
std::optional<std::chrono::year_month_day> UtcDate(std::string_view text) {
    using namespace std::chrono;
    int y = 0, m = 0, d = 0;
    // The order matters: the length test stands before text[4] and text[7] are read.
    if (!ReadNumber(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        !ReadNumber(text, 5, 2, m) || !ReadNumber(text, 8, 2, d))
        return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Refuses days the calendar lacks, such as 30 February.
    if (!date.ok()) return std::nullopt;
    // A bare date has no time or zone and is taken as a UTC day.
    if (text.size() == 10) return date;
    int hh = 0, mm = 0, ss = 0;
    // Again the length test precedes the separators it protects. Second 60 is let through for leap
    // seconds.
    if ((text[10] != 'T' && text[10] != ' ') || !ReadNumber(text, 11, 2, hh) || text.size() < 19 ||
        text[13] != ':' || !ReadNumber(text, 14, 2, mm) || text[16] != ':' || !ReadNumber(text, 17, 2, ss) ||
        hh > 23 || mm > 59 || ss > 60)
        return std::nullopt;
    size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Fractions are checked for at least one digit and then dropped, since they cannot change
        // the day.
        const size_t digits = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at == digits) return std::nullopt;
    }
    // Stays zero for "Z" and for a time without a zone, which therefore counts as UTC.
    minutes offset{0};
    if (at < text.size()) {
        const std::string_view zone = text.substr(at);
        int oh = 0, om = 0;
        if (zone == "Z") {
        } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':' &&
                   ReadNumber(zone, 1, 2, oh) && ReadNumber(zone, 4, 2, om) && oh <= 23 && om <= 59) {
            offset = hours{oh} + minutes{om};
            if (zone[0] == '-') offset = -offset;
        } else {
            return std::nullopt;
        }
    }
    // Subtracting the offset gives UTC and can change the day: "2025-01-01T01:00:00+02:00" is
    // 23:00 on 31 December 2024. Rounding down, not towards zero, keeps this right before 1970
    // too.
    const sys_seconds local = sys_days{date} + hours{hh} + minutes{mm} + seconds{ss};
    return year_month_day{floor<days>(local - offset)};
}

// "redeem" as a decimal integer, also in text form.
std::optional<int32_t> RedeemOf(const json& result) {
    const json* found = JsonRead::Find(result, {"redeem"});
    if (!found) return std::nullopt;
    if (found->is_string()) return JsonRead::Int(found->get<std::string>());
    if (!found->is_number_integer()) return std::nullopt;
    // Held in 64 bits until the range is tested, so 3000000000 is refused instead of wrapping to
    // another number.
    const auto wide = found->get<int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(wide);
}

// The first three achievements advance by the points, the other three by one per redeem. A redeem
// of zero or fewer points does not count as a play.
void CountRedeemAchievements(int32_t points) {
    ZEVAchievementManager* achievements = ZEVAchievementManager::Instance();
    for (auto name : {AchievementNames::DAILY_REDEEM5000, AchievementNames::DAILY_REDEEM10000,
                      AchievementNames::DAILY_REDEEM15000})
        achievements->AchieveProgress(name, points);
    if (points <= 0) return;
    for (auto name :
         {AchievementNames::DAILY_PLAY10, AchievementNames::DAILY_PLAY20, AchievementNames::DAILY_PLAY30})
        achievements->AchieveProgress(name, 1);
}

// The redeemed points onto the stored experience and the session, after every earlier change of it; then
// `written` runs, also when the raise failed.
void RaiseExperience(int32_t points, std::function<void()> written) {
    // Kept from the start, because another player may be signed in by the time the write is
    // answered.
    const std::string playerId = OnlineManager::AuthenticatedPlayFabID().value_or("");
    PlayerDataSequence::Run(kExpKey, [points, playerId, written](PlayerDataSequence::Done sequenceDone) {
        // The sequence is released before the follow-up runs, so work started from there on the
        // same key does not wait for this step.
        auto done = [sequenceDone, written] {
            sequenceDone();
            if (written) written();
        };
        CallRunner::Call(
            "GetUserData", {{"Keys", {kExpKey}}},
            [points, playerId, done](const json& answer) {
                const json* data = JsonRead::Find(answer, {"Data"});
                const int64_t stored = data ? Verdax::PlayerData::Experience(*data) : 0;
                // The sum is made in 64 bits so it cannot overflow before the clamp. Stored 123000
                // plus 5000 gives 128000 and is written as 123750.
                const auto raised = static_cast<int32_t>(std::clamp<int64_t>(stored + points, 0, kMaxExp));
                OnlineManager::UpdatePlayerInfo({{kExpKey, std::to_string(raised)}},
                                                [raised, playerId, done](PelkorResult error) {
                                                    auto live = OnlineManager::LiveSession();
                                                    // The session follows only a successful write, and
                                                    // only if it still belongs to the player whose
                                                    // experience was raised.
                                                    if (!error && live && live->playFabId == playerId)
                                                        live->exp = raised;
                                                    done();
                                                });
            },
            [done](const CallFailure& failure) {
                platform::Debug::LogError("Experience not raised: " + failure.error.message);
                done();
            });
    });
}

}  // namespace

// Pushes to the expansion's all-time statistic; the places for all three periods come from the
// same answer.
void OnlineManager::SendScoreAttack(const ZEV::Rules::ZEVMatchState& matchState, RankCallback callback) {
    UpdatePlayerStats(
        LeaderboardManager::GetShortCode(LeaderboardType::AllTime, ExpansionOf(matchState)),
        FinalScore(matchState),
        [callback](const json& answer) {
            if (callback) callback(std::nullopt, RanksOf(answer));
        },
        [callback](std::optional<PelkorError> kind) {
            if (callback) callback(FailureOf(kind), std::nullopt);
        });
}

// Takes a score already added up instead of a match. It does not read the places, so success
// brings a RankGroup with its initial values.
void OnlineManager::SendScoreAttack(ZEV::Rules::Expansion expansion, int32_t finalScore, const std::string&,
                                    RankCallback callback) {
    UpdatePlayerStats(
        LeaderboardManager::GetShortCode(LeaderboardType::AllTime, expansion), finalScore,
        [callback](const json&) {
            if (callback) callback(std::nullopt, RankGroup{});
        },
        [callback](std::optional<PelkorError> kind) {
            if (callback) callback(FailureOf(kind), std::nullopt);
        });
}

void OnlineManager::SendDailyChallenge(const ZEV::Rules::ZEVMatchState& matchState, PelkorCallback callback) {
    UpdatePlayerStats(
        LeaderboardManager::GetShortCode(LeaderboardType::DailyChallenge, ExpansionOf(matchState)),
        FinalScore(matchState),
        [callback](const json&) {
            if (callback) callback(std::nullopt);
        },
        [callback](std::optional<PelkorError> kind) {
            if (callback) callback(FailureOf(kind));
        });
}

// Hands over today's and yesterday's challenge index, the server's date text and the redeem value.
// The device clock plays no part, so a wrong local date does not shift the challenges.
void OnlineManager::GetDailyChallenges(DailyCallback callback) {
    auto failed = [callback] {
        if (callback) callback(Timeout(), std::nullopt, "", 0);
    };
    Verdax::PlayFabManager* store = Verdax::PlayFabManager::Current();
    if (!store) {
        platform::Debug::LogError("Daily challenges - no games manager to ask");
        return failed();
    }
    // Run also calls back after a failed call, with an empty object. The date and "redeem" are
    // then missing, and the check below turns that into a timeout; a "redeem" of 0 is still valid.
    store->Run("GetDailyChallenges", [callback, failed](const json& result) {
        const auto date = JsonRead::OptionalText(result, {"datetime"});
        if (date) platform::Debug::Log(*date);
        const auto day = date ? UtcDate(*date) : std::nullopt;
        const auto redeem = RedeemOf(result);
        if (!day || !redeem) return failed();
        using namespace std::chrono;
        // Going through sys_days crosses month and year borders: the day before 1 January 2025 is
        // 31 December 2024, day 366, which gives index 62.
        const year_month_day yesterday{sys_days{*day} - days{1}};
        const std::array<int32_t, 2> indexes{CorrectedIndex(DayOfYear(*day)),
                                             CorrectedIndex(DayOfYear(yesterday))};
        if (callback) callback(std::nullopt, indexes, *date, *redeem);
    });
}

// Folds the day of the year into 1..76 by repeating every 76 days: 76 stays 76, 77 becomes 1, 305
// becomes 1 and 366 becomes 62. The largest limit has to be tested first, or day 305 would stop at
// the test for 76 and give 229.
int32_t OnlineManager::CorrectedIndex(int32_t a) {
    if (a > 304) return a - 304;
    if (a > 228) return a - 228;
    if (a > 152) return a - 152;
    if (a > 76) return a - 76;
    return a;
}

// Once the server has accepted the points, the caller gets success even if raising the experience
// failed, since the points are already counted there.
void OnlineManager::RedeemPoints(RedeemCallback callback, int32_t redeemablePoints) {
    UpdatePlayerStats(
        LeaderboardManager::GetShortCode(LeaderboardType::DailyChallengeAlltime, ZEV::Rules::Expansion::None),
        redeemablePoints,
        [callback, redeemablePoints](const json&) {
            CountRedeemAchievements(redeemablePoints);
            // Answered once the experience is written, so a fetch that follows reads the raised value.
            RaiseExperience(redeemablePoints, [callback, redeemablePoints] {
                if (callback) callback(std::nullopt, redeemablePoints);
            });
        },
        [callback](std::optional<PelkorError>) {
            // The kind is ignored here, so a busy service is reported as a timeout too, with 0
            // points redeemed.
            if (callback) callback(Timeout(), 0);
        });
}
