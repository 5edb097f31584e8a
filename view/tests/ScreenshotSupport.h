#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/SpriteRegistry.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"

// Known-point checks on screenshots of the views under Xvfb. Pixels count rows from the top.
namespace ViewShot {

using platform::Color;
using platform::Picture;

using platform::testing::probe::Near;
using platform::testing::Rgb;
using platform::testing::probe::ToRgb;

inline Color Over(Color top, Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

inline ::testing::AssertionResult ColourNear(const Picture& picture, int x, int y, Rgb want,
                                             int tolerance = 8) {
    return platform::testing::probe::ColourNear(picture, x, y, want, tolerance);
}

inline int CountNear(const Picture& picture, int x0, int y0, int x1, int y1, Rgb want, int tolerance = 20) {
    return platform::testing::probe::CountNear(picture, x0, y0, x1, y1, want, tolerance);
}

// A pixel within one of (x, y) with no channel above most: ink, not paper (thin lines blend at their edges).
inline ::testing::AssertionResult DarkNear(const Picture& picture, int x, int y, int most = 60) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const uint8_t* p = picture.at(x + dx, y + dy);
            if (p[0] <= most && p[1] <= most && p[2] <= most) return ::testing::AssertionSuccess();
        }
    const uint8_t* p = picture.at(x, y);
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1])
                                         << "," << int(p[2]) << ", nothing dark around it";
}

struct Pixel {
    int x, y;
};

// The picture pixel of a screen point (y up).
inline Pixel PixelOf(const Picture& picture, platform::Vector2 screen) {
    return {static_cast<int>(screen.x), picture.height - 1 - static_cast<int>(screen.y)};
}

// Just inside the middle of a node's west edge, where a box shows its plate.
inline Pixel WestEdgeOf(const Picture& picture, const platform::GameObject& node, float inset = 3) {
    const platform::Rect r = platform::rect::WorldBounds(node);
    return PixelOf(picture, {r.x + inset, r.y + r.height / 2});
}

// Where an image draws a solid part of its sprite: the texel nearest the sprite's centre whose neighbours
// are solid too, carried through the image's node (turns and mirrors included) onto the picture.
inline std::optional<Pixel> SolidPointOf(const Picture& picture, const platform::Image& image) {
    auto sprite = platform::SpriteRegistry::Find(image.sprite);
    if (!sprite || sprite->picture.empty()) return std::nullopt;
    const Picture& art = sprite->picture;
    auto solid = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int sx = x + dx, sy = y + dy;
                if (sx < 0 || sy < 0 || sx >= art.width || sy >= art.height || art.at(sx, sy)[3] < 255)
                    return false;
            }
        return true;
    };
    std::optional<std::pair<int, int>> best;
    int bestDistance = 0;
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) {
            const int d = std::abs(2 * x - art.width) + std::abs(2 * y - art.height);
            if ((!best || d < bestDistance) && solid(x, y)) best = {x, y}, bestDistance = d;
        }
    if (!best) return std::nullopt;
    const platform::GameObject& node = image.gameObject();
    const platform::Rect r = platform::rect::LocalRect(node);
    const platform::Vector2 local{r.x + (best->first + 0.5f) / art.width * r.width,
                                  r.y + r.height - (best->second + 0.5f) / art.height * r.height};
    return PixelOf(picture, platform::rect::LocalToWorld(node).Apply(local));
}

// One Xvfb display for a test suite's windows, started with the suite.
class Display {
public:
    void Start() {
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        if (!display_->Start(error)) error_ = error;
    }
    void Stop() { display_.reset(); }
    const std::string& error() const { return error_; }

private:
    std::unique_ptr<platform::testing::XvfbDisplay> display_;
    std::string error_;
};

// A visible software-drawn window on the display, portrait or landscape, without sound.
inline std::unique_ptr<platform::GameWindow> OpenWindow(platform::Engine& engine, bool landscape,
                                                        Color background) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::GameWindow::Options options;
    options.window.softwareRenderer = true;
    options.window.hidden = false;
    options.window.landscape = landscape;
    options.audio = false;
    options.background = background;
    std::string error;
    auto window = platform::GameWindow::Open(engine, options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

// The window's picture, also written to file (in the build folder) to look at.
inline Picture Capture(platform::GameWindow& window, const std::string& file) {
    Picture shot = window.Capture();
    auto png = platform::EncodePng(shot);
    EXPECT_TRUE(png);
    if (png) std::ofstream(file, std::ios::binary) << *png;
    return shot;
}

}  // namespace ViewShot
