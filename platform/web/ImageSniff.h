#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The picture kinds the game reads. Decided by the bytes themselves: a server's Content-Type may lie.
enum class ImageKind { Unknown, Png, Jpeg };

inline ImageKind SniffImageKind(std::string_view bytes) {
    constexpr std::string_view png("\x89PNG\r\n\x1a\n", 8);
    if (bytes.starts_with(png)) return ImageKind::Png;
    if (bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
        static_cast<uint8_t>(bytes[1]) == 0xD8 && static_cast<uint8_t>(bytes[2]) == 0xFF)
        return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

struct ImageSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Width and height from the header, read before decoding so a tiny file claiming a huge picture can be
// refused without allocating it. None when the header is missing or broken.
inline std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
    auto byteAt = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
    auto be16 = [&](size_t i) { return byteAt(i) << 8 | byteAt(i + 1); };
    auto be32 = [&](size_t i) { return be16(i) << 16 | be16(i + 2); };

    switch (SniffImageKind(bytes)) {
        case ImageKind::Png:
            // Signature, then the IHDR chunk: length, type, width, height.
            if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
            return ImageSize{be32(16), be32(20)};
        case ImageKind::Jpeg: {
            size_t i = 2;
            while (i + 4 <= bytes.size()) {
                if (byteAt(i) != 0xFF) return std::nullopt;
                const uint32_t marker = byteAt(i + 1);
                if (marker == 0xFF) {  // fill byte
                    ++i;
                    continue;
                }
                if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                    i += 2;  // markers without a length
                    continue;
                }
                if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before the data
                const uint32_t length = be16(i + 2);
                if (length < 2) return std::nullopt;
                const bool startOfFrame =
                    marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
                if (startOfFrame) {
                    if (i + 9 > bytes.size()) return std::nullopt;
                    return ImageSize{be16(i + 7), be16(i + 5)};
                }
                i += 2 + length;
            }
            return std::nullopt;
        }
        case ImageKind::Unknown:
            break;
    }
    return std::nullopt;
}

}  // namespace platform
