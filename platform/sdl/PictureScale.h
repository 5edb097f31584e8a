#pragma once

#include "platform/sdl/Picture.h"

namespace platform {

enum class ScaleFilter { Nearest, Bilinear };

// A new picture of width × height in the same format, computed on the CPU (no texture, no display).
// A malformed source or a size below 1 gives an empty picture.
Picture ScalePicture(const Picture& source, int width, int height, ScaleFilter filter);

}  // namespace platform
