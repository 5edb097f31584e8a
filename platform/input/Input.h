#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace platform {

// The keys the screens and text fields read. Escape is the device back key. A key the game does not read
// arrives as None: it counts for anyKeyDown only.
enum class KeyCode {
    None,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftControl
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin at the bottom left
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Input of the current engine as the screens read it during a frame. Positions are screen pixels with the
// origin at the bottom left and y up. The window backend (or a test) feeds events; they take effect in the
// input phase of the next Step.
class Input {
public:
    static constexpr int kMouse = -1;  // pointer id of the mouse; touches use their finger id (0, 1, ...)

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // went down in this frame
    static bool GetKeyUp(KeyCode key);
    // A key, a touch or the mouse button went down in this frame.
    static bool anyKeyDown();

    static int touchCount();
    static Touch GetTouch(int index);  // index into the touches of this frame; throws when out of range
    static const std::vector<Touch>& touches();

    static Vector2 mousePosition();
    static bool GetMouseButton(int button);  // 0 only: the primary button
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // "Mouse ScrollWheel": 0.1 per wheel notch, positive away from the user. Other names read 0.
    static float GetAxis(std::string_view name);

    // Off: only the first finger down counts until it lifts; later fingers are ignored.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // --- event feed (window backend and headless tests) ---
    static void SimulatePress(Vector2 position, int pointerId = 0);
    static void SimulateMove(Vector2 position, int pointerId = 0);
    static void SimulateRelease(Vector2 position, int pointerId = 0);
    static void SimulateTap(Vector2 position, int pointerId = 0);  // press and release in one frame
    // A press, moves in equal steps (one frame each is up to the caller: all are queued now), release.
    static void SimulateDrag(Vector2 from, Vector2 to, int steps = 5, int pointerId = 0);
    static void SimulateKeyDown(KeyCode key);
    static void SimulateKeyUp(KeyCode key);
    static void SimulateKeyPress(KeyCode key);   // down and up in one frame
    static void SimulateWheel(float notches);    // at the mouse position
    static void SimulateText(std::string utf8);  // typed characters, for the focused text field
};

}  // namespace platform
