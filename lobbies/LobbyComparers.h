#pragma once

#include "app/DataManager.h"

// The order of local saved games: the later last write first. Equal times give +1 both ways, so use it as
// the key of a stable sort (operator()), never as a three-way comparison.
class LobbyOfflineGameInfoComparer {
public:
    virtual ~LobbyOfflineGameInfoComparer() = default;
    virtual int Compare(const DataManager::GameInstance& a, const DataManager::GameInstance& b) const;
    bool operator()(const DataManager::GameInstance& a, const DataManager::GameInstance& b) const;
};
