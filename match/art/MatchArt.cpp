/*
 * Paints the match screen's sprites pixel by pixel and hands them to the sprite registry under
 * fixed names. Register ties each name to a lambda that calls a painter. A painter starts from a
 * blank picture, lays shapes over one another in order, so later fills cover earlier ones, and
 * moves the result into a Sprite. The expansion or colour string only selects colours and, for
 * backdrops, the scatter seed. The name lists repeat the names that Register builds, so both sides
 * have to change together.
 */
#include "match/art/MatchArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/art/Paint.h"
#include "platform/sdl/SpriteRegistry.h"

namespace MatchArt {

namespace {

using Paint::Rgba;
using platform::Picture;
using platform::Sprite;

// Read by both BackgroundNames and Register, which keeps listed and registered names equal. "None"
// and "Classic" have no colours of their own, so they give the same pictures under two names.
constexpr const char* kExpansions[] = {"None", "Classic", "Wood", "Desert"};

// The gradient of a backdrop runs from top to bottom; blot also fills the inside of the board
// plate, and accent colours its frame and the top band.
struct Palette {
    Rgba top, bottom, blot, accent;
};

// Colours by expansion name; the base game and its classic variant share the blue.
Palette PaletteOf(const std::string& expansion) {
    if (expansion == "Wood")
        return {{0.80f, 0.89f, 0.76f, 1},
                {0.56f, 0.71f, 0.52f, 1},
                {0.92f, 0.97f, 0.88f, 1},
                {0.27f, 0.47f, 0.25f, 1}};
    if (expansion == "Desert")
        return {{0.97f, 0.90f, 0.73f, 1},
                {0.87f, 0.71f, 0.49f, 1},
                {1.0f, 0.96f, 0.86f, 1},
                {0.66f, 0.42f, 0.20f, 1}};
    // Every name other than "Wood" and "Desert" ends here, an unknown one included, so there is no
    // failure case.
    return {{0.80f, 0.87f, 0.92f, 1},
            {0.60f, 0.70f, 0.80f, 1},
            {0.93f, 0.96f, 0.99f, 1},
            {0.20f, 0.36f, 0.58f, 1}};
}

Rgba WithAlpha(Rgba c, float a) {
    c.a = a;
    return c;
}

// A fixed scatter of soft round blots, the same on every run.
void Blots(Picture& p, Rgba color, int count, uint32_t seed) {
    uint32_t state = seed;
    auto next = [&state] {
        // Unsigned arithmetic wraps at 32 bits, so the sequence depends on the seed alone.
        state = state * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly, and scales them to at least 0 and
        // below 1. Seed 3 gives state 1018897798, then 3980069, then about 0.237, so the first
        // blot in a picture 128 wide is centred near x = 30.4.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    for (int i = 0; i < count; ++i) {
        // Three numbers are drawn per blot, in the order x, y, radius; changing that order changes
        // every scatter. At width 128 the radius lies between 10.24 and 38.4.
        const float cx = next() * w, cy = next() * h, r = (0.08f + next() * 0.22f) * w;
        // The discs have radius r, 0.75r and 0.5r, so the middle is painted three times and the
        // rim once, which makes the edge soft.
        for (int ring = 0; ring < 3; ++ring)
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Circle(x, y, cx, cy, r * (1 - 0.25f * ring)); },
                WithAlpha(color, 0.10f));
    }
}

Sprite Backdrop(const std::string& expansion) {
    const Palette c = PaletteOf(expansion);
    Picture p = Paint::Blank(128, 224);
    Paint::VerticalGradient(p, c.top, c.bottom);
    // A seed per expansion gives each its own scatter instead of the same blots in other colours.
    Blots(p, c.blot, 14, expansion == "Wood" ? 7u : expansion == "Desert" ? 11u : 3u);
    return Sprite{std::move(p)};
}

// The plate behind the board: a soft frame in the expansion's accent.
Sprite BoardBackground(const std::string& expansion) {
    const Palette c = PaletteOf(expansion);
    Picture p = Paint::Blank(128, 128);
    // The outer box reaches from 2 to 126 and the inner one from 8 to 120, which leaves a rim of 6
    // pixels in the accent colour.
    Paint::Fill(
        p, [](float x, float y) { return Paint::Box(x, y, 64, 64, 62, 62, 18); }, WithAlpha(c.accent, 0.35f));
    Paint::Fill(
        p, [](float x, float y) { return Paint::Box(x, y, 64, 64, 56, 56, 14); }, WithAlpha(c.blot, 0.55f));
    Sprite sprite{std::move(p)};
    // The border has to contain the rounded corners. The inner box ends its curve at 8 + 14 = 22
    // and the outer one at 2 + 18 = 20, so 24 keeps both out of the stretched middle.
    sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = 24;
    return sprite;
}

