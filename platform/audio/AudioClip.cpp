/*
 * Measures sound files from their headers, without decoding samples, and caches the resulting
 * clips. Load is the entry point: it looks in the engine's resource cache, then reads the first
 * existing sound file whole into memory and hands the bytes to FromWav or FromOgg, which give back
 * no clip when the header cannot yield a length. The byte helpers assemble little-endian numbers
 * and do no bounds checks, so each caller has to check the size first.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <typeindex>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Files.h"

namespace platform {

namespace {

uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The bytes go through unsigned char because a plain char may be signed, and a byte such as 0x80
// would then spread its sign over the high bits.
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                         << 8);
}

uint64_t U64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | static_cast<uint64_t>(U32(b, at + 4)) << 32;
}

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string, which
// the readers then reject by size.
std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "sfx/ui/click" gives "click"; a path without a slash comes back whole.
std::string LastSegment(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Walks the chunks after the 12-byte RIFF header. The format chunk has to come before the data
// chunk, since the length needs its byte rate: 88200 data bytes at 176400 bytes per second give
// 0.5 seconds.
std::optional<AudioClip> AudioClip::FromWav(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    uint32_t byteRate = 0;
    AudioClip clip;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint64_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
            clip.channels = U16(b, body + 2);
            clip.frequency = static_cast<int>(U32(b, body + 4));
            byteRate = U32(b, body + 8);
        } else if (id == "data") {
            // Also guards the division below: a zero rate means no usable format chunk came first.
            if (byteRate == 0) return std::nullopt;
            // A stream writer may leave the size unset: count what the file holds.
            const uint64_t bytes = std::min<uint64_t>(size, b.size() - body);
            clip.length = static_cast<float>(static_cast<double>(bytes) / byteRate);
            return clip;
        }
        // RIFF chunks are padded to an even size, and the pad byte is not counted in the size: a
        // chunk of 5 bytes moves on by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<AudioClip> AudioClip::FromOgg(std::string_view b) {
    // First page: 27-byte header, segment table, then the Vorbis identification packet.
    if (b.size() < 28 || b.substr(0, 4) != "OggS") return std::nullopt;
    // Byte 26 holds the number of segment table entries, one byte each, so with a single entry the
    // packet starts at 28.
    const size_t packet = 27 + static_cast<unsigned char>(b[26]);
    if (packet + 16 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis") return std::nullopt;
    AudioClip clip;
    clip.channels = static_cast<unsigned char>(b[packet + 11]);
    clip.frequency = static_cast<int>(U32(b, packet + 12));
    if (clip.frequency <= 0) return std::nullopt;
    // The granule position of the last page counts the samples up to the end of the stream: 24000
    // at 48000 Hz is 0.5 seconds.
    const size_t last = b.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size()) return std::nullopt;
    const uint64_t granule = U64(b, last + 6);
    // All bits set is the Ogg mark for a page on which no packet ends, so it holds no sample
    // count.
    if (granule == ~uint64_t{0}) return std::nullopt;
    clip.length = static_cast<float>(static_cast<double>(granule) / clip.frequency);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    auto& cache = Engine::Current().resources();
    const auto key = std::make_pair(std::type_index(typeid(AudioClip)), std::string(path));
    // The key pairs the type with the path, so assets of other types under the same path do not
    // collide with the clip.
    if (auto it = cache.assets.find(key); it != cache.assets.end())
        return std::static_pointer_cast<const AudioClip>(it->second);
    for (const auto& [extension, reader] :
         {std::pair{".wav", &AudioClip::FromWav}, std::pair{".ogg", &AudioClip::FromOgg}}) {
        auto file = Files::SafeJoin(Resources::Root(), std::string(path) + extension);
        if (!file || !Files::Exists(*file)) continue;
        auto bytes = ReadBytes(*file);
        auto clip = bytes ? reader(*bytes) : std::nullopt;
        // A file that exists but cannot be measured ends the search: neither the other extension
        // nor the descriptor is tried. The failure is not cached, so the next Load reads the file
        // again.
        if (!clip) {
            Debug::LogError("AudioClip: '" + file->string() + "' is not a sound this player can measure");
            return nullptr;
        }
        clip->name = file->stem().string();
        clip->file = *file;
        auto shared = std::make_shared<const AudioClip>(std::move(*clip));
        cache.assets[key] = shared;
        return shared;
    }
    auto described = Resources::Load<AudioClip>(path);
    if (described && described->name.empty()) {
        // Cached under the path already: give it its name in place.
        std::const_pointer_cast<AudioClip>(described)->name = LastSegment(path);
    }
    return described;
}

}  // namespace platform
