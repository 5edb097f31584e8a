#pragma once

// The rich-text sprites of the reward recap, drawn by code: "IconStar" (a reward point) and "IconRank" (a
// podium). The face sprites of the custom dice are the score views' (ResultsArt).
namespace DailyArt {

// Registers them and the face sprites; again is harmless.
void Register();

}  // namespace DailyArt
