/*
 * Draws the themed sprites out of Paint shapes and registers them by name. Register hands the
 * sprite registry one drawing function per name: some sprites are shared, the others are made once
 * for each entry of kExpansions. LookOf supplies an expansion's colours, and Decor draws its
 * emblem, which Thumb and LogoSprite shrink into their own pictures. Within a drawing function the
 * order of calls is the stacking order, and Erase has to follow the fills it cuts into. Sizes are
 * mostly fractions of the picture's width or height, with y growing downwards.
 */
#include "app/art/ThemeArt.h"

#include <array>
#include <cmath>

#include "app/art/Paint.h"
#include "platform/sdl/SpriteRegistry.h"
#include "rules/EnumNames.h"

using Paint::Rgba;
using platform::Picture;
using platform::Sprite;
using ZEV::Rules::Expansion;

namespace ThemeArt {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kRoad{0.36f, 0.37f, 0.40f, 1};
// Also colours the station's door in Decor, so a change here reaches beyond the rails.
constexpr Rgba kRail{0.30f, 0.20f, 0.14f, 1};
constexpr Rgba kSleeper{0.45f, 0.33f, 0.22f, 1};

// The colours of one expansion's look.
struct Look {
    Rgba skyTop, skyBottom;
    Rgba groundTop, groundBottom;
    Rgba accent;  // badges, frames, the pattern's marks
    // The emblem's two colours. The second is not always the darker one: for Expansion::None it is
    // the pale colour of the station's walls, while decor colours the roof.
    Rgba decor, decorDark;
};

// Each list follows the field order of Look, so a new field must be added at the same place in all
// four. Expansion::None leaves the switch and takes the colours at the end, as would a value that
// has no case.
Look LookOf(Expansion e) {
    switch (e) {
        case Expansion::Classic:
            return {{0.35f, 0.62f, 0.80f, 1}, {0.75f, 0.88f, 0.94f, 1}, {0.45f, 0.63f, 0.33f, 1},
                    {0.33f, 0.50f, 0.24f, 1}, {0.18f, 0.44f, 0.62f, 1}, {0.93f, 0.89f, 0.80f, 1},
                    {0.72f, 0.27f, 0.20f, 1}};
        case Expansion::Wood:
            return {{0.40f, 0.62f, 0.55f, 1}, {0.78f, 0.88f, 0.80f, 1}, {0.24f, 0.42f, 0.21f, 1},
                    {0.16f, 0.30f, 0.14f, 1}, {0.24f, 0.42f, 0.21f, 1}, {0.20f, 0.45f, 0.22f, 1},
                    {0.40f, 0.27f, 0.16f, 1}};
        case Expansion::Desert:
            return {{0.93f, 0.62f, 0.36f, 1}, {0.99f, 0.86f, 0.62f, 1}, {0.87f, 0.68f, 0.42f, 1},
                    {0.75f, 0.53f, 0.30f, 1}, {0.71f, 0.40f, 0.18f, 1}, {0.36f, 0.58f, 0.30f, 1},
                    {0.25f, 0.42f, 0.22f, 1}};
        case Expansion::None:
            break;
    }
    // The base game keeps the menu's evening blue.
    return {{0.16f, 0.31f, 0.40f, 1}, {0.08f, 0.17f, 0.24f, 1}, {0.13f, 0.27f, 0.25f, 1},
            {0.07f, 0.16f, 0.15f, 1}, {0.18f, 0.44f, 0.62f, 1}, {0.88f, 0.48f, 0.18f, 1},
            {0.96f, 0.92f, 0.83f, 1}};
}

// The colour changes only from row to row, so eight columns are enough for a picture meant to be
// stretched sideways.
Sprite Gradient(Rgba top, Rgba bottom) {
    Picture picture = Paint::Blank(8, 256);
    Paint::VerticalGradient(picture, top, bottom);
    return Sprite{std::move(picture)};
}

// One decoration standing on the ground line at the bottom of its picture.
Sprite Decor(Expansion e) {
    // Thumb and LogoSprite repeat these two sizes as plain numbers when they sample the picture,
    // so all three places must change together.
    constexpr int kWidth = 96, kHeight = 128;
    Picture p = Paint::Blank(kWidth, kHeight);
    const Look look = LookOf(e);
    const float w = kWidth, h = kHeight, c = w / 2;
    switch (e) {
        case Expansion::Wood:  // a fir: a trunk and three tiers
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Box(x, y, c, h * 0.9f, w * 0.06f, h * 0.1f); },
                look.decorDark);
            for (int tier = 0; tier < 3; ++tier) {
                // Each tier starts above the end of the one before, so the tree has no gaps
                // between tiers: the first spans 6.4 to 57.6 pixels, the second starts at 32. The
                // half width grows from about 25 to 40 pixels.
                const float top = h * (0.05f + 0.2f * tier), bottom = h * (0.45f + 0.17f * tier);
                const float half = w * (0.26f + 0.08f * tier);
                Paint::Fill(
                    p,
                    [&](float x, float y) {
                        return Paint::Triangle(x, y, c, top, c - half, bottom, c + half, bottom);
                    },
                    look.decor);
            }
            break;
        case Expansion::Desert:  // a cactus with two arms
            Paint::Fill(
                p,
                [&](float x, float y) {
                    // A corner radius equal to the half width turns the box into a column with
                    // round ends.
                    return Paint::Box(x, y, c, h * 0.55f, w * 0.1f, h * 0.45f, w * 0.1f);
                },
                look.decor);
            Paint::Fill(
                p,
                [&](float x, float y) {
                    // The smaller of two distances is the union of both shapes, so the arm is
                    // filled in one go and its joint is not blended twice. Both boxes end 0.36 of
                    // the width left of the centre, which lines up the elbow, and the level one
                    // reaches slightly into the trunk.
                    return std::min(
                        Paint::Box(x, y, c - w * 0.22f, h * 0.55f, w * 0.14f, w * 0.06f, w * 0.06f),
                        Paint::Box(x, y, c - w * 0.3f, h * 0.42f, w * 0.06f, h * 0.14f, w * 0.06f));
                },
                look.decor);
            Paint::Fill(
                p,
                [&](float x, float y) {
                    // Mirrors the left arm but sits higher, at 0.45 of the height instead of 0.55.
                    return std::min(
                        Paint::Box(x, y, c + w * 0.22f, h * 0.45f, w * 0.14f, w * 0.06f, w * 0.06f),
                        Paint::Box(x, y, c + w * 0.3f, h * 0.33f, w * 0.06f, h * 0.13f, w * 0.06f));
                },
                look.decor);
            break;
        case Expansion::Classic:  // a village house
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Box(x, y, c, h * 0.78f, w * 0.34f, h * 0.22f); },
                look.decor);
            Paint::Fill(
                p,
                [&](float x, float y) {
                    // The roof's base at 0.57 of the height lies just below the top of the walls
                    // at 0.56, so no gap shows between them.
                    return Paint::Triangle(x, y, c, h * 0.28f, c - w * 0.44f, h * 0.57f, c + w * 0.44f,
                                           h * 0.57f);
                },
                look.decorDark);
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Box(x, y, c, h * 0.88f, w * 0.08f, h * 0.12f); },
                look.decorDark);
            break;
        case Expansion::None:  // a station: walls, a roof over them and a door
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Box(x, y, c, h * 0.8f, w * 0.4f, h * 0.2f); },
                look.decorDark);
            Paint::Fill(
                p,
                [&](float x, float y) {
                    // This roof is as wide as the picture and overhangs the walls by a tenth of
                    // the width on each side; its base at 0.62 covers their top edge at 0.6.
                    return Paint::Triangle(x, y, c, h * 0.38f, c - w * 0.5f, h * 0.62f, c + w * 0.5f,
                                           h * 0.62f);
                },
                look.decor);
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Box(x, y, c, h * 0.88f, w * 0.09f, h * 0.12f); },
                kRail);
            break;
    }
    return Sprite{std::move(p)};
}

