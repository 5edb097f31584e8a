#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/NewGameConfig.h"
#include "app/TimerSetting.h"
#include "backend/GenericFriendsServices.h"

// The record and the backend request of a new online game, shared by the creation page and the invite
// popup's challenge after a match.
namespace OnlineGameSetup {

inline constexpr int32_t kMaxWaitingMinutes = 2880;

// A friend's avatar code as a number; 0 when missing or not a number.
int32_t AvatarOf(const GenericFriendsServices::Friend& friend_);

// The player list of an online game: the local player, then the friends in order.
void ApplyFriends(DataManager::GameInstance& game, const std::string& localName, int32_t localAvatar,
                  const std::vector<GenericFriendsServices::Friend>& friends);

// What the backend is asked to create for an online game with that many invitees.
NewGameConfig OnlineGameConfig(const DataManager::GameInstance& game, int inviteeCount);

// The online custom game that challenges friends to a finished match: its configuration (seed included),
// as a custom game, with the chosen turn timer; no causes, no save path yet. A seed of -1 (a clock request
// the match already answered) is replaced by playedSeed, the seed the match was played with.
DataManager::GameInstance ChallengeRecord(const DataManager::GameInstance& finished, int32_t playedSeed,
                                          TimerValues timer, const std::string& localName,
                                          int32_t localAvatar,
                                          const std::vector<GenericFriendsServices::Friend>& friends);

}  // namespace OnlineGameSetup
