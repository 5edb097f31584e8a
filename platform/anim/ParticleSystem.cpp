/*
 * Runs a particle effect as a list of ages with a parallel list of colours. Update and Simulate
 * both go through Advance, which ages the living, emits what is due by rate and drops what has
 * outlived startLifetime. The state decides whether a frame emits, only ages or does nothing. The
 * elapsed time and the emitted count together fix the next emission instant, so they are reset
 * together.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"

namespace platform {

namespace {
constexpr double kEpsilon = 1e-9;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Resuming keeps both counters, so emission goes on where it was frozen.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    elapsed_ = 0;
    emitted_ = 0;
    state_ = State::Playing;
}

void ParticleSystem::Pause() {
    if (state_ == State::Playing || (state_ == State::Stopped && !particles_.empty())) state_ = State::Paused;
}

void ParticleSystem::Stop(bool clear) {
    state_ = State::Stopped;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    colors_.clear();
}

void ParticleSystem::Simulate(float t, bool restart) {
    if (restart) {
        Clear();
        elapsed_ = 0;
        emitted_ = 0;
    }
    Advance(std::max(0.0f, t), true);
    state_ = State::Paused;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(0);
}

float ParticleSystem::time() const {
    if (duration <= 0) return 0;
    return static_cast<float>(loop ? std::fmod(elapsed_, duration) : std::min<double>(elapsed_, duration));
}

void ParticleSystem::Update() {
    if (state_ == State::Paused) return;
    const double dt = Time::deltaTime();
    if (state_ == State::Playing) {
        Advance(dt, true);
        // A one-shot effect counts as playing until its last particle has died, not just until
        // emission ends.
        if (!loop && elapsed_ >= duration && particles_.empty()) state_ = State::Stopped;
    } else if (!particles_.empty()) {
        Advance(dt, false);
    }
}

void ParticleSystem::Spawn(double age) {
    // At the limit the particle is dropped for good: Advance has already counted its instant and
    // will not retry it.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    particles_.push_back(age);
    colors_.push_back(startColor);
}

void ParticleSystem::Advance(double dt, bool emit) {
    const double start = elapsed_;
    const double end = start + dt;
    // Ages the existing particles first; those born below already get their age at the end of the
    // step.
    for (double& age : particles_) age += dt;
    // Each emission instant k / rate that falls in this step is born with the age it has at its end.
    if (emit && rateOverTime > 0) {
        const double stopAt = loop ? end : std::min<double>(end, duration);
        while (true) {
            // With rate 10 and a step from 0 to 0.25, the instants 0.1 and 0.2 fall due, giving
            // ages 0.15 and 0.05; 0.3 has to wait.
            const double at = static_cast<double>(emitted_ + 1) / rateOverTime;
            if (at > stopAt + kEpsilon) break;
            ++emitted_;
            // Instants passed while emission was off are skipped, not made up.
            if (emissionEnabled && at > start - kEpsilon) Spawn(end - at);
        }
    }
    elapsed_ = end;
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        // Survivors move forward in both lists by the same index, which keeps each age paired with
        // its colour.
        if (particles_[i] < startLifetime - kEpsilon) {
            particles_[kept] = particles_[i];
            colors_[kept] = colors_[i];
            ++kept;
        }
    }
    particles_.resize(kept);
    colors_.resize(kept);
}

}  // namespace platform
