#pragma once

#include <memory>

#include "app/AsynchGame.h"
#include "app/AsynchGameState.h"
#include "app/DataManager.h"

// One online row of a lobby: the game, where the lobby files it, and the game record built from it.
class OnlineGameInfo {
public:
    AsynchGameState gameState = AsynchGameState::AVAILABLE;
    DataManager::GameInstance instance;
    std::shared_ptr<AsynchGame> game;

    OnlineGameInfo() = default;
    OnlineGameInfo(AsynchGameState gameState_, DataManager::GameInstance instance_,
                   std::shared_ptr<AsynchGame> game_)
        : gameState(gameState_), instance(std::move(instance_)), game(std::move(game_)) {}
};
