/*
 * Builds a table of sprite names, each paired with a painter that fills shapes on an ArtCanvas,
 * and hands it to the sprite registry as factories. RegisterTable fills the table on first use,
 * and both BoardSpriteNames and RegisterBoardSprites call it, so they agree on the names whichever
 * runs first. Painters work in unit-square coordinates with v growing downward and describe shapes
 * as signed distances, negative inside. Later fills cover earlier ones, so a painter works from
 * back to front.
 */
#include "view/art/BoardArt.h"

#include <cmath>
#include <functional>
#include <utility>

#include "platform/sdl/SpriteRegistry.h"
#include "view/art/ArtCanvas.h"
#include "view/art/TileArt.h"

namespace ViewArt {

using platform::Color;
using platform::Sprite;

namespace {

// Side of the square canvas in pixels. Painters work in fractions of it, so a change alters
// sharpness and not layout.
constexpr int kSize = 128;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.22f, 0.20f, 0.28f, 1};
constexpr Color kErrorRed{0.86f, 0.16f, 0.14f, 1};
constexpr Color kRoof{0.75f, 0.22f, 0.18f, 1};
constexpr Color kWall{0.96f, 0.92f, 0.82f, 1};
constexpr Color kStone{0.62f, 0.60f, 0.58f, 1};

// Side marks: the cell spans 0.25..0.75 of the square, its east edge at 0.75.
constexpr float kEdge = 0.75f;
// Tile geometry is given in units of one cell, so its sizes are multiplied by this before use in
// the square: a tile length of 0.2 becomes 0.1 here.
constexpr float kCell = 0.5f;  // one cell in square units

using Painter = std::function<void(ArtCanvas&)>;

std::vector<std::pair<std::string, Painter>>& Table() {
    static std::vector<std::pair<std::string, Painter>> table;
    return table;
}

void Add(std::string name, Painter paint) {
    Table().emplace_back(std::move(name), std::move(paint));
}

// Draws a level strip of road from u0 to u1 along v = 0.5, the grey first and the dashes over it.
// The bound u1 limits the dash centres, not their ends. Widths scaled by kCell match a tile's road
// at half size. Passing one colour twice makes the dashes merge into the strip, as
// BleedRoadMountain does.
void Road(ArtCanvas& c, float u0, float u1, Color grey, Color dash) {
    const float half = TileGeometry::kRoadHalfWidth * kCell;
    c.Fill([=](float u, float v) { return BoxDistance(u, v, (u0 + u1) / 2, 0.5f, (u1 - u0) / 2, half); },
           grey);
    for (float at = u0 + 0.03f; at < u1; at += TileGeometry::kDashPeriod * kCell)
        c.Fill(
            [=](float u, float v) {
                return BoxDistance(u, v, at, 0.5f, TileGeometry::kDashLength * kCell / 2,
                                   TileGeometry::kDashHalfWidth * kCell);
            },
            dash);
}

// Sleepers go down before the two rails, so the rails stay unbroken where they cross them.
void Rails(ArtCanvas& c, float u0, float u1, Color rail, Color sleeper) {
    const float offset = TileGeometry::kRailOffset * kCell;
    for (float at = u0 + 0.02f; at < u1; at += TileGeometry::kSleeperPeriod * kCell)
        c.Fill(
            [=](float u, float v) {
                return BoxDistance(u, v, at, 0.5f, TileGeometry::kSleeperHalfWidth * kCell,
                                   TileGeometry::kSleeperHalfLength * kCell);
            },
            sleeper);
    for (float o : {-offset, offset})
        c.Fill(
            [=](float u, float v) {
                return BoxDistance(u, v, (u0 + u1) / 2, 0.5f + o, (u1 - u0) / 2,
                                   TileGeometry::kRailHalfWidth * kCell);
            },
            rail);
}

// Dots of radius half sit 0.05 apart from u0 + 0.015, so u0 = 0.75 and u1 = 0.98 give five, from
// 0.765 to 0.965. With a half of 0.012 the gap between them is 0.026.
void Dotted(ArtCanvas& c, float u0, float u1, float half, Color color) {
    for (float at = u0 + 0.015f; at < u1; at += 0.05f)
        c.Fill([=](float u, float v) { return CircleDistance(u, v, at, 0.5f, half); }, color);
}

// A small house seen from the front, centred at (cu, cv), s across.
void House(ArtCanvas& c, float cu, float cv, float s, Color roof) {
    // The wall spans cv - 0.15s to cv + 0.45s and the roof's base lies at cv - 0.12s, so they
    // overlap by 0.03s and no seam shows. With cv = 0.5 and s = 0.42 the wall runs from 0.437 to
    // 0.689 and the roof's tip is at 0.29.
    c.Fill([=](float u, float v) { return BoxDistance(u, v, cu, cv + s * 0.15f, s * 0.35f, s * 0.3f); },
           kWall);
    c.Fill(
        [=](float u, float v) {
            return TriangleDistance(u, v, cu - s * 0.45f, cv - s * 0.12f, cu + s * 0.45f, cv - s * 0.12f, cu,
                                    cv - s * 0.5f);
        },
        roof);
    c.Fill([=](float u, float v) { return BoxDistance(u, v, cu, cv + s * 0.3f, s * 0.08f, s * 0.15f); },
           kInk);
}

// Fills the table once; a second call finds it filled and returns, so no name is entered twice.
// Painters outlive this call inside the table, so they must capture locals by value.
void RegisterTable() {
    auto& table = Table();
    if (!table.empty()) return;

    // Cells and the board.
    Add("Board/Cell", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return RoundedBoxDistance(u, v, 0.5f, 0.5f, 0.47f, 0.47f, 0.08f); },
               kWhite);
    });
    Add("Board/Highlight", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return RoundedBoxDistance(u, v, 0.5f, 0.5f, 0.47f, 0.47f, 0.08f); },
               kWhite);
    });
    Add("Board/Background", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return RoundedBoxDistance(u, v, 0.5f, 0.5f, 0.5f, 0.5f, 0.06f); },
               kWhite);
    });
    Add("Board/CenterFrame", [](ArtCanvas& c) {
        c.Fill(
            [](float u, float v) {
                // Taking the absolute distance and subtracting 0.012 turns the filled shape into a
                // band 0.024 wide around its outline. The outline's half-size of 0.48 puts the
                // outer edge at 0.492, still inside the square.
                return std::abs(RoundedBoxDistance(u, v, 0.5f, 0.5f, 0.48f, 0.48f, 0.06f)) - 0.012f;
            },
            kWhite);
    });
    Add("Board/Missing", [](ArtCanvas& c) {
        const Color magenta{1, 0, 1, 1}, black{0, 0, 0, 1};
        c.Fill([](float u, float v) { return BoxDistance(u, v, 0.5f, 0.5f, 0.5f, 0.5f); }, magenta);
        c.Fill(
            [](float u, float v) {
                // Four by four squares, where the sign of the result decides and not its size. At
                // (0.1, 0.1) the sum is 0, so black is laid; at (0.3, 0.1) it is 1 and the magenta
                // below stays.
                const bool dark = (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 0;
                return dark ? -1.0f : 1.0f;
            },
            black);
    });

    // Side marks.
    Add("Board/BorderLine", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return CapsuleDistance(u, v, kEdge, 0.25f, kEdge, 0.75f, 0.008f); },
               kInk);
    });
    // Sits on the south-east corner of the cell, at the end of the border line. Its radius of
    // 0.012 exceeds the line's 0.008, so it covers the joint.
    Add("Board/BorderCorner", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return CircleDistance(u, v, kEdge, 0.75f, 0.012f); }, kInk);
    });
    Add("Board/DashedLine", [](ArtCanvas& c) {
        // Starting at 0.28 in steps of 0.07 gives seven dashes, the last from 0.70 to 0.73, so
        // they stay within the cell's side. The shift of 0.01 from kEdge puts them just inside the
        // cell.
        for (float at = 0.28f; at < 0.75f; at += 0.07f)
            c.Fill(
                [=](float u, float v) {
                    return CapsuleDistance(u, v, kEdge - 0.01f, at, kEdge - 0.01f, at + 0.03f, 0.005f);
                },
                Color{0.55f, 0.55f, 0.6f, 1});
    });
    Add("Board/BorderGlow", [](ArtCanvas& c) {
        c.Fill(
            [](float u, float v) {
                return CapsuleDistance(u, v, kEdge - 0.01f, 0.25f, kEdge - 0.01f, 0.75f, 0.02f);
            },
            Color{0.12f, 0.42f, 0.16f, 0.85f});
    });
    Add("Board/ExitRoad", [](ArtCanvas& c) { Road(c, kEdge, 1.0f, kRoadGrey, kRoadDash); });
    Add("Board/ExitRail", [](ArtCanvas& c) { Rails(c, kEdge, 1.0f, kRail, kSleeper); });
    Add("Board/WireRoad", [](ArtCanvas& c) { Dotted(c, kEdge, 0.98f, 0.012f, kRoadGrey); });
    Add("Board/WireRail", [](ArtCanvas& c) { Dotted(c, kEdge, 0.98f, 0.012f, kRail); });
    Add("Board/WireOpen", [](ArtCanvas& c) {
        c.Fill(
            [](float u, float v) { return TriangleDistance(u, v, 0.94f, 0.44f, 0.94f, 0.56f, 0.86f, 0.5f); },
            Color{0.95f, 0.75f, 0.2f, 1});
    });
    Add("Board/BleedRoad", [](ArtCanvas& c) { Road(c, kEdge, kEdge + 0.07f, kWhite, Color{1, 1, 1, 0.4f}); });
    Add("Board/BleedRail", [](ArtCanvas& c) {
        Rails(c, kEdge, kEdge + 0.07f, kWhite, Color{1, 1, 1, 0.5f});
    });
    Add("Board/BleedRoadMountain", [](ArtCanvas& c) {
        Road(c, kEdge, kEdge + 0.05f, kStone, kStone);
        // The red bar covers u from 0.795 to 0.815 and the strip ends at 0.80, so the bar comes
        // last to close off the strip's end.
        c.Fill([](float u, float v) { return BoxDistance(u, v, kEdge + 0.055f, 0.5f, 0.01f, 0.1f); },
               kErrorRed);
    });
    Add("Board/BleedRailMountain", [](ArtCanvas& c) {
        Rails(c, kEdge, kEdge + 0.05f, kStone, kStone);
        c.Fill([](float u, float v) { return BoxDistance(u, v, kEdge + 0.055f, 0.5f, 0.01f, 0.1f); },
               kErrorRed);
    });
    Add("Board/ErrorMark", [](ArtCanvas& c) {
        c.Fill(
            [](float u, float v) {
                return TriangleDistance(u, v, kEdge - 0.005f, 0.43f, kEdge - 0.005f, 0.57f, kEdge - 0.08f,
                                        0.5f);
            },
            kErrorRed);
    });
    Add("Board/CountryExit", [](ArtCanvas& c) {
        // Centres are 0.06 apart and a stripe is 0.06 high, so the four touch: 0.35 to 0.41 in
        // red, 0.41 to 0.47 in white, and so on down to 0.59.
        for (int stripe = 0; stripe < 4; ++stripe)
            c.Fill(
                [=](float u, float v) {
                    return BoxDistance(u, v, kEdge + 0.02f, 0.38f + 0.06f * static_cast<float>(stripe),
                                       0.015f, 0.03f);
                },
                stripe % 2 == 0 ? kErrorRed : kWhite);
    });
    Add("Board/CountryExitLine", [](ArtCanvas& c) {
        c.Fill(
            [](float u, float v) {
                return CapsuleDistance(u, v, kEdge + 0.04f, 0.3f, kEdge + 0.04f, 0.7f, 0.004f);
            },
            Color{1, 1, 1, 0.6f});
    });

    // Stations and overpasses, in a cell square.
    Add("Board/Station", [](ArtCanvas& c) { House(c, 0.5f, 0.5f, 0.42f, kRoof); });
    Add("Board/DoubleStation", [](ArtCanvas& c) {
        House(c, 0.36f, 0.42f, 0.32f, kRoof);
        House(c, 0.64f, 0.58f, 0.32f, kRoof);
    });
    // Two parallel walls, 0.2 to either side of the centre, running along v when vertical and
    // along u otherwise; reach is half their length without the round ends. The painters below
    // copy this lambda, because it is a local of RegisterTable and they run after that has
    // returned.
    auto parapets = [](ArtCanvas& c, bool vertical, float reach) {
        for (float o : {-0.2f, 0.2f})
            c.Fill(
                [=](float u, float v) {
                    return vertical
                               ? CapsuleDistance(u, v, 0.5f + o, 0.5f - reach, 0.5f + o, 0.5f + reach, 0.018f)
                               : CapsuleDistance(u, v, 0.5f - reach, 0.5f + o, 0.5f + reach, 0.5f + o,
                                                 0.018f);
                },
                kWall);
    };
    Add("Board/OverpassSimpleVertical", [parapets](ArtCanvas& c) { parapets(c, true, 0.25f); });
    Add("Board/OverpassSimpleHorizontal", [parapets](ArtCanvas& c) { parapets(c, false, 0.25f); });
    Add("Board/OverpassVertical", [parapets](ArtCanvas& c) {
        parapets(c, true, 0.3f);
        House(c, 0.5f, 0.5f, 0.26f, kRoof);
    });
    Add("Board/OverpassHorizontal", [parapets](ArtCanvas& c) {
        parapets(c, false, 0.3f);
        House(c, 0.5f, 0.5f, 0.26f, kRoof);
    });

    // Buildings of a consolidated cell.
    Add("Board/Village", [](ArtCanvas& c) {
        House(c, 0.3f, 0.32f, 0.3f, Color{0.55f, 0.35f, 0.2f, 1});
        House(c, 0.72f, 0.7f, 0.3f, Color{0.55f, 0.35f, 0.2f, 1});
    });
    Add("Board/Academy", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return TriangleDistance(u, v, 0.2f, 0.36f, 0.8f, 0.36f, 0.5f, 0.18f); },
               kStone);
        for (float at : {0.28f, 0.42f, 0.58f, 0.72f})
            c.Fill([=](float u, float v) { return BoxDistance(u, v, at, 0.56f, 0.03f, 0.18f); }, kWall);
        c.Fill([](float u, float v) { return BoxDistance(u, v, 0.5f, 0.76f, 0.3f, 0.03f); }, kStone);
    });
    Add("Board/Factory", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return BoxDistance(u, v, 0.5f, 0.62f, 0.3f, 0.16f); },
               Color{0.6f, 0.35f, 0.3f, 1});
        c.Fill([](float u, float v) { return BoxDistance(u, v, 0.68f, 0.36f, 0.05f, 0.16f); }, kInk);
        c.Fill([](float u, float v) { return CircleDistance(u, v, 0.72f, 0.16f, 0.06f); },
               Color{0.85f, 0.85f, 0.85f, 0.9f});
    });
    Add("Board/Research", [](ArtCanvas& c) {
        // The larger of two distances is their intersection: the circle cut by the half-plane
        // above v = 0.58, which leaves a dome. At (0.5, 0.7) the circle gives -0.14 but the plane
        // gives 0.12, so the point is outside. The box that follows starts at 0.58, where the dome
        // ends.
        c.Fill([](float u, float v) { return std::max(CircleDistance(u, v, 0.5f, 0.58f, 0.26f), v - 0.58f); },
               Color{0.55f, 0.7f, 0.85f, 1});
        c.Fill([](float u, float v) { return BoxDistance(u, v, 0.5f, 0.68f, 0.3f, 0.1f); }, kWall);
    });

    // Icons of an open cell's content: a backing and a white glyph the palette tints.
    Add("Board/IconSlot", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return CircleDistance(u, v, 0.5f, 0.5f, 0.3f); },
               Color{1, 1, 1, 0.85f});
    });
    Add("Board/IconVillage", [](ArtCanvas& c) { House(c, 0.5f, 0.52f, 0.36f, kWhite); });
    Add("Board/IconUniversity", [](ArtCanvas& c) {
        c.Fill(
            [](float u, float v) { return TriangleDistance(u, v, 0.32f, 0.46f, 0.68f, 0.46f, 0.5f, 0.32f); },
            kWhite);
        c.Fill([](float u, float v) { return BoxDistance(u, v, 0.5f, 0.56f, 0.15f, 0.08f); }, kWhite);
    });
    Add("Board/IconFactory", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return BoxDistance(u, v, 0.5f, 0.58f, 0.17f, 0.09f); }, kWhite);
        c.Fill([](float u, float v) { return BoxDistance(u, v, 0.6f, 0.42f, 0.03f, 0.1f); }, kWhite);
    });
    Add("Board/IconResearch", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return std::abs(CircleDistance(u, v, 0.5f, 0.5f, 0.14f)) - 0.03f; },
               kWhite);
        c.Fill([](float u, float v) { return CircleDistance(u, v, 0.5f, 0.5f, 0.05f); }, kWhite);
    });

    // Score labels and marks.
    Add("Board/LabelBack", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return CircleDistance(u, v, 0.5f, 0.5f, 0.46f); },
               Color{0.15f, 0.15f, 0.2f, 0.85f});
    });
    Add("Board/VillageMark", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return CircleDistance(u, v, 0.5f, 0.5f, 0.4f); },
               Color{0.98f, 0.8f, 0.2f, 1});
    });

    // Cacti: each one burnt on its own, and its cross for the aridity preview.
    for (int count = 1; count <= 4; ++count) {
        const auto places = CactusPlaces(count);
        // Names carry the number of cacti and a zero-based index, such as CactusBurnt_3_0 for the
        // first of three. The places come from the same function as the tile's green cacti, so
        // each mark lies on its plant.
        for (size_t i = 0; i < places.size(); ++i) {
            const CactusPlace at = places[i];
            const std::string suffix = std::to_string(count) + "_" + std::to_string(i);
            Add("Board/CactusBurnt_" + suffix, [at](ArtCanvas& c) {
                c.Fill(
                    [=](float u, float v) {
                        // The smallest distance is the union of the parts: a trunk, then a left
                        // and a right arm, each made of a short upright and a link to the trunk.
                        // The strokes are slightly thicker than in DrawCactus.
                        return std::min(
                            {CapsuleDistance(u, v, at.u, at.v - 0.11f, at.u, at.v + 0.1f, 0.04f),
                             CapsuleDistance(u, v, at.u - 0.08f, at.v - 0.07f, at.u - 0.08f, at.v, 0.027f),
                             CapsuleDistance(u, v, at.u - 0.08f, at.v, at.u, at.v, 0.027f),
                             CapsuleDistance(u, v, at.u + 0.08f, at.v - 0.04f, at.u + 0.08f, at.v + 0.03f,
                                             0.027f),
                             CapsuleDistance(u, v, at.u + 0.08f, at.v + 0.03f, at.u, at.v + 0.03f, 0.027f)});
                    },
                    Color{0.25f, 0.16f, 0.1f, 1});
            });
            Add("Board/CactusX_" + suffix, [at](ArtCanvas& c) {
                c.Fill(
                    [=](float u, float v) {
                        return std::min(CapsuleDistance(u, v, at.u - 0.09f, at.v - 0.09f, at.u + 0.09f,
                                                        at.v + 0.09f, 0.018f),
                                        CapsuleDistance(u, v, at.u - 0.09f, at.v + 0.09f, at.u + 0.09f,
                                                        at.v - 0.09f, 0.018f));
                    },
                    kErrorRed);
            });
        }
    }

    // Ground under some tiles.
    Add("Board/BedSand", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return RoundedBoxDistance(u, v, 0.5f, 0.5f, 0.47f, 0.47f, 0.06f); },
               Color{0.93f, 0.82f, 0.58f, 1});
    });
    Add("Board/BedStone", [](ArtCanvas& c) {
        c.Fill([](float u, float v) { return RoundedBoxDistance(u, v, 0.5f, 0.5f, 0.47f, 0.47f, 0.06f); },
               Color{0.72f, 0.70f, 0.66f, 1});
    });
}

}  // namespace

// Returns the names in table order without drawing anything. It can run before
// RegisterBoardSprites, since it fills the table itself.
std::vector<std::string> BoardSpriteNames() {
    RegisterTable();
    std::vector<std::string> names;
    for (const auto& [name, paint] : Table()) names.push_back(name);
    return names;
}

void RegisterBoardSprites() {
    RegisterTable();
    for (const auto& [name, paint] : Table()) {
        // The painter does not run here but when the factory is called, with a fresh canvas each
        // time. The factory holds its own copy of the painter, so it does not refer back into the
        // table.
        platform::SpriteRegistry::Register(name, [paint = paint] {
            ArtCanvas canvas(kSize);
            paint(canvas);
            return canvas.ToSprite();
        });
    }
}

// The returned list holds bare tile art names, not the registry keys that TileSpriteName makes
// from them; the board's names come from BoardSpriteNames.
std::vector<std::string> RegisterBoardArt(ZEV::Rules::IAssetSource& assets) {
    RegisterBoardSprites();
    return RegisterTileArt(assets);
}

}  // namespace ViewArt
