/*
 * Draws the menu's sprites from simple shapes and registers each under a name with a function that
 * makes it. Register ties names to drawing helpers: Emblem serves both logo and splash frames,
 * Sliced the stretchable button and panel, Icon the white symbols, and Avatar the player
 * portraits. The shape functions are used as signed distances, negative inside, so abs(d) - half
 * gives an outline and max(a, b) keeps only the overlap. Later fills cover earlier ones, which
 * makes the order of drawing matter. Sizes are mostly fractions of the picture's side, so a
 * drawing scales with it.
 */
#include "app/art/MenuArt.h"

#include <cmath>
#include <cstdio>

#include "app/art/PageArt.h"
#include "app/art/Paint.h"

using Paint::Rgba;
using platform::Picture;
using platform::Sprite;

namespace MenuArt {

namespace {

// The tile, edge, road and rail colours and the station's orange have the same values in
// PageArt.cpp; change both to keep the menu and the reading pages alike.
constexpr Rgba kTile{0.96f, 0.92f, 0.83f, 1};
constexpr Rgba kTileEdge{0.55f, 0.42f, 0.28f, 1};
constexpr Rgba kRoad{0.36f, 0.37f, 0.40f, 1};
constexpr Rgba kRoadLine{1, 1, 1, 1};
constexpr Rgba kRail{0.30f, 0.20f, 0.14f, 1};
constexpr Rgba kStation{0.88f, 0.48f, 0.18f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};

// A board tile with a road across and a railway down, each drawn up to `progress` (0..1) from both edges
// towards the middle, and the station once both meet.
Picture Emblem(int size, float progress) {
    Picture picture = Paint::Blank(size, size);
    const float s = static_cast<float>(size), c = s / 2;
    Paint::Fill(
        picture, [&](float x, float y) { return Paint::Box(x, y, c, c, s * 0.47f, s * 0.47f, s * 0.1f); },
        kTileEdge);
    Paint::Fill(
        picture, [&](float x, float y) { return Paint::Box(x, y, c, c, s * 0.43f, s * 0.43f, s * 0.08f); },
        kTile);
    // The full reach is the distance from the tile's face edge to its centre, so at progress 1 the
    // two halves just meet. At size 256 that is about 110 pixels, and progress 0.5 gives 55.
    const float reach = s * 0.43f * std::clamp(progress, 0.0f, 1.0f);
    const float left = c - s * 0.43f, right = c + s * 0.43f;
    // Road: a grey band with a dashed centre line, from the left and right edges.
    for (float from : {left, right}) {
        // Whichever edge the strip starts from, it grows towards the centre.
        const float to = from < c ? from + reach : from - reach;
        // At progress 0 the strip has no length, so nothing but the bare tile is drawn.
        if (reach <= 0) break;
        Paint::Fill(
            picture, [&](float x, float y) { return Paint::Segment(x, y, from, c, to, c, s * 0.075f); },
            kRoad);
        const float dash = s * 0.05f;
        // Only dashes that fit whole are drawn. At size 256 and progress 0.5 a strip is 55 long
        // and a dash 12.8, so dashes start 6.4 and 32 in, and one at 57.6 would overrun. Counting
        // starts at the strip's left end, so on the right half the pattern moves with the growing
        // tip.
        for (float d = std::min(from, to) + dash * 0.5f; d + dash <= std::max(from, to); d += dash * 2) {
            Paint::Fill(
                picture, [&](float x, float y) { return Paint::Segment(x, y, d, c, d + dash, c, s * 0.01f); },
                kRoadLine);
        }
    }
    // Railway: two rails with sleepers, from the top and bottom edges.
    const float top = c - s * 0.43f, bottom = c + s * 0.43f;
    // Drawn after the road, so the railway lies on top where the two cross.
    for (float from : {top, bottom}) {
        if (reach <= 0) break;
        const float to = from < c ? from + reach : from - reach;
        const float lo = std::min(from, to), hi = std::max(from, to);
        // Sleepers start slightly inside the strip and repeat every 0.06 of the side. They reach
        // 0.07 from the centre line, past the rails at 0.045.
        for (float sleeper = lo + s * 0.02f; sleeper < hi; sleeper += s * 0.06f) {
            Paint::Fill(
                picture,
                [&](float x, float y) { return Paint::Box(x, y, c, sleeper, s * 0.07f, s * 0.012f, 0); },
                kRail);
        }
        for (float offset : {-s * 0.045f, s * 0.045f}) {
            Paint::Fill(
                picture,
                [&](float x, float y) {
                    return Paint::Segment(x, y, c + offset, lo, c + offset, hi, s * 0.011f);
                },
                kRail);
        }
    }
    // Only a finished emblem gets the station, which also covers the crossing in the middle.
    if (progress >= 1) {
        Paint::Fill(
            picture, [&](float x, float y) { return Paint::Box(x, y, c, c, s * 0.1f, s * 0.1f, s * 0.02f); },
            kStation);
        Paint::Fill(
            picture, [&](float x, float y) { return Paint::Box(x, y, c, c, s * 0.045f, s * 0.045f, 0); },
            kWhite);
    }
    return picture;
}

// Makes a sprite whose corners keep their shape when it is stretched. The shaded box is drawn
// first and shows only where the white face stops short. White takes a tint fully, and the shade
// keeps the lip darker than the face under the same tint.
Sprite Sliced(int size, float radius, float shade) {
    Picture picture = Paint::Blank(size, size);
    const float s = static_cast<float>(size), c = s / 2;
    Paint::Fill(
        picture, [&](float x, float y) { return Paint::Box(x, y, c, c, c, c, radius); },
        Rgba{shade, shade, shade, 1});
    // The face, leaving a darker lip along the bottom.
    Paint::Fill(
        picture,
        [&](float x, float y) { return Paint::Box(x, y, c, c - s * 0.03f, c, c - s * 0.03f, radius); },
        kWhite);
    Sprite sprite{std::move(picture)};
    // The border has to contain the whole rounded corner, and both borders must leave a middle to
    // stretch. Radius 34 gives 36, so a 96 pixel panel keeps 24 pixels between them; the lip also
    // lies within the bottom border.
    const int border = static_cast<int>(std::ceil(radius)) + 2;
    sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = border;
    return sprite;
}

// Gives the callback a blank 96 pixel square and its side as a float, so that icons can be laid
// out in fractions of s.
Sprite Icon(const std::function<void(Picture&, float s)>& draw) {
    constexpr int kSize = 96;
    Picture picture = Paint::Blank(kSize, kSize);
    draw(picture, static_cast<float>(kSize));
    return Sprite{std::move(picture)};
}

// The band runs from radius - half to radius + half, since abs() folds the inside of the circle
// onto the outside.
void Ring(Picture& p, float cx, float cy, float radius, float half) {
    Paint::Fill(
        p, [&](float x, float y) { return std::abs(Paint::Circle(x, y, cx, cy, radius)) - half; }, kWhite);
}

// Builds a portrait in layers: round background, shoulders, head, then one detail. Everything
// follows from the index, so the same index gives the same face each time. Index 0 is the guest,
// in greys.
Sprite Avatar(int index) {
    constexpr int kSize = 128;
    Picture picture = Paint::Blank(kSize, kSize);
    const float s = kSize, c = s / 2;
    const bool guest = index == 0;
    // Steps of 37 degrees set neighbouring avatars apart. From index 10 the angle passes 360, so
    // Hsv has to accept more than a full turn.
    const Rgba back =
        guest ? Rgba{0.62f, 0.64f, 0.68f, 1} : Paint::Hsv(static_cast<float>(index) * 37.0f, 0.55f, 0.85f);
    // The remainders by 5, 3 and 4 vary hue, saturation and brightness separately, and the mix
    // repeats only after 60 indices. Index 7 gives hue 32, saturation 0.43 and value 0.59.
    const Rgba skin = guest ? Rgba{0.85f, 0.86f, 0.88f, 1}
                            : Paint::Hsv(20.0f + static_cast<float>(index % 5) * 6.0f,
                                         0.35f + 0.08f * static_cast<float>(index % 3),
                                         0.95f - 0.12f * static_cast<float>(index % 4));
    // Half a turn from the background hue, so the clothes stand out against it.
    const Rgba cloth = guest ? Rgba{0.45f, 0.47f, 0.52f, 1}
                             : Paint::Hsv(static_cast<float>(index) * 37.0f + 180.0f, 0.6f, 0.55f);
    Paint::Fill(
        picture, [&](float x, float y) { return Paint::Circle(x, y, c, c, c - 1); }, back);
    // Shoulders, cut by the round frame.
    Paint::Fill(
        picture,
        [&](float x, float y) {
            // The box runs past the bottom of the picture; max() with the background's own circle
            // trims it to the round frame.
            return std::max(Paint::Box(x, y, c, s * 0.98f, s * 0.34f, s * 0.26f, s * 0.2f),
                            Paint::Circle(x, y, c, c, c - 1));
        },
        cloth);
    Paint::Fill(
        picture, [&](float x, float y) { return Paint::Circle(x, y, c, s * 0.42f, s * 0.19f); }, skin);
    // The guest must leave here, because 0 % 4 would otherwise give it the cap.
    if (guest) return Sprite{std::move(picture)};
    const Rgba detail = Paint::Hsv(static_cast<float>(index) * 53.0f, 0.7f, 0.35f);
    switch (index % 4) {
        case 0:  // a cap
            Paint::Fill(
                picture,
                [&](float x, float y) {
                    return Paint::Box(x, y, c, s * 0.27f, s * 0.2f, s * 0.05f, s * 0.03f);
                },
                detail);
            break;
        case 1:  // glasses
            for (float dx : {-s * 0.075f, s * 0.075f}) {
                Paint::Fill(
                    picture,
                    [&](float x, float y) {
                        return std::abs(Paint::Circle(x, y, c + dx, s * 0.42f, s * 0.05f)) - s * 0.012f;
                    },
                    detail);
            }
            break;
        case 2:  // a scarf
            Paint::Fill(
                picture,
                [&](float x, float y) {
                    return Paint::Box(x, y, c, s * 0.64f, s * 0.17f, s * 0.035f, s * 0.03f);
                },
                detail);
            break;
        default:  // hair
            Paint::Fill(
                picture,
                [&](float x, float y) {
                    // A circle slightly larger than the head, kept only above 0.34 of the height,
                    // so it sits as a cap of hair with a straight lower edge.
                    return std::max(Paint::Circle(x, y, c, s * 0.40f, s * 0.205f), y - s * 0.34f);
                },
                detail);
            break;
    }
    return Sprite{std::move(picture)};
}

}  // namespace

std::string SplashFrame(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d", kSplashSheet, frame);
    return name;
}

// Index 0 is the guest, so these numbers run one ahead of ZEVGraphicHelper::GetPlayerAvatar: its
// avatarIndex 4 and AvatarName(5) both give "DIGITAL_AVATAR-05".
std::string AvatarName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "DIGITAL_AVATAR-%02d", index);
    return name;
}

