#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace platform {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// Plays clips on its node. Position advances with the engine's real (unscaled) frame time from the frame
// after Play, so a clip of length L reports !isPlaying once L seconds have been stepped; a looping clip
// wraps. Disabling or deactivating stops it. Plays go to the journal as ("sound", clip name).
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;

    template <class V>
    void VisitFields(V& v) {
        v("clip", clip);
        v("loop", loop);
        v("volume", volume);
        v("mute", mute);
        v("minDistance", minDistance);
        v("maxDistance", maxDistance);
    }

    void Play();  // from the start; a sound already playing on clip is cut off
    void Stop();  // also every one-shot
    void Pause();
    void UnPause();
    // An extra sound over whatever plays; it ends on its own and never loops.
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    float time() const;  // seconds into clip
    void SetTime(float seconds);

protected:
    void OnDisable() override;
    void Update() override;

private:
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        int64_t startFrame = 0;
        float scale = 1;
        bool loop = false;
    };

    bool CanPlay(const AudioClip* what, const char* call) const;
    Voice Begin(std::shared_ptr<const AudioClip> what, float scale, bool looping, double offset);
    static void End(const Voice& voice);
    float Level() const;

    std::optional<Voice> main_;
    std::vector<Voice> shots_;
    bool paused_ = false;
    float sentLevel_ = -1;
};

}  // namespace platform
