/*
 * Draws the handbook's illustrations, a placeholder picture and the two switch states, and
 * registers them as sprites. Small helpers fill basic shapes, and tiles, roads, railways and
 * plants are built from those. Each picture function then places them at fixed pixel positions on
 * a canvas of its own size, later shapes covering earlier ones. HandbookPictures lists page
 * numbers with canvas sizes, and Register pairs that list by position with the drawing functions.
 */
#include "app/art/PageArt.h"

#include <cmath>

#include "app/art/Paint.h"
#include "platform/sdl/SpriteRegistry.h"

using Paint::Rgba;
using platform::Picture;
using platform::Sprite;

namespace PageArt {

namespace {

constexpr Rgba kTile{0.96f, 0.92f, 0.83f, 1};
constexpr Rgba kTileEdge{0.55f, 0.42f, 0.28f, 1};
constexpr Rgba kRoad{0.36f, 0.37f, 0.40f, 1};
constexpr Rgba kRail{0.30f, 0.20f, 0.14f, 1};
constexpr Rgba kOrange{0.88f, 0.48f, 0.18f, 1};
constexpr Rgba kTeal{0.18f, 0.53f, 0.53f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kGreen{0.30f, 0.56f, 0.25f, 1};
constexpr Rgba kSand{0.93f, 0.82f, 0.58f, 1};
constexpr Rgba kWater{0.30f, 0.60f, 0.85f, 1};
constexpr Rgba kGrey{0.80f, 0.80f, 0.80f, 1};

// Shapes filled only over their own bounds, so that large pictures draw quickly.
void Box(Picture& p, float cx, float cy, float hw, float hh, float radius, Rgba color) {
    // The last four numbers are the area to be filled, so they must enclose the shape or part of
    // it is cut off.
    Paint::FillWithin(
        p, [=](float x, float y) { return Paint::Box(x, y, cx, cy, hw, hh, radius); }, color, cx - hw,
        cy - hh, cx + hw, cy + hh);
}
void Disc(Picture& p, float cx, float cy, float r, Rgba color) {
    Paint::FillWithin(
        p, [=](float x, float y) { return Paint::Circle(x, y, cx, cy, r); }, color, cx - r, cy - r, cx + r,
        cy + r);
}
// The bounds grow by half on each side, because the stroke extends that far from the line between
// its ends.
void Line(Picture& p, float ax, float ay, float bx, float by, float half, Rgba color) {
    Paint::FillWithin(
        p, [=](float x, float y) { return Paint::Segment(x, y, ax, ay, bx, by, half); }, color,
        std::min(ax, bx) - half, std::min(ay, by) - half, std::max(ax, bx) + half, std::max(ay, by) + half);
}
void Tri(Picture& p, float ax, float ay, float bx, float by, float cx, float cy, Rgba color) {
    Paint::FillWithin(
        p, [=](float x, float y) { return Paint::Triangle(x, y, ax, ay, bx, by, cx, cy); }, color,
        std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}), std::max({ay, by, cy}));
}

// The edge is a full tile in brown and the face a smaller one on top, so the rim is 0.08 of half:
// 12 pixels when half is 150.
void Tile(Picture& p, float cx, float cy, float half, Rgba face = kTile) {
    Box(p, cx, cy, half, half, half * 0.2f, kTileEdge);
    Box(p, cx, cy, half * 0.92f, half * 0.92f, half * 0.16f, face);
}

// A highway: a grey band with a dashed white centre line.
void Road(Picture& p, float ax, float ay, float bx, float by, float width) {
    Line(p, ax, ay, bx, by, width * 0.5f, kRoad);
    const float length = std::hypot(bx - ax, by - ay);
    const float dash = width * 0.6f;
    // The first dash starts half a dash in and gaps are as long as dashes. Width 80 gives dashes
    // of 48, the first from 24 to 72; one that would pass the end is left out.
    for (float d = dash * 0.5f; d + dash <= length; d += dash * 2) {
        const float t0 = d / length, t1 = (d + dash) / length;
        Line(p, ax + (bx - ax) * t0, ay + (by - ay) * t0, ax + (bx - ax) * t1, ay + (by - ay) * t1,
             width * 0.07f, kWhite);
    }
}

// A railway: two rails with sleepers across.
void Rail(Picture& p, float ax, float ay, float bx, float by, float width) {
    const float length = std::hypot(bx - ax, by - ay);
    const float ux = (bx - ax) / length, uy = (by - ay) / length;  // along
    // The direction turned by a quarter: a track running straight down has (0, 1) along and (-1,
    // 0) across, so its sleepers lie level.
    const float nx = -uy, ny = ux;                                 // across
    for (float d = width * 0.25f; d < length; d += width * 0.7f) {
        const float cx = ax + ux * d, cy = ay + uy * d;
        Line(p, cx - nx * width * 0.5f, cy - ny * width * 0.5f, cx + nx * width * 0.5f,
             cy + ny * width * 0.5f, width * 0.09f, kRail);
    }
    // The rails run 0.3 of the width either side of the middle, inside the sleepers, which reach
    // 0.5.
    for (float side : {-0.3f, 0.3f}) {
        Line(p, ax + nx * width * side, ay + ny * width * side, bx + nx * width * side,
             by + ny * width * side, width * 0.07f, kRail);
    }
}

void Station(Picture& p, float cx, float cy, float size) {
    Box(p, cx, cy, size, size, size * 0.2f, kOrange);
    Box(p, cx, cy, size * 0.45f, size * 0.45f, 0, kWhite);
}

// The trunk goes first so that the crown hides its top.
void Tree(Picture& p, float cx, float cy, float size) {
    Box(p, cx, cy + size * 0.7f, size * 0.15f, size * 0.4f, 0, kRail);
    Disc(p, cx, cy, size * 0.6f, kGreen);
}

void Cactus(Picture& p, float cx, float cy, float size) {
    Box(p, cx, cy, size * 0.18f, size * 0.7f, size * 0.16f, kGreen);
    Box(p, cx - size * 0.35f, cy - size * 0.05f, size * 0.12f, size * 0.3f, size * 0.1f, kGreen);
    Box(p, cx + size * 0.35f, cy - size * 0.2f, size * 0.12f, size * 0.3f, size * 0.1f, kGreen);
}

Picture Dice() {
    Picture p = Paint::Blank(1024, 1024);
    const float h = 190;
    const float centres[4][2] = {{290, 290}, {734, 290}, {290, 734}, {734, 734}};
    // Each die gets its shadow first, moved right and down, so that the white face leaves only a
    // rim of it visible.
    for (const auto& c : centres) {
        Box(p, c[0] + 14, c[1] + 18, h, h, 48, Rgba{0, 0, 0, 0.25f});
        Box(p, c[0], c[1], h, h, 48, kWhite);
    }
    Road(p, 290 - h, 290, 290 + h, 290, 90);
    Rail(p, 734, 290 - h, 734, 290 + h, 90);
    // The lower dice build their symbols from strips that meet at the die's centre: a bend of two
    // roads on the left, and a road turning into a railway on the right, with the station over the
    // join.
    Road(p, 290 - h, 734, 290, 734, 90);
    Road(p, 290, 734, 290, 734 + h, 90);
    Road(p, 734 - h, 734, 734, 734, 90);
    Rail(p, 734, 734, 734, 734 + h, 90);
    Station(p, 734, 734, 48);
    return p;
}

Picture Drawing() {
    Picture p = Paint::Blank(1024, 702);
    const float half = 150, y = 351;
    for (float x : {212.0f, 512.0f}) Tile(p, x, y, half);
    // The face is partly transparent, so the brown beneath shows through and sets this tile apart
    // from the two before it.
    Tile(p, 812, y, half, Rgba{0.96f, 0.92f, 0.83f, 0.45f});
    Tri(p, 20, y - 50, 20, y + 50, 60, y, kOrange);  // the exit
    // Runs from the exit's tip to the right edge of the second tile, 662, which is also where the
    // strip on the third tile begins.
    Road(p, 62, y, 512 + half, y, 80);
    Road(p, 812 - half, y, 812 + half * 0.2f, y, 80);
    // Two strokes meeting at the same point make an arrowhead pointing right, the way the line
    // goes on.
    Line(p, 812 + half * 0.35f, y - 60, 812 + half * 0.75f, y, 10, kTeal);
    Line(p, 812 + half * 0.35f, y + 60, 812 + half * 0.75f, y, 10, kTeal);
    return p;
}

// Three tiles with half 190, each with a building made of plain shapes in picture coordinates;
// moving a tile means moving its building's numbers too.
Picture SpecialCells() {
    Picture p = Paint::Blank(1024, 1024);
    const float half = 190;
    Tile(p, 290, 300, half);
    Tile(p, 734, 300, half);
    Tile(p, 512, 724, half);
    // Village: a house.
    Box(p, 290, 340, 90, 70, 4, kOrange);
    Tri(p, 180, 280, 400, 280, 290, 170, kRail);
    // Factory: a hall with a chimney.
    Box(p, 734, 350, 120, 60, 4, kTeal);
    Box(p, 800, 230, 24, 70, 4, kTeal);
    Disc(p, 820, 150, 26, kGrey);
    // University: a roof on columns.
    Tri(p, 392, 680, 632, 680, 512, 590, kTeal);
    for (float x : {442.0f, 492.0f, 542.0f, 592.0f}) Box(p, x, 750, 14, 60, 2, kTeal);
    Box(p, 512, 820, 130, 12, 2, kTeal);
    return p;
}

Picture Networks() {
    Picture p = Paint::Blank(1024, 440);
    const float half = 66;
    // The step of 132 is twice half, so the tiles touch edge to edge.
    for (int i = 0; i < 7; ++i) Tile(p, 116 + static_cast<float>(i) * 132, 220, half);
    Road(p, 116, 0, 116, 220, 40);
    Road(p, 116, 220, 644, 220, 40);
    Road(p, 644, 220, 644, 440, 40);
    Rail(p, 908, 0, 908, 220, 40);
    Rail(p, 776, 220, 908, 220, 40);
    // 710 is the shared edge of the tiles centred at 644 and 776, where the highway from the left
    // meets the railway from the right.
    Station(p, 710, 220, 26);
    Road(p, 644, 220, 710, 220, 40);
    Rail(p, 710, 220, 776, 220, 40);
    return p;
}

Picture LongestLine() {
    Picture p = Paint::Blank(1024, 450);
    const float half = 72;
    for (int i = 0; i < 6; ++i) Tile(p, 152 + static_cast<float>(i) * 144, 225, half);
    // Runs from the first tile's left edge, 152 - 72, to the last one's right edge, 872 + 72.
    Road(p, 80, 225, 944, 225, 46);
    // One dot above each tile, so that the length of six can be counted.
    for (int i = 0; i < 6; ++i) Disc(p, 152 + static_cast<float>(i) * 144, 120, 16, kOrange);
    return p;
}

Picture Centre() {
    Picture p = Paint::Blank(1024, 713);
    const float cell = 130, half = 60;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Rows and columns 1 to 3 of 0 to 4 are the middle nine cells, which get a warmer
            // face.
            const bool inner = row >= 1 && row <= 3 && col >= 1 && col <= 3;
            Tile(p, 252 + static_cast<float>(col) * cell, 96 + static_cast<float>(row) * cell, half,
                 inner ? Rgba{1.0f, 0.85f, 0.62f, 1} : kTile);
        }
    }
    // Frames the middle nine around the board's centre (512, 356). Their outer edges are 130 + 60
    // = 190 away, and a line of half width 8 placed at 198 starts exactly there.
    for (float side : {-1.0f, 1.0f}) {
        Line(p, 512 + side * 198, 96 + cell - 70, 512 + side * 198, 96 + 3 * cell + 70, 8, kOrange);
        Line(p, 512 - 198, 356 + side * 198, 512 + 198, 356 + side * 198, 8, kOrange);
    }
    return p;
}

