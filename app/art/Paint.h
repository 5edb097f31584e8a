#pragma once

#include <functional>

#include "platform/sdl/Picture.h"

// Small drawing kit for the menu art: shapes by signed distance (pixels, negative inside), laid over a
// picture with antialiased edges.
namespace Paint {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

using Distance = std::function<float(float x, float y)>;

platform::Picture Blank(int width, int height);
// Lays color over the picture where the shape covers it.
void Fill(platform::Picture& picture, const Distance& shape, Rgba color);
// The same for a shape known to lie inside the rectangle (pixels): only that part is visited.
void FillWithin(platform::Picture& picture, const Distance& shape, Rgba color, float left, float top,
                float right, float bottom);
// Clears the picture where the shape covers it.
void Erase(platform::Picture& picture, const Distance& shape);
// A vertical gradient from top to bottom over the whole picture.
void VerticalGradient(platform::Picture& picture, Rgba top, Rgba bottom);

// Shapes.
float Circle(float x, float y, float cx, float cy, float radius);
float Box(float x, float y, float cx, float cy, float halfWidth, float halfHeight, float radius = 0);
float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth);
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy);

Rgba Hsv(float hueDegrees, float saturation, float value, float alpha = 1);

}  // namespace Paint