// The band behind the score display: the accent fading out downwards.
Sprite TopBackground(const std::string& expansion) {
    const Palette c = PaletteOf(expansion);
    Picture p = Paint::Blank(16, 96);
    // Both ends use the accent and differ only in alpha, so the band fades without shifting in
    // hue.
    Paint::VerticalGradient(p, WithAlpha(c.accent, 0.85f), WithAlpha(c.accent, 0.0f));
    return Sprite{std::move(p)};
}

// Shared by trains and bridges, so a matching pair has the same colour; names other than "Green"
// and "Yellow" give blue.
Rgba TrainColor(const std::string& colour) {
    if (colour == "Green") return {0.22f, 0.55f, 0.30f, 1};
    if (colour == "Yellow") return {0.90f, 0.66f, 0.16f, 1};
    return {0.20f, 0.42f, 0.78f, 1};
}

// A locomotive seen from the side, heading right.
Sprite Train(const std::string& colour) {
    const Rgba body = TrainColor(colour);
    const Rgba dark{0.12f, 0.13f, 0.17f, 1};
    Picture p = Paint::Blank(192, 96);
    Paint::Fill(
        p, [](float x, float y) { return Paint::Box(x, y, 106, 50, 62, 20, 8); }, body);  // boiler
    Paint::Fill(
        p, [](float x, float y) { return Paint::Box(x, y, 58, 36, 24, 30, 4); }, body);  // cabin
    Paint::Fill(
        p, [](float x, float y) { return Paint::Box(x, y, 58, 28, 14, 11, 3); },
        Rgba{0.85f, 0.92f, 1, 1});  // window
    Paint::Fill(
        p, [](float x, float y) { return Paint::Box(x, y, 142, 20, 8, 14, 2); }, dark);  // chimney
    Paint::Fill(
        p, [](float x, float y) { return Paint::Box(x, y, 100, 70, 80, 4, 2); }, dark);  // frame
    // Wheels come last so that they cover the frame. Each is a dark disc with a smaller one in the
    // body colour as its hub, and ends at y = 78 + 14 = 92, inside the 96 rows.
    for (float cx : {54.0f, 98.0f, 142.0f}) {
        Paint::Fill(
            p, [cx](float x, float y) { return Paint::Circle(x, y, cx, 78, 14); }, dark);
        Paint::Fill(
            p, [cx](float x, float y) { return Paint::Circle(x, y, cx, 78, 6); }, body);
    }
    return Sprite{std::move(p)};
}

// A span on three arches.
Sprite Bridge(const std::string& colour) {
    const Rgba stone = TrainColor(colour);
    Picture p = Paint::Blank(256, 96);
    Paint::Fill(
        p, [](float x, float y) { return Paint::Box(x, y, 128, 22, 126, 8, 3); }, stone);
    Paint::Fill(
        p,
        [](float x, float y) {
            float d = Paint::Box(x, y, 128, 60, 126, 34, 0);
            // Distances are negative inside a shape, so taking the maximum with a negated circle
            // cuts that circle out. At (128, 80) the middle circle gives 16 - 34 = -18; negated,
            // 18 puts the point outside the stone.
            for (float cx : {43.0f, 128.0f, 213.0f}) d = std::max(d, -Paint::Circle(x, y, cx, 96, 34));
            // Cuts away everything above y = 30, where the deck ends (22 + 8), so the translucent
            // stone does not overlap it.
            return std::max(d, -(y - 30));
        },
        WithAlpha(stone, 0.8f));
    return Sprite{std::move(p)};
}

}  // namespace

std::vector<std::string> BackdropNames() {
    return {"BgAcquerelloBAS", "BgAcquerelloWOO", "BgAcquerelloDES"};
}

std::vector<std::string> BackgroundNames() {
    std::vector<std::string> names;
    // For each expansion the board's name comes before the top bar's: "Match/BgNone",
    // "Match/BgTopNone", "Match/BgClassic" and so on.
    for (const char* e : kExpansions)
        for (const char* kind : {"Match/Bg", "Match/BgTop"}) names.push_back(std::string(kind) + e);
    return names;
}

