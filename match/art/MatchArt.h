#pragma once

#include <string>
#include <vector>

// The match screen's own art, drawn by code: the watercolour backdrops of each expansion, the backgrounds
// behind the board and the top bar, the banner's train and bridge, and the aridity overlay's sun and arrow.
namespace MatchArt {

inline constexpr const char* kAridSun = "Match/AridSun";
inline constexpr const char* kArrow = "Match/Arrow";  // points down
inline constexpr const char* kLastRoundFlag = "Match/LastRoundFlag";
inline constexpr const char* kBannerBand = "Match/BannerBand";  // nine-sliced, white

// "BgAcquerelloBAS", "BgAcquerelloWOO", "BgAcquerelloDES".
std::vector<std::string> BackdropNames();
// "Match/Bg<Expansion>" and "Match/BgTop<Expansion>" for None, Classic, Wood and Desert: what the board's and
// the top bar's "BGs/" templates show.
std::vector<std::string> BackgroundNames();
// "Match/Train<Blue|Green|Yellow>", "Match/Bridge<Blue|Green|Yellow>".
std::vector<std::string> TrainAndBridgeNames();

// Registers every sprite above; again is harmless.
void Register();

}  // namespace MatchArt
