#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/Enums.h"
#include "rules/ZEVConstants.h"

namespace ZEV::Rules {

// A board layout ("BoardLayout/" + name): the CellSpecialContent value of every square, indexed [x][y].
// A vector of columns rather than a fixed array so that validation can refuse a grid of the wrong size.
struct LayoutSO {
    std::string name;
    std::vector<std::vector<int32_t>> boardLayout = DefaultGrid();

    int32_t SizeX() const { return static_cast<int32_t>(boardLayout.size()); }
    int32_t SizeY() const { return boardLayout.empty() ? 0 : static_cast<int32_t>(boardLayout[0].size()); }
    int32_t At(int32_t x, int32_t y) const { return boardLayout.at(x).at(y); }
    CellSpecialContent ContentAt(int32_t x, int32_t y) const {
        return static_cast<CellSpecialContent>(At(x, y));
    }

    bool HasContent(CellSpecialContent content) const {
        for (const auto& column : boardLayout)
            for (int32_t value : column)
                if (value == static_cast<int32_t>(content)) return true;
        return false;
    }

    // A ring of Border around 49 Empty squares.
    static std::vector<std::vector<int32_t>> DefaultGrid() {
        constexpr int32_t nx = ZEVConstants::CentralBoardSizeX, ny = ZEVConstants::CentralBoardSizeY;
        std::vector<std::vector<int32_t>> grid(
            nx, std::vector<int32_t>(ny, static_cast<int32_t>(CellSpecialContent::Empty)));
        for (int32_t x = 0; x < nx; ++x)
            for (int32_t y = 0; y < ny; ++y)
                if (x == 0 || y == 0 || x == nx - 1 || y == ny - 1)
                    grid[x][y] = static_cast<int32_t>(CellSpecialContent::Border);
        return grid;
    }

    bool operator==(const LayoutSO&) const = default;
};

}  // namespace ZEV::Rules
