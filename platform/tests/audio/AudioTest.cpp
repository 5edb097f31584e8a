/*
 * Plays clips through an audio source in simulated time and checks position, state, journal
 * entries and the calls that reach an output. Sound files are built byte by byte by the helpers at
 * the top, and the fixture writes them with their descriptors into a temporary resource folder
 * before loading by path. A clip's length decides when playing ends, so no real sound device is
 * needed. Frames are a tenth of a second, which makes the half-second Click last five of them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Journal.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

// Writes a number low byte first: Le(0x1234, 2) gives 0x34, 0x12. Past the eighth byte it adds
// zeros, because shifting a 64-bit value by 64 or more is undefined; Le(0, 12) relies on this.
std::string Le(uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? static_cast<char>((value >> (8 * i)) & 0xff) : 0);
    return out;
}

// Builds a PCM file of silence whose length follows from its sizes. For 44100 Hz, 2 channels and
// 16 bits a block is 4 bytes and a second 176400, so 88200 data bytes last 0.5 s.
std::string Wav(int rate, int channels, int bits, uint32_t dataBytes, bool oddChunkFirst = false) {
    const int blockAlign = channels * bits / 8;
    std::string fmt = "fmt " + Le(16, 4) + Le(1, 2) + Le(channels, 2) + Le(rate, 4) +
                      Le(rate * blockAlign, 4) + Le(blockAlign, 2) + Le(bits, 2);
    // The chunk declares 3 bytes but takes 4, since RIFF pads odd chunks to an even size. A reader
    // that skips just the declared size misses the start of the data chunk.
    std::string extra = oddChunkFirst ? "LIST" + Le(3, 4) + "abc" + std::string(1, '\0') : "";
    std::string data = "data" + Le(dataBytes, 4) + std::string(dataBytes, '\0');
    // The outer size counts everything after itself, hence the extra 4 for "WAVE".
    return "RIFF" + Le(4 + fmt.size() + extra.size() + data.size(), 4) + "WAVE" + fmt + extra + data;
}

// Makes a page with a single segment, so the packet must stay under 255 bytes: its size is one
// byte, and 255 would mean that the packet goes on. The checksum is left at zero.
std::string OggPage(uint64_t granule, int type, const std::string& packet) {
    return "OggS" + std::string(1, '\0') + std::string(1, static_cast<char>(type)) + Le(granule, 8) +
           Le(7, 4) + Le(0, 4) + Le(0, 4) + std::string(1, '\1') +
           std::string(1, static_cast<char>(packet.size())) + packet;
}

// Three pages: the Vorbis identification header, a middle page and the last one. The length comes
// from the last granule over the rate, 33075 / 22050 = 1.5 s; stopping at the middle page's 1000
// would give far too little.
std::string Ogg(int rate, int channels, uint64_t lastGranule) {
    const std::string id = std::string(1, '\1') + "vorbis" + Le(0, 4) +
                           std::string(1, static_cast<char>(channels)) + Le(rate, 4) + Le(0, 12) +
                           std::string(1, '\xb8') + std::string(1, '\1');
    return OggPage(0, 2, id) + OggPage(1000, 0, std::string(20, 'x')) +
           OggPage(lastGranule, 4, std::string(9, 'y'));
}

// What a device would have been told.
struct RecordingOutput : AudioOutput {
    std::vector<std::string>* log;
    explicit RecordingOutput(std::vector<std::string>* l) : log(l) {}
    // Numbers are cut, not rounded, after to_string has written six decimals: offset 0 becomes
    // "0.0" and volume 0.8 becomes "0.80".
    void Start(uint64_t voice, const AudioClip& clip, float offset, bool loop, float volume) override {
        log->push_back("start " + std::to_string(voice) + " " + clip.name + " " +
                       std::to_string(offset).substr(0, 3) + (loop ? " loop " : " once ") +
                       std::to_string(volume).substr(0, 4));
    }
    void Stop(uint64_t voice) override { log->push_back("stop " + std::to_string(voice)); }
    void SetPaused(uint64_t voice, bool paused) override {
        log->push_back((paused ? "pause " : "resume ") + std::to_string(voice));
    }
    void SetVolume(uint64_t voice, float volume) override {
        log->push_back("volume " + std::to_string(voice) + " " + std::to_string(volume).substr(0, 4));
    }
};

class Player : public Component {
public:
    AudioSource* source = nullptr;
    // This and stillPlaying start at values the test rejects, so a coroutine that never gets past
    // its wait is noticed.
    double endedAt = -1;
    bool stillPlaying = true;

    // Starts the source, waits for exactly the clip's length and then notes what it sees. The
    // source must have ended before the coroutine resumes in that frame, or stillPlaying stays
    // true. Both source and its clip must be set beforehand.
    Routine PlayAndWait() {
        source->Play();
        co_await WaitForSeconds(source->clip->length);
        stillPlaying = source->isPlaying();
        endedAt = Time::time();
    }
};

class AudioTest : public testing::EngineTest {
protected:
    AudioTest() {
        root = data.path() / "resources";
        std::filesystem::create_directories(root / "Sounds");
        Write("Sounds/Click.json", R"({"assetType": "AudioClip", "length": 0.5})");
        Write("Sounds/Boom.json", R"({"assetType": "AudioClip", "name": "BigBoom", "length": 0.2})");
        Write("Sounds/Beep.wav", Wav(44100, 2, 16, 88200, true));
        // The descriptor claims 9 seconds while the sound file beside it holds 0.5, so the loaded
        // length tells which of the two was used.
        Write("Sounds/Beep.json", R"({"assetType": "AudioClip", "length": 9})");
        Write("Sounds/Wind.ogg", Ogg(22050, 1, 33075));
        Write("Sounds/Broken.wav", "RIFF....WAVEjunk");
        Resources::SetRoot(root);
        Journal::Enable(true);
        source = node->AddComponent<AudioSource>();
        source->clip = AudioClip::Load("Sounds/Click");
    }

    void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(root / path, std::ios::binary) << bytes;
    }

    std::filesystem::path root;
    // Created before the constructor body runs, which adds the source to it.
    GameObject* node = GameObject::Create("Speaker");
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, AClipOfHalfASecondIsDoneAfterHalfASecondOfSimulatedTime) {
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name, "Click");
    EXPECT_FLOAT_EQ(source->clip->length, 0.5f);
    auto* player = node->AddComponent<Player>();
    player->source = source;
    player->StartCoroutine(player->PlayAndWait());
    // The coroutine has already run up to its wait, so the source plays before any frame has
    // passed.
    EXPECT_TRUE(source->isPlaying());
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-5);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(player->stillPlaying);
    EXPECT_NEAR(player->endedAt, 0.5, 1e-6);
    EXPECT_EQ(Journal::Details("sound"), (std::vector<std::string>{"Click"}));
}

TEST_F(AudioTest, LoopsWrapAndPauseHoldsThePosition) {
    source->loop = true;
    source->Play();
    Frames(7);
    EXPECT_TRUE(source->isPlaying());
    // 0.7 s into a clip of 0.5 s wraps to 0.2.
    EXPECT_NEAR(source->time(), 0.2f, 1e-5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Frames(5);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-5);
    source->SetTime(0.45f);
    Frames(1);
    // 0.45 + 0.1 passes the end at 0.5 and wraps to 0.05.
    EXPECT_NEAR(source->time(), 0.05f, 1e-5);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioTest, OneShotsSoundOverThePlayingClipUntilTheyEnd) {
    source->PlayOneShot(AudioClip::Load("Sounds/Boom"));
    source->Play();
    source->PlayOneShot(AudioClip::Load("Sounds/Boom"), 0.5f);
    // One-shots are journaled like plays, in call order and under the descriptor's name, not the
    // file's.
    EXPECT_EQ(Journal::Details("sound"), (std::vector<std::string>{"BigBoom", "Click", "BigBoom"}));
    // Both one-shots last 0.2 s and end here, so Stop has just the main clip left to silence.
    Frames(2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(AudioClip::Load("Sounds/Boom"));
    Frames(1);
    // A one-shot alone is enough to make the source count as playing.
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, TheOutputFollowsPlaysVolumesPausesAndEnds) {
    std::vector<std::string> log;
    AudioMixer::SetOutput(std::make_unique<RecordingOutput>(&log));
    source->volume = 0.8f;
    source->Play();
    Frames(1);
    source->mute = true;
    Frames(1);
    source->mute = false;
    source->volume = 2;  // heard at most at full level
    source->Pause();
    source->UnPause();
    Frames(3);
    // Volume and mute reach the output on the next frame, pause and resume at once. That is why
    // level 1.00 follows the resume although it was set before the pause. The five frames played
    // add up to the clip's 0.5 s, which brings the stop.
    EXPECT_EQ(log, (std::vector<std::string>{"start 1 Click 0.0 once 0.80", "volume 1 0.00", "pause 1",
                                             "resume 1", "volume 1 1.00", "stop 1"}));
}

TEST_F(AudioTest, ADisabledSourcePlaysNothingAndDeactivationStopsIt) {
    source->Play();
    node->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    node->SetActive(true);
    source->SetEnabled(false);
    source->PlayOneShot(source->clip);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Only the first Play is journaled; the attempts while inactive, disabled or without a clip
    // leave no entry.
    EXPECT_EQ(Journal::Details("sound"), (std::vector<std::string>{"Click"}));
}

TEST_F(AudioTest, ClipsAreMeasuredFromSoundFilesBeforeDescriptors) {
    struct Case {
        const char* path;
        const char* name;
        float length;
        int frequency;
        int channels;
    };
    const Case cases[] = {{"Sounds/Beep", "Beep", 0.5f, 44100, 2}, {"Sounds/Wind", "Wind", 1.5f, 22050, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_FLOAT_EQ(clip->length, c.length);
        EXPECT_EQ(clip->frequency, c.frequency);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_FALSE(clip->file.empty());
        EXPECT_EQ(AudioClip::Load(c.path), clip);  // cached
    }
    EXPECT_EQ(AudioClip::Load("Sounds/Broken"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/Missing"), nullptr);
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
    // Thirty bytes end inside the format chunk: 12 of file header, 8 of chunk header and 10 of its
    // 16 bytes.
    EXPECT_FALSE(AudioClip::FromWav(Wav(8000, 1, 8, 100).substr(0, 30)));
    EXPECT_FALSE(AudioClip::FromOgg("OggS"));
}

TEST_F(AudioTest, TemplatesCreateSourcesWithClipsLoadedByPath) {
    // Comes before the load because the template names the component type only as text.
    RegisterAudioComponents();
    Write("Jukebox.json", R"({"assetType": "Template", "root": {"name": "Jukebox", "components": [
        {"type": "AudioSource", "fields": {"clip": "Sounds/Beep", "loop": true, "volume": 0.25}}]}})");
    GameObject* jukebox = Object::Instantiate(*Resources::Load<GameObject>("Jukebox"));
    auto* copy = jukebox->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->clip, nullptr);
    // The 0.5 shows that a path in a template field also prefers the sound file to the descriptor.
    EXPECT_FLOAT_EQ(copy->clip->length, 0.5f);
    EXPECT_TRUE(copy->loop);
    EXPECT_FLOAT_EQ(copy->volume, 0.25f);
}

}  // namespace
}  // namespace platform
