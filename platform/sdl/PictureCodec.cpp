/*
 * Converts between PNG or JPEG bytes and plain pixel records, using SDL_image for the codecs.
 * Decoding checks the header, lets SDL_image produce a surface, brings it to one of the two pixel
 * formats and copies the rows out. Encoding runs the other way: the pixels go into a surface, and
 * the encoder writes through a custom stream into a string in memory. Failures come back as an
 * empty optional, and the decoding side adds a message.
 */
#include "platform/sdl/PictureCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/web/ImageSniff.h"

namespace platform {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr uintmax_t kMaxPictureFileBytes = 256ull * 1024 * 1024;

void EnsureImageCodecs() {
    // Both decoding and encoding come through here, possibly from different threads; the flag
    // makes the setup run once and the others wait for it.
    static std::once_flag ready;
    std::call_once(ready, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

Uint32 SdlFormat(PixelFormat format) {
    // Both SDL names fix the order of bytes in memory (red first) on any processor, matching how
    // Picture stores its pixels.
    return format == PixelFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
}

// Copies a surface already in the layout of format, row by row past its pitch.
Picture FromSurface(SDL_Surface& surface, PixelFormat format) {
    Picture picture = Picture::Blank(surface.w, surface.h, format);
    const bool lock = SDL_MUSTLOCK(&surface);
    if (lock) SDL_LockSurface(&surface);
    const auto* source = static_cast<const uint8_t*>(surface.pixels);
    // SDL may pad rows: three RGB24 pixels take 9 bytes but the pitch is 12, so one copy of the
    // whole block would shear the picture.
    for (int y = 0; y < surface.h; ++y) {
        std::memcpy(picture.at(0, y), source + static_cast<size_t>(y) * static_cast<size_t>(surface.pitch),
                    picture.rowBytes());
    }
    if (lock) SDL_UnlockSurface(&surface);
    return picture;
}

SurfacePtr ToSurface(const Picture& picture) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, BytesPerPixel(picture.format) * 8,
                                       SdlFormat(picture.format)),
        SDL_FreeSurface);
    if (!surface) return surface;
    auto* target = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(target + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch), picture.at(0, y),
                    picture.rowBytes());
    }
    return surface;
}

// A write-only stream into a growing buffer, for the encoders.
struct OutputBuffer {
    std::string bytes;
    size_t position = 0;
};

OutputBuffer& BufferOf(SDL_RWops* stream) {
    return *static_cast<OutputBuffer*>(stream->hidden.unknown.data1);
}

Sint64 BufferSize(SDL_RWops* stream) {
    return static_cast<Sint64>(BufferOf(stream).bytes.size());
}

// RW_SEEK_SET leaves base at 0. With 100 bytes written, an offset of -4 from the end lands on 96.
// A target past the end is accepted, and the next write fills the gap.
Sint64 BufferSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    OutputBuffer& buffer = BufferOf(stream);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(buffer.position);
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(buffer.bytes.size());
    const Sint64 target = base + offset;
    // SDL_SetError returns -1, which is also how a stream reports a failed seek.
    if (target < 0) return SDL_SetError("seek before the start");
    buffer.position = static_cast<size_t>(target);
    return target;
}

size_t BufferRead(SDL_RWops*, void*, size_t, size_t) {
    SDL_SetError("the encoder stream is write-only");
    return 0;
}

size_t BufferWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    OutputBuffer& buffer = BufferOf(stream);
    const size_t bytes = size * count;
    // Grows only when the write passes the end, so going back to patch a header keeps the bytes
    // after it. With 8 bytes held and position 10, writing 4 grows the buffer to 14 and leaves
    // bytes 8 and 9 zero.
    if (buffer.position + bytes > buffer.bytes.size()) buffer.bytes.resize(buffer.position + bytes);
    std::memcpy(buffer.bytes.data() + buffer.position, data, bytes);
    buffer.position += bytes;
    // The stream contract counts objects, not bytes.
    return count;
}

int BufferClose(SDL_RWops* stream) {
    // Frees the stream object alone. The buffer belongs to Encode and must still hold the result
    // after the encoder closes the stream.
    SDL_FreeRW(stream);
    return 0;
}

SDL_RWops* OpenBuffer(OutputBuffer& buffer) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = BufferSize;
    stream->seek = BufferSeek;
    stream->read = BufferRead;
    stream->write = BufferWrite;
    stream->close = BufferClose;
    // Borrowed, not owned: the buffer has to outlive the stream.
    stream->hidden.unknown.data1 = &buffer;
    return stream;
}