// A road: a grey band with a dashed white centre line, drawn across.
Sprite Road() {
    Picture p = Paint::Blank(512, 40);
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Box(x, y, 256, 20, 256, 16); }, kRoad);
    // Dashes are 24 pixels long plus a round cap of 2 at each end, so 20 pixels of road show
    // between them. The last starts at 488 and ends at the right edge, where its cap is cut off.
    for (float d = 8; d < 512; d += 48) {
        Paint::Fill(
            p, [&](float x, float y) { return Paint::Segment(x, y, d, 20, d + 24, 20, 2); }, kWhite);
    }
    return Sprite{std::move(p)};
}

// A railway: two rails on sleepers, drawn across.
Sprite Rail() {
    Picture p = Paint::Blank(512, 40);
    // Sleepers are 8 pixels wide with 14 between them. They come before the rails so that the
    // rails lie on top.
    for (float d = 6; d < 512; d += 22) {
        Paint::Fill(
            p, [&](float x, float y) { return Paint::Box(x, y, d, 20, 4, 16); }, kSleeper);
    }
    for (float y0 : {11.0f, 29.0f}) {
        Paint::Fill(
            p, [&](float x, float y) { return Paint::Segment(x, y, 0, y0, 512, y0, 2.5f); }, kRail);
    }
    return Sprite{std::move(p)};
}

