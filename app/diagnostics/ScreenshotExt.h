#pragma once

#include "platform/Picture.h"

// Resizing a captured screen before it is sent.
class ScreenshotExt {
public:
    enum class FilterMode { Point, Bilinear, Trilinear };

    // Resizes the picture in place on the CPU. There are no mipmaps here, so Trilinear filters as Bilinear
    // does. A size below 1 leaves the picture empty.
    static void Scale(platform::Picture& texture, int width, int height, FilterMode mode);
};
