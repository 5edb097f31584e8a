/*
 * Checks how the board preview turns a layout into per-cell marks, and how board presets are
 * sorted and filtered. The first test puts exits on the ring around the board and content inside
 * it, then reads the plan; the second needs only names and presets built in memory.
 */
#include <gtest/gtest.h>

#include "lobbies/BoardPresetPopup.h"
#include "lobbies/BoardPreviewGraphic.h"

using ZEV::Rules::BoardPresetSO;
using ZEV::Rules::CellSpecialContent;
using ZEV::Rules::LayoutSO;
using ZEV::Rules::LinkDirection;

namespace {

// The plan is stored row by row from cell (1, 1): At(1, 1) is 0, At(7, 4) is 27 and At(7, 7) is
// 48.
int At(int x, int y) {
    return 7 * (y - 1) + (x - 1);
}

// Here 1 to 7 are board cells, while 0 and 8 are the ring that holds the exits.
void Set(LayoutSO& layout, int x, int y, CellSpecialContent value) {
    layout.boardLayout[x][y] = static_cast<int32_t>(value);
}

}  // namespace

TEST(BoardPreview, ExitsContentAndPrePlacedMarks) {
    LayoutSO layout;
    Set(layout, 0, 1, CellSpecialContent::RailExit);  // left of the corner, met first
    Set(layout, 1, 0, CellSpecialContent::HighExit);  // above it, met last: its mark stays
    Set(layout, 8, 4, CellSpecialContent::HighExit);
    Set(layout, 3, 8, CellSpecialContent::RailExit);
    Set(layout, 4, 4, CellSpecialContent::Mountain);
    Set(layout, 2, 6, CellSpecialContent::Village);
    ZEV::Rules::PrePlacedDict placed;
    placed.TryAdd({4, 4}, {});  // a mountain is never marked as pre-placed
    placed.TryAdd({5, 5}, {});

    const auto plan = BoardPreviewGraphic::Plan(layout, &placed);
    // ASSERT stops the test here, as the lines below index into the plan.
    ASSERT_EQ(plan.size(), 49u);
    EXPECT_EQ(plan[At(1, 1)].exit, LinkDirection::N);
    EXPECT_EQ(plan[At(7, 4)].exit, LinkDirection::E);
    EXPECT_EQ(plan[At(3, 7)].exit, LinkDirection::S);
    EXPECT_FALSE(plan[At(4, 4)].exit);
    EXPECT_EQ(plan[At(4, 4)].content, CellSpecialContent::Mountain);
    EXPECT_FALSE(plan[At(4, 4)].preplaced);
    EXPECT_TRUE(plan[At(5, 5)].preplaced);
    EXPECT_EQ(plan[At(2, 6)].content, CellSpecialContent::Village);
    // The same layout without the dictionary shows that the mark came from there.
    EXPECT_FALSE(BoardPreviewGraphic::Plan(layout, nullptr)[At(5, 5)].preplaced);
}

TEST(BoardPreview, PresetsAreOrderedByNumberAndHiddenWithoutAMountainFreeLayout) {
    std::vector<std::string> refused;
    // Sorted as text, Preset_10 would come before Preset_2.
    EXPECT_EQ(BoardPresetPopup::Ordered({"Preset_10", "Preset_2", "Odd", "Preset_1", "Board_x"}, refused),
              (std::vector<std::string>{"Preset_1", "Preset_2", "Preset_10"}));
    EXPECT_EQ(refused, (std::vector<std::string>{"Odd", "Board_x"}));

    BoardPresetSO plain, mountains, withVariant;
    Set(mountains.layout, 3, 3, CellSpecialContent::Mountain);
    mountains.hasPrePlacedDices = true;
    // Copied so that the two presets differ only in the mountain-free layout.
    withVariant = mountains;
    withVariant.noMountainsLayout = LayoutSO{};
    for (bool shown : {true, false}) {
        EXPECT_TRUE(BoardPresetPopup::Listed(nullptr, shown));
        EXPECT_TRUE(BoardPresetPopup::Listed(&plain, shown));
        EXPECT_TRUE(BoardPresetPopup::Listed(&withVariant, shown));
        // The only preset here that follows the flag.
        EXPECT_EQ(BoardPresetPopup::Listed(&mountains, shown), shown);
    }
}
