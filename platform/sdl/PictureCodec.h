#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/Picture.h"

namespace platform {

// Refuses pictures whose header claims more pixels than this before decoding a byte of them.
inline constexpr uint64_t kMaxPicturePixels = 64ull * 1024 * 1024;

// PNG or JPEG only, told by the bytes. Pictures with an alpha channel come back RGBA32, others RGB24.
// None with error set on failure.
std::optional<Picture> DecodePicture(std::string_view bytes, std::string& error);
std::optional<Picture> LoadPictureFile(const std::filesystem::path& path, std::string& error);

// The encoded file's bytes; none when the picture is malformed or the encoder fails.
std::optional<std::string> EncodePng(const Picture& picture);
// quality 1 to 100; an alpha channel is dropped.
std::optional<std::string> EncodeJpeg(const Picture& picture, int quality);

// Same pixels in the other layout; alpha added as opaque, or dropped.
Picture ConvertPicture(const Picture& picture, PixelFormat format);

}  // namespace platform
