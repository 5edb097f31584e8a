#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Resources.h"

namespace platform {

// A sound by resource path. AudioClip::Load reads, in this order, "<path>.wav" (PCM header: length is data
// bytes over byte rate), "<path>.ogg" (Vorbis: last granule position over sample rate), then a descriptor
// "<path>.json" {"assetType": "AudioClip", "length": 0.5} for sounds that exist only as a length (tests,
// headless runs). The name is the file's name without extension unless the descriptor gives one. Clips are
// cached with the other resources.
struct AudioClip {
    static constexpr const char* kAssetType = "AudioClip";

    std::string name;
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;
    std::filesystem::path file;  // the sound file; empty for a descriptor

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("length", length);
        v("frequency", frequency);
        v("channels", channels);
    }

    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    // Header readers; none for a file they cannot measure.
    static std::optional<AudioClip> FromWav(std::string_view bytes);
    static std::optional<AudioClip> FromOgg(std::string_view bytes);
};

// Clip fields of components and assets load through AudioClip::Load, sound files included.
template <>
inline std::shared_ptr<const AudioClip> LoadAsset<AudioClip>(std::string_view path) {
    return AudioClip::Load(path);
}

}  // namespace platform