Picture Goals() {
    Picture p = Paint::Blank(1024, 598);
    for (int i = 0; i < 3; ++i) {
        const float cx = 200 + static_cast<float>(i) * 312;
        Box(p, cx + 10, 309, 130, 220, 30, Rgba{0, 0, 0, 0.2f});
        Box(p, cx, 299, 130, 220, 30, kTeal);
        Box(p, cx, 230, 90, 90, 20, kWhite);
        // Card i gets i + 1 dots, 60 apart and centred: the third has them at cx - 60, cx and cx +
        // 60.
        for (int k = 0; k <= i; ++k)
            Disc(p, cx - static_cast<float>(i) * 30 + static_cast<float>(k) * 60, 440, 22, kOrange);
    }
    Road(p, 110, 230, 290, 230, 40);
    Rail(p, 512, 140, 512, 320, 40);
    Station(p, 824, 230, 40);
    return p;
}

Picture Forest() {
    Picture p = Paint::Blank(1024, 837);
    const float half = 120;
    const float centres[6][2] = {{262, 230}, {512, 230}, {762, 230}, {262, 600}, {512, 600}, {762, 600}};
    for (const auto& c : centres) Tile(p, c[0], c[1], half);
    // Only the first four centres get trees: the whole top row and the lower left tile.
    for (int i = 0; i < 4; ++i) {
        const auto& c = centres[i];
        Tree(p, c[0] - 40, c[1] - 20, 50);
        Tree(p, c[0] + 40, c[1] + 10, 44);
    }
    // Drawn after the trees, so the road passes over those on the lower left tile.
    Road(p, 262 - half, 600, 762 + half, 600, 56);
    return p;
}

