#pragma once

#include <string>

// The client model of one asynchronous online game; its id names the game's snapshot file.
class AsynchGame {
public:
    std::string Id;
};
