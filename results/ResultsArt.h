#pragma once

#include <string>
#include <vector>

// The score views' sprites drawn by code: the network letters "a" to "f" and "ERROR" of the board's exit
// marks, and the face sprites the breakdown popup's dice strips name (ScorePopupPlan::FaceSpriteName of each
// face's art).
namespace ResultsArt {

std::vector<std::string> LetterNames();
// Registers the letters and one face sprite per face art of the data set; again is harmless.
void Register();

}  // namespace ResultsArt
