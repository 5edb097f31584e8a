/*
 * Rasterises shapes, given as signed distance functions, into RGBA pictures. A caller starts from
 * Blank and passes Fill or Erase a function that returns how far a point lies from the shape's
 * edge, built for example from Circle, Box, Segment or Triangle. Coverage is worked out from that
 * distance at the pixel's centre, which softens edges without oversampling. Drawing changes the
 * picture in place, so later shapes lie over earlier ones and the order of calls matters.
 */
#include "app/art/Paint.h"

#include <algorithm>
#include <cmath>

namespace Paint {

platform::Picture Blank(int width, int height) {
    return platform::Picture::Blank(width, height, platform::PixelFormat::RGBA32);
}

void Fill(platform::Picture& picture, const Distance& shape, Rgba color) {
    FillWithin(picture, shape, color, 0, 0, picture.width, picture.height);
}

void FillWithin(platform::Picture& picture, const Distance& shape, Rgba color, float left, float top,
                float right, float bottom) {
    // One extra pixel on each side keeps the soft edge, which reaches half a pixel past the shape;
    // clamping to the picture keeps at() in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(picture.width, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(picture.height, static_cast<int>(std::ceil(bottom)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The edge fades over one pixel: distance -0.5 gives full coverage, 0 gives half, 0.5
            // gives none.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f) * color.a;
            if (coverage <= 0) continue;
            uint8_t* p = picture.at(x, y);
            const float below = p[3] / 255.0f;
            const float alpha = coverage + below * (1 - coverage);
            const float channels[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                // Colours are stored without alpha multiplied in, hence the division; alpha is
                // above zero here because coverage is. White at coverage 0.5 over an empty pixel
                // stays white with alpha 0.5 instead of turning grey.
                const float mixed = (channels[c] * coverage + p[c] / 255.0f * below * (1 - coverage)) / alpha;
                p[c] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
            }
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
}

void Erase(platform::Picture& picture, const Distance& shape) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const float coverage = std::clamp(
                0.5f - shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
            uint8_t* p = picture.at(x, y);
            // Only alpha shrinks; the colour bytes stay.
            p[3] = static_cast<uint8_t>(std::lround(p[3] * (1 - coverage)));
        }
    }
}

// Overwrites all four channels instead of blending, so it belongs before any shapes. A picture one
// row high gets the top colour.
void VerticalGradient(platform::Picture& picture, Rgba top, Rgba bottom) {
    for (int y = 0; y < picture.height; ++y) {
        const float t =
            picture.height > 1 ? static_cast<float>(y) / static_cast<float>(picture.height - 1) : 0;
        const float channels[4] = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                                   top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        for (int x = 0; x < picture.width; ++x) {
            uint8_t* p = picture.at(x, y);
            for (int c = 0; c < 4; ++c)
                p[c] = static_cast<uint8_t>(std::lround(std::clamp(channels[c], 0.0f, 1.0f) * 255));
        }
    }
}

float Circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

float Box(float x, float y, float cx, float cy, float halfWidth, float halfHeight, float radius) {
    // Shrinks the box by the radius and measures from there, which rounds the corners. With half
    // sizes 48 and radius 20, the corner point is 20 and 20 away: hypot 28.3 minus 20 leaves it
    // 8.3 outside.
    const float qx = std::abs(x - cx) - (halfWidth - radius), qy = std::abs(y - cy) - (halfHeight - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float dx = bx - ax, dy = by - ay;
    const float length2 = dx * dx + dy * dy;
    // Clamping to the ends gives the line round caps; a zero-length segment becomes a circle
    // around a.
    const float t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - halfWidth;
}

float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    // Distance to the edges, negative inside (either winding).
    auto edge = [&](float px, float py, float qx, float qy) { return Segment(x, y, px, py, qx, qy, 0); };
    const float d = std::min({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
    auto side = [&](float px, float py, float qx, float qy) {
        return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    const float s1 = side(ax, ay, bx, by), s2 = side(bx, by, cx, cy), s3 = side(cx, cy, ax, ay);
    // A point is inside when it lies on the same side of all three edges, whichever way the
    // corners run.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -d : d;
}

Rgba Hsv(float hueDegrees, float saturation, float value, float alpha) {
    // The second fmod brings negative hues into range: -30 becomes 330, so h is 5.5 and the last
    // branch mixes red with half as much blue.
    const float h = std::fmod(std::fmod(hueDegrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = value * saturation;
    const float xPart = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c, g = xPart;
    } else if (h < 2) {
        r = xPart, g = c;
    } else if (h < 3) {
        g = c, b = xPart;
    } else if (h < 4) {
        g = xPart, b = c;
    } else if (h < 5) {
        r = xPart, b = c;
    } else {
        r = c, b = xPart;
    }
    return {r + m, g + m, b + m, alpha};
}

}  // namespace Paint
