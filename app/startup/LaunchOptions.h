#pragma once

#include <optional>
#include <string>

// How the program was started, for the parts of the game that care.
struct LaunchOptions {
    // The game runs in a desktop window (or headless on a desktop), not on a handheld: the menu keeps the
    // window's size and never goes full screen or turns the screen.
    static inline bool desktop = false;
    // The backend server's address given on the command line (http or https); none: the built-in backend.
    static inline std::optional<std::string> server;
};
