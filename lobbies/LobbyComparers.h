#pragma once

#include "app/DataManager.h"

// The order of local saved games: the later last write first; equal times are equal (0), so a stable sort
// with operator() keeps them in the order they came.
class LobbyOfflineGameInfoComparer {
public:
    virtual ~LobbyOfflineGameInfoComparer() = default;
    virtual int Compare(const DataManager::GameInstance& a, const DataManager::GameInstance& b) const;
    bool operator()(const DataManager::GameInstance& a, const DataManager::GameInstance& b) const;
};