Picture Desert() {
    Picture p = Paint::Blank(1024, 694);
    const float half = 130;
    for (float x : {212.0f, 512.0f, 812.0f}) Tile(p, x, 347, half, kSand);
    Cactus(p, 212, 347, 110);
    Box(p, 512, 347, 80, 56, 50, kWater);
    Tree(p, 560, 280, 34);
    Cactus(p, 812, 347, 110);
    // Drawn last so that the stroke crosses out the third tile's cactus.
    Line(p, 720, 250, 900, 450, 10, Rgba{0.6f, 0.3f, 0.2f, 1});
    return p;
}

// The placeholder: a framed landscape in greys with a red stroke, drawn last, across the whole of
// it.
Picture Missing() {
    Picture p = Paint::Blank(512, 304);
    Box(p, 256, 152, 250, 146, 24, kGrey);
    Box(p, 256, 152, 230, 126, 18, Rgba{0.92f, 0.92f, 0.92f, 1});
    Tri(p, 90, 250, 250, 250, 170, 120, Rgba{0.6f, 0.6f, 0.6f, 1});
    Tri(p, 200, 250, 400, 250, 300, 90, Rgba{0.5f, 0.5f, 0.5f, 1});
    Disc(p, 400, 90, 30, Rgba{0.7f, 0.7f, 0.7f, 1});
    Line(p, 60, 50, 452, 254, 12, Rgba{0.85f, 0.3f, 0.25f, 1});
    return p;
}

