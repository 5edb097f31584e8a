/*
 * Feeds hand-made SDL events to an SdlInputMapper and checks the input events that come out,
 * without a window or an event queue. The mapper remembers the held button and the fingers that
 * are down, so the order of calls within a test matters and each test starts with a new mapper.
 * Positions come out in screen pixels with y up, whereas SDL counts y from the top.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlInput.h"

namespace platform {
namespace {

using Queued = InputSystem::QueuedEvent;

// The sides differ, so a mix-up of width and height shows in the results.
constexpr Vector2 kScreen{400, 800};

// The braces zero every field that is not set. A which of 0 stands for an ordinary mouse, while
// SDL_TOUCH_MOUSEID marks the mouse events SDL makes out of touches.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger positions are fractions of the window from 0 to 1, not pixels as for the mouse, with y
// still counted from the top.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A non-zero repeat marks the events a held key keeps sending.
SDL_Event Key(bool down, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// Only the pointer events, as (action, id, x, y).
std::vector<PointerInput> Pointers(const std::vector<Queued>& events) {
    // Keeps the order of the events, which the tests rely on when they index the result.
    std::vector<PointerInput> out;
    for (const auto& e : events) {
        if (e.kind == Queued::Kind::Pointer) out.push_back(e.pointer);
    }
    return out;
}

void ExpectPointer(const PointerInput& p, PointerAction action, int id, Vector2 at) {
    EXPECT_EQ(p.action, action);
    EXPECT_EQ(p.pointerId, id);
    // Compared with float tolerance, as finger positions are products of fractions.
    EXPECT_FLOAT_EQ(p.position.x, at.x);
    EXPECT_FLOAT_EQ(p.position.y, at.y);
}

TEST(SdlInputTest, LeftButtonDragIsTouchZeroWithYUp) {
    SdlInputMapper mapper;
    std::vector<PointerInput> all;
    // While the button is up a motion gives one event, for the mouse pointer. Press, drag and
    // release give two each, for the mouse and for touch 0, so the five events make 1 + 2 + 2 + 2
    // + 1 = 8.
    for (const SDL_Event& e : {MouseMotion(10, 20), MouseButton(true, 10, 20), MouseMotion(30, 700),
                               MouseButton(false, 30, 700), MouseMotion(40, 0)}) {
        for (const auto& p : Pointers(mapper.Translate(e, kScreen))) all.push_back(p);
    }
    ASSERT_EQ(all.size(), 8u);
    // y is turned over against the height: 800 - 20 = 780.
    ExpectPointer(all[0], PointerAction::Move, Input::kMouse, {10, 780});
    ExpectPointer(all[1], PointerAction::Move, Input::kMouse, {10, 780});
    ExpectPointer(all[2], PointerAction::Press, 0, {10, 780});
    ExpectPointer(all[3], PointerAction::Move, Input::kMouse, {30, 100});
    ExpectPointer(all[4], PointerAction::Move, 0, {30, 100});
    ExpectPointer(all[6], PointerAction::Release, 0, {30, 100});
    ExpectPointer(all[7], PointerAction::Move, Input::kMouse, {40, 800});  // hovering: the touch is up
}

TEST(SdlInputTest, IgnoredMouseEvents) {
    SdlInputMapper mapper;
    // Other buttons, a second press without release, and SDL's mouse copies of touches.
    EXPECT_TRUE(mapper.Translate(MouseButton(true, 1, 1, SDL_BUTTON_RIGHT), kScreen).empty());
    EXPECT_TRUE(
        mapper.Translate(MouseButton(true, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kScreen).empty());
    EXPECT_TRUE(mapper.Translate(MouseMotion(5, 5, SDL_TOUCH_MOUSEID), kScreen).empty());
    // Gives the mouse move and the press. It also shows that the ignored presses above did not
    // leave the button marked as held.
    EXPECT_EQ(Pointers(mapper.Translate(MouseButton(true, 1, 1), kScreen)).size(), 2u);
    // The left button is already down, so the same press again yields nothing, not even a move.
    EXPECT_TRUE(mapper.Translate(MouseButton(true, 1, 1), kScreen).empty());
    EXPECT_TRUE(mapper.Translate(MouseButton(false, 1, 1, SDL_BUTTON_RIGHT), kScreen).empty());
}

TEST(SdlInputTest, FingersBecomeSmallTouchIdsForAPinch) {
    SdlInputMapper mapper;
    // SDL's finger ids can be any number. They are mapped to small ones from 1 up, since 0 belongs
    // to the left mouse button.
    const auto first = Pointers(mapper.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f), kScreen));
    const auto second = Pointers(mapper.Translate(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.75f), kScreen));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // 0.25 of 400 is 100 across, and 800 - 0.25 * 800 is 600 up.
    ExpectPointer(first[0], PointerAction::Press, 1, {100, 600});
    ExpectPointer(second[0], PointerAction::Press, 2, {300, 200});

    const auto moved = Pointers(mapper.Translate(Finger(SDL_FINGERMOTION, 42, 1.0f, 1.0f), kScreen));
    ASSERT_EQ(moved.size(), 1u);
    // The far corner maps to the full width and to y 0, the bottom edge.
    ExpectPointer(moved[0], PointerAction::Move, 2, {400, 0});

    // Frees id 1 while the other finger keeps 2, so ids do not shift during a gesture. Using at(0)
    // throws on an empty list instead of reading past its end.
    ExpectPointer(Pointers(mapper.Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), kScreen)).at(0),
                  PointerAction::Release, 1, {200, 400});
    // A finger that comes down later takes the freed id; an unknown finger's motion is dropped.
    ExpectPointer(Pointers(mapper.Translate(Finger(SDL_FINGERDOWN, 7, 0, 0), kScreen)).at(0),
                  PointerAction::Press, 1, {0, 800});
    EXPECT_TRUE(mapper.Translate(Finger(SDL_FINGERMOTION, 1234, 0, 0), kScreen).empty());

    // Fingers 42 and 7 are still down, so there are two releases. Their order is left open, and
    // the second call finds nothing because the first one cleared the state.
    const auto lifted = Pointers(mapper.ReleaseAll());
    ASSERT_EQ(lifted.size(), 2u);
    for (const auto& p : lifted) EXPECT_EQ(p.action, PointerAction::Release);
    EXPECT_TRUE(mapper.ReleaseAll().empty());
}

TEST(SdlInputTest, KeysTheGameReads) {
    // Several SDL keys may share one key code, as both Enter keys do. The last two rows have no
    // counterpart and map to None.
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_a, KeyCode::None},
        {SDLK_F1, KeyCode::None},
    };
    for (const auto& c : cases) {
        // Names the key in a failure message, since the loop runs the same check for every row.
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        EXPECT_EQ(KeyCodeOf(c.sdl), c.key);
    }

    SdlInputMapper mapper;
    const auto down = mapper.Translate(Key(true, SDLK_ESCAPE), kScreen);
    // Asserted before indexing, since an ignored key would give an empty list.
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, Queued::Kind::KeyDown);
    EXPECT_EQ(down[0].key, KeyCode::Escape);
    EXPECT_TRUE(mapper.Translate(Key(true, SDLK_ESCAPE, 1), kScreen).empty());  // auto-repeat
    const auto other = mapper.Translate(Key(true, SDLK_a), kScreen);            // counts for anyKeyDown only
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].key, KeyCode::None);
    // The repeated press was dropped, but the release must still come through.
    EXPECT_EQ(mapper.Translate(Key(false, SDLK_ESCAPE), kScreen).at(0).kind, Queued::Kind::KeyUp);
}

TEST(SdlInputTest, WheelAndText) {
    SdlInputMapper mapper;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is set and the whole-number one stays zero, so a result of 1.5 proves
    // which of them is read.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    EXPECT_FLOAT_EQ(mapper.Translate(wheel, kScreen).at(0).wheel, 1.5f);
    // SDL reports flipped scrolling with the opposite sign, so the mapper has to turn it back. The
    // rest of the event is unchanged.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_FLOAT_EQ(mapper.Translate(wheel, kScreen).at(0).wheel, -1.5f);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array; this copy always ends it with a zero and never writes
    // past it. The letter takes two bytes in UTF-8 and must arrive whole, in a single event.
    SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));
    const auto typed = mapper.Translate(text, kScreen);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].kind, Queued::Kind::Text);
    EXPECT_EQ(typed[0].text, "é");
}

}  // namespace
}  // namespace platform
