/*
 * Prints seats for logs and builds bot seats; ShortId tells a bot by its id, not by its state, and
 * a guest is told by the start of the name.
 */
#include "app/AsyncGamePlayer.h"

std::string AsyncGamePlayer::ShortId() const {
    return id == kBotId ? id : id.substr(0, 7);
}

std::string AsyncGamePlayer::ToString() const {
    std::string text = "[ AsyncPlayer | State:" + ZEV::Rules::EnumName(state) + " | Name:" + displayName +
                       " | LocalID:" + std::to_string(localId) + " | ID:" + id;
    if (avatarCode && !avatarCode->empty()) text += " | Avatar:" + *avatarCode;
    return text + " ]";
}

bool AsyncGamePlayer::IsGuestName(std::string_view name) {
    return name.starts_with("Guest");
}

AsyncGamePlayer AsyncGamePlayer::CreateBot(int32_t localId, std::optional<std::string> botName) {
    AsyncGamePlayer bot;
    bot.id = kBotId;
    bot.localId = localId;
    // Only a missing name gets the fallback: seat 3 becomes "BOT_3", while an empty name stays
    // empty.
    bot.displayName = botName ? *botName : "BOT_" + std::to_string(localId);
    bot.state = State::BOT;
    bot.elo = 0;
    bot.avatarCode = "0";
    return bot;
}