// A switch: a pill with its knob at one end.
Picture Switch(bool on) {
    Picture p = Paint::Blank(150, 66);
    Box(p, 75, 33, 74, 32, 32, on ? kOrange : Rgba{0.72f, 0.72f, 0.72f, 1});
    // The two knob positions mirror each other in the 150 pixel width, 33 from either end, and
    // radius 26 leaves 6 pixels of pill above and below.
    Disc(p, on ? 117 : 33, 33, 26, kWhite);
    return p;
}

}  // namespace

// Built on the first call and shared afterwards. The second and third numbers repeat the canvas
// size in the matching drawing function, so change them together.
const std::vector<HandbookPicture>& HandbookPictures() {
    static const std::vector<HandbookPicture> pictures = {{2, 1024, 1024}, {3, 1024, 702},  {6, 1024, 1024},
                                                          {7, 1024, 440},  {8, 1024, 450},  {9, 1024, 713},
                                                          {11, 1024, 598}, {12, 1024, 837}, {13, 1024, 694}};
    return pictures;
}

void Register() {
    using platform::SpriteRegistry;
    SpriteRegistry::Register(kMissingPicture, [] { return Sprite{Missing()}; });
    SpriteRegistry::Register(kSwitchOff, [] { return Sprite{Switch(false)}; });
    SpriteRegistry::Register(kSwitchOn, [] { return Sprite{Switch(true)}; });
    // Must keep the order and length of HandbookPictures: the loop counts by that list, so an
    // entry without a function here would read past the array. Page 6, the third entry, gets
    // SpecialCells.
    Picture (*const draw[])() = {Dice,   Drawing, SpecialCells, Networks, LongestLine,
                                 Centre, Goals,   Forest,       Desert};
    const auto& pictures = HandbookPictures();
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The function pointer is copied into the lambda, because the array is gone once Register
        // returns.
        SpriteRegistry::Register(kHandbookPicturePrefix + std::to_string(pictures[i].page),
                                 [fn = draw[i]] { return Sprite{fn()}; });
    }
}

}  // namespace PageArt
