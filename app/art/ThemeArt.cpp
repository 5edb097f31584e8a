#include "app/art/ThemeArt.h"

#include <cmath>

#include "app/art/Paint.h"
#include "platform/sdl/SpriteRegistry.h"
#include "rules/EnumNames.h"

using Paint::Rgba;
using platform::Picture;
using platform::Sprite;

namespace ThemeArt {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};

Sprite BugIcon() {
    constexpr int kSize = 96;
    Picture p = Paint::Blank(kSize, kSize);
    const float s = kSize, c = s / 2;
    // Six legs, then the body over them, a head and two feelers.
    for (float dy : {-0.12f, 0.02f, 0.16f}) {
        for (float side : {-1.0f, 1.0f}) {
            Paint::Fill(
                p,
                [&](float x, float y) {
                    return Paint::Segment(x, y, c, c + s * dy, c + side * s * 0.36f, c + s * (dy + 0.06f),
                                          s * 0.035f);
                },
                kWhite);
        }
    }
    Paint::Fill(
        p,
        [&](float x, float y) { return Paint::Box(x, y, c, c + s * 0.06f, s * 0.19f, s * 0.26f, s * 0.18f); },
        kWhite);
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Circle(x, y, c, c - s * 0.25f, s * 0.12f); }, kWhite);
    for (float side : {-1.0f, 1.0f}) {
        Paint::Fill(
            p,
            [&](float x, float y) {
                return Paint::Segment(x, y, c + side * s * 0.05f, c - s * 0.33f, c + side * s * 0.16f,
                                      c - s * 0.44f, s * 0.03f);
            },
            kWhite);
    }
    // The seam down the back.
    Paint::Erase(p, [&](float x, float y) {
        return Paint::Segment(x, y, c, c - s * 0.12f, c, c + s * 0.3f, s * 0.02f);
    });
    return Sprite{std::move(p)};
}

}  // namespace

std::string SpriteName(ZEV::Rules::Expansion expansion, const char* what) {
    return "Theme/" + std::string(ZEV::Rules::EnumName(expansion)) + "/" + what;
}

std::string Logo(ZEV::Rules::Expansion expansion) {
    return "Logos/Logo" + std::string(ZEV::Rules::EnumName(expansion));
}

void Register() {
    platform::SpriteRegistry::Register(kBugIcon, [] { return BugIcon(); });
}

}  // namespace ThemeArt
