/*
 * Draws two 64 by 64 pictures from simple shapes and registers their drawing functions under the
 * sprite names, along with the face sprites. Sizes are fractions of the picture's side, and shapes
 * are painted from back to front, so the order of the fills matters.
 */
#include "lobbies/art/DailyArt.h"

#include <cmath>

#include "app/art/Paint.h"
#include "platform/sdl/SpriteRegistry.h"
#include "results/ResultsArt.h"

namespace DailyArt {

namespace {

constexpr Paint::Rgba kGold{1.0f, 0.78f, 0.22f, 1};
constexpr Paint::Rgba kEdge{0.72f, 0.45f, 0.08f, 1};
constexpr Paint::Rgba kPodium{0.24f, 0.55f, 0.58f, 1};
constexpr int kSize = 64;
constexpr float kPi = 3.14159265f;

platform::Sprite Star() {
    platform::Picture p = Paint::Blank(kSize, kSize);
    const float s = kSize, c = s / 2;
    auto star = [&](float outer, float inner, Paint::Rgba colour) {
        for (int point = 0; point < 5; ++point) {
            // Starts at -90 degrees, which points the first tip up because y grows downwards; the
            // others follow every 72 degrees.
            const float a = -kPi / 2 + static_cast<float>(point) * 2 * kPi / 5;
            // The base corners lie 36 degrees to either side, so neighbouring points share a
            // corner at -54, 18 and so on.
            const float b0 = a - kPi / 5, b1 = a + kPi / 5;
            Paint::Fill(
                p,
                [&](float x, float y) {
                    return Paint::Triangle(x, y, c + std::cos(a) * outer, c + std::sin(a) * outer,
                                           c + std::cos(b0) * inner, c + std::sin(b0) * inner,
                                           c + std::cos(b1) * inner, c + std::sin(b1) * inner);
                },
                colour);
        }
        // Fills the middle that the five triangles leave open; the extra 5 percent overlaps their
        // bases.
        Paint::Fill(
            p, [&](float x, float y) { return Paint::Circle(x, y, c, c, inner * 1.05f); }, colour);
    };
    // The larger dark star goes first, so about 5 pixels of it remain as a rim beyond the gold
    // tips.
    star(s * 0.48f, s * 0.2f, kEdge);
    star(s * 0.4f, s * 0.16f, kGold);
    return platform::Sprite{std::move(p)};
}

// Three steps, the middle one highest, with a star over it.
platform::Sprite Podium() {
    platform::Picture p = Paint::Blank(kSize, kSize);
    const float s = kSize;
    const struct { float cx, height; } steps[] = {{0.2f, 0.28f}, {0.5f, 0.46f}, {0.8f, 0.2f}};
    for (const auto& step : steps) {
        const float half = s * step.height / 2;
        Paint::Fill(
            p,
            [&](float x, float y) {
                // The centre sits half a height above 0.94, so all steps share one ground line.
                return Paint::Box(x, y, s * step.cx, s * 0.94f - half, s * 0.14f, half, s * 0.03f);
            },
            kPodium);
    }
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Circle(x, y, s * 0.5f, s * 0.26f, s * 0.13f); }, kGold);
    return platform::Sprite{std::move(p)};
}

}  // namespace

void Register() {
    static const bool registered = [] {
        platform::SpriteRegistry::Register("IconStar", Star);
        platform::SpriteRegistry::Register("IconRank", Podium);
        return true;
    }();
    (void)registered;
    // Outside the guard, so it runs at every call.
    ResultsArt::Register();
}

}  // namespace DailyArt
