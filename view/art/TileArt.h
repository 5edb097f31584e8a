#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SpriteRegistry.h"
#include "rules/CellLink.h"
#include "rules/Enums.h"
#include "rules/assets/IAssetSource.h"

// The sprite of one face orientation's tile art. The art name is the orientation's prefabName in the data
// set ("HighwayCurve_1"); a mirrored orientation names the unmirrored picture it mirrors.
inline std::string TileSpriteName(std::string_view artName) {
    return "Tiles/" + std::string(artName);
}

namespace ViewArt {

// Measures of the tile art, in tile units (the tile is 1 across; v runs down from the north edge).
struct TileGeometry {
    static constexpr int kSize = 128;
    static constexpr float kRoadHalfWidth = 0.17f;
    static constexpr float kDashHalfWidth = 0.018f;
    static constexpr float kDashLength = 0.09f;
    static constexpr float kDashPeriod = 0.16f;  // dashes centred at 0, 0.16, 0.32... from the tile's centre
    static constexpr float kRailOffset = 0.1f;   // each rail's distance from the line's centre
    static constexpr float kRailHalfWidth = 0.02f;
    static constexpr float kSleeperHalfLength = 0.16f;
    static constexpr float kSleeperHalfWidth = 0.02f;
    static constexpr float kSleeperPeriod = 0.1f;  // sleepers centred at 0.05, 0.15... from the centre
};

inline constexpr platform::Color kRoadGrey{0.50f, 0.50f, 0.53f, 1};
inline constexpr platform::Color kRoadDash{0.97f, 0.96f, 0.88f, 1};
inline constexpr platform::Color kRail{0.20f, 0.18f, 0.20f, 1};
inline constexpr platform::Color kSleeper{0.56f, 0.38f, 0.22f, 1};

// What one orientation of a face draws: the links the rules give it in that orientation.
struct TileDrawing {
    std::string picture;  // the art name without its turn ("HighwayCurve")
    ZEV::Rules::FaceType type = ZEV::Rules::FaceType::Base;
    ZEV::Rules::LinkArray primary{};
    std::optional<ZEV::Rules::LinkArray> secondary;
    int quarterTurns = 0;
    int count = 0;  // cacti on a cactus face
};

platform::Sprite DrawTile(const TileDrawing& tile);

// The cactus places of a cactus tile with n cacti, in tile units.
struct CactusPlace {
    float u, v;
};
std::vector<CactusPlace> CactusPlaces(int count);

// The folders of the data set's faces.
inline constexpr const char* kFaceFolders[] = {"DiceFaces/Base", "DiceFaces/Route", "DiceFaces/Wood",
                                               "DiceFaces/Desert", "DiceFaces/Mountain"};

// Registers "Tiles/<art>" for every unturned orientation of every face of those folders, and returns the
// art names. The sprites are drawn on first use.
std::vector<std::string> RegisterTileArt(ZEV::Rules::IAssetSource& assets);

// The drawing of every art name of the data set, for tests and tools.
std::vector<std::pair<std::string, TileDrawing>> TileDrawings(ZEV::Rules::IAssetSource& assets);

}  // namespace ViewArt
