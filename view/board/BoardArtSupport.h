#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Graphic.h"

// Small helpers the board's appliers share.
namespace BoardArt {

inline constexpr const char* kMissingSprite = "Board/Missing";

void Show(const platform::Ref<platform::GameObject>& node, bool shown);
// Red, green and blue from the palette, the image's own alpha kept.
void Tint(platform::Image* image, platform::Color color);

// A copy of the tile template under parent, or, when there is none, a visible "missing" tile in its place
// with a log line naming what was asked for. (Die boxes and their artwork have theirs from the die box.)
platform::GameObject* InstantiateTileOrMissing(platform::GameObject* original, platform::GameObject& parent,
                                               const std::string& resource);

}  // namespace BoardArt
