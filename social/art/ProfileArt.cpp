/*
 * Paints trophy and medal pictures from simple shapes and registers one painting function per
 * sprite name. Each picture starts blank and is built up in layers, later fills covering earlier
 * ones, with its number put on last in segment digits. Sizes are fractions of the picture's side,
 * so a shape keeps its proportions if the side changes.
 */
#include "social/art/ProfileArt.h"

#include <algorithm>
#include <cmath>

#include "app/art/Paint.h"
#include "platform/sdl/SpriteRegistry.h"
#include "social/PlayerRowPlan.h"
#include "social/TrophyPlan.h"

using Paint::Rgba;
using platform::Picture;
using platform::Sprite;

namespace ProfileArt {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kInk{0.12f, 0.12f, 0.14f, 1};

// Seven-segment digits: a to g, clockwise from the top, g in the middle.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The digit indexes the segment table directly, so it must be 0 to 9.
void Digit(Picture& p, int digit, float left, float top, float w, float h, float stroke, Rgba color) {
    const float r = left + w, mid = top + h / 2, bottom = top + h;
    // The rows stand in the same order as the bits of kSegments, since one index s picks both;
    // reordering either alone would garble the digits.
    const float seg[7][4] = {{left, top, r, top},       {r, top, r, mid},          {r, mid, r, bottom},
                             {left, bottom, r, bottom}, {left, mid, left, bottom}, {left, top, left, mid},
                             {left, mid, r, mid}};
    for (int s = 0; s < 7; ++s) {
        if (!(kSegments[digit] & (1u << s))) continue;
        const float* q = seg[s];
        Paint::Fill(
            p, [&](float x, float y) { return Paint::Segment(x, y, q[0], q[1], q[2], q[3], stroke); }, color);
    }
}

// The number centred on (cx, cy), digits h high.
void Number(Picture& p, int value, float cx, float cy, float h, Rgba color) {
    // The value must not be negative, because a minus sign is no digit for the table.
    const std::string text = std::to_string(value);
    const float w = h * 0.5f, gap = h * 0.25f, stroke = h * 0.09f;
    // Gaps lie only between digits. For 82 at height 25.6 the digits are 12.8 wide with a gap of
    // 6.4, so the total is 32 and, centred on 64, the first starts at 48 and the second at 67.2.
    const float total = static_cast<float>(text.size()) * w + static_cast<float>(text.size() - 1) * gap;
    float left = cx - total / 2;
    for (char c : text) {
        Digit(p, c - '0', left, cy - h / 2, w, h, stroke, color);
        left += w + gap;
    }
}

Rgba GroupColor(int id) {
    if (const auto theme = TrophyTheme(id)) {
        switch (*theme) {
            case ZEV::Rules::Expansion::Classic:
                return {0.74f, 0.26f, 0.22f, 1};
            case ZEV::Rules::Expansion::Wood:
                return {0.27f, 0.55f, 0.27f, 1};
            case ZEV::Rules::Expansion::Desert:
                return {0.86f, 0.62f, 0.26f, 1};
            // TrophyTheme does not return this value; the case completes the switch and would fall
            // to the general colours.
            case ZEV::Rules::Expansion::None:
                break;
        }
    }
    // Ids from 63 up have a theme and returned above, so this catches just 54 to 62; the last line
    // takes those below 45.
    if (id >= 54) return {0.45f, 0.33f, 0.66f, 1};  // the daily challenge's trophies
    return {0.18f, 0.52f, 0.60f, 1};
}

Sprite Trophy(int id) {
    const int s = 128;
    const float c = s / 2.0f;
    Picture p = Paint::Blank(s, s);
    const Rgba group = GroupColor(id);
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Circle(x, y, c, c, s * 0.48f); }, group);
    // The absolute distance to the circle less a half width turns a disc into a ring: about 1.9
    // pixels to either side of radius 55.
    Paint::Fill(
        p, [&](float x, float y) { return std::abs(Paint::Circle(x, y, c, c, s * 0.43f)) - s * 0.015f; },
        kWhite);
    // The cup: bowl, stem and foot.
    const Rgba gold{1.0f, 0.85f, 0.35f, 1};
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Box(x, y, c, s * 0.30f, s * 0.17f, s * 0.11f, s * 0.06f); },
        gold);
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Box(x, y, c, s * 0.44f, s * 0.035f, s * 0.05f); }, gold);
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Box(x, y, c, s * 0.50f, s * 0.11f, s * 0.025f); }, gold);
    // Spans 0.6 to 0.8 of the height, clear of the cup's foot, which ends at 0.525.
    Number(p, id, c, s * 0.70f, s * 0.2f, kWhite);
    return Sprite{std::move(p)};
}

Sprite Medal(int index) {
    const int s = 128;
    const float c = s / 2.0f;
    Picture p = Paint::Blank(s, s);
    // Bronze, silver, gold and platinum bands of 25 levels, lighter within a band.
    static constexpr Rgba kBands[4] = {{0.70f, 0.45f, 0.25f, 1},
                                       {0.66f, 0.70f, 0.74f, 1},
                                       {0.90f, 0.72f, 0.20f, 1},
                                       {0.55f, 0.80f, 0.85f, 1}};
    // The clamp keeps the lookup inside the four bands for an index past 99. Index 60 gives 60 /
    // 25 = 2, the gold band.
    const Rgba band = kBands[std::clamp(index / 25, 0, 3)];
    // Dividing by 24, the largest remainder, makes the last medal of a band reach full brightness.
    // Index 60 has remainder 10 and gets about 0.88.
    const float light = 0.8f + 0.2f * static_cast<float>(index % 25) / 24.0f;
    const Rgba face{band.r * light, band.g * light, band.b * light, 1};
    const Rgba ribbon{0.20f, 0.36f, 0.62f, 1};
    // Both ribbon halves are painted before the face, so the disc, whose top is at 0.22 of the
    // height, covers their meeting points at 0.5.
    Paint::Fill(
        p,
        [&](float x, float y) {
            return Paint::Triangle(x, y, c - s * 0.3f, 0, c, s * 0.5f, c - s * 0.05f, 0);
        },
        ribbon);
    Paint::Fill(
        p,
        [&](float x, float y) {
            return Paint::Triangle(x, y, c + s * 0.3f, 0, c, s * 0.5f, c + s * 0.05f, 0);
        },
        ribbon);
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Circle(x, y, c, s * 0.6f, s * 0.38f); }, face);
    Paint::Fill(
        p,
        [&](float x, float y) { return std::abs(Paint::Circle(x, y, c, s * 0.6f, s * 0.31f)) - s * 0.015f; },
        kInk);
    // The index counts from zero and the level from one, so the first medal reads 1.
    Number(p, index + 1, c, s * 0.6f, s * 0.22f, kInk);
    return Sprite{std::move(p)};
}

}  // namespace

void Register() {
    using platform::SpriteRegistry;
    // Each function captures its id by value, because the loop variable no longer exists once the
    // registry calls it.
    for (int id = 0; id < kTrophyCount; ++id)
        SpriteRegistry::Register(TrophySprite(id), [id] { return Trophy(id); });
    // MedalSprite takes the level while Medal takes the index, hence the + 1 on one side only.
    for (int index = 0; index < kMedalCount; ++index)
        SpriteRegistry::Register(MedalSprite(index + 1), [index] { return Medal(index); });
}

}  // namespace ProfileArt
