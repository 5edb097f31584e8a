#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "match/tests/GameplayHarness.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"

namespace MatchTest {
namespace {

using platform::Picture;

const platform::testing::Rgb kTeal = platform::testing::probe::ToRgb({0.176f, 0.525f, 0.533f, 1});
const platform::testing::Rgb kResetRed = platform::testing::probe::ToRgb({0.45f, 0.30f, 0.30f, 1});

// Pixels in the box (screen pixels from the top) darker than a road's or a rail's grey.
int Dark(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
            const uint8_t* c = p.at(x, y);
            n += c[0] + c[1] + c[2] < 3 * 110;
        }
    return n;
}

// The gameplay scene in a real window under Xvfb, played by mouse events pushed into SDL as a person's
// clicks and drags would arrive; pictures at the first turn and at the end.
class GameplayXvfb : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }

    void Push(Uint32 type, platform::Vector2 at, bool down) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(at.x), y = static_cast<int>(platform::Screen::height() - at.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window->window().id();
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = down ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.windowID = window->window().id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
        h->engine.Step(GameplayHarness::kFrame);
    }
    // The scripted player's action as mouse events.
    void Perform(const AutoPlayer::Action& a) {
        const auto bounds = platform::rect::WorldBounds(*a.node);
        if (a.kind == AutoPlayer::Action::Kind::Tap) {
            Push(SDL_MOUSEMOTION, bounds.center(), false);
            Push(SDL_MOUSEBUTTONDOWN, bounds.center(), true);
            Push(SDL_MOUSEBUTTONUP, bounds.center(), false);
            return;
        }
        const auto* slider = a.node->GetComponent<DraggableConfirmButton>();
        const platform::Vector2 start = platform::rect::WorldBounds(*slider->handleRect).center();
        Push(SDL_MOUSEMOTION, start, false);
        Push(SDL_MOUSEBUTTONDOWN, start, true);
        const float end = start.x + 10 + a.fraction * (bounds.max().x - start.x - 10);
        for (int i = 1; i <= 4; ++i)
            Push(SDL_MOUSEMOTION, {start.x + (end - start.x) * static_cast<float>(i) / 4, start.y}, true);
        Push(SDL_MOUSEBUTTONUP, {end, start.y}, false);
    }
    Picture Capture(const std::string& file) {
        Picture shot = window->Capture();
        if (auto png = platform::EncodePng(shot))
            std::ofstream(file, std::ios::binary) << *png;  // to look at
        return shot;
    }
    // A node's box on screen, from the top.
    platform::Rect OnScreen(const platform::GameObject& node) const {
        auto r = platform::rect::WorldBounds(node);
        r.y = static_cast<float>(platform::Screen::height()) - r.y - r.height;
        return r;
    }
    int Near(const Picture& p, const platform::Rect& r, platform::testing::Rgb want) const {
        return platform::testing::probe::CountNear(p, int(r.x), int(r.y), int(r.x + r.width),
                                                   int(r.y + r.height), want, 30);
    }
    // The cell's box on screen, from the top.
    platform::Rect CellOnScreen(CellIndex cell) const {
        auto r = platform::rect::WorldBounds(h->controls->boardButtons[cell.x - 1][cell.y - 1]->gameObject());
        r.y = static_cast<float>(platform::Screen::height()) - r.y - r.height;
        return r;
    }

    static inline std::unique_ptr<platform::testing::XvfbDisplay> display_;
    static inline std::string startError_;
    platform::testing::DataFolder data;
    std::unique_ptr<GameplayHarness> h;
    std::unique_ptr<platform::GameWindow> window;
};

