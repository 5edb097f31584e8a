#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/assets/IAssetSource.h"

// The dice artwork, drawn by code into the sprite registry: the die box plates and their marks, and the
// dice atlas whose cells the flat 3D die shows.
inline constexpr const char* kDieBoxPlateSprite = "DieBox/Plate";      // nine-sliced, white
inline constexpr const char* kDieBoxOutlineSprite = "DieBox/Outline";  // nine-sliced ring, white
inline constexpr const char* kDieBoxDashedSprite = "DieBox/Dashed";    // dashed ring of an empty undo slot
inline constexpr const char* kDieBoxUnavailableSprite = "DieBox/Unavailable";  // a barred circle
inline constexpr const char* kDieBoxConsumedSprite = "DieBox/Consumed";        // a cross
inline constexpr const char* kDieBoxUniversitySprite = "DieBox/University";
inline constexpr const char* kDieBoxFactorySprite = "DieBox/Factory";
inline constexpr const char* kDieBoxVillageSprite = "DieBox/Village";
inline constexpr const char* kDieBoxResearchSprite = "DieBox/Research";
inline constexpr const char* kMissingDieSprite = "Dice/Missing";
inline constexpr int kDiceAtlasCells = 16;  // per side: one cell is a sixteenth of the texture

// An atlas cell is a white plate with the face's tile art inked on it, scaled into the inset square.
struct DiceAtlasGeometry {
    static constexpr int kSize = 128;
    static constexpr int kInset = 14;
};
inline constexpr float kDiceInk[3] = {0.13f, 0.14f, 0.18f};  // the tray's dice draw their faces in it

// "DiceAtlas/x_y".
std::string DiceAtlasSpriteName(int x, int y);

// A face in the atlas: its cell and the tile art of its Base orientation, laid on a die plate.
struct DiceAtlasEntry {
    std::array<int32_t, 2> cell{0, 0};
    std::string artName;
};

// Registers the box sprites and one atlas cell per entry. A cell whose tile art is not registered when it is
// first drawn shows the plate with the "missing" mark.
void RegisterDiceArt(const std::vector<DiceAtlasEntry>& atlas);

// The atlas entries of every face of the data set.
std::vector<DiceAtlasEntry> DataSetAtlas(ZEV::Rules::IAssetSource& assets);