void Register() {
    using platform::SpriteRegistry;
    SpriteRegistry::Register(kBackdrop, [] {
        Picture picture = Paint::Blank(64, 256);
        Paint::VerticalGradient(picture, Rgba{0.16f, 0.31f, 0.40f, 1}, Rgba{0.08f, 0.17f, 0.24f, 1});
        return Sprite{std::move(picture)};
    });
    // The same drawing as the last splash frame, so the splash can end on the logo without a jump.
    SpriteRegistry::Register(kLogo, [] { return Sprite{Emblem(256, 1)}; });
    for (int frame = 0; frame < kSplashFrames; ++frame) {
        SpriteRegistry::Register(SplashFrame(frame), [frame] {
            // Dividing by kSplashFrames - 1 makes the last frame exactly 1: 11 / 11. Dividing by
            // the count would stop at 11 / 12 and the station would not appear. The frame number
            // is captured by value because the loop variable does not outlive its pass.
            return Sprite{Emblem(256, static_cast<float>(frame) / static_cast<float>(kSplashFrames - 1))};
        });
    }
    SpriteRegistry::Register(kButton, [] { return Sliced(96, 26, 0.78f); });
    SpriteRegistry::Register(kPanel, [] { return Sliced(96, 34, 0.86f); });
    SpriteRegistry::Register(kLoadingWheel, [] {
        return Icon([](Picture& p, float s) {
            Paint::Fill(
                p,
                [&](float x, float y) {
                    const float ring = std::abs(Paint::Circle(x, y, s / 2, s / 2, s * 0.36f)) - s * 0.07f;
                    // Cuts away the upper left quarter of the ring. Left of the centre only points
                    // below the middle remain; to the right, the factor 10 soon outweighs any
                    // height, so nearly all of that half stays. The gap matters because a full
                    // ring would look the same at every angle.
                    return std::max(ring, -(y - s * 0.5f) - std::max(0.0f, x - s * 0.5f) * 10);
                },
                kWhite);
        });
    });
    SpriteRegistry::Register("Menu/IconGear", [] {
        return Icon([](Picture& p, float s) {
            const float c = s / 2;
            // Eight bars from the centre, 45 degrees apart; the disc drawn next hides their inner
            // parts and leaves the tips as teeth.
            for (int tooth = 0; tooth < 8; ++tooth) {
                const float a = static_cast<float>(tooth) * 3.14159265f / 4;
                Paint::Fill(
                    p,
                    [&](float x, float y) {
                        return Paint::Segment(x, y, c, c, c + std::cos(a) * s * 0.4f,
                                              c + std::sin(a) * s * 0.4f, s * 0.07f);
                    },
                    kWhite);
            }
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Circle(x, y, c, c, s * 0.3f); }, kWhite);
            // The hole comes last, since both the teeth and the disc cover the centre.
            Paint::Erase(p, [&](float x, float y) { return Paint::Circle(x, y, c, c, s * 0.12f); });
        });
    });
    SpriteRegistry::Register("Menu/IconPlay", [] {
        return Icon([](Picture& p, float s) {
            Paint::Fill(
                p,
                [&](float x, float y) {
                    return Paint::Triangle(x, y, s * 0.3f, s * 0.2f, s * 0.3f, s * 0.8f, s * 0.8f, s * 0.5f);
                },
                kWhite);
        });
    });
    SpriteRegistry::Register("Menu/IconGlobe", [] {
        return Icon([](Picture& p, float s) {
            const float c = s / 2;
            Ring(p, c, c, s * 0.38f, s * 0.04f);
            Paint::Fill(
                p,
                [&](float x, float y) {
                    return Paint::Segment(x, y, c - s * 0.38f, c, c + s * 0.38f, c, s * 0.03f);
                },
                kWhite);
            Paint::Fill(
                p,
                [&](float x, float y) {
                    // Dividing x by 0.45 squeezes a circle into an upright ellipse that touches
                    // the outer ring at top and bottom. The squeeze thins the line too: at 96
                    // pixels it is about 3.4 either side at the poles but 1.5 at the sides.
                    return std::abs(std::hypot((x - c) / 0.45f, y - c) - s * 0.38f) - s * 0.035f;
                },
                kWhite);
        });
    });
    SpriteRegistry::Register("Menu/IconDice", [] {
        return Icon([](Picture& p, float s) {
            const float c = s / 2;
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Box(x, y, c, c, s * 0.38f, s * 0.38f, s * 0.1f); },
                kWhite);
            // The pips are cut out, because white on a white face would not show.
            for (auto [px, py] : {std::pair{0.32f, 0.32f}, {0.5f, 0.5f}, {0.68f, 0.68f}}) {
                Paint::Erase(
                    p, [&](float x, float y) { return Paint::Circle(x, y, s * px, s * py, s * 0.07f); });
            }
        });
    });
    SpriteRegistry::Register("Menu/IconStar", [] {
        return Icon([](Picture& p, float s) {
            const float c = s / 2;
            for (int point = 0; point < 5; ++point) {
                // Points are 72 degrees apart, starting straight up, as y grows downwards.
                const float a = -3.14159265f / 2 + static_cast<float>(point) * 2 * 3.14159265f / 5;
                // The inner corners lie 36 degrees either side of the tip, so neighbouring points
                // share one: both point 0 and point 1 use -54 degrees.
                const float b1 = a + 3.14159265f / 5 * 1.0f, b0 = a - 3.14159265f / 5;
                Paint::Fill(
                    p,
                    [&](float x, float y) {
                        return Paint::Triangle(x, y, c + std::cos(a) * s * 0.42f, c + std::sin(a) * s * 0.42f,
                                               c + std::cos(b0) * s * 0.17f, c + std::sin(b0) * s * 0.17f,
                                               c + std::cos(b1) * s * 0.17f, c + std::sin(b1) * s * 0.17f);
                    },
                    kWhite);
            }
            // Fills the middle that the five triangles leave open; its radius of 0.18 just covers
            // the inner corners at 0.17.
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Circle(x, y, c, c, s * 0.18f); }, kWhite);
        });
    });
    SpriteRegistry::Register("Menu/IconBook", [] {
        return Icon([](Picture& p, float s) {
            // Each page is 0.38 wide, which leaves a gap of 0.02, about two pixels, as the spine.
            for (float cx : {s * 0.3f, s * 0.7f}) {
                Paint::Fill(
                    p,
                    [&](float x, float y) {
                        return Paint::Box(x, y, cx, s * 0.5f, s * 0.19f, s * 0.3f, s * 0.03f);
                    },
                    kWhite);
            }
        });
    });
    SpriteRegistry::Register("Menu/IconCalendar", [] {
        return Icon([](Picture& p, float s) {
            const float c = s / 2;
            Paint::Fill(
                p,
                [&](float x, float y) {
                    return Paint::Box(x, y, c, c + s * 0.05f, s * 0.36f, s * 0.32f, s * 0.06f);
                },
                kWhite);
            // The opening sits lower than the sheet's centre, so the frame left around it is thick
            // at the top, like a heading bar, and thin elsewhere.
            Paint::Erase(p, [&](float x, float y) {
                return Paint::Box(x, y, c, c + s * 0.12f, s * 0.28f, s * 0.2f, 0);
            });
            for (float cx : {s * 0.35f, s * 0.65f}) {
                Paint::Fill(
                    p,
                    [&](float x, float y) {
                        return Paint::Segment(x, y, cx, s * 0.12f, cx, s * 0.28f, s * 0.04f);
                    },
                    kWhite);
            }
        });
    });
    SpriteRegistry::Register("Menu/IconPeople", [] {
        return Icon([](Picture& p, float s) {
            // The bodies reach 0.16 either side of centres 0.3 apart, so they overlap slightly and
            // join into one group.
            for (float cx : {s * 0.35f, s * 0.65f}) {
                Paint::Fill(
                    p, [&](float x, float y) { return Paint::Circle(x, y, cx, s * 0.35f, s * 0.12f); },
                    kWhite);
                Paint::Fill(
                    p,
                    [&](float x, float y) {
                        return Paint::Box(x, y, cx, s * 0.72f, s * 0.16f, s * 0.16f, s * 0.12f);
                    },
                    kWhite);
            }
        });
    });
    // Goes through index 0 as well, so the guest's portrait is registered along with the numbered
    // ones.
    for (int index = 0; index < kAvatarCount; ++index)
        SpriteRegistry::Register(AvatarName(index), [index] { return Avatar(index); });
    PageArt::Register();
}

}  // namespace MenuArt
