/*
 * Turns dice faces into tile pictures. TileDrawings reads the face files, steps a Cell through a
 * face's rotations and records what each distinct art name should show; RegisterTileArt gives the
 * registry one factory per name, and DrawTile paints when that factory runs. A tile is built from
 * the bottom up: terrain, secondary links, then primary ones. Coordinates run from 0 to 1 with v
 * growing downward, and shapes are signed distances, negative inside. Random detail is seeded by
 * the picture's name, so drawing a tile again gives the same image.
 */
#include "view/art/TileArt.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>

#include "rules/Cell.h"
#include "rules/DiceFace.h"
#include "view/art/ArtCanvas.h"

namespace ViewArt {

using platform::Color;
using ZEV::Rules::FaceType;
using ZEV::Rules::LinkArray;
using ZEV::Rules::LinkType;
using G = TileGeometry;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The four sides by link slot, with the way out from the centre.
struct Side {
    int slot;
    float du, dv;
};
// Slot 1 is up, 3 left, 5 right and 7 down, as v grows downward. SidesOf keeps this order.
constexpr Side kSides[] = {{1, 0, -1}, {3, -1, 0}, {5, 1, 0}, {7, 0, 1}};

// Makes the box handed to Fill beside a shape. The two points may come in either order, and pad
// has to cover the shape's half width or its rim falls outside the box.
Bounds Around(float u0, float v0, float u1, float v1, float pad) {
    return Bounds{std::min(u0, u1) - pad, std::min(v0, v1) - pad, std::max(u0, u1) + pad,
                  std::max(v0, v1) + pad};
}

// One line kind's sides in a link set.
std::vector<Side> SidesOf(const LinkArray& links, LinkType type) {
    std::vector<Side> sides;
    for (const Side& side : kSides)
        if (links[static_cast<size_t>(side.slot)].Type() == type) sides.push_back(side);
    return sides;
}

// Two perpendicular sides of one kind make a curve about the tile corner between them.
std::optional<std::pair<float, float>> CurveCorner(const std::vector<Side>& sides) {
    if (sides.size() != 2) return std::nullopt;
    const Side& a = sides[0];
    const Side& b = sides[1];
    // A dot product of zero means the sides are at right angles; opposite sides give -1 and are
    // drawn straight. Up (0, -1) with right (1, 0) yields the corner (1, 0), at the top right.
    if (a.du * b.du + a.dv * b.dv != 0) return std::nullopt;
    return std::pair{0.5f + (a.du + b.du) * 0.5f, 0.5f + (a.dv + b.dv) * 0.5f};
}

// Arc length along the curve from its start, and the distance from its centre line, about a corner.
struct ArcPoint {
    float along;
    float across;
};
ArcPoint OnArc(float u, float v, std::pair<float, float> corner) {
    const float du = u - corner.first, dv = v - corner.second;
    const float r = std::hypot(du, dv);
    // Absolute values fold the four possible corners onto one range, so the same dash pattern
    // serves them all. Multiplied by the radius 0.5 the angle becomes arc length. With corner (1,
    // 0) the point (0.5, 0) gives 0 for both along and across.
    const float angle = std::atan2(std::abs(dv), std::abs(du));  // 0..pi/2 within the tile's quarter
    return {angle * 0.5f, r - 0.5f};
}

// Distance to the nearest mark at first + k * period, for whole k of either sign. With at 0.5,
// first 0.1 and period 0.3, k rounds to 1 and the result is 0.1.
float NearestPeriodic(float at, float first, float period) {
    const float k = std::round((at - first) / period);
    return std::abs(at - (first + k * period));
}

void DrawRoad(ArtCanvas& canvas, const std::vector<Side>& sides) {
    if (sides.empty()) return;
    const float half = G::kRoadHalfWidth;
    if (auto corner = CurveCorner(sides)) {
        canvas.Fill(
            [&](float u, float v) {
                return std::abs(std::hypot(u - corner->first, v - corner->second) - 0.5f) - half;
            },
            kRoadGrey);
        const float arc = kPi / 4;  // a quarter circle of radius 0.5
        canvas.Fill(
            [&](float u, float v) {
                const ArcPoint p = OnArc(u, v, *corner);
                // Counting from the arc's middle makes the dashes symmetric, so the curve looks
                // the same from both ends.
                const float along = NearestPeriodic(p.along, arc / 2, G::kDashPeriod) - G::kDashLength / 2;
                return std::max(std::abs(p.across) - G::kDashHalfWidth, along);
            },
            kRoadDash);
        return;
    }
    for (const Side& s : sides) {
        // The end lies 0.05 beyond the tile, so the capsule's round cap is cut off and the road
        // meets the edge at full width. The cap at the centre rounds off the joint between sides.
        const float eu = 0.5f + s.du * 0.55f, ev = 0.5f + s.dv * 0.55f;
        canvas.Fill([&](float u, float v) { return CapsuleDistance(u, v, 0.5f, 0.5f, eu, ev, half); },
                    kRoadGrey, Around(0.5f, 0.5f, eu, ev, half));
    }
    // A second loop, because the grey of a later side would otherwise cover dashes of an earlier
    // one near the centre.
    for (const Side& s : sides) {
        for (float at = 0; at < 0.56f; at += G::kDashPeriod) {
            const float cu = 0.5f + s.du * at, cv = 0.5f + s.dv * at;
            const float hu = s.du != 0 ? G::kDashLength / 2 : G::kDashHalfWidth;
            const float hv = s.dv != 0 ? G::kDashLength / 2 : G::kDashHalfWidth;
            canvas.Fill([&](float u, float v) { return BoxDistance(u, v, cu, cv, hu, hv); }, kRoadDash,
                        Around(cu - hu, cv - hv, cu + hu, cv + hv, 0.01f));
        }
    }
}

void DrawRail(ArtCanvas& canvas, const std::vector<Side>& sides) {
    if (sides.empty()) return;
    if (auto corner = CurveCorner(sides)) {
        const float arc = kPi / 4;
        canvas.Fill(
            [&](float u, float v) {
                const ArcPoint p = OnArc(u, v, *corner);
                const float along =
                    NearestPeriodic(p.along, arc / 2, G::kSleeperPeriod) - G::kSleeperHalfWidth;
                return std::max(std::abs(p.across) - G::kSleeperHalfLength, along);
            },
            kSleeper);
        for (float offset : {-G::kRailOffset, G::kRailOffset})
            canvas.Fill(
                [&](float u, float v) {
                    return std::abs(std::hypot(u - corner->first, v - corner->second) - (0.5f + offset)) -
                           G::kRailHalfWidth;
                },
                kRail);
        return;
    }
    for (const Side& s : sides) {
        // The first sleeper lies half a period from the centre, so on a straight line the two
        // halves keep one full period between them.
        for (float at = G::kSleeperPeriod / 2; at < 0.56f; at += G::kSleeperPeriod) {
            const float cu = 0.5f + s.du * at, cv = 0.5f + s.dv * at;
            const float hu = s.du != 0 ? G::kSleeperHalfWidth : G::kSleeperHalfLength;
            const float hv = s.dv != 0 ? G::kSleeperHalfWidth : G::kSleeperHalfLength;
            canvas.Fill([&](float u, float v) { return BoxDistance(u, v, cu, cv, hu, hv); }, kSleeper,
                        Around(cu - hu, cv - hv, cu + hu, cv + hv, 0.01f));
        }
    }
    for (const Side& s : sides) {
        const float pu = -s.dv, pv = s.du;  // across the line
        for (float offset : {-G::kRailOffset, G::kRailOffset}) {
            // Rails start kRailOffset behind the centre, so at a crossing they reach the far rail
            // of the line they meet. For the right side (1, 0) the pair runs at v = 0.5 plus and
            // minus the offset, from u = 0.5 - kRailOffset to 1.05.
            const float au = 0.5f - s.du * G::kRailOffset + pu * offset,
                        av = 0.5f - s.dv * G::kRailOffset + pv * offset;
            const float bu = 0.5f + s.du * 0.55f + pu * offset, bv = 0.5f + s.dv * 0.55f + pv * offset;
            canvas.Fill(
                [&](float u, float v) { return CapsuleDistance(u, v, au, av, bu, bv, G::kRailHalfWidth); },
                kRail, Around(au, av, bu, bv, G::kRailHalfWidth));
        }
    }
}

void DrawOther(ArtCanvas& canvas, const LinkArray& links) {
    // Kinds the data set does not draw on its route dice (rivers, trails...): a plain line.
    for (const Side& s : kSides) {
        const LinkType type = links[static_cast<size_t>(s.slot)].Type();
        if (type == LinkType::None || type == LinkType::Highway || type == LinkType::Railway) continue;
        const float eu = 0.5f + s.du * 0.55f, ev = 0.5f + s.dv * 0.55f;
        canvas.Fill([&](float u, float v) { return CapsuleDistance(u, v, 0.5f, 0.5f, eu, ev, 0.08f); },
                    Color{0.35f, 0.55f, 0.8f, 1}, Around(0.5f, 0.5f, eu, ev, 0.08f));
    }
}

void DrawLines(ArtCanvas& canvas, const LinkArray& links) {
    // The order decides what lies on top: roads cover rails, and rails cover the other kinds.
    DrawOther(canvas, links);
    DrawRail(canvas, SidesOf(links, LinkType::Railway));
    DrawRoad(canvas, SidesOf(links, LinkType::Highway));
}

// A stable small random sequence per picture, so its trees and stones stay where they are.
struct Scatter {
    explicit Scatter(std::string_view name) {
        // The member's initial value is set before this body runs. The cast to unsigned char keeps
        // the seed the same whether plain char is signed or not.
        for (char c : name) state = (state ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    float Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up to but
        // not including 1.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    uint64_t state = 1469598103934665603ull;
};

void DrawForest(ArtCanvas& canvas, std::string_view picture) {
    const Color dark{0.13f, 0.40f, 0.18f, 1}, light{0.30f, 0.60f, 0.28f, 1};
    Scatter scatter(picture);
    // Next stays below 1, so this gives 4, 5 or 6: a value of 0.7 becomes 2.1, is cut to 2 and
    // makes six trees. Values are used up in order, so one more call to Next changes everything
    // drawn after it.
    const int trees = 4 + static_cast<int>(scatter.Next() * 3);
    for (int t = 0; t < trees; ++t) {
        const float cu = 0.2f + scatter.Next() * 0.6f, cv = 0.2f + scatter.Next() * 0.6f;
        const float r = 0.1f + scatter.Next() * 0.05f;
        canvas.Fill([&](float u, float v) { return CircleDistance(u, v, cu, cv, r); }, dark,
                    Around(cu, cv, cu, cv, r + 0.01f));
        canvas.Fill(
            [&](float u, float v) { return CircleDistance(u, v, cu - r * 0.3f, cv - r * 0.3f, r * 0.45f); },
            light, Around(cu, cv, cu, cv, r));
    }
}

void DrawCactus(ArtCanvas& canvas, CactusPlace at, Color color) {
    const float u0 = at.u, v0 = at.v;
    auto body = [=](float u, float v) {
        return std::min({CapsuleDistance(u, v, u0, v0 - 0.11f, u0, v0 + 0.1f, 0.035f),
                         CapsuleDistance(u, v, u0 - 0.07f, v0 - 0.07f, u0 - 0.07f, v0 + 0.0f, 0.022f),
                         CapsuleDistance(u, v, u0 - 0.07f, v0 + 0.0f, u0, v0 + 0.0f, 0.022f),
                         CapsuleDistance(u, v, u0 + 0.07f, v0 - 0.04f, u0 + 0.07f, v0 + 0.03f, 0.022f),
                         CapsuleDistance(u, v, u0 + 0.07f, v0 + 0.03f, u0, v0 + 0.03f, 0.022f)});
    };
    // The trunk reaches 0.11 + 0.035 = 0.145 from its place, so a pad of 0.16 holds the whole
    // plant; a taller one would need a wider pad.
    canvas.Fill(body, color, Around(u0, v0, u0, v0, 0.16f));
}

void DrawOasis(ArtCanvas& canvas, const LinkArray& links) {
    // The pool lies on a side no road takes.
    std::pair<float, float> pool{0.5f, 0.8f};
    // Tries down, left, right and up, and takes the first free side. With a road only downward the
    // pool goes left, to (0.2, 0.5); with all four taken it keeps the default below the centre.
    for (const Side& s : {kSides[3], kSides[1], kSides[2], kSides[0]})
        if (links[static_cast<size_t>(s.slot)].Type() == LinkType::None) {
            pool = {0.5f + s.du * 0.3f, 0.5f + s.dv * 0.3f};
            break;
        }
    canvas.Fill([&](float u, float v) { return CircleDistance(u, v, pool.first, pool.second, 0.15f); },
                Color{0.22f, 0.58f, 0.85f, 1});
    canvas.Fill(
        [&](float u, float v) { return CircleDistance(u, v, pool.first - 0.14f, pool.second - 0.1f, 0.06f); },
        Color{0.2f, 0.55f, 0.25f, 1});
}

void DrawArid(ArtCanvas& canvas, std::string_view picture) {
    const Color crack{0.45f, 0.30f, 0.18f, 1};
    Scatter scatter(picture);
    for (int c = 0; c < 4; ++c) {
        float u = 0.15f + scatter.Next() * 0.7f, v = 0.15f + scatter.Next() * 0.7f;
        for (int step = 0; step < 4; ++step) {
            // A random walk of up to 0.125 per axis and step. Each piece begins where the last
            // ended, so the round ends join, and the clamp keeps the cracks off the tile's rim.
            const float nu = std::clamp(u + (scatter.Next() - 0.5f) * 0.25f, 0.05f, 0.95f);
            const float nv = std::clamp(v + (scatter.Next() - 0.5f) * 0.25f, 0.05f, 0.95f);
            canvas.Fill([&](float pu, float pv) { return CapsuleDistance(pu, pv, u, v, nu, nv, 0.008f); },
                        crack, Around(u, v, nu, nv, 0.02f));
            u = nu;
            v = nv;
        }
    }
}

// The base picture's point for a point of the picture turned by quarter turns clockwise.
std::pair<float, float> Unturn(float u, float v, int quarterTurns) {
    // Painters look up each canvas point in the unturned picture, so the turn runs backwards here.
    // One turn takes (0.8, 0.5) to (0.5, 0.2): what was near the top now shows on the right.
    float du = u - 0.5f, dv = v - 0.5f;
    for (int k = 0; k < quarterTurns; ++k) {
        const float nu = dv, nv = -du;
        du = nu;
        dv = nv;
    }
    return {du + 0.5f, dv + 0.5f};
}

void DrawMountain(ArtCanvas& canvas, std::string_view picture, int quarterTurns, bool rock) {
    Scatter scatter(picture);
    const Color stone{0.52f, 0.49f, 0.47f, 1}, shade{0.38f, 0.36f, 0.35f, 1}, snow{0.96f, 0.97f, 1.0f, 1};
    if (rock) {
        // Stones are placed in base coordinates and land elsewhere once turned, so these fills
        // pass no bounds.
        for (int b = 0; b < 3; ++b) {
            const float cu = 0.25f + scatter.Next() * 0.5f, cv = 0.25f + scatter.Next() * 0.5f;
            const float r = 0.1f + scatter.Next() * 0.07f;
            canvas.Fill(
                [&, cu, cv, r](float u, float v) {
                    auto [bu, bv] = Unturn(u, v, quarterTurns);
                    return CircleDistance(bu, bv, cu, cv, r);
                },
                stone);
            canvas.Fill(
                [&, cu, cv, r](float u, float v) {
                    auto [bu, bv] = Unturn(u, v, quarterTurns);
                    return CircleDistance(bu, bv, cu + r * 0.3f, cv + r * 0.3f, r * 0.5f);
                },
                shade);
        }
        return;
    }
    // Two peaks, the larger to the west, lit from the north-west: the turn shows.
    struct Peak {
        float cu, base, half, height;
    };
    const Peak peaks[] = {{0.36f, 0.85f, 0.3f, 0.62f}, {0.68f, 0.8f, 0.22f, 0.42f}};
    for (const Peak& p : peaks) {
        canvas.Fill(
            [&, p](float u, float v) {
                auto [bu, bv] = Unturn(u, v, quarterTurns);
                return TriangleDistance(bu, bv, p.cu - p.half, p.base, p.cu + p.half, p.base, p.cu,
                                        p.base - p.height);
            },
            stone);
        canvas.Fill(
            [&, p](float u, float v) {
                auto [bu, bv] = Unturn(u, v, quarterTurns);
                return TriangleDistance(bu, bv, p.cu, p.base, p.cu + p.half, p.base, p.cu, p.base - p.height);
            },
            shade);
        canvas.Fill(
            [&, p](float u, float v) {
                auto [bu, bv] = Unturn(u, v, quarterTurns);
                const float k = 0.3f;
                // Shrinking width and height by the same k keeps the cap's slopes on the peak's
                // own. For the first peak the snow ends at 0.85 - 0.62 * 0.7 = 0.416.
                return TriangleDistance(bu, bv, p.cu - p.half * k, p.base - p.height * (1 - k),
                                        p.cu + p.half * k, p.base - p.height * (1 - k), p.cu,
                                        p.base - p.height);
            },
            snow);
    }
}

}  // namespace

// Shared by DrawTile and the board's burnt and crossed cactus sprites, whose names hold an index
// into this list, so moving or reordering a place affects both. Counts outside 1 to 4 give an
// empty list and no cactus is drawn.
std::vector<CactusPlace> CactusPlaces(int count) {
    switch (count) {
        case 1:
            return {{0.5f, 0.5f}};
        case 2:
            return {{0.32f, 0.38f}, {0.68f, 0.62f}};
        case 3:
            return {{0.28f, 0.3f}, {0.72f, 0.36f}, {0.5f, 0.72f}};
        case 4:
            return {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}};
        default:
            return {};
    }
}

platform::Sprite DrawTile(const TileDrawing& tile) {
    ArtCanvas canvas(G::kSize);
    switch (tile.type) {
        case FaceType::Forest:
            DrawForest(canvas, tile.picture);
            break;
        case FaceType::Desert_Cactus:
            for (const CactusPlace& at : CactusPlaces(tile.count))
                DrawCactus(canvas, at, Color{0.26f, 0.58f, 0.30f, 1});
            break;
        case FaceType::Desert_Arid:
            DrawArid(canvas, tile.picture);
            break;
        case FaceType::Desert_Oasi:
            DrawOasis(canvas, tile.primary);
            break;
        case FaceType::Mountain:
            DrawMountain(canvas, tile.picture, tile.quarterTurns, tile.picture.starts_with("Rock"));
            break;
        default:
            break;
    }
    // An overpass's second line runs under its first.
    if (tile.secondary) DrawLines(canvas, *tile.secondary);
    DrawLines(canvas, tile.primary);
    return canvas.ToSprite();
}

std::vector<std::pair<std::string, TileDrawing>> TileDrawings(ZEV::Rules::IAssetSource& assets) {
    std::vector<std::pair<std::string, TileDrawing>> out;
    std::set<std::string> seen;
    for (const char* folder : kFaceFolders) {
        for (const std::string& path : assets.List(folder)) {
            auto asset = assets.LoadDiceFace(path);
            if (!asset) continue;
            ZEV::Rules::Cell cell;
            cell.PopulateWithDiceFace(ZEV::Rules::DiceFace(*asset));
            const auto& graphics = asset->prefabNameDictionary;
            const size_t turns = asset->possibleRotations.size();
            for (size_t k = 0; k < turns && k < 4; ++k) {
                // Turned before the continue statements below, so the cell keeps in step with k
                // even when a rotation is left out.
                if (k > 0) cell.SetNextRotation();
                const ::Rotations rotation = asset->possibleRotations[k];
                auto graphic = std::find_if(graphics.begin(), graphics.end(),
                                            [&](const auto& entry) { return entry.first == rotation; });
                if (graphic == graphics.end() || graphic->second.XFlipped) continue;
                const std::string& art = graphic->second.prefabName;
                // The first face to use an art name wins, across folders too. Flipped graphics
                // were dropped earlier and so do not claim a name.
                if (!seen.insert(art).second) continue;
                TileDrawing tile;
                // Cuts at the last underscore, so names that differ only in their last part share
                // a seed: A_2_90 and A_2_180 both become A_2. Without an underscore rfind returns
                // npos and the whole name stays.
                tile.picture = art.substr(0, art.rfind('_'));
                tile.type = asset->type;
                tile.primary = cell.CellLinks();
                if (cell.HasSecondaryCellLinks()) tile.secondary = cell.SecondaryCellLinks();
                // k serves as the number of clockwise quarter turns, so possibleRotations has to
                // list the turns in that order.
                tile.quarterTurns = static_cast<int>(k);
                tile.count = asset->type == FaceType::Desert_Cactus ? asset->customDataInt : 0;
                out.emplace_back(art, std::move(tile));
            }
        }
    }
    return out;
}

std::vector<std::string> RegisterTileArt(ZEV::Rules::IAssetSource& assets) {
    std::vector<std::string> names;
    for (auto& [art, tile] : TileDrawings(assets)) {
        // The factory keeps its own copy, as the list of drawings ends with this function.
        // AtlasCell finds these sprites under the same TileSpriteName key.
        platform::SpriteRegistry::Register(TileSpriteName(art), [tile = tile] { return DrawTile(tile); });
        names.push_back(art);
    }
    return names;
}

}  // namespace ViewArt
