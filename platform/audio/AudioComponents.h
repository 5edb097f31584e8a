#pragma once

namespace platform {

// Makes AudioSource known to templates under that name.
void RegisterAudioComponents();

}  // namespace platform
