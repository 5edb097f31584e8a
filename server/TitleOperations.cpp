/*
 * Turns JSON requests into store calls and JSON answers for news, the clock and push tokens; a bad
 * field is refused as InvalidParams before the store is touched.
 */
#include "server/Operations.h"
#include "server/Periods.h"
#include "server/ServiceError.h"
#include "server/Validation.h"

namespace server {

json GetTitleNews(CallContext& ctx, const json& request) {
    // A missing or null Count means 10, while an explicit 0 or 101 is refused rather than clamped.
    std::int64_t count = OptionalInt32(request, "Count").value_or(10);
    if (count < 1 || count > 100) throw ApiError(ErrorCode::InvalidParams, "Count must be 1 to 100");
    json news = json::array();
    for (const auto& item : ctx.store.LatestNews(count))
        news.push_back({{"NewsId", item.id},
                        {"Title", item.title},
                        {"Body", item.body},
                        {"Timestamp", IsoUtcText(item.timestampMillis)}});
    return {{"News", news}};
}

json GetTime(CallContext& ctx, const json&) { return {{"Time", IsoUtcText(ctx.now)}}; }

json AndroidDevicePushNotificationRegistration(CallContext& ctx, const json& request) {
    std::string token = RequireString(request, "DeviceToken", kMaxPushTokenLength);
    // RequireString accepts an empty text that is present, so emptiness needs its own test.
    if (token.empty()) throw ApiError(ErrorCode::InvalidParams, "DeviceToken is empty");
    ctx.store.SetPushToken(ctx.caller, token);
    return json::object();
}

}  // namespace server