// A locomotive and two wagons, white, with their windows and wheels cut out.
Sprite Train() {
    Picture p = Paint::Blank(360, 90);
    // Bodies are 110 pixels wide and 120 apart, which leaves a gap of 10 between the vehicles.
    for (float cx : {60.0f, 180.0f, 300.0f}) {
        Paint::Fill(
            p, [&](float x, float y) { return Paint::Box(x, y, cx, 45, 55, 28, 8); }, kWhite);
    }
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Box(x, y, 335, 18, 10, 12, 3); }, kWhite);  // the chimney
    // The wheels reach from 67 to 89, so they overlap the bodies, which end at 73, and still fit
    // the height of 90. Each hub is cut after its own wheel is filled, since a later fill would
    // close the hole.
    for (float cx : {40.0f, 80.0f, 160.0f, 200.0f, 280.0f, 320.0f}) {
        Paint::Fill(
            p, [&](float x, float y) { return Paint::Circle(x, y, cx, 78, 11); }, kWhite);
        Paint::Erase(p, [&](float x, float y) { return Paint::Circle(x, y, cx, 78, 4); });
    }
    // Two windows for each wagon but only one for the locomotive on the right, at 270, away from
    // the chimney at 335.
    for (float cx : {40.0f, 80.0f, 160.0f, 200.0f, 270.0f}) {
        Paint::Erase(p, [&](float x, float y) { return Paint::Box(x, y, cx, 38, 12, 10, 3); });
    }
    return Sprite{std::move(p)};
}

// A faint grid of board tiles with a road and a railway crossing some of them, white: takes its image's
// colour.
Sprite Pattern() {
    constexpr int kSize = 256;
    Picture p = Paint::Blank(kSize, kSize);
    // Each tile reaches 0.42 of a cell from its centre, so the strokes stay clear of the picture's
    // edge and the spacing carries on when copies are laid side by side.
    constexpr float cell = kSize / 4.0f;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const float cx = cell * (i + 0.5f), cy = cell * (j + 0.5f);
            Paint::Fill(
                p,
                [&](float x, float y) {
                    // The absolute distance minus 1.5 turns the filled box into an outline 3
                    // pixels wide, centred on its edge.
                    return std::abs(Paint::Box(x, y, cx, cy, cell * 0.42f, cell * 0.42f, cell * 0.08f)) -
                           1.5f;
                },
                Rgba{1, 1, 1, 0.5f});
            // Roads and railways alternate like the squares of a chessboard, eight of each on the
            // sixteen tiles.
            if ((i + j) % 2 == 0) {
                Paint::Fill(
                    p,
                    [&](float x, float y) {
                        return Paint::Segment(x, y, cx - cell * 0.42f, cy, cx + cell * 0.42f, cy, 4);
                    },
                    Rgba{1, 1, 1, 0.35f});
            } else {
                for (float o : {-5.0f, 5.0f}) {
                    Paint::Fill(
                        p,
                        [&](float x, float y) {
                            return Paint::Segment(x, y, cx + o, cy - cell * 0.42f, cx + o, cy + cell * 0.42f,
                                                  1.2f);
                        },
                        Rgba{1, 1, 1, 0.35f});
                }
            }
        }
    }
    return Sprite{std::move(p)};
}

