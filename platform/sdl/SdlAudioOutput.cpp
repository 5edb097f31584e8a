/*
 * Maps the engine's voice ids onto mixer channels, with voices_ leading from voice to channel and
 * channelVoice_ leading back. Decoded files stay in chunks_ until destruction, so voices can point
 * into them freely. A loop that starts part-way plays a tail once, and Pump then moves it to the
 * whole clip, so Pump has to be called regularly.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/Debug.h"

namespace platform {

namespace {

int MixVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    // Half volume becomes 64 of the mixer's 128 steps.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> self(new SdlAudioOutput());
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&self->frequency_, &format, &channels);
    // Bytes for one sample on every channel: 16-bit stereo gives 16 / 8 * 2 = 4. Start uses this
    // to turn time into a byte offset.
    self->frameBytes_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * std::max(channels, 1));
    Mix_AllocateChannels(kChannels);
    return self;
}

SdlAudioOutput::~SdlAudioOutput() {
    // The order matters: playback stops first, then the tails go, then the chunks whose samples
    // they share, all before the mixer closes.
    Mix_HaltChannel(-1);
    voices_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::ChunkOf(const AudioClip& clip) {
    if (clip.file.empty()) return nullptr;
    const std::string key = clip.file.string();
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.get();
    // The file is closed here: the mixer leaks its handle on a file it cannot decode.
    ChunkPtr chunk;
    if (SDL_RWops* file = SDL_RWFromFile(key.c_str(), "rb")) {
        chunk.reset(Mix_LoadWAV_RW(file, 0));
        SDL_RWclose(file);
    }
    if (!chunk) Debug::LogWarning("audio: cannot decode " + key + ": " + Mix_GetError());
    // A failed decode is stored as null too, so the file is neither read nor warned about again.
    return chunks_.emplace(key, std::move(chunk)).first->second.get();
}

const SdlAudioOutput::Voice* SdlAudioOutput::Find(uint64_t voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void SdlAudioOutput::Release(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const int channel = it->second.channel;
    // The channel is halted only while it still belongs to this voice, since a later sound may
    // have taken it over.
    if (channel >= 0 && channel < kChannels && channelVoice_[static_cast<size_t>(channel)] == voice) {
        Mix_HaltChannel(channel);
        channelVoice_[static_cast<size_t>(channel)] = 0;
    }
    voices_.erase(it);
}

void SdlAudioOutput::Start(uint64_t voice, const AudioClip& clip, float offset, bool loop, float volume) {
    Release(voice);
    Mix_Chunk* whole = ChunkOf(clip);
    if (!whole || whole->alen == 0) return;

    Voice state;
    state.whole = whole;
    state.loop = loop;
    Mix_Chunk* play = whole;
    const double seconds = std::isfinite(offset) ? std::max(0.0f, offset) : 0.0;
    // Truncating to whole frames before multiplying keeps the offset on a frame boundary. At 44100
    // Hz and 4 bytes a frame, 1.5 seconds is 66150 frames, or 264600 bytes.
    const auto skip = static_cast<Uint32>(seconds * frequency_) * static_cast<Uint32>(frameBytes_);
    if (skip > 0) {
        if (skip >= whole->alen) {
            if (!loop) return;  // started past its end: nothing left to hear
        } else {
            // The tail borrows the sample memory of the whole chunk and copies nothing.
            state.tail.reset(Mix_QuickLoad_RAW(whole->abuf + skip, whole->alen - skip));
            if (state.tail) play = state.tail.get();
        }
    }
    // Repeating the tail would loop only the clip's end, so it plays once. A looping start beyond
    // the end skips nothing and repeats the whole clip at once.
    const int loops = loop && play == whole ? -1 : 0;
    const int channel = Mix_PlayChannel(-1, play, loops);
    if (channel < 0 || channel >= kChannels) return;  // every channel busy: this sound is dropped
    // The channel's previous voice ended on its own; forget it.
    if (uint64_t previous = channelVoice_[static_cast<size_t>(channel)]; previous != 0)
        voices_.erase(previous);
    channelVoice_[static_cast<size_t>(channel)] = voice;
    Mix_Volume(channel, MixVolume(volume));
    if (allPaused_) Mix_Pause(channel);
    state.channel = channel;
    voices_[voice] = std::move(state);
}

void SdlAudioOutput::Stop(uint64_t voice) {
    Release(voice);
}

void SdlAudioOutput::SetPaused(uint64_t voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    if (paused) {
        // The voice's own flag is recorded even during a global pause, so SetAllPaused(false)
        // knows which voices to leave held.
        Mix_Pause(it->second.channel);
    } else if (!allPaused_) {
        Mix_Resume(it->second.channel);
    }
}

void SdlAudioOutput::SetAllPaused(bool paused) {
    if (allPaused_ == paused) return;
    allPaused_ = paused;
    for (const auto& [id, state] : voices_) {
        if (paused) {
            Mix_Pause(state.channel);
        } else if (!state.paused) {
            Mix_Resume(state.channel);
        }
    }
}

void SdlAudioOutput::SetVolume(uint64_t voice, float volume) {
    if (const Voice* state = Find(voice)) Mix_Volume(state->channel, MixVolume(volume));
}

void SdlAudioOutput::Pump() {
    if (allPaused_) return;
    for (auto& [id, state] : voices_) {
        // Only a loop whose tail has run out passes this test. Dropping the tail afterwards marks
        // the voice as moved, so it is not restarted on the next call.
        if (!state.loop || !state.tail || state.paused || Mix_Playing(state.channel)) continue;
        Mix_PlayChannel(state.channel, state.whole, -1);
        state.tail.reset();
    }
}

bool SdlAudioOutput::IsSounding(uint64_t voice) const {
    const Voice* state = Find(voice);
    return state && Mix_Playing(state->channel) != 0;
}

}  // namespace platform
