/*
 * Plays generated tones through SdlAudioOutput on SDL's dummy driver and judges the outcome by
 * SDL_mixer's own channel counts. Each test opens an output, writes its clips as WAV files into a
 * temporary folder and addresses sounds by voice numbers of its own choosing. The last test goes
 * in from the top instead, through an AudioSource and the AudioMixer that has taken over the
 * output.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Writes the lowest byte first, as WAV files need on any machine: 44100 is 0xAC44 and becomes 44
// AC.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit mono tone of the given length.
std::string Wav(double seconds, int rate = 44100) {
    // Two seconds at the default rate make 88200 frames, or 176400 bytes of samples.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        // The tone stays within 8000 either way, well inside 16 bits. It goes through the signed
        // type first, because converting a negative double straight to an unsigned one is
        // undefined.
        Put(data, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))), 2);
    }
    std::string wav = "RIFF";
    // Counts all that follows this field: 4 bytes of WAVE, 24 of the format chunk and 8 of the
    // data header make 36, plus the samples.
    Put(wav, static_cast<uint32_t>(36 + data.size()), 4);
    wav += "WAVEfmt ";
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put(wav, 16, 4);
    Put(wav, 1, 2);  // PCM
    Put(wav, 1, 2);  // mono
    Put(wav, static_cast<uint32_t>(rate), 4);
    // Bytes per second, at two bytes for each mono frame; the next two fields are the bytes per
    // frame and the bits per sample.
    Put(wav, static_cast<uint32_t>(rate * 2), 4);
    Put(wav, 2, 2);
    Put(wav, 16, 2);
    wav += "data";
    Put(wav, static_cast<uint32_t>(data.size()), 4);
    return wav + data;
}

class SdlAudioOutputTest : public ::testing::Test {
protected:
    SdlAudioOutputTest() {
        // No sound card on a build machine: the dummy driver mixes in real time into nothing.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder_ = fs::temp_directory_path() / ("junction-audio-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    ~SdlAudioOutputTest() override {
        // Taking an error code keeps a failed clean-up from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The clip is parsed from the same bytes that go to disk, so its data and its file agree. The
    // name is also the file name, so two clips in one test need different names.
    AudioClip Clip(const std::string& name, double seconds) {
        const fs::path file = folder_ / (name + ".wav");
        const std::string bytes = Wav(seconds);
        // The stream closes at the end of this statement, so the file is complete before a voice
        // opens it.
        std::ofstream(file, std::ios::binary) << bytes;
        AudioClip clip = *AudioClip::FromWav(bytes);
        clip.name = name;
        clip.file = file;
        return clip;
    }

    // Returns null after a failed open, with the reason already reported; callers assert on the
    // result to stop there.
    std::unique_ptr<SdlAudioOutput> Open() {
        std::string error;
        auto output = SdlAudioOutput::Open(error);
        EXPECT_TRUE(output) << error;
        return output;
    }

    fs::path folder_;
};

TEST_F(SdlAudioOutputTest, VoicesPlayPauseAndStop) {
    auto output = Open();
    ASSERT_TRUE(output);
    const AudioClip tone = Clip("tone", 2.0);
    // The arguments are the voice, the clip, the start in seconds, whether to loop, and the
    // volume.
    output->Start(1, tone, 0, false, 0.5f);
    EXPECT_TRUE(output->IsSounding(1));
    // Channel -1 makes SDL_mixer count over all channels, here and in the checks below.
    EXPECT_EQ(Mix_Playing(-1), 1);

    output->SetPaused(1, true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    output->SetPaused(1, false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    output->SetVolume(1, 2.0f);  // clamped, not an error

    output->Start(1, tone, 0, false, 1);  // a restart replaces the voice's sound
    EXPECT_EQ(Mix_Playing(-1), 1);
    output->Start(2, tone, 0.5f, false, 1);
    EXPECT_EQ(Mix_Playing(-1), 2);

    output->Stop(1);
    EXPECT_FALSE(output->IsSounding(1));
    EXPECT_TRUE(output->IsSounding(2));
    output->Stop(1);   // twice is harmless
    output->Stop(99);  // never started
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioOutputTest, SilentCases) {
    // Some of these sounds cannot be played, so the log's echo is turned off until the end of the
    // test.
    Debug::SetEchoToStderr(false);
    auto output = Open();
    ASSERT_TRUE(output);
    const AudioClip tone = Clip("short", 0.2);
    // Has a name and a length but neither samples nor a file.
    AudioClip descriptor;
    descriptor.name = "only a length";
    descriptor.length = 1;
    // Everything but the file is copied from a good clip, so only the unreadable file can keep it
    // silent.
    AudioClip broken = tone;
    broken.file = folder_ / "broken.wav";
    std::ofstream(broken.file) << "not a sound";

    output->Start(1, descriptor, 0, false, 1);
    output->Start(2, broken, 0, false, 1);
    output->Start(3, tone, 5.0f, false, 1);  // past its end
    EXPECT_EQ(Mix_Playing(-1), 0);
    output->Start(4, tone, 5.0f, true, 1);  // a loop goes round from the start
    EXPECT_TRUE(output->IsSounding(4));

    // More voices than channels: the surplus is dropped, the rest play on.
    for (uint64_t voice = 10; voice < 10 + SdlAudioOutput::kChannels + 8; ++voice)
        output->Start(voice, tone, 0, true, 1);
    // Voice 4 is still looping, so kChannels + 9 voices were asked for and nine found no channel.
    // All of them loop, so none can end before the count.
    EXPECT_EQ(Mix_Playing(-1), SdlAudioOutput::kChannels);
    Debug::SetEchoToStderr(true);
}

TEST_F(SdlAudioOutputTest, LoopStartedPartWayGoesOnFromTheStart) {
    auto output = Open();
    ASSERT_TRUE(output);
    const AudioClip tone = Clip("loop", 0.2);
    // The clip lasts 0.2 seconds, which leaves 0.05 to the end. By the time voice 2 falls silent,
    // voice 1 can only be sounding if it went round.
    output->Start(1, tone, 0.15f, true, 1);
    output->Start(2, tone, 0.15f, false, 1);
    // The plain tail, started second, ends no sooner than the looping one; the guard only stops a hang.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output->IsSounding(2) && std::chrono::steady_clock::now() < guard) {
        output->Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Once more after the wait, so an end that came since the last Pump is dealt with before the
    // checks.
    output->Pump();
    EXPECT_FALSE(output->IsSounding(2));
    EXPECT_TRUE(output->IsSounding(1));
}

TEST_F(SdlAudioOutputTest, AudioSourceIsHeardThroughTheMixer) {
    Debug::SetEchoToStderr(false);
    Engine engine;
    auto output = Open();
    ASSERT_TRUE(output);
    // The mixer owns the output from here on and the local pointer is empty, so the checks ask
    // SDL_mixer directly.
    AudioMixer::SetOutput(std::move(output));

    auto clip = std::make_shared<AudioClip>(Clip("music", 2.0));
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    // The engine is never stepped: Play, Pause and Stop each have to reach the channel within the
    // call.
    source->Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    source->Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    source->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    Debug::SetEchoToStderr(true);
}

}  // namespace
}  // namespace platform