// The score popup's backdrop: a nine-sliced panel in the expansion's colours with a frame.
Sprite Popup(Expansion e) {
    constexpr int kSize = 96;
    const Look look = LookOf(e);
    Picture p = Paint::Blank(kSize, kSize);
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Box(x, y, 48, 48, 48, 48, 20); }, look.accent);
    // The inner box is 6 pixels smaller on each side, and what remains visible of the first one is
    // the frame.
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Box(x, y, 48, 48, 42, 42, 15); }, look.skyBottom);
    Sprite sprite{std::move(p)};
    // The borders must be wider than the corner radius of 20, so that the curves stay in the
    // corner slices, which are not stretched.
    sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = 24;
    return sprite;
}

// A board tile with a road across and a railway down, the expansion's mark in its corner, and, with
// stickers, two round badges.
Sprite Thumb(Expansion e, bool stickers) {
    constexpr int kSize = 200;
    const Look look = LookOf(e);
    Picture p = Paint::Blank(kSize, kSize);
    const float s = kSize, c = s / 2;
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Box(x, y, c, c, s * 0.48f, s * 0.48f, s * 0.12f); },
        look.accent);
    // Leaves a frame 12 pixels wide around the ground: the outer box starts at 4, this one at 16.
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Box(x, y, c, c, s * 0.42f, s * 0.42f, s * 0.08f); },
        look.groundTop);
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Segment(x, y, s * 0.08f, c, s * 0.92f, c, s * 0.07f); },
        kRoad);
    // Drawn after the road, so the two rails, 16 pixels apart, run across it.
    for (float o : {-s * 0.04f, s * 0.04f}) {
        Paint::Fill(
            p,
            [&](float x, float y) {
                return Paint::Segment(x, y, c + o, s * 0.08f, c + o, s * 0.92f, s * 0.012f);
            },
            kRail);
    }
    const Sprite decor = Decor(e);
    // The decoration, small, in the upper left quarter.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 36; ++x) {
            // Takes the nearest source pixel, at the same scale of 0.375 both ways: column 35
            // reads column 93. With its corner at 24, 22 the copy ends at row 69, above the road,
            // which starts at 86.
            const uint8_t* from = decor.picture.at(x * 96 / 36, y * 128 / 48);
            // Skips pixels less than about half covered, so the empty surroundings of the
            // decoration do not punch a hole into the tile.
            if (from[3] < 128) continue;
            uint8_t* to = p.at(24 + x, 22 + y);
            std::copy(from, from + 4, to);
        }
    if (stickers) {
        // Both badges keep to the right of the railway, one above the road and one below. A
        // coloured disc of radius 17 on a white one of 22 leaves a white rim of 5 pixels.
        for (auto [cx, cy, color] : {std::tuple{s * 0.8f, s * 0.2f, Rgba{0.95f, 0.76f, 0.3f, 1}},
                                     std::tuple{s * 0.8f, s * 0.8f, Rgba{0.85f, 0.3f, 0.25f, 1}}}) {
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Circle(x, y, cx, cy, s * 0.11f); }, kWhite);
            Paint::Fill(
                p, [&](float x, float y) { return Paint::Circle(x, y, cx, cy, s * 0.085f); }, color);
        }
    }
    return Sprite{std::move(p)};
}

