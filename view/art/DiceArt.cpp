/*
 * Draws the die box marks and the dice atlas cells as sprites and registers a factory for each.
 * The marks are signed distance functions in pixels that Shape turns into pictures; AtlasCell lays
 * a registered tile sprite over such a plate. DataSetAtlas reads a cell and an art name from the
 * faces, and RegisterDiceArt ties the two to a sprite name. Tile art has to be registered by the
 * time an atlas cell is drawn, otherwise the magenta mark stands in for it.
 */
#include "view/art/DiceArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Debug.h"
#include "platform/sdl/SpriteRegistry.h"
#include "view/art/TileArt.h"

using platform::Picture;
using platform::Sprite;

namespace {

struct Point {
    float x, y;
};

// Projects p onto the line, clamps the result to the ends and measures from there; when a and b
// coincide it is the distance to a. The result is unsigned, so stroke shapes subtract half their
// width from it.
float Segment(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = dx * dx + dy * dy;
    const float t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Signed distance to a closed polygon (negative inside), corners in pixels.
float Polygon(Point p, const std::vector<Point>& corners) {
    float best = 1e9f;
    bool inside = false;
    // j trails i and starts at the last corner, which closes the outline.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point a = corners[j], b = corners[i];
        best = std::min(best, Segment(p, a, b));
        // Counts the edges crossed by a ray towards larger x; an odd count means inside, also for
        // concave outlines. The first test fails on level edges, so the division never has a zero
        // divisor.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

// qx and qy tell how far p lies beyond the straight part of a side. For size 64, inset 1 and
// radius 14 that part reaches 17 from the centre, so the centre itself gives -17 - 14 = -31.
float RoundedSquare(Point p, float size, float inset, float radius) {
    const float half = size / 2;
    const float qx = std::abs(p.x - half) - (half - inset - radius);
    const float qy = std::abs(p.y - half) - (half - inset - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

Sprite Shape(int size, const std::function<float(Point)>& distance) {
    return Sprite{platform::DrawDistanceShape(size, size, [&](float x, float y) {
        return distance({x, y});
    })};
}

Sprite Sliced(Sprite sprite, int border) {
    sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = border;
    return sprite;
}

// Corners given on a unit square, scaled to the sprite.
std::vector<Point> Scaled(std::vector<Point> corners, float size) {
    for (Point& c : corners) c = {c.x * size, c.y * size};
    return corners;
}

constexpr int kBox = 64;
constexpr int kIcon = 64;
constexpr float kRing = 5;

Sprite Plate() {
    // The corner takes up inset plus radius, 1 + 14 = 15 pixels, so a border of 16 keeps the curve
    // out of the stretched middle.
    return Sliced(Shape(kBox, [](Point p) { return RoundedSquare(p, kBox, 1, 14); }), 16);
}

Sprite Outline() {
    // The centre line lies 3.5 pixels in and the band is 5 wide, so it covers 1 to 6 pixels from
    // the side. The corner arc ends at 3.5 + 14 = 17.5, which a border of 18 just clears.
    return Sliced(
        Shape(kBox, [](Point p) { return std::abs(RoundedSquare(p, kBox, 1 + kRing / 2, 14)) - kRing / 2; }),
        18);
}

// A ring broken into dashes measured along the edge each point lies on.
Sprite Dashed() {
    constexpr int size = 96;
    return Shape(size, [](Point p) {
        const float ring = std::abs(RoundedSquare(p, size, 4, 18)) - 2.5f;
        const float along = std::abs(p.x - size / 2.0f) > std::abs(p.y - size / 2.0f) ? p.y : p.x;
        const float phase = std::fmod(along, 14.0f);
        // Eight pixels in fourteen are drawn: along = 20 gives phase 6 and stays, while 24 gives
        // 10 and falls in a gap, where the floor of 1.5 keeps the distance outside the shape.
        return phase < 8 ? ring : std::max(ring, 1.5f);
    });
}

Sprite Unavailable() {
    return Shape(kIcon, [](Point p) {
        const float ring = std::abs(std::hypot(p.x - 32, p.y - 32) - 24) - 4;
        const float bar = Segment(p, {15, 49}, {49, 15}) - 4;
        return std::min(ring, bar);
    });
}

Sprite Consumed() {
    return Shape(kIcon, [](Point p) {
        return std::min(Segment(p, {12, 12}, {52, 52}), Segment(p, {52, 12}, {12, 52})) - 6;
    });
}

// Small badges of the selection marks, one silhouette per building.
Sprite University() {
    const auto cap = Scaled({{0.5f, 0.18f}, {0.95f, 0.38f}, {0.5f, 0.58f}, {0.05f, 0.38f}}, kIcon);
    const auto band = Scaled({{0.25f, 0.48f}, {0.75f, 0.48f}, {0.75f, 0.78f}, {0.25f, 0.78f}}, kIcon);
    return Shape(kIcon, [&](Point p) { return std::min(Polygon(p, cap), Polygon(p, band)); });
}

Sprite Factory() {
    const auto hall = Scaled({{0.08f, 0.9f},
                              {0.08f, 0.45f},
                              {0.36f, 0.62f},
                              {0.36f, 0.45f},
                              {0.64f, 0.62f},
                              {0.64f, 0.45f},
                              {0.92f, 0.62f},
                              {0.92f, 0.9f}},
                             kIcon);
    const auto chimney = Scaled({{0.12f, 0.12f}, {0.26f, 0.12f}, {0.26f, 0.5f}, {0.12f, 0.5f}}, kIcon);
    return Shape(kIcon, [&](Point p) { return std::min(Polygon(p, hall), Polygon(p, chimney)); });
}

Sprite Village() {
    const auto house = Scaled({{0.5f, 0.1f},
                               {0.9f, 0.45f},
                               {0.8f, 0.45f},
                               {0.8f, 0.9f},
                               {0.2f, 0.9f},
                               {0.2f, 0.45f},
                               {0.1f, 0.45f}},
                              kIcon);
    return Shape(kIcon, [&](Point p) { return Polygon(p, house); });
}

Sprite Research() {
    const auto flask =
        Scaled({{0.4f, 0.1f}, {0.6f, 0.1f}, {0.6f, 0.4f}, {0.88f, 0.9f}, {0.12f, 0.9f}, {0.4f, 0.4f}}, kIcon);
    return Shape(kIcon, [&](Point p) { return Polygon(p, flask); });
}

// Lays a colour with straight alpha over the pixel: black at alpha 128 over white gives 127. The
// larger alpha is kept, so art cannot make an opaque plate see-through. The picture must have four
// bytes per pixel.
void Put(Picture& picture, int x, int y, const uint8_t* rgba) {
    uint8_t* p = picture.at(x, y);
    const float a = rgba[3] / 255.0f;
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::lround(rgba[c] * a + p[c] * (1 - a)));
    p[3] = std::max(p[3], rgba[3]);
}

// Magenta, so that missing artwork is seen; it keeps its colour whatever the image's tint.
Sprite Missing() {
    constexpr int size = 64;
    Picture picture = Picture::Blank(size, size, platform::PixelFormat::RGBA32);
    // The cross's alpha serves as the strength of the white. It is read at the same x and y, so
    // Consumed must stay the same size as this picture.
    const Picture cross = Consumed().picture;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = picture.at(x, y);
            p[0] = 255, p[1] = 0, p[2] = 255, p[3] = 255;
            const uint8_t* c = cross.at(x, y);
            const uint8_t white[4] = {255, 255, 255, c[3]};
            Put(picture, x, y, white);
        }
    return Sprite{picture};
}

// A die face: a white plate with the tile art laid over it in the dark ink of the tray's dice (their "Face"
// images are drawn black), scaled into an inset square. Missing art keeps its own colours.
Sprite AtlasCell(const std::string& artName) {
    constexpr int size = DiceAtlasGeometry::kSize, inset = DiceAtlasGeometry::kInset;
    Sprite plate = Shape(size, [](Point p) { return RoundedSquare(p, size, 2, 20); });
    Picture& picture = plate.picture;
    auto tile = artName.empty() ? nullptr : platform::SpriteRegistry::Find(TileSpriteName(artName));
    const bool found = tile && !tile->picture.empty();
    if (!found) {
        if (!artName.empty())
            platform::Debug::LogWarning("DiceArt: no tile art '" + TileSpriteName(artName) +
                                        "' for the atlas");
        // kMissingDieSprite must be registered before this runs, as its picture is read next. An
        // empty art name also ends here, but without the warning.
        tile = platform::SpriteRegistry::Find(kMissingDieSprite);
    }
    const Picture& art = tile->picture;
    const int span = size - 2 * inset;
    const int bytes = platform::BytesPerPixel(art.format);
    for (int y = 0; y < span; ++y)
        for (int x = 0; x < span; ++x) {
            // Takes one source pixel by integer scaling. With a span of 100 and art 128 wide, x =
            // 99 reads column 126, so the index stays below the width.
            const uint8_t* s = art.at(x * art.width / span, y * art.height / span);
            uint8_t rgba[4] = {s[0], s[1], s[2], bytes == 4 ? s[3] : uint8_t{255}};
            // Multiplying darkens the art but keeps its shading: white 255 becomes 33, 36, 46.
            if (found)
                for (int c = 0; c < 3; ++c)
                    rgba[c] = static_cast<uint8_t>(std::lround(rgba[c] * kDiceInk[c]));
            Put(picture, x + inset, y + inset, rgba);
        }
    return plate;
}

}  // namespace

std::string DiceAtlasSpriteName(int x, int y) {
    return "DiceAtlas/" + std::to_string(x) + "_" + std::to_string(y);
}

void RegisterDiceArt(const std::vector<DiceAtlasEntry>& atlas) {
    using platform::SpriteRegistry;
    SpriteRegistry::Register(kDieBoxPlateSprite, Plate);
    SpriteRegistry::Register(kDieBoxOutlineSprite, Outline);
    SpriteRegistry::Register(kDieBoxDashedSprite, Dashed);
    SpriteRegistry::Register(kDieBoxUnavailableSprite, Unavailable);
    SpriteRegistry::Register(kDieBoxConsumedSprite, Consumed);
    SpriteRegistry::Register(kDieBoxUniversitySprite, University);
    SpriteRegistry::Register(kDieBoxFactorySprite, Factory);
    SpriteRegistry::Register(kDieBoxVillageSprite, Village);
    SpriteRegistry::Register(kDieBoxResearchSprite, Research);
    SpriteRegistry::Register(kMissingDieSprite, Missing);
    // Each factory copies its art name, because the atlas vector need not outlive this call. The
    // tile is looked up when the factory runs, not here.
    for (const DiceAtlasEntry& entry : atlas)
        SpriteRegistry::Register(DiceAtlasSpriteName(entry.cell[0], entry.cell[1]),
                                 [art = entry.artName] { return AtlasCell(art); });
}

// A face with no Base graphic still gets an entry, with an empty art name that AtlasCell answers
// with the missing mark. The try block sits inside the loop, so a face that throws is logged and
// the others still load.
std::vector<DiceAtlasEntry> DataSetAtlas(ZEV::Rules::IAssetSource& assets) {
    std::vector<DiceAtlasEntry> atlas;
    for (const char* folder : ViewArt::kFaceFolders)
        for (const std::string& path : assets.List(folder)) {
            try {
                auto face = assets.LoadDiceFace(path);
                if (!face) continue;
                std::string art;
                for (const auto& [rotation, graphic] : face->prefabNameDictionary)
                    if (rotation == Rotations::Base) art = graphic.prefabName;
                atlas.push_back({face->coordinatesInAtlas, art});
            } catch (const std::exception& broken) {
                platform::Debug::LogError("DiceArt: " + path + ": " + broken.what());
            }
        }
    return atlas;
}
