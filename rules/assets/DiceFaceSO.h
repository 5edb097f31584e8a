#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/Enums.h"

namespace ZEV::Rules {

// How the view draws a face in one orientation; the rules only carry it.
struct GraphicReference {
    std::string prefabName;
    bool XFlipped = false;
    ::CustomStation customStation = ::CustomStation::Normal;

    GraphicReference() = default;
    GraphicReference(std::string prefab, bool flipped, ::CustomStation station)
        : prefabName(std::move(prefab)), XFlipped(flipped), customStation(station) {}
    bool operator==(const GraphicReference&) const = default;
};

// Authored order is kept: the view and the copies enumerate it.
using GraphicDictionary = std::vector<std::pair<::Rotations, GraphicReference>>;

// A 3×3 grid of LinkType values indexed [x][y]: x 0..2 west to east, y 0..2 north to south.
using FaceLinkGrid = std::array<std::array<int32_t, 3>, 3>;

// One face asset. Special faces load as "DiceFaces/Base/" + name; dice reference their faces by path.
struct DiceFaceSO {
    std::string name;
    FaceType type = FaceType::Empty;
    bool isStation = false;
    bool multiLink = false;  // secondLinks is a second, independent line
    FaceLinkGrid faceLinks{};
    FaceLinkGrid secondLinks{};
    LinkType clickType = LinkType::None;  // carried, never read by the rules
    int32_t customDataInt = -1;           // handed to the cell's expansion counter
    std::array<int32_t, 2> coordinatesInAtlas{0, 0};
    // Must be a prefix of Rotations of length 1, 2, 4 or 8: turning steps through it by position.
    std::vector<::Rotations> possibleRotations{::Rotations::Base};
    GraphicDictionary prefabNameDictionary;

    // Link of the main grid at a LinkDirection slot 0..8 (slot = 3·row + column).
    int32_t LinkAtSlot(int32_t slot) const { return faceLinks[slot % 3][slot / 3]; }
    int32_t SecondLinkAtSlot(int32_t slot) const { return secondLinks[slot % 3][slot / 3]; }

    bool operator==(const DiceFaceSO&) const = default;
};

}  // namespace ZEV::Rules