// A round badge in the expansion's colour with a road and a railway crossing and its mark on top.
Sprite LogoSprite(Expansion e) {
    constexpr int kSize = 256;
    const Look look = LookOf(e);
    Picture p = Paint::Blank(kSize, kSize);
    const float s = kSize, c = s / 2;
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Circle(x, y, c, c, s * 0.48f); }, kWhite);
    // The smaller disc leaves a white rim about 10 pixels wide.
    Paint::Fill(
        p, [&](float x, float y) { return Paint::Circle(x, y, c, c, s * 0.44f); }, look.accent);
    Paint::Fill(
        p,
        [&](float x, float y) {
            // The larger of two distances is the intersection of both shapes, so the road ends at
            // the coloured disc instead of running over the rim.
            return std::max(Paint::Segment(x, y, s * 0.04f, s * 0.62f, s * 0.96f, s * 0.62f, s * 0.06f),
                            Paint::Circle(x, y, c, c, s * 0.44f));
        },
        kRoad);
    for (float o : {-s * 0.035f, s * 0.035f}) {
        Paint::Fill(
            p,
            [&](float x, float y) {
                // The rails start at the centre and run down across the road, cut off at the rim
                // in the same way.
                return std::max(Paint::Segment(x, y, c + o, s * 0.5f, c + o, s * 0.96f, s * 0.01f),
                                Paint::Circle(x, y, c, c, s * 0.44f));
            },
            kWhite);
    }
    const Sprite decor = Decor(e);
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 84; ++x) {
            // Scaled by 0.875 and centred, the emblem covers rows 28 to 139, just above the road
            // at about 143. It comes last because the rails begin behind its lower end.
            const uint8_t* from = decor.picture.at(x * 96 / 84, y * 128 / 112);
            if (from[3] < 128) continue;
            uint8_t* to = p.at(86 + x, 28 + y);
            std::copy(from, from + 4, to);
        }
    return Sprite{std::move(p)};
}

// Register loops over this list, so an expansion left out here gets neither theme sprites nor a
// logo.
constexpr std::array<Expansion, 4> kExpansions{Expansion::None, Expansion::Classic, Expansion::Wood,
                                               Expansion::Desert};

Sprite BugIcon() {
    constexpr int kSize = 96;
    Picture p = Paint::Blank(kSize, kSize);
    const float s = kSize, c = s / 2;
    // Six legs, then the body over them, a head and two feelers.
    for (float dy : {-0.12f, 0.02f, 0.16f}) {
        // Both legs of a pair start on the centre line and drop by 0.06 of the size towards the
        // foot; the body later covers where they meet.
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
                // The feelers start inside the head, so they join it without a gap, and spread
                // outwards as they rise.
                return Paint::Segment(x, y, c + side * s * 0.05f, c - s * 0.33f, c + side * s * 0.16f,
                                      c - s * 0.44f, s * 0.03f);
            },
            kWhite);
    }
    // The seam down the back.
    Paint::Erase(p, [&](float x, float y) {
        // Comes after all the fills, as any later one would cover the cut. It starts below the
        // head's centre and runs down to the end of the body.
        return Paint::Segment(x, y, c, c - s * 0.12f, c, c + s * 0.3f, s * 0.02f);
    });
    return Sprite{std::move(p)};
}

}  // namespace

// Register builds its keys here too, so changing the pattern renames all the expansion sprites
// except the logos. what must not be null.
std::string SpriteName(Expansion expansion, const char* what) {
    return "Theme/" + std::string(ZEV::Rules::EnumName(expansion)) + "/" + what;
}

std::string Logo(Expansion expansion) {
    return "Logos/Logo" + std::string(ZEV::Rules::EnumName(expansion));
}

void Register() {
    using platform::SpriteRegistry;
    SpriteRegistry::Register(kBugIcon, [] { return BugIcon(); });
    SpriteRegistry::Register(kTrain, [] { return Train(); });
    SpriteRegistry::Register(kRoadBand, [] { return Road(); });
    SpriteRegistry::Register(kRailBand, [] { return Rail(); });
    SpriteRegistry::Register(kPattern, [] { return Pattern(); });
    // The functions capture look and e by value, because both variables end with each pass of the
    // loop.
    for (Expansion e : kExpansions) {
        const Look look = LookOf(e);
        SpriteRegistry::Register(SpriteName(e, "Sky"),
                                 [look] { return Gradient(look.skyTop, look.skyBottom); });
        SpriteRegistry::Register(SpriteName(e, "Ground"),
                                 [look] { return Gradient(look.groundTop, look.groundBottom); });
        SpriteRegistry::Register(SpriteName(e, "Decor"), [e] { return Decor(e); });
        SpriteRegistry::Register(SpriteName(e, "Popup"), [e] { return Popup(e); });
        SpriteRegistry::Register(SpriteName(e, "Thumb"), [e] { return Thumb(e, true); });
        SpriteRegistry::Register(SpriteName(e, "ThumbPlain"), [e] { return Thumb(e, false); });
        SpriteRegistry::Register(Logo(e), [e] { return LogoSprite(e); });
    }
}

}  // namespace ThemeArt
