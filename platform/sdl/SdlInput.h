#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <vector>

#include "platform/Math.h"
#include "platform/input/InputSystem.h"

namespace platform {

// Turns SDL's input events into the engine's input feed. The left mouse button is touch 0 (the game is
// played by touch); mouse motion also moves the mouse position, which the wheel zoom centres on. Fingers of
// a touch screen are touches 1, 2, ..., so a two-finger pinch arrives as two touches. Escape and the
// device back key are Escape. Positions become interface pixels: origin lower left, y up.
class SdlInputMapper {
public:
    static constexpr int kMouseTouch = 0;

    // screen: the window's logical size, in which SDL reports the mouse.
    std::vector<InputSystem::QueuedEvent> Translate(const SDL_Event& event, Vector2 screen);

    // Lifts whatever is still down (the window lost focus: its releases will not come).
    std::vector<InputSystem::QueuedEvent> ReleaseAll();

private:
    int FingerIdOf(SDL_FingerID finger, bool allocate);

    bool mouseDown_ = false;
    Vector2 mousePosition_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, Vector2> fingerPositions_;
};

KeyCode KeyCodeOf(SDL_Keycode key);  // None for keys the game does not read

}  // namespace platform
