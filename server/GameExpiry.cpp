/*
 * Extends a finished game's stored expiry and pushes the end of the game to its players, both from
 * the game's shared group data.
 */
#include "server/GameExpiry.h"

#include "server/GameRecord.h"
#include "server/PushInbox.h"

#include <charconv>

namespace server {

std::int64_t TicksOf(std::int64_t unixMillis) {
    // One millisecond is 10000 ticks, and Unix time 0 gives 621355968000000000.
    return unixMillis * 10000 + 621355968000000000;
}

void KeepForResults(CallContext& ctx, const std::string& groupId) {
    auto data = ctx.store.GroupData(groupId);
    auto text = EntryValue(data, "expiry");
    if (!text) return;
    std::int64_t expiry = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), expiry);
    // The whole text must be a number: "12x" stops before its end and nothing is written.
    if (text->empty() || error != std::errc() || end != text->data() + text->size()) return;
    const std::int64_t kept = TicksOf(ctx.now + kResultsKeptMillis);
    if (kept > expiry) ctx.store.PutGroupData(groupId, DataEntry{"expiry", std::to_string(kept), true});
}

// SeatIds drops repeats, so a player gets one push per call.
void PushGameCompleted(CallContext& ctx, const std::string& groupId) {
    for (const auto& player : SeatIds(ctx.store.GroupData(groupId)))
        PushTo(ctx, player, "Game over", "A game you played has ended: see the results.",
               {{"type", "gameCompleted"}, {"groupId", groupId}});
}

}  // namespace server
