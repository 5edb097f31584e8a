/*
 * Plays the tutorial in a real window on a virtual X display, in portrait and in landscape, and
 * judges captured pixels. Two pictures matter: one of step 1, 0 of MAIN with its text fully shown,
 * and one of step 1, 1. The first is kept to the end, because the last checks read the same pixels
 * in both. Between captures the engine's render is held in a local, so the steps in between are
 * not drawn.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>

#include "match/tests/TutorialHarness.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "platform/tests/TestSupport.h"

namespace MatchTest {
namespace {

using platform::testing::Rgb;
using platform::testing::probe::CountNear;

// The tutorial's first step that points at a die, in a real window under Xvfb, in each layout: its box over
// the board and the arrow on the die.
struct TutorialXvfb : ::testing::TestWithParam<bool> {};

TEST_P(TutorialXvfb, TheBoardsFocusThenAStepsBoxAndItsArrowOnTheDie) {
    const bool landscape = GetParam();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The display has to be running before GameWindow::Open, since the window connects to it.
    platform::testing::XvfbDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error;
    platform::testing::DataFolder folder;
    TutorialHarness h(landscape);
    platform::GameWindow::Options options;
    // Xvfb has no graphics hardware behind it, so the window draws in software.
    options.window.softwareRenderer = true;
    options.window.landscape = landscape;
    options.audio = false;
    auto window = platform::GameWindow::Open(h.engine, options, error);
    ASSERT_TRUE(window) << error;
    // Taken only after Open has succeeded. A move need not leave its source empty, hence the null
    // assigned next.
    auto render = std::move(h.engine.render);
    h.engine.render = nullptr;  // drawn only when captured

    // True once the box shows its whole text: with a size of 40, at 40 visible characters but not
    // at 39. The null checks let it be polled before a box exists.
    const auto typed = [&] {
        return h.tutorial->currentTextBox && h.tutorial->currentTextBox->description &&
               h.tutorial->currentTextBox->description->maxVisibleCharacters >=
                   static_cast<int>(h.tutorial->currentTextBox->description->text().size());
    };
    // Lends render to the engine for one step, so that exactly one frame is drawn, and takes it
    // back after the picture is read.
    const auto capture = [&] {
        h.engine.render = std::move(render);
        h.Step();
        platform::Picture picture = window->Capture();
        render = std::move(h.engine.render);
        h.engine.render = nullptr;
        return picture;
    };
    // The board's introduction shades all but the board.
    platform::Picture focused;
    platform::Rect focusBox;
    // Each pass plays one step and waits for the status to move on. If Until reports failure, the
    // assertion ends the test, so a stuck step cannot loop here for ever.
    while (!(h.Status() == TutorialStatus{Tutorials::MAIN, 1, 1})) {
        if (h.Status() == TutorialStatus{Tutorials::MAIN, 1, 0}) {
            ASSERT_TRUE(h.Until(typed));
            focused = capture();
            // Brings the layout up to date first, as the bounds are read from it.
            platform::LayoutRebuilder::RebuildAll();
            focusBox = platform::rect::WorldBounds(h.tutorial->currentTextBox->gameObject());
            // Bounds count upwards from the bottom, picture rows downwards from the top. In a
            // picture 960 high, a box at y 100 with height 200 starts at row 660.
            focusBox.y = static_cast<float>(focused.height) - focusBox.y - focusBox.height;
            if (auto png = platform::EncodePng(focused))
                std::ofstream(landscape ? "tutorial-xvfb-focus-landscape.png" : "tutorial-xvfb-focus.png",
                              std::ios::binary)
                    << *png;
        }
        // Read before PlayStep, which may already change the status; read afterwards, the wait
        // could miss that change.
        const TutorialStatus before = h.Status();
        PlayStep(h);
        ASSERT_TRUE(h.Until([&] { return !(h.Status() == before); }));
    }
    // The loop ends as soon as the status matches, when the new text may still be appearing.
    ASSERT_TRUE(h.Until(typed));
    ASSERT_TRUE(h.tutorial->lastArrowInstantiated);
    // This is the last capture, so render stays with the engine.
    h.engine.render = std::move(render);
    h.Step();
    const platform::Picture shot = window->Capture();
    if (auto png = platform::EncodePng(shot))
        std::ofstream(landscape ? "tutorial-xvfb-step-landscape.png" : "tutorial-xvfb-step.png",
                      std::ios::binary)
            << *png;
    ASSERT_EQ(shot.width, landscape ? 960 : 540);
    ASSERT_EQ(shot.height, landscape ? 540 : 960);

    // Gives a node's rectangle in picture coordinates, flipped as focusBox was, so it can be
    // compared with pixels and with focusBox.
    const auto onScreen = [&](const platform::GameObject& node) {
        platform::LayoutRebuilder::RebuildAll();
        auto r = platform::rect::WorldBounds(node);
        r.y = static_cast<float>(shot.height) - r.y - r.height;
        return r;
    };
    // The paper of the box, less its title and text, fills most of its rectangle.
    const auto box = onScreen(h.tutorial->currentTextBox->gameObject());
    // The 8 pixels left out on each side keep the box's edge out of the count, and are the 16
    // taken off below. A box of 400 by 200 leaves 384 by 184, so more than 42393 pixels must
    // match.
    const int paper = CountNear(shot, int(box.x) + 8, int(box.y) + 8, int(box.x + box.width) - 8,
                                int(box.y + box.height) - 8, Rgb{252, 247, 235}, 10);
    EXPECT_GT(paper, static_cast<int>((box.width - 16) * (box.height - 16) * 0.6)) << "the box's paper";
    // The arrow stands above the first die, in its colour.
    const auto arrow = onScreen(*h.tutorial->lastArrowInstantiated);
    const auto die = onScreen(h.controls->normalDiceButton[0]->gameObject());
    // Rows grow downwards, so a smaller y is higher. Only the arrow's top edge has to be above the
    // die's middle; the two may overlap.
    EXPECT_LT(arrow.y, die.y + die.height / 2) << "above the die";
    // With the next check this asks for overlap in x, not for centring: an arrow from 150 to 190
    // passes for a die from 100 to 160.
    EXPECT_GT(arrow.x + arrow.width, die.x);
    EXPECT_LT(arrow.x, die.x + die.width);
    EXPECT_GT(CountNear(shot, int(arrow.x), int(arrow.y), int(arrow.x + arrow.width),
                        int(arrow.y + arrow.height), Rgb{255, 199, 77}, 24),
              100)
        << "the arrow's yellow";
    // Under the board's focus a cell in the board's middle looks as it does without, the tray's die darker.
    ASSERT_EQ(focused.width, shot.width);
    const auto centre = onScreen(h.controls->boardButtons[3][3]->gameObject());
    const uint8_t* cellLit = shot.at(int(centre.x + centre.width / 2), int(centre.y + centre.height / 2));
    const uint8_t* cellFocused =
        focused.at(int(centre.x + centre.width / 2), int(centre.y + centre.height / 2));
    // The limit applies to the sum of three channels, about 4 for each.
    EXPECT_NEAR(cellLit[0] + cellLit[1] + cellLit[2], cellFocused[0] + cellFocused[1] + cellFocused[2], 12);
    // A tray box the introduction's own box does not cover.
    const platform::GameObject* probe = nullptr;
    // Takes the first button whose sample point lies outside the introduction's box; under that
    // box the pixel would show the box and not the shading.
    for (const auto& button : {h.controls->normalDiceButton[0], h.controls->specialDiceButton[0],
                               h.controls->specialDiceButton[5], h.controls->undoNormalDiceButton[3]}) {
        const auto r = onScreen(button->gameObject());
        // A point 6 pixels in from the lower left corner, the same one that is read from both
        // pictures below.
        const float x = r.x + 6, y = r.y + r.height - 6;
        if (!(x >= focusBox.x && x < focusBox.x + focusBox.width && y >= focusBox.y &&
              y < focusBox.y + focusBox.height)) {
            probe = &button->gameObject();
            break;
        }
    }
    ASSERT_TRUE(probe);
    const auto tray = onScreen(*probe);
    const uint8_t* lit = shot.at(int(tray.x + 6), int(tray.y + tray.height - 6));
    const uint8_t* shaded = focused.at(int(tray.x + 6), int(tray.y + tray.height - 6));
    // The bytes are added as int, so the sums do not wrap. For a lit sum of 600 the shaded one
    // must be under 400.
    EXPECT_LT(shaded[0] + shaded[1] + shaded[2], (lit[0] + lit[1] + lit[2]) * 2 / 3) << probe->name();
    // The box sits over the board, clear of the tray's dice.
    const bool apart = box.y + box.height < die.y || box.x + box.width < die.x;
    // Either gap is enough: the box ends above the die or to the left of it.
    EXPECT_TRUE(apart) << "the box covers the die it points at";
}

INSTANTIATE_TEST_SUITE_P(Layouts, TutorialXvfb, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace MatchTest
