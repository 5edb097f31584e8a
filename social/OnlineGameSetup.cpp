/*
 * Builds the local record of an online game and the configuration requested from the backend.
 * ChallengeRecord copies a finished match's configuration and uses ApplyFriends for the player
 * list; OnlineGameConfig then turns such a record into a request.
 */
#include "social/OnlineGameSetup.h"

#include <charconv>

namespace OnlineGameSetup {

int32_t AvatarOf(const GenericFriendsServices::Friend& friend_) {
    int32_t value = 0;
    const std::string& code = friend_.avatarCode;
    if (code.empty()) return 0;
    // The whole text must be a number that fits: "12" gives 12, while "12a" gives 0.
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
    return error == std::errc() && end == code.data() + code.size() ? value : 0;
}

void ApplyFriends(DataManager::GameInstance& game, const std::string& localName, int32_t localAvatar,
                  const std::vector<GenericFriendsServices::Friend>& friends) {
    // Replaces any earlier list, so applying friends twice adds nobody twice.
    game.playerInstanceList = {PlayerInstance(localName, PlayerType::Human, localAvatar, 0)};
    for (const auto& friend_ : friends)
        game.playerInstanceList.emplace_back(friend_.displayName, PlayerType::Online, AvatarOf(friend_), 0);
    game.isOnline = !friends.empty();
}

NewGameConfig OnlineGameConfig(const DataManager::GameInstance& game, int inviteeCount) {
    NewGameConfig config;
    config.randomSeed = game.config.randomSeed;
    config.botCount = 0;
    // The local player counts too: 3 invitees make 4 players.
    config.playerCount = inviteeCount + 1;
    config.startingPlayer = 0;
    config.maxWaitingTimeInMinutes = kMaxWaitingMinutes;
    config.maxPlayerGameTimeInMinutes = static_cast<int32_t>(game.timer);
    config.linearTurnOrder = false;
    config.isRanked = true;
    return config;
}

DataManager::GameInstance ChallengeRecord(const DataManager::GameInstance& finished, int32_t playedSeed,
                                          TimerValues timer, const std::string& localName,
                                          int32_t localAvatar,
                                          const std::vector<GenericFriendsServices::Friend>& friends) {
    DataManager::GameInstance game;
    game.type = MatchType::CustomGame;
    game.timer = timer;
    game.config = finished.config;
    // Only -1 is replaced; another seed is kept so the friends get the same one.
    if (game.config.randomSeed == -1) game.config.randomSeed = playedSeed;
    game.config.gameType = ZEV::Rules::GameType::Custom;
    ApplyFriends(game, localName, localAvatar, friends);
    // Even with nobody invited the game is online: the player's score goes into it.
    game.isOnline = true;
    return game;
}

}  // namespace OnlineGameSetup
