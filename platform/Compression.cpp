/*
 * Packs bytes into a gzip stream and unpacks them with zlib. Packing is a single deflate call into
 * a buffer sized beforehand; unpacking cannot know the size, so it gathers chunks until the stream
 * ends or the limit is passed.
 */
#include "platform/Compression.h"

#include <zlib.h>

#include <climits>

namespace platform {

namespace {

// Window bits 15 with 16 added: a gzip header and trailer instead of zlib's.
constexpr int kGzipWindow = 15 + 16;

}  // namespace

std::optional<std::string> GzipCompress(std::string_view bytes, int level) {
    // zlib counts input in a uInt, which a larger size would not fit.
    if (level < 1 || level > 9 || bytes.size() > UINT_MAX) return std::nullopt;
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // The bound holds for a single Z_FINISH call, so any result but Z_STREAM_END means failure.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    out.resize(written);
    return out;
}

std::optional<std::string> GzipDecompress(std::string_view gzip, std::size_t maxBytes) {
    if (gzip.size() > UINT_MAX) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
    stream.avail_in = static_cast<uInt>(gzip.size());
    std::string out;
    char buffer[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        out.append(buffer, sizeof buffer - stream.avail_out);
        // Checked after each chunk, so out passes the limit by at most one buffer. The error code
        // only ends the loop and fails the final test.
        if (out.size() > maxBytes) result = Z_MEM_ERROR;
        // A full buffer may mean that more output is waiting even with no input left, so only
        // spare room proves the stream incomplete.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            result = Z_DATA_ERROR;  // cut short
    }
    inflateEnd(&stream);
    // Bytes after the end of the stream are refused as well.
    if (result != Z_STREAM_END || stream.avail_in != 0) return std::nullopt;
    return out;
}

}  // namespace platform
