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

// A copy of the template under parent, or, when there is none, a visible "missing" node in its place with
// a log line naming what was asked for. A missing die art keeps the shape the box colours: a first child
// holding an image named "Face".
enum class ArtKind { Tile, Bed, Die, Box };
platform::GameObject* InstantiateOrMissing(platform::GameObject* original, platform::GameObject& parent,
                                           const std::string& resource, ArtKind kind);

// The image on the child named "Face" of the art's first child, if any.
platform::Image* FaceOf(platform::GameObject* art);

}  // namespace BoardArt
