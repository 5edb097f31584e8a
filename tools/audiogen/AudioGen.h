#pragma once

#include <string>
#include <vector>

// The game's sounds, synthesised from fixed seeds so every run writes the same bytes: 22.05 kHz mono
// 16-bit WAV clips under Audio/ and the sound configuration that names them.
namespace audiogen {

inline constexpr int kSampleRate = 22050;

struct GeneratedFile {
    std::string path;  // relative to the resource folder, with its extension
    std::string bytes;
};

// Every clip, then the configuration (ScriptableObjects/Audio/AudioConfiguration.json).
std::vector<GeneratedFile> Generate();

// Samples in [-1, 1] as a PCM WAV file.
std::string EncodeWav(const std::vector<double>& samples);

}  // namespace audiogen
