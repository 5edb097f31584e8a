#pragma once

#include <cstdint>
#include <string>

#include "app/GameInstance.h"
#include "platform/Engine.h"

// The scripted end-to-end run: from the main menu, a custom offline match on the game creation page's
// default configuration is started and played by taps to its end, as a person would, then saved.
namespace Autoplay {

// The creation page's fresh custom game (the base game, the challenge board, three base goals) with the
// seed given; the goals are drawn from the seed too, so a run can be repeated.
GameInstance DefaultCustomGame(int32_t seed);

struct Result {
    bool finished = false;
    std::string savePath;  // the match's save file
    int32_t score = 0;     // the rules' total, as the replay tool counts it
    int64_t frames = 0;
    std::string error;  // why it did not finish
};

inline constexpr double kGiveUpSeconds = 3600;  // simulated

// The engine must have been started (Boot::Start) headless.
Result Run(platform::Engine& engine, int32_t seed, double frameSeconds = 1.0 / 60);

}  // namespace Autoplay
