/*
 * Checks the generator in two ways: its output must equal the committed files byte for byte, and
 * each clip must load through the platform's own WAV reader within set limits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "tools/audiogen/AudioGen.h"

namespace fs = std::filesystem;

namespace {

// A missing file reads as an empty string, so the caller checks for existence first.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The committed sounds are what the generator writes: run junction-audiogen assets/resources after a change.
TEST(AudioGen, CommittedFilesAreTheGeneratorsOutput) {
    const fs::path root = JUNCTION_ASSETS_DIR;
    const auto files = audiogen::Generate();
    std::set<std::string> written;
    for (const auto& file : files) {
        SCOPED_TRACE(file.path);
        written.insert(file.path);
        ASSERT_TRUE(fs::exists(root / file.path));
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole binary files.
        EXPECT_TRUE(ReadFile(root / file.path) == file.bytes);
    }
    // The reverse check: a file left under Audio that the generator no longer makes fails too.
    for (const auto& entry : fs::recursive_directory_iterator(root / "Audio")) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(written.count(fs::relative(entry.path(), root).string())) << entry.path() << " is stale";
    }
}

TEST(AudioGen, ClipsAreShortMonoAndSmallInAll) {
    size_t total = 0;
    int clips = 0;
    for (const auto& file : audiogen::Generate()) {
        total += file.bytes.size();
        // The configuration counts towards the total size but is not a clip.
        if (!file.path.ends_with(".wav")) continue;
        SCOPED_TRACE(file.path);
        ++clips;
        const auto clip = platform::AudioClip::FromWav(file.bytes);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frequency, 22050);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GT(clip->length, 0.05f);
        const float longest = file.path.starts_with("Audio/Music/") ? 8.0f
                              : file.path.starts_with("Audio/Sfx/") ? 0.5f
                                                                    : 1.0f;
        EXPECT_LE(clip->length, longest);
    }
    // Music, splash, single effects, then variants: 3 + 3 + 2 + 2 + 2 + 2 = 14.
    EXPECT_EQ(clips, 2 + 1 + 5 + 14);
    // The two 6.4 s loops alone take about 564,000 bytes, so a longer loop uses up this limit
    // quickly.
    EXPECT_LT(total, 1000000u);
}

}  // namespace
