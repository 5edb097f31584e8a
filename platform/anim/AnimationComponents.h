#pragma once

namespace platform {

// Makes Animator, Renderer and ParticleSystem known to templates under those names.
void RegisterAnimationComponents();

}  // namespace platform
