/*
 * Switches two lists that the scene fills: animators change at once, while particle systems are
 * handled by coroutines that wait one frame first. Starting and stopping therefore take effect in
 * two steps, and the Enable and Disable entry points leave the particles alone.
 */
#include "match/AnimatorManager.h"

void AnimatorManager::SetAnimatorsEnabled(bool enabled) {
    // Empty references in the list are skipped, so an unassigned slot does not stop the others
    // from switching.
    for (const auto& animator : backgroundAnimators)
        if (animator) animator->SetEnabled(enabled);
}

void AnimatorManager::StartAnimators() {
    SetAnimatorsEnabled(true);
    StartCoroutine(PlayParticles());
}

void AnimatorManager::StopAnimation() {
    SetAnimatorsEnabled(false);
    StartCoroutine(PauseParticlesNextFrame());
}

void AnimatorManager::EnableAnimator() {
    SetAnimatorsEnabled(true);
}

void AnimatorManager::DisableAnimator() {
    SetAnimatorsEnabled(false);
}

void AnimatorManager::ManageAnimatorSpeed(float speed) {
    for (const auto& animator : backgroundAnimators)
        if (animator) animator->speed = speed;
}

platform::Routine AnimatorManager::PlayParticles() {
    co_await platform::NextFrame{};
    for (const auto& system : particleSystems)
        if (system) system->Play();
}

platform::Routine AnimatorManager::PauseParticlesNextFrame() {
    co_await platform::NextFrame{};
    for (const auto& system : particleSystems)
        if (system) system->Pause();
}

platform::Routine AnimatorManager::PauseParticles() {
    co_await platform::NextFrame{};
    // The second argument, false, leaves child systems out of the 2 s step.
    for (const auto& system : particleSystems)
        if (system) system->Simulate(2.0f, false);
}