TEST_F(GameplayXvfb, AMatchPlayedByMouseEventsShowsItsTilesTrayAndEnd) {
    ASSERT_TRUE(startError_.empty()) << startError_;
    h = std::make_unique<GameplayHarness>(SceneGame(MatchType::CustomGame, BaseConfig(11)));
    platform::GameWindow::Options options;
    options.window.softwareRenderer = true;
    options.audio = false;
    std::string error;
    window = platform::GameWindow::Open(h->engine, options, error);
    ASSERT_TRUE(window) << error;
    auto render = std::move(h->engine.render);
    h->engine.render = nullptr;  // drawn only when captured

    Perform({AutoPlayer::Action::Kind::Tap, &h->controls->startGameButton->gameObject(), 0, "start"});
    ASSERT_TRUE(h->bridge->triggeredStart) << "the start button took the click";
    h->Settle();
    AutoPlayer player(11);
    ZEVRules& rules = *h->bridge->rulebook;
    CellIndex first{-1, -1};
    bool passShot = false;
    for (int step = 0; step < 40000 && !AutoPlayer::Over(rules); ++step) {
        auto action = player.Next(*h->controls, rules);
        if (!action) {
            h->Step();
            continue;
        }
        // Before the slider is touched.
        if (!passShot && h->controls->passTurnButton->gameObject().activeSelf()) {
            passShot = true;
            h->Settle();
            h->engine.render = std::move(render);
            const Picture pass = Capture("gameplay-xvfb-pass.png");
            render = std::move(h->engine.render);
            h->engine.render = nullptr;
            // The pass slider's teal track on the tray's bottom line; none of it over the route dice's row,
            // where blocked dice stay and the factory builds its copies.
            const auto slider = OnScreen(h->controls->passTurnButton->gameObject());
            EXPECT_GT(Near(pass, slider, kTeal), int(slider.width * slider.height) / 3);
            EXPECT_GT(slider.y, OnScreen(h->controls->undoSpecialDiceButton[0]->gameObject()).y + 40)
                << "under the special undo boxes";
            ZEVGraphicDiceManager* tray = h->graphic->CurrentDiceManager();
            for (const auto& slot : tray->baseDiceParents)
                EXPECT_EQ(Near(pass, OnScreen(*slot), kTeal), 0) << "a route die's place is clear";
            if (h->controls->resetTurnButton->gameObject().activeSelf()) {
                EXPECT_GT(Near(pass, OnScreen(h->controls->resetTurnButton->gameObject()), kResetRed), 300)
                    << "the reset slider beside the special undo boxes";
            }
        }
        const size_t before = DataManager::Instance().saveList.size();
        Perform(*action);
        if (first.x == -1 && DataManager::Instance().saveList.size() > before) {
            first = h->controls->lastClicked;
            h->Settle();
            h->engine.render = std::move(render);
            const Picture turn1 = Capture("gameplay-xvfb-turn1.png");
            render = std::move(h->engine.render);
            h->engine.render = nullptr;
            // The placed tile's road or rail is drawn in its cell, an empty cell is not; the tray shows its
            // boxes.
            const auto cell = CellOnScreen(first);
            EXPECT_GT(
                Dark(turn1, int(cell.x), int(cell.y), int(cell.x + cell.width), int(cell.y + cell.height)),
                40);
            const CellIndex empty =
                first.x < 7 ? CellIndex(first.x + 1, first.y) : CellIndex(first.x - 1, first.y);
            ASSERT_TRUE(rules.matchState.board.IsCellEmpty(empty));
            const auto bare = CellOnScreen(empty);
            EXPECT_LT(
                Dark(turn1, int(bare.x), int(bare.y), int(bare.x + bare.width), int(bare.y + bare.height)),
                5);
            const auto die = platform::rect::WorldBounds(h->controls->normalDiceButton[1]->gameObject());
            const int top = static_cast<int>(platform::Screen::height() - die.max().y);
            EXPECT_GT(Dark(turn1, int(die.min().x), top, int(die.max().x), top + int(die.height)), 40)
                << "a route die's face in its tray box";
        }
    }
    ASSERT_TRUE(AutoPlayer::Over(rules));
    ASSERT_NE(first.x, -1);
    EXPECT_TRUE(passShot);
    // Past the count-up, to the screen that ends the match.
    h->Step(1500);
    h->engine.render = std::move(render);
    const Picture end = Capture("gameplay-xvfb-gameover.png");
    // The end of the match covers the board with the result popup, whose panel takes the theme's white
    // popup background; the board under the popup's shade is darker.
    ASSERT_EQ(end.width, 540);
    ASSERT_EQ(end.height, 960);
    int panel = 0;
    for (int y = 340; y < 620; y += 4)
        for (int x = 60; x < 480; x += 4) {
            const uint8_t* c = end.at(x, y);
            panel += c[0] > 247 && c[1] > 247 && c[2] > 247;
        }
    EXPECT_GT(panel, 3000);
}

}  // namespace
}  // namespace MatchTest
