/*
 * Translates one SDL event at a time into zero or more queued engine events, keeping track of
 * which pointers are down. That state filters repeated presses and unmatched releases, and gives
 * ReleaseAll the positions it needs. Mouse and finger coordinates arrive in different units, but
 * both leave as pixels with y pointing up.
 */
#include "platform/sdl/SdlInput.h"

namespace platform {

namespace {

using Queued = InputSystem::QueuedEvent;

Queued PointerEvent(PointerAction action, int pointerId, Vector2 position) {
    Queued event;
    event.kind = Queued::Kind::Pointer;
    event.pointer = PointerInput{action, pointerId, position};
    return event;
}

Queued KeyEvent(Queued::Kind kind, KeyCode key) {
    Queued event;
    event.kind = kind;
    event.key = key;
    return event;
}

}  // namespace

KeyCode KeyCodeOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        default:
            return KeyCode::None;
    }
}

// Gives a finger the lowest free touch number above the mouse's. With fingers 1 and 2 down,
// lifting the first frees 1, and the next finger to land gets 1 again while the other keeps 2.
int SdlInputMapper::FingerIdOf(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // Only a finger-down event allocates. Motion or release of an unknown finger, for instance
    // after ReleaseAll, yields -1 and is ignored by the caller.
    if (!allocate) return -1;
    int id = kMouseTouch + 1;
    while (fingerPositions_.contains(id)) ++id;
    fingers_[finger] = id;
    fingerPositions_[id] = {};
    return id;
}

std::vector<InputSystem::QueuedEvent> SdlInputMapper::Translate(const SDL_Event& event, Vector2 screen) {
    std::vector<Queued> out;
    // SDL counts y down from the top, so in a 720 high window y = 20 becomes 700.
    const auto mouse = [&](int x, int y) {
        return Vector2{static_cast<float>(x), screen.y - static_cast<float>(y)};
    };
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // SDL also reports touches as made-up mouse events. They are dropped here because the
            // finger events already carry them, and one touch would otherwise act as two pointers.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mousePosition_ = mouse(event.motion.x, event.motion.y);
            out.push_back(PointerEvent(PointerAction::Move, Input::kMouse, mousePosition_));
            // While the button is held the same motion feeds two pointers: the hovering mouse and
            // the touch it stands for.
            if (mouseDown_) out.push_back(PointerEvent(PointerAction::Move, kMouseTouch, mousePosition_));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A press while down or a release while up changes nothing, so touch 0 always
            // alternates between the two.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            mousePosition_ = mouse(event.button.x, event.button.y);
            // The mouse pointer moves first, so its position is current when the press or release
            // is handled.
            out.push_back(PointerEvent(PointerAction::Move, Input::kMouse, mousePosition_));
            out.push_back(PointerEvent(down ? PointerAction::Press : PointerAction::Release, kMouseTouch,
                                       mousePosition_));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Ctrl+wheel is how many trackpads report a pinch; the game zooms on the wheel either way.
            float notches = event.wheel.preciseY;
            // A flipped direction means the system has inverted the sign; undoing it gives one
            // meaning to the value on every setup.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) break;
            Queued wheel;
            wheel.kind = Queued::Kind::Wheel;
            wheel.wheel = notches;
            out.push_back(wheel);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            const int id = FingerIdOf(event.tfinger.fingerId, down);
            if (id < 0) break;
            // Finger coordinates run from 0 to 1 across the window, with y down. On a 720 high
            // screen y = 0.25 becomes 0.75 * 720 = 540.
            const Vector2 position{event.tfinger.x * screen.x, (1 - event.tfinger.y) * screen.y};
            fingerPositions_[id] = position;
            const PointerAction action = down                         ? PointerAction::Press
                                         : event.type == SDL_FINGERUP ? PointerAction::Release
                                                                      : PointerAction::Move;
            out.push_back(PointerEvent(action, id, position));
            if (event.type == SDL_FINGERUP) {
                // Both maps are cleared together, after the release is queued, so the number
                // becomes free for the next finger.
                fingers_.erase(event.tfinger.fingerId);
                fingerPositions_.erase(id);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Keys the game does not read still arrive, as None, so that any key can skip the splash.
            const KeyCode key = KeyCodeOf(event.key.keysym.sym);
            // Auto-repeat is left out, so holding a key gives a single KeyDown until it is let go.
            if (event.type == SDL_KEYDOWN && event.key.repeat) break;
            out.push_back(
                KeyEvent(event.type == SDL_KEYDOWN ? Queued::Kind::KeyDown : Queued::Kind::KeyUp, key));
            break;
        }
        case SDL_TEXTINPUT: {
            Queued text;
            text.kind = Queued::Kind::Text;
            text.text = event.text.text;
            out.push_back(std::move(text));
            break;
        }
        default:
            break;
    }
    return out;
}

// Each release is sent at the pointer's last known position, and the tracking is then emptied. If
// the real release does arrive later, Translate finds nothing down and drops it.
std::vector<InputSystem::QueuedEvent> SdlInputMapper::ReleaseAll() {
    std::vector<Queued> out;
    if (mouseDown_) out.push_back(PointerEvent(PointerAction::Release, kMouseTouch, mousePosition_));
    mouseDown_ = false;
    for (const auto& [id, position] : fingerPositions_)
        out.push_back(PointerEvent(PointerAction::Release, id, position));
    fingers_.clear();
    fingerPositions_.clear();
    return out;
}

}  // namespace platform