// Shared path of both encoders. The save callback must return 0 on success and close the stream in
// either case, since nothing here frees it.
template <typename Save>
std::optional<std::string> Encode(const Picture& picture, Save save) {
    if (picture.empty() || !picture.valid()) return std::nullopt;
    EnsureImageCodecs();
    SurfacePtr surface = ToSurface(picture);
    if (!surface) return std::nullopt;
    OutputBuffer buffer;
    SDL_RWops* stream = OpenBuffer(buffer);
    if (!stream) return std::nullopt;
    // The encoder closes the stream (freedst), success or not.
    if (save(surface.get(), stream) != 0) return std::nullopt;
    // The move is explicit because a member of a local is not moved by a plain return and would be
    // copied.
    return std::move(buffer.bytes);
}

}  // namespace

std::optional<Picture> DecodePicture(std::string_view bytes, std::string& error) {
    const ImageKind kind = SniffImageKind(bytes);
    if (kind == ImageKind::Unknown) {
        error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    // The size is read from the header, so an oversized picture is refused before its pixels are
    // decoded and memory is taken for them.
    const auto size = ReadImageSize(bytes);
    if (!size || size->width == 0 || size->height == 0) {
        error = "broken picture header";
        return std::nullopt;
    }
    // The product is formed in 64 bits, as 70000 x 70000 no longer fits in 32. The width limit
    // keeps a four-byte row within an int, and the byte count must fit the int that SDL takes
    // below.
    if (static_cast<uint64_t>(size->width) * size->height > kMaxPicturePixels || size->width > INT_MAX / 4 ||
        bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "picture too large";
        return std::nullopt;
    }

    EnsureImageCodecs();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // The 1 makes SDL_image close the stream, whether or not decoding works. The stream only
    // borrows the bytes, which are no longer needed once this returns.
    SurfacePtr decoded(IMG_LoadTyped_RW(stream, 1, kind == ImageKind::Png ? "PNG" : "JPG"), SDL_FreeSurface);
    if (!decoded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // Transparency can arrive as an alpha channel or as a colour key; either one selects RGBA32.
    // All other pictures, greyscale included, become RGB24.
    const bool alpha = decoded->format->Amask != 0 || SDL_HasColorKey(decoded.get()) == SDL_TRUE;
    const PixelFormat format = alpha ? PixelFormat::RGBA32 : PixelFormat::RGB24;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SdlFormat(format), 0), SDL_FreeSurface);
    if (!converted) {
        error = SDL_GetError();
        return std::nullopt;
    }
    return FromSurface(*converted, format);
}

std::optional<Picture> LoadPictureFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Checked before reading, so a huge file is not pulled into memory first.
    if (size > kMaxPictureFileBytes) {
        error = "picture file too large: " + path.string();
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // The temporary string lives until DecodePicture has returned, so the view into it holds.
    return DecodePicture(bytes.str(), error);
}

std::optional<std::string> EncodePng(const Picture& picture) {
    return Encode(picture,
                  [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 1); });
}

std::optional<std::string> EncodeJpeg(const Picture& picture, int quality) {
    // Out-of-range quality is refused, not clamped.
    if (quality < 1 || quality > 100) return std::nullopt;
    return Encode(picture, [quality](SDL_Surface* surface, SDL_RWops* stream) {
        return IMG_SaveJPG_RW(surface, stream, 1, quality);
    });
}

Picture ConvertPicture(const Picture& picture, PixelFormat format) {
    if (!picture.valid()) return {};
    if (picture.format == format) return picture;
    Picture converted = Picture::Blank(picture.width, picture.height, format);
    const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    const size_t from = static_cast<size_t>(BytesPerPixel(picture.format));
    const size_t to = static_cast<size_t>(BytesPerPixel(format));
    for (size_t i = 0; i < count; ++i) {
        // Both formats begin with red, green and blue, so three bytes carry over in either
        // direction. From RGB24 to RGBA32, pixel 2 goes from bytes 6-8 to bytes 8-10, and byte 11
        // becomes 255, fully opaque. The other way, alpha is dropped without blending.
        std::memcpy(&converted.pixels[i * to], &picture.pixels[i * from], 3);
        if (to == 4) converted.pixels[i * to + 3] = 255;
    }
    return converted;
}

}  // namespace platform
