/*
 * Draws the goal thumbnails as 128 x 128 pictures. Register gives the sprite registry a drawing
 * function for each goal under its thumbnail name; that function, Draw, takes the filled cells
 * from Pattern and the tint from Colour and paints them over a plain board.
 */
#include "lobbies/GoalArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lobbies/CreateGameCore.h"
#include "platform/sdl/SpriteRegistry.h"
#include "rules/GoalsExt.h"

using ZEV::Rules::Expansion;
using ZEV::Rules::GoalType;

namespace GoalArt {

namespace {

// Both ends are included, so Row(1, 0, 5) gives six cells and the defaults span all seven.
Cells Row(int y, int from = 0, int to = 6) {
    Cells cells;
    for (int x = from; x <= to; ++x) cells.insert({x, y});
    return cells;
}
Cells Column(int x, int from = 0, int to = 6) {
    Cells cells;
    for (int y = from; y <= to; ++y) cells.insert({x, y});
    return cells;
}
// Inclusive in both directions: Square(2, 4) is the nine cells around {3, 3}.
Cells Square(int from, int to) {
    Cells cells;
    for (int x = from; x <= to; ++x)
        for (int y = from; y <= to; ++y) cells.insert({x, y});
    return cells;
}
// Cells is a set, so shared cells count once: Row(3) joined with Column(1) gives 7 + 7 - 1 = 13
// cells.
Cells Join(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

using Rgb = std::array<uint8_t, 3>;

// The expansion is tested before the game type, so a Wood or Desert goal keeps its expansion's
// colour even if it also has a game type. Goals that match neither test get the last colour.
Rgb Colour(GoalType goal) {
    const auto expansion = ZEV::Rules::GoalsExt::GetCompatibleExpansion(goal);
    if (expansion == Expansion::Wood) return {60, 130, 70};
    if (expansion == Expansion::Desert) return {205, 150, 60};
    if (ZEV::Rules::GoalsExt::GetCompatibleGameType(goal)) return {200, 95, 45};
    return {45, 134, 136};
}

platform::Sprite Draw(GoalType goal) {
    // The sizes must add up: a margin of 8, seven cells of 16 and another margin of 8 make 128.
    // Changing one means changing another.
    constexpr int kSize = 128, kMargin = 8, kCell = 16;
    platform::Picture p = platform::Picture::Blank(kSize, kSize, platform::PixelFormat::RGBA32);
    const Cells cells = Pattern(goal);
    const Rgb on = Colour(goal);
    auto put = [&](int x, int y, Rgb c, uint8_t a) {
        uint8_t* px = p.at(x, y);
        px[0] = c[0], px[1] = c[1], px[2] = c[2], px[3] = a;
    };
    // The background and the four-pixel frame cover every pixel, so they must be painted before
    // the cells.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool frame = x < 4 || y < 4 || x >= kSize - 4 || y >= kSize - 4;
            put(x, y, frame ? on : Rgb{250, 246, 236}, 255);
        }
    }
    for (int cy = 0; cy < 7; ++cy) {
        for (int cx = 0; cx < 7; ++cx) {
            const bool filled = cells.count({cx, cy}) > 0;
            const Rgb c = filled ? on : Rgb{222, 214, 198};
            // Pixels 2 to 14 of each cell are painted, a square of 13, which leaves a gap of 3
            // between neighbours.
            for (int y = 2; y < kCell - 1; ++y)
                for (int x = 2; x < kCell - 1; ++x)
                    put(kMargin + cx * kCell + x, kMargin + cy * kCell + y, c, 255);
        }
    }
    if (goal == GoalType::None) {
        // No goal: a cross over the empty board.
        for (int i = kMargin; i < kSize - kMargin; ++i)
            for (int w = -2; w <= 2; ++w) {
                // Each stroke is five pixels thick. With i from 8 to 119 the rows stay within 6 to
                // 121, so the clamp would only act with a margin below 2.
                put(i, std::clamp(i + w, 0, kSize - 1), {150, 150, 150}, 255);
                put(i, std::clamp(kSize - 1 - i + w, 0, kSize - 1), {150, 150, 150}, 255);
            }
    }
    return platform::Sprite{std::move(p)};
}

}  // namespace

