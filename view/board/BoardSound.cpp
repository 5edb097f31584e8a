#include "view/board/BoardSound.h"

#include <string>

#include "platform/Debug.h"
#include "platform/Journal.h"

void PlayBoardSound(std::string_view name) {
    // The shell's audio manager is not in this build yet: the request is only journaled and logged.
    platform::Journal::Record("sound", name);
    platform::Debug::Log("Board sound (no audio manager yet): " + std::string(name));
}
