#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A counted particle effect: particles are emitted at rateOverTime from the start of play (the first one
// 1/rate seconds in) and live startLifetime seconds. Only counts and colours are simulated; the window
// backend draws them. Plays by itself on enable when playOnAwake is set.
class ParticleSystem : public Component {
public:
    float duration = 5;  // seconds of emission per cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float rateOverTime = 10;
    int maxParticles = 1000;
    bool emissionEnabled = true;
    Color startColor;  // colour of particles emitted from now on

    template <class V>
    void VisitFields(V& v) {
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("startLifetime", startLifetime);
        v("rateOverTime", rateOverTime);
        v("maxParticles", maxParticles);
        v("emissionEnabled", emissionEnabled);
        v("startColor", startColor);
    }

    void Play();   // from the start, unless paused (then it resumes)
    void Pause();  // freezes emission and ageing
    // Ends emission; live particles age out unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    // Runs t seconds of the effect at once (from the start when restart is set), and leaves it paused.
    void Simulate(float t, bool restart = true);
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const;  // seconds into the current cycle
    const std::vector<Color>& particleColors() const { return colors_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    void Advance(double dt, bool emit);
    void Spawn(double age);

    State state_ = State::Stopped;
    double elapsed_ = 0;             // seconds since play
    int64_t emitted_ = 0;            // by rate since play
    std::vector<double> particles_;  // ages
    std::vector<Color> colors_;
};

}  // namespace platform
