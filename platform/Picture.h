#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Byte order in memory, the same on every machine: R, G, B (, A).
enum class PixelFormat { RGB24, RGBA32 };

inline int BytesPerPixel(PixelFormat format) {
    return format == PixelFormat::RGBA32 ? 4 : 3;
}

// Plain pixels in rows from the top, no padding between rows.
struct Picture {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA32;
    std::vector<uint8_t> pixels;

    static Picture Blank(int width, int height, PixelFormat format) {
        Picture picture{width, height, format, {}};
        picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) *
                                  static_cast<size_t>(BytesPerPixel(format)),
                              0);
        return picture;
    }

    bool empty() const { return width <= 0 || height <= 0; }
    size_t rowBytes() const {
        return static_cast<size_t>(width) * static_cast<size_t>(BytesPerPixel(format));
    }
    // Width, height and buffer agree.
    bool valid() const {
        return width >= 0 && height >= 0 && pixels.size() == rowBytes() * static_cast<size_t>(height);
    }
    uint8_t* at(int x, int y) { return pixels.data() + offset(x, y); }
    const uint8_t* at(int x, int y) const { return pixels.data() + offset(x, y); }
    size_t offset(int x, int y) const {
        return static_cast<size_t>(y) * rowBytes() +
               static_cast<size_t>(x) * static_cast<size_t>(BytesPerPixel(format));
    }
};

}  // namespace platform
