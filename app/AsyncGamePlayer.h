#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "rules/EnumNames.h"

// One seat of an online game. Seats travel in the record's "gameData" in this member order.
class AsyncGamePlayer {
public:
    enum class State : int32_t {
        OWNER = 0,
        OPEN = 1,
        INVITED = 2,
        ACCEPTED = 3,
        JOINED = 4,
        DECLINED = 5,
        BOT = 6
    };

    static constexpr const char* kBotId = "BOT";

    std::string id;  // "BOT" for a bot seat
    std::string displayName;
    State state = State::OWNER;
    int32_t localId = 0;  // the seat index of bot seats and of seats of a partial game
    int32_t elo = 0;
    std::optional<std::string> avatarCode;
    bool isExpired = false;
    bool hasSeenResults = false;
    bool hasWithdrawn = false;
    bool hasSentScore = false;
    int32_t score = 0;  // the final score
    bool isGuest = false;

    AsyncGamePlayer() = default;
    AsyncGamePlayer(std::string playerId, std::string displayname, int32_t eloValue,
                    std::optional<std::string> avatar, bool guest)
        : id(std::move(playerId)),
          displayName(std::move(displayname)),
          elo(eloValue),
          avatarCode(std::move(avatar)),
          isGuest(guest) {}

    // "BOT" for a bot seat, else the first 7 characters of the id (all of a shorter one).
    std::string ShortId() const;
    // The seat as log lines show it.
    std::string ToString() const;
    // Guests are told apart by their display name.
    static bool IsGuestName(std::string_view name);
    // A bot seat; without a name it is "BOT_" and the seat index.
    static AsyncGamePlayer CreateBot(int32_t localId, std::optional<std::string> botName = std::nullopt);

    template <class V>
    void VisitJson(V& v) {
        v("id", id);
        v("displayName", displayName);
        v("state", state);
        v("localId", localId);
        v("elo", elo);
        v("avatarCode", avatarCode);
        v("isExpired", isExpired);
        v("hasSeenResults", hasSeenResults);
        v("hasWithdrawn", hasWithdrawn);
        v("hasSentScore", hasSentScore);
        v("score", score);
        v("isGuest", isGuest);
        if constexpr (V::kWrites) {
            const std::string shortId = ShortId();
            v("ShortId", shortId);
        }
    }
};

template <>
struct ZEV::Rules::EnumTable<AsyncGamePlayer::State> {
    using S = AsyncGamePlayer::State;
    static constexpr std::pair<S, std::string_view> entries[] = {
        {S::OWNER, "OWNER"},   {S::OPEN, "OPEN"},         {S::INVITED, "INVITED"}, {S::ACCEPTED, "ACCEPTED"},
        {S::JOINED, "JOINED"}, {S::DECLINED, "DECLINED"}, {S::BOT, "BOT"}};
};
