#pragma once

#include <string>
#include <string_view>

// The sprite of one face orientation's tile art. The art name is the orientation's prefabName in the data
// set ("HighwayCurve_1"); a mirrored orientation names the unmirrored picture it mirrors.
inline std::string TileSpriteName(std::string_view artName) {
    return "Tiles/" + std::string(artName);
}