std::vector<std::string> TrainAndBridgeNames() {
    std::vector<std::string> names;
    for (const char* colour : {"Blue", "Green", "Yellow"}) {
        names.push_back(std::string("Match/Train") + colour);
        names.push_back(std::string("Match/Bridge") + colour);
    }
    return names;
}

void Register() {
    using platform::SpriteRegistry;
    SpriteRegistry::Register("BgAcquerelloBAS", [] { return Backdrop("None"); });
    SpriteRegistry::Register("BgAcquerelloWOO", [] { return Backdrop("Wood"); });
    SpriteRegistry::Register("BgAcquerelloDES", [] { return Backdrop("Desert"); });
    for (const char* e : kExpansions) {
        // The lambdas capture this string by value, so each keeps its own name after the loop has
        // moved on.
        const std::string expansion = e;
        SpriteRegistry::Register("Match/Bg" + expansion, [expansion] { return BoardBackground(expansion); });
        SpriteRegistry::Register("Match/BgTop" + expansion, [expansion] { return TopBackground(expansion); });
    }
    for (const char* c : {"Blue", "Green", "Yellow"}) {
        const std::string colour = c;
        SpriteRegistry::Register("Match/Train" + colour, [colour] { return Train(colour); });
        SpriteRegistry::Register("Match/Bridge" + colour, [colour] { return Bridge(colour); });
    }
    SpriteRegistry::Register(kAridSun, [] {
        Picture p = Paint::Blank(128, 128);
        for (int i = 0; i < 12; ++i) {
            // Twelve rays stand 30 degrees apart. They begin 34 from the centre, outside the disc
            // of radius 28, so a gap stays between disc and rays.
            const float a = static_cast<float>(i) * 3.14159265f / 6;
            Paint::Fill(
                p,
                [a](float x, float y) {
                    return Paint::Segment(x, y, 64 + std::cos(a) * 34, 64 + std::sin(a) * 34,
                                          64 + std::cos(a) * 60, 64 + std::sin(a) * 60, 4);
                },
                Rgba{1, 1, 1, 1});
        }
        Paint::Fill(
            p, [](float x, float y) { return Paint::Circle(x, y, 64, 64, 28); }, Rgba{1, 1, 1, 1});
        return Sprite{std::move(p)};
    });
    SpriteRegistry::Register(kArrow, [] {
        Picture p = Paint::Blank(64, 96);
        Paint::Fill(
            p, [](float x, float y) { return Paint::Box(x, y, 32, 30, 11, 30, 4); }, Rgba{1, 1, 1, 1});
        // Rows count downwards, so the tip at y = 92 is the lowest point. The base at y = 52
        // overlaps the shaft, which ends at 60, and no seam shows.
        Paint::Fill(
            p, [](float x, float y) { return Paint::Triangle(x, y, 4, 52, 60, 52, 32, 92); },
            Rgba{1, 1, 1, 1});
        return Sprite{std::move(p)};
    });
    SpriteRegistry::Register(kLastRoundFlag, [] {
        Picture p = Paint::Blank(96, 96);
        Paint::Fill(
            p, [](float x, float y) { return Paint::Box(x, y, 20, 50, 4, 44, 2); }, Rgba{1, 1, 1, 1});
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 6; ++col) {
                const bool dark = (row + col) % 2 == 0;
                // Centres are 10 apart and half sizes 5, so the squares touch. The cloth covers x
                // 26 to 86 and y 8 to 48, beside the pole that ends at x = 24.
                const float cx = 31 + 10.0f * static_cast<float>(col),
                            cy = 13 + 10.0f * static_cast<float>(row);
                Paint::Fill(
                    p, [cx, cy](float x, float y) { return Paint::Box(x, y, cx, cy, 5, 5); },
                    dark ? Rgba{0.1f, 0.1f, 0.12f, 1} : Rgba{1, 1, 1, 1});
            }
        return Sprite{std::move(p)};
    });
    SpriteRegistry::Register(kBannerBand, [] {
        Picture p = Paint::Blank(96, 96);
        Paint::Fill(
            p, [](float x, float y) { return Paint::Box(x, y, 48, 48, 48, 48, 20); }, Rgba{1, 1, 1, 1});
        Sprite sprite{std::move(p)};
        // Wider than the corner radius of 20, so the round corners keep their shape when the band
        // is stretched.
        sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = 24;
        return sprite;
    });
}

}  // namespace MatchArt
