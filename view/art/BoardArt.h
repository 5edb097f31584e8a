#pragma once

#include <string>
#include <vector>

#include "rules/assets/IAssetSource.h"

// The board's code-drawn sprites besides the tiles, under "Board/...". Side marks (exits, wires, bleeds,
// borders, error marks, edge marks) are drawn for the east side of a square two cells across with the cell
// in its middle half; their nodes are turned to the other sides. Everything else is drawn in a cell square.
namespace ViewArt {

// The names RegisterBoardSprites registers.
std::vector<std::string> BoardSpriteNames();
void RegisterBoardSprites();

// Tiles and board sprites together; returns the tile art names. Called once at start-up.
std::vector<std::string> RegisterBoardArt(ZEV::Rules::IAssetSource& assets);

}  // namespace ViewArt
