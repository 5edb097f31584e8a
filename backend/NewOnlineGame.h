#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AsynchGame.h"

// A new online game before its record exists: the owner's seat from the session, one seat per invited
// player from his profile (in the order the profiles arrived), then the model's open and bot seats.
// A failed profile lookup takes the store's failure path and the game is never made.
void MakeNewOnlineGame(const NewGameConfig& config, const DedicatedMetadata& metadata,
                       const std::vector<std::string>& invitesList,
                       std::function<void(std::shared_ptr<AsynchGame> game)> onComplete);
