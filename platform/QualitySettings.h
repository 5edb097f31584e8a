#pragma once

namespace platform {

// Rendering quality the game asks of the window (see DeviceState).
class QualitySettings {
public:
    // 0: present at once; 1 or more: wait for the display's refresh (the window cannot skip refreshes:
    // Application::SetTargetFrameRate sets the pace).
    static int vSyncCount();
    static void SetVSyncCount(int count);
    // Sprite textures are drawn at 1 / 2^limit of their size; 0 is full size.
    static int globalTextureMipmapLimit();
    static void SetGlobalTextureMipmapLimit(int limit);
};

}  // namespace platform
