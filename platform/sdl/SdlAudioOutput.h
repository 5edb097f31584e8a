#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace platform {

// The sound device through SDL_mixer: one mixer channel per voice, sound files decoded once and kept.
// Clips that exist only as a length (descriptors) are silent. With SDL_AUDIODRIVER=dummy it runs without a
// sound card.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr int kChannels = 32;

    // None, with error set, when no audio device opens.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput() override;

    void Start(uint64_t voice, const AudioClip& clip, float offset, bool loop, float volume) override;
    void Stop(uint64_t voice) override;
    void SetPaused(uint64_t voice, bool paused) override;
    void SetVolume(uint64_t voice, float volume) override;

    // Once a frame: a looping voice started part-way into its clip goes on from the clip's start.
    void Pump();
    // Holds every voice while the game is paused; voices the game paused itself stay paused after.
    void SetAllPaused(bool paused);

    bool IsSounding(uint64_t voice) const;  // playing or paused on a channel

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
    struct Voice {
        int channel = -1;
        Mix_Chunk* whole = nullptr;  // owned by chunks_
        ChunkPtr tail;               // the rest of the clip after a start offset; shares whole's samples
        bool loop = false;
        bool paused = false;
    };

    SdlAudioOutput() = default;
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    void Release(uint64_t voice);
    const Voice* Find(uint64_t voice) const;

    std::map<std::string, ChunkPtr> chunks_;  // by file; none for a file that does not decode
    std::map<uint64_t, Voice> voices_;
    std::vector<uint64_t> channelVoice_ = std::vector<uint64_t>(kChannels, 0);
    bool allPaused_ = false;
    int frequency_ = 0;
    int frameBytes_ = 4;
};

}  // namespace platform
