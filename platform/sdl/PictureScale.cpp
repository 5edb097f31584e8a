/*
 * Resamples a picture on the CPU by walking the target and mapping each pixel's centre back into
 * source coordinates. Nearest copies one source pixel, while the other filter blends the four
 * around the mapped point, channel by channel, so alpha is blended independently of colour.
 */
#include "platform/sdl/PictureScale.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Centre of target pixel i in source coordinates.
double SourceCoordinate(int i, int sourceSize, int targetSize) {
    // Halving 4 pixels to 2 puts target 0 at 0.5, midway between sources 0 and 1. Doubling 2 to 4
    // puts it at -0.25, which is why callers clamp.
    return (i + 0.5) * sourceSize / targetSize - 0.5;
}

}  // namespace

Picture ScalePicture(const Picture& source, int width, int height, ScaleFilter filter) {
    if (source.empty() || !source.valid() || width < 1 || height < 1) return {};
    Picture target = Picture::Blank(width, height, source.format);
    const int channels = BytesPerPixel(source.format);

    for (int y = 0; y < height; ++y) {
        const double sy = std::clamp(SourceCoordinate(y, source.height, height), 0.0, source.height - 1.0);
        for (int x = 0; x < width; ++x) {
            const double sx = std::clamp(SourceCoordinate(x, source.width, width), 0.0, source.width - 1.0);
            uint8_t* out = target.at(x, y);
            if (filter == ScaleFilter::Nearest) {
                const uint8_t* in =
                    source.at(static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)));
                std::copy(in, in + channels, out);
                continue;
            }
            const int x0 = static_cast<int>(sx);
            const int y0 = static_cast<int>(sy);
            // On the last column x1 falls back to x0, so the neighbour never lies outside the row.
            const int x1 = std::min(x0 + 1, source.width - 1);
            const int y1 = std::min(y0 + 1, source.height - 1);
            const double fx = sx - x0;
            const double fy = sy - y0;
            for (int c = 0; c < channels; ++c) {
                const double top = source.at(x0, y0)[c] * (1 - fx) + source.at(x1, y0)[c] * fx;
                const double bottom = source.at(x0, y1)[c] * (1 - fx) + source.at(x1, y1)[c] * fx;
                out[c] =
                    static_cast<uint8_t>(std::clamp(std::lround(top * (1 - fy) + bottom * fy), 0L, 255L));
            }
        }
    }
    return target;
}

}  // namespace platform
