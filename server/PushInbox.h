#pragma once

#include "server/Operations.h"

#include <string>
#include <string_view>

namespace server {

// Push messages are addressed to the token a player registered; without one (or with the token "0" of a
// logged-out device) nothing waits for him. A message is {"Notification": {"Title", "Body"}, "Data": {...}}.
void PushTo(CallContext& ctx, std::string_view playerId, const std::string& title, const std::string& body,
            const json& data);

// The caller as messages name him: his display name, else "A player".
std::string SenderName(CallContext& ctx);

// The caller's messages for his registered token, taken out of the inbox: {"Messages": [...]}.
json GetPushMessages(CallContext& ctx, const json& request);

}  // namespace server