Cells Pattern(GoalType goal) {
    const Cells centre = Square(2, 4);
    switch (goal) {
        case GoalType::None:
            return {};
        case GoalType::FiveCentralSpaces:
            return {{3, 2}, {2, 3}, {3, 3}, {4, 3}, {3, 4}};
        case GoalType::ThreeVillagesWithStations:
            return {{1, 1}, {5, 2}, {2, 5}};
        case GoalType::FullRowOrColumn:
            return Row(3);
        case GoalType::AtLeastThreeCornerDrawn:
            return {{0, 0}, {6, 0}, {0, 6}};
        case GoalType::FullCentralSpaces:
            return centre;
        case GoalType::CircularPath: {
            Cells ring = Square(2, 4);
            // Removing the middle of the 3 x 3 square leaves a closed ring of eight cells.
            ring.erase({3, 3});
            return ring;
        }
        case GoalType::ThreeConnectedExits:
            return Join(Row(1, 0, 3), Column(3, 1, 6));
        case GoalType::FourStationsSameNetwork:
            return {{1, 1}, {2, 2}, {4, 4}, {5, 5}};
        case GoalType::HighwaySixLength:
            return Row(1, 0, 5);
        case GoalType::RailwaySixLength:
            return Column(5, 1, 6);
        case GoalType::OppositeExitNetwork:
            return Column(3);
        case GoalType::MiddleExitNetwork:
            return Join(Row(3, 0, 3), Column(3, 0, 3));
        case GoalType::NineCentralSpaces:
            return Join(centre, {{1, 1}, {5, 5}});
        case GoalType::FiveVillagesWithStations:
            return {{1, 1}, {5, 1}, {3, 3}, {1, 5}, {5, 5}};
        case GoalType::AtLeastFourCornerDrawn:
            return {{0, 0}, {6, 0}, {0, 6}, {6, 6}};
        case GoalType::SixStationsSameNetwork:
            return {{0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 6}};
        case GoalType::HighwayTwelveLength:
            // Row 1 and the column share the corner {6, 1}, so 7 + 6 - 1 gives exactly twelve
            // cells; the railway pattern below does the same with {0, 6}.
            return Join(Row(1), Column(6, 1, 6));
        case GoalType::RailwayTwelveLength:
            return Join(Column(0), Row(6, 0, 5));
        case GoalType::SixConnectedExits:
            return Join(Row(3), Column(1));
        case GoalType::NineConnectedExits:
            return Join(Join(Row(3), Column(1)), Column(5));
        case GoalType::TwelveConnectedExits:
            return Join(Join(Row(1), Row(5)), Join(Column(1), Column(5)));
        case GoalType::Forest5Times:
            return {{1, 2}, {3, 1}, {5, 3}, {2, 5}, {4, 5}};
        case GoalType::ForestDiagonal4:
            return {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
        case GoalType::ForestNearExits4:
            return {{0, 2}, {6, 4}, {2, 0}, {4, 6}};
        case GoalType::Cactus2x2:
            return {{2, 2}, {3, 2}, {2, 3}, {3, 3}};
        case GoalType::CactusRowOrColumn4:
            return Row(4, 1, 4);
        case GoalType::OasisSameNetwork3:
            return Join(Row(2, 1, 5), {{1, 2}, {3, 4}, {5, 2}});
    }
    // A goal without a case gets a board with no filled cells. It differs from None, which also
    // gets the cross in Draw.
    return {};
}

void Register() {
    for (const auto& [goal, name] : ZEV::Rules::EnumTable<GoalType>::entries) {
        // Copied so that the lambda owns its goal and does not depend on the loop when it runs.
        const GoalType g = goal;
        platform::SpriteRegistry::Register(CreateGameCore::GoalThumbnail(g), [g] { return Draw(g); });
    }
}

}  // namespace GoalArt
