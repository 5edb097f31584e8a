#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A bare gzip stream (RFC 1952) of the bytes; level 1 (fastest) to 9 (smallest). None when the level is out
// of range or zlib fails.
std::optional<std::string> GzipCompress(std::string_view bytes, int level);
// The bytes of a gzip stream; none when it is broken or would pass maxBytes.
std::optional<std::string> GzipDecompress(std::string_view gzip, std::size_t maxBytes);

}  // namespace platform
