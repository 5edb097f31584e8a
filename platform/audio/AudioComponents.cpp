/*
 * Registers the audio component type by name, so AudioSource has to be default-usable through
 * ComponentRegistry.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"

namespace platform {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace platform
