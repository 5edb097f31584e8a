#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"

// Switches the match screen's background animations and particle effects on and off and sets their speed;
// its operations are entry points for scene events.
class AnimatorManager : public platform::Component {
public:
    std::vector<platform::Ref<platform::Animator>> backgroundAnimators;
    std::vector<platform::Ref<platform::ParticleSystem>> particleSystems;

    template <class V>
    void VisitFields(V& v) {
        v("backgroundAnimators", backgroundAnimators);
        v("particleSystems", particleSystems);
    }

    // Animators on, the particles playing one frame later.
    void StartAnimators();
    // Animators off, the particles paused one frame later.
    void StopAnimation();
    void EnableAnimator();
    void DisableAnimator();
    void ManageAnimatorSpeed(float speed);
    // One frame later every effect runs 2 s further and stays paused.
    platform::Routine PauseParticles();

private:
    platform::Routine PlayParticles();
    platform::Routine PauseParticlesNextFrame();
    void SetAnimatorsEnabled(bool enabled);
};
