/*
 * Queues push messages in the store until the player fetches them; sending and fetching both go
 * through RegisteredToken, so they agree on who counts as registered.
 */
#include "server/PushInbox.h"

namespace server {

namespace {

constexpr const char* kUnregistered = "0";

// A missing, an empty and a "0" token all become nullopt, which leaves callers one case to test.
std::optional<std::string> RegisteredToken(CallContext& ctx, std::string_view playerId) {
    auto token = ctx.store.PushToken(playerId);
    if (!token || token->empty() || *token == kUnregistered) return std::nullopt;
    return token;
}

}  // namespace

void PushTo(CallContext& ctx, std::string_view playerId, const std::string& title, const std::string& body,
            const json& data) {
    auto token = RegisteredToken(ctx, playerId);
    if (!token) return;
    const json message = {{"Notification", {{"Title", title}, {"Body", body}}}, {"Data", data}};
    // The message is filed under the token registered at the time of sending.
    ctx.store.AddPushMessage(playerId, *token, message.dump(), ctx.now);
}

std::string SenderName(CallContext& ctx) {
    auto account = ctx.store.AccountById(ctx.caller);
    return account && !account->displayName.empty() ? account->displayName : "A player";
}

json GetPushMessages(CallContext& ctx, const json&) {
    json messages = json::array();
    if (auto token = RegisteredToken(ctx, ctx.caller))
        for (const auto& text : ctx.store.TakePushMessages(ctx.caller, *token)) {
            // A stored text that does not parse to an object is skipped, so one bad entry cannot
            // fail the whole answer.
            json message = json::parse(text, nullptr, false);
            if (message.is_object()) messages.push_back(std::move(message));
        }
    return {{"Messages", messages}};
}

}  // namespace server
