#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"

// A frame-by-frame sprite animation with sound: sequences played in turn, each at its own rate, each
// holding its last sprite for `extra` frames.
class ISpriteAnimation : public platform::Component {
public:
    struct Animation {
        std::string sprite;  // the sprite sheet's name
        std::shared_ptr<const platform::AudioClip> sound;
        std::string ResourceFolder;
        int fps = 30;
        int extra = 0;
        std::vector<std::string> sprites;  // loaded when the component is created

        template <class V>
        void VisitFields(V& v) {
            v("sprite", sprite);
            v("sound", sound);
            v("ResourceFolder", ResourceFolder);
            v("fps", fps);
            v("extra", extra);
        }
    };

    int fps = 30;
    bool playing = false;
    bool looping = false;
    bool skipped = false;
    bool ended = false;
    platform::Ref<platform::Image> img;
    platform::Ref<platform::AudioSource> src;
    float timeFrame = 0;
    float elapsedTime = 0;
    int currentFrame = 0;
    int currentUse = 0;
    std::vector<Animation> animations;

    template <class V>
    void VisitFields(V& v) {
        v("fps", fps);
        v("looping", looping);
        v("animations", animations);
    }

    void Play();
    void Pause();
    void Resume();
    void Toggle();
    void StopAudio();
    void PauseAudio();
    void ResumeAudio();
    void ActivateImage(bool toggle);
    void Skip();
    void End();

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowFrame(int frame);
};
