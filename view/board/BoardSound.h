#pragma once

#include <string_view>

// The one place the board view plays a sound ("TileBlocked", "CarBy", "LongestRail"), as a random variant
// in parallel with what is playing.
void PlayBoardSound(std::string_view name);
