#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/Picture.h"

namespace platform {

// A procedurally drawn sprite: RGBA32 pixels, white where it should take the image's colour. A border
// (in pixels) marks the corners that a nine-slice keeps unstretched; all zero stretches the whole sprite.
struct Sprite {
    Picture picture;
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;

    bool sliced() const { return borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0; }
};

// Sprites by resource name, drawn by code on first use and cached. There is no bitmap artwork: the board,
// dice and menu art register their drawing functions here.
class SpriteRegistry {
public:
    using Draw = std::function<Sprite()>;

    // Replaces an earlier entry of the name and forgets its drawing.
    static void Register(std::string name, Draw draw);
    static bool Contains(std::string_view name);
    // The drawn sprite, or none for an unknown name. A new registration gives a new object, so holders of
    // the old one can tell that it changed.
    static std::shared_ptr<const Sprite> Find(std::string_view name);
    static std::vector<std::string> Names();

    // The shapes, icons, digits and letters below, under names not registered yet.
    static void RegisterBuiltins();
};

// Built-in names.
inline constexpr const char* kRoundedBoxSprite = "UI/RoundedBox";  // nine-sliced, 16-pixel corners
inline constexpr const char* kCircleSprite = "UI/Circle";
// "Icon/Check", "Icon/Cross", "Icon/Plus", "Icon/Minus", "Icon/ArrowLeft", "Icon/ArrowRight";
// "Digit/0" … "Digit/9"; "Letter/A" … "Letter/Z".

// Antialiased coverage of a shape given by its signed distance in pixels (negative inside), white.
Picture DrawDistanceShape(int width, int height, const std::function<float(float x, float y)>& distance);

}  // namespace platform
