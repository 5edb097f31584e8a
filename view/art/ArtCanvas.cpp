/*
 * Paints shapes into a square floating-point picture and turns it into an 8-bit sprite. Fill asks
 * a distance function about each pixel centre, turns the answer into coverage and blends the
 * colour over what is already there, so the order of calls is the stacking order. Colours stay
 * multiplied by alpha between calls, and ToSprite divides it out again at the end. The distance
 * functions keep no state.
 */
#include "view/art/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace ViewArt {

// All zeros means fully transparent, so the first shape blends onto nothing.
ArtCanvas::ArtCanvas(int size) : size_(size), premultiplied_(static_cast<size_t>(size * size) * 4, 0.0f) {}

void ArtCanvas::Fill(const Distance& shape, platform::Color color, Bounds bounds) {
    const float scale = static_cast<float>(size_);
    auto pixel = [&](float at) { return std::clamp(static_cast<int>(std::floor(at * scale)), 0, size_); };
    // Widened by a pixel so that soft edges are not cut off. At size 64, bounds from 0.25 to 0.75
    // give 15 and 49, the end being exclusive.
    const int x0 = pixel(bounds.u0) - 1, x1 = pixel(bounds.u1) + 1, y0 = pixel(bounds.v0) - 1,
              y1 = pixel(bounds.v1) + 1;
    for (int y = std::max(0, y0); y < std::min(size_, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(size_, x1); ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / scale,
                        v = (static_cast<float>(y) + 0.5f) / scale;
            // The distance in pixels fades over one pixel: half a pixel inside gives 1, on the
            // edge 0.5, half a pixel outside 0.
            const float coverage = std::clamp(0.5f - shape(u, v) * scale, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const float a = color.a * coverage;
            float* p = &premultiplied_[(static_cast<size_t>(y) * static_cast<size_t>(size_) +
                                        static_cast<size_t>(x)) *
                                       4];
            // Source-over blending on premultiplied values; alpha follows the same formula, so
            // half-transparent paint over an opaque pixel leaves it opaque.
            p[0] = color.r * a + p[0] * (1 - a);
            p[1] = color.g * a + p[1] * (1 - a);
            p[2] = color.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    }
}

platform::Sprite ArtCanvas::ToSprite() const {
    platform::Picture picture = platform::Picture::Blank(size_, size_, platform::PixelFormat::RGBA32);
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            const float* p = &premultiplied_[(static_cast<size_t>(y) * static_cast<size_t>(size_) +
                                              static_cast<size_t>(x)) *
                                             4];
            uint8_t* out = picture.at(x, y);
            const float a = p[3];
            // A pixel with no alpha has no colour to recover, and the test avoids dividing by
            // zero.
            for (int c = 0; c < 3; ++c)
                out[c] =
                    static_cast<uint8_t>(std::lround(std::clamp(a > 0 ? p[c] / a : 0.0f, 0.0f, 1.0f) * 255));
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
    }
    return platform::Sprite{std::move(picture)};
}

float SegmentDistance(float u, float v, float au, float av, float bu, float bv) {
    const float du = bu - au, dv = bv - av;
    const float length2 = du * du + dv * dv;
    // The projection onto the line, held between the end points. A segment of zero length is
    // measured as a point.
    const float t = length2 > 0 ? std::clamp(((u - au) * du + (v - av) * dv) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(u - (au + t * du), v - (av + t * dv));
}

float CapsuleDistance(float u, float v, float au, float av, float bu, float bv, float halfWidth) {
    return SegmentDistance(u, v, au, av, bu, bv) - halfWidth;
}

float CircleDistance(float u, float v, float cu, float cv, float radius) {
    return std::hypot(u - cu, v - cv) - radius;
}

float BoxDistance(float u, float v, float cu, float cv, float hu, float hv, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Turns the point back by the angle, so that the box can be treated as upright.
    const float lu = (u - cu) * c + (v - cv) * s, lv = -(u - cu) * s + (v - cv) * c;
    const float qu = std::abs(lu) - hu, qv = std::abs(lv) - hv;
    // The first term counts outside, the second inside. Half sizes 0.2 and 0.1 give -0.1 at the
    // centre.
    return std::hypot(std::max(qu, 0.0f), std::max(qv, 0.0f)) + std::min(std::max(qu, qv), 0.0f);
}

float RoundedBoxDistance(float u, float v, float cu, float cv, float hu, float hv, float radius) {
    // Shrinking by the radius and growing back rounds the corners while keeping the outer size;
    // the radius should not exceed either half size.
    return BoxDistance(u, v, cu, cv, hu - radius, hv - radius) - radius;
}

float TriangleDistance(float u, float v, float au, float av, float bu, float bv, float cu, float cv) {
    const float edges =
        std::min({SegmentDistance(u, v, au, av, bu, bv), SegmentDistance(u, v, bu, bv, cu, cv),
                  SegmentDistance(u, v, cu, cv, au, av)});
    auto side = [&](float pu, float pv, float qu, float qv) {
        return (qu - pu) * (v - pv) - (qv - pv) * (u - pu);
    };
    const float d1 = side(au, av, bu, bv), d2 = side(bu, bv, cu, cv), d3 = side(cu, cv, au, av);
    // Accepting all signs alike, positive or negative, lets the corners come in either winding
    // order.
    const bool inside = (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    return inside ? -edges : edges;
}

}  // namespace ViewArt
