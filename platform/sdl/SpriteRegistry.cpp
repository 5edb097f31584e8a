/*
 * Keeps named drawing functions in one process-wide table and turns each into a sprite when it is
 * first looked up. The built-in shapes and icons are signed distance functions that
 * DrawDistanceShape samples into white pixels with antialiased alpha, while digits and letters
 * come from the font library. One mutex guards the table, but drawing runs outside it. A
 * generation number per registration lets Find notice that an entry was replaced in the meantime.
 */
#include "platform/sdl/SpriteRegistry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/sdl/Fonts.h"

namespace platform {

namespace {

// drawn stays null until the first Find; generation tells one registration of a name from a later
// one.
struct Entry {
    SpriteRegistry::Draw draw;
    std::shared_ptr<const Sprite> drawn;
    uint64_t generation = 0;
};

struct Table {
    std::mutex guard;
    std::map<std::string, Entry, std::less<>> entries;
    // Counts over all names and changes only under guard, so no two registrations share a number.
    uint64_t lastGeneration = 0;
};

// A function-local static is built on the first call, so sprites can be registered even from
// static initialisers of other files.
Table& Entries() {
    static Table table;
    return table;
}

struct Point {
    float x, y;
};

// Projects the point onto the line and clamps t to the segment, which rounds the stroke ends. From
// (0, 0) to (10, 0), the point (13, 4) has t = 1.3, clamped to 1, and distance hypot(3, 4) = 5. A
// segment of zero length counts as a point.
float SegmentDistance(float x, float y, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// Strokes of the given width along the polylines, in a square of size pixels.
Sprite Strokes(int size, float width, std::vector<std::vector<Point>> lines) {
    // Points are fractions of the square: 0.5 in a size of 64 is pixel 32.
    const float s = static_cast<float>(size);
    return Sprite{DrawDistanceShape(size, size, [&](float x, float y) {
        float best = 1e9f;
        for (const auto& line : lines) {
            for (size_t i = 1; i < line.size(); ++i) {
                best = std::min(best, SegmentDistance(x, y, {line[i - 1].x * s, line[i - 1].y * s},
                                                      {line[i].x * s, line[i].y * s}));
            }
        }
        // Taking the nearest segment merges crossing strokes without a seam; subtracting half the
        // width moves the zero line from the stroke's centre to its edge.
        return best - width / 2;
    })};
}

// qx and qy measure how far the point lies beyond the inner box that the radius leaves. For size
// 64 and radius 16, the middle of the right edge (64, 32) gives q = (16, -16) and 16 + 0 - 16 = 0,
// on the outline; the centre gives 0 - 16 - 16 = -32.
Sprite RoundedBox(int size, float radius) {
    const float half = static_cast<float>(size) / 2;
    Sprite sprite{DrawDistanceShape(size, size, [&](float x, float y) {
        const float qx = std::abs(x - half) - (half - radius), qy = std::abs(y - half) - (half - radius);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    })};
    // Rounded up so that the unstretched border holds the whole curve of a fractional radius.
    const int border = static_cast<int>(std::ceil(radius));
    sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = border;
    return sprite;
}

Sprite Glyph(char32_t character) {
    return Sprite{FontLibrary::Shared()->RenderGlyphPicture(character, 64, true)};
}

}  // namespace

Picture DrawDistanceShape(int width, int height, const std::function<float(float x, float y)>& distance) {
    Picture picture = Picture::Blank(width, height, PixelFormat::RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distances are taken at pixel centres, hence the half.
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The edge fades over one pixel: half a pixel inside is opaque, the outline itself is
            // 0.5, half a pixel outside is clear.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            uint8_t* p = picture.at(x, y);
            // Clear pixels are white too, so filtering between neighbours brings no dark fringe
            // into the edge.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    return picture;
}

void SpriteRegistry::Register(std::string name, Draw draw) {
    Table& table = Entries();
    std::lock_guard lock(table.guard);
    // Storing a whole new Entry drops the cached sprite; holders of the old one keep it alive
    // through their shared pointer.
    table.entries[std::move(name)] = Entry{std::move(draw), nullptr, ++table.lastGeneration};
}

bool SpriteRegistry::Contains(std::string_view name) {
    Table& table = Entries();
    std::lock_guard lock(table.guard);
    return table.entries.find(name) != table.entries.end();
}

std::shared_ptr<const Sprite> SpriteRegistry::Find(std::string_view name) {
    Table& table = Entries();
    Draw draw;
    uint64_t generation = 0;
    {
        std::lock_guard lock(table.guard);
        auto it = table.entries.find(name);
        if (it == table.entries.end()) return nullptr;
        if (it->second.drawn) return it->second.drawn;
        // Copied because the entry may be replaced once the lock is released.
        draw = it->second.draw;
        generation = it->second.generation;
    }
    // Drawn unlocked: a drawing may use other sprites.
    auto drawn = std::make_shared<const Sprite>(draw ? draw() : Sprite{});
    std::lock_guard lock(table.guard);
    auto it = table.entries.find(name);
    // The name was registered anew during the drawing: this caller gets the older sprite, but it
    // must not be cached for the new entry.
    if (it == table.entries.end() || it->second.generation != generation) return drawn;
    // When two threads drew at once, the first to finish is kept and both receive the same object.
    if (!it->second.drawn) it->second.drawn = drawn;
    return it->second.drawn;
}

std::vector<std::string> SpriteRegistry::Names() {
    Table& table = Entries();
    std::lock_guard lock(table.guard);
    std::vector<std::string> names;
    for (const auto& [name, entry] : table.entries) names.push_back(name);
    return names;
}

void SpriteRegistry::RegisterBuiltins() {
    // A name the game registered already keeps its own drawing.
    const auto Register = [](std::string name, Draw draw) {
        // The lambda hides the member of the same name, so the qualifier is needed to reach it.
        if (!Contains(name)) SpriteRegistry::Register(std::move(name), std::move(draw));
    };
    Register(kRoundedBoxSprite, [] { return RoundedBox(64, 16); });
    Register(kCircleSprite, [] {
        return Sprite{
            DrawDistanceShape(64, 64, [](float x, float y) { return std::hypot(x - 32, y - 32) - 32; })};
    });
    // Being constexpr, these can be used in the lambdas without a capture.
    constexpr int kIcon = 64;
    constexpr float kStroke = 9;
    Register("Icon/Check", [] {
        return Strokes(kIcon, kStroke, {{{0.18f, 0.52f}, {0.42f, 0.76f}, {0.84f, 0.26f}}});
    });
    Register("Icon/Cross", [] {
        return Strokes(kIcon, kStroke, {{{0.22f, 0.22f}, {0.78f, 0.78f}}, {{0.78f, 0.22f}, {0.22f, 0.78f}}});
    });
    Register("Icon/Plus", [] {
        return Strokes(kIcon, kStroke, {{{0.5f, 0.18f}, {0.5f, 0.82f}}, {{0.18f, 0.5f}, {0.82f, 0.5f}}});
    });
    Register("Icon/Minus", [] { return Strokes(kIcon, kStroke, {{{0.18f, 0.5f}, {0.82f, 0.5f}}}); });
    Register("Icon/ArrowLeft", [] {
        return Strokes(kIcon, kStroke, {{{0.62f, 0.18f}, {0.3f, 0.5f}, {0.62f, 0.82f}}});
    });
    Register("Icon/ArrowRight", [] {
        return Strokes(kIcon, kStroke, {{{0.38f, 0.18f}, {0.7f, 0.5f}, {0.38f, 0.82f}}});
    });
    // c is captured by value because the drawing runs long after the loop has ended.
    for (char c = '0'; c <= '9'; ++c)
        Register(std::string("Digit/") + c, [c] { return Glyph(static_cast<char32_t>(c)); });
    for (char c = 'A'; c <= 'Z'; ++c)
        Register(std::string("Letter/") + c, [c] { return Glyph(static_cast<char32_t>(c)); });
}

}  // namespace platform
