/*
 * Registers three component types by name, which has to happen before a template using them is
 * built, as unknown types throw there.
 */
#include "platform/anim/AnimationComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Material.h"
#include "platform/anim/ParticleSystem.h"

namespace platform {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<Renderer>("Renderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace platform
