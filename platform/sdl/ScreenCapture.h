#pragma once

#include <optional>
#include <string>

#include "platform/sdl/Picture.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

// What the renderer holds now, in drawable pixels, as RGB24 rows from the top. Call it after drawing and
// before presenting: a presented buffer's content is undefined. Empty when reading fails.
Picture CaptureRGB24(SdlWindow& window);

// The same, encoded as PNG; none when reading or encoding fails.
std::optional<std::string> CapturePng(SdlWindow& window);

}  // namespace platform
