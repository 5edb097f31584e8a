/*
 * Turns the time operation's text answer into 100 ns ticks. The text is first parsed to Unix
 * milliseconds, which are then scaled and shifted to the tick epoch. Text that does not fit the
 * pattern yields no value, and GetTicks hands that on as a failed call rather than as some default
 * time.
 */
#include "backend/ServerTime.h"

#include <chrono>

#include "backend/JsonRead.h"

namespace ServerTime {

int64_t TicksFromUnixMillis(int64_t unixMillis) {
    // 1000 ms scale to 10000000 ticks, which gives 621355968010000000 in all.
    return unixMillis * kTicksPerMilli + kUnixEpochTicks;
}

namespace {

// Reads exactly count decimal digits from position at. "07" gives 7, while "+7", " 7" or a text
// that ends too early gives none.
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<int64_t> UnixMillisFromIso(std::string_view text) {
    using namespace std::chrono;
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text.back() != 'Z')
        return std::nullopt;
    auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    int millis = 0;
    // What stands between the seconds and the closing Z: nothing, or a point and exactly three
    // digits. ".250" gives 250 ms; ".25" is refused.
    const std::string_view rest = text.substr(19, text.size() - 20);
    if (!rest.empty()) {
        if (rest.size() != 4 || rest[0] != '.') return std::nullopt;
        auto fraction = Digits(rest, 1, 3);
        if (!fraction) return std::nullopt;
        millis = *fraction;
    }
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // ok() refuses dates such as 30 February; a leap second written as 60 is refused as well.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    const auto at =
        sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second) + milliseconds(millis);
    return duration_cast<milliseconds>(at.time_since_epoch()).count();
}

void GetTicks(std::function<void(int64_t ticks)> succeeded, CallRunner::Failure failed) {
    CallRunner::Call(
        "GetTime", nlohmann::json::object(),
        [succeeded, failed](const nlohmann::json& answer) {
            if (auto millis = UnixMillisFromIso(JsonRead::Text(answer, {"Time"}))) {
                if (succeeded) succeeded(TicksFromUnixMillis(*millis));
                return;
            }
            if (failed)
                failed(
                    CallFailure{{CallRunner::kServiceFailed, "BadTime", "the time answer holds no time", 0},
                                PelkorError::TIMEOUT});
        },
        failed);
}

}  // namespace ServerTime
