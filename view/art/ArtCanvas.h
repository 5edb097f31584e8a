#pragma once

#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SpriteRegistry.h"

// A small painter for the view's code-drawn art: shapes given by their signed distance (negative inside),
// in the picture's unit square (u to the right, v down from the top), laid over each other with antialiased
// edges.
namespace ViewArt {

using Distance = std::function<float(float u, float v)>;

// The part of the unit square a shape can touch; the painter looks nowhere else.
struct Bounds {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class ArtCanvas {
public:
    explicit ArtCanvas(int size);

    void Fill(const Distance& shape, platform::Color color, Bounds bounds = {});
    platform::Sprite ToSprite() const;
    int size() const { return size_; }

private:
    int size_;
    std::vector<float> premultiplied_;  // r, g, b, a per pixel
};

// Shapes, distances in unit-square units.
float SegmentDistance(float u, float v, float au, float av, float bu, float bv);
float CapsuleDistance(float u, float v, float au, float av, float bu, float bv, float halfWidth);
float CircleDistance(float u, float v, float cu, float cv, float radius);
// A box of half sizes (hu, hv) turned by the angle (radians, clockwise on screen) about its centre.
float BoxDistance(float u, float v, float cu, float cv, float hu, float hv, float angle = 0);
float RoundedBoxDistance(float u, float v, float cu, float cv, float hu, float hv, float radius);
float TriangleDistance(float u, float v, float au, float av, float bu, float bv, float cu, float cv);

}  // namespace ViewArt
