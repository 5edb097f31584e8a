/*
 * Opens the daily rules popup over a running match in a software-rendered window, captures one
 * picture and checks two points of it for the teal of the template. The setup has a fixed order:
 * the display has to run before the window opens on it, and the components are registered before
 * the popup is made from its template. The harness supplies the engine that the window draws.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "lobbies/DailyModifier.h"
#include "lobbies/ModifiersInfoPopup.h"
#include "match/tests/GameplayHarness.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "platform/ui/RectLayout.h"

namespace {

using platform::testing::Rgb;

// The desert daily's rules popup over the match, drawn: the header band and a row's marker where the
// template puts them.
TEST(ModifiersPopupScreenshot, TheDailyPopupOverTheMatch) {
    platform::testing::XvfbDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::testing::DataFolder data;
    RegisterModifierComponents();
    MatchTest::GameplayHarness h(
        MatchTest::SceneGame(MatchType::DailyChallenge, EngineTest::LevelConfig("10-1_Config")));
    platform::GameWindow::Options options;
    options.window.softwareRenderer = true;
    options.audio = false;
    auto window = platform::GameWindow::Open(h.engine, options, error);
    ASSERT_TRUE(window) << error;
    h.bridge->OpenModifiersInfoPopup(true);
    // A few steps let the popup be built and laid out before its nodes are measured and the
    // picture is taken.
    h.Step(3);
    auto* popup = h.bridge->popupRef->GetComponent<ModifiersInfoPopup>();
    ASSERT_TRUE(popup);
    const platform::Picture shot = window->Capture();
    // The saved picture is only for looking at; if encoding gives nothing, the test still goes on
    // with the capture in memory.
    if (auto png = platform::EncodePng(shot)) std::ofstream("modifiers-popup.png", std::ios::binary) << *png;
    const auto scale = static_cast<float>(shot.width) / static_cast<float>(platform::Screen::width());
    // Gives a node's centre in picture pixels. Layout counts y from the bottom, so it is turned
    // over, and the extra 1 keeps y = 0 on the last row instead of one past it.
    const auto at = [&](const platform::GameObject& node) {
        const auto c = platform::rect::WorldBounds(node).center();
        return std::pair<int, int>(static_cast<int>(c.x * scale),
                                   shot.height - 1 - static_cast<int>(c.y * scale));
    };
    auto* header = h.bridge->popupRef->FindChild("Dialog/Header");
    ASSERT_TRUE(header);
    const auto [hx, hy] = at(*header);
    // The template's colour is given in fractions of one; times 255 it is about 45, 134, 136.
    const Rgb teal = platform::testing::probe::ToRgb(platform::Color{0.176f, 0.525f, 0.533f, 1});
    // Looks 150 pixels left of the centre, on the band itself and away from what is drawn in its
    // middle.
    EXPECT_TRUE(platform::testing::probe::ColourNear(shot, hx - 150, hy, teal, 40));
    auto* marker = popup->specialRulesSlots[3]->FindChild("Marker/Icon");
    ASSERT_TRUE(marker);
    const auto [mx, my] = at(*marker);
    // Slot 3 is the row that this level's doubled centre fills. The point lies 12 pixels left of
    // the icon's centre.
    EXPECT_TRUE(platform::testing::probe::ColourNear(shot, mx - 12, my, teal, 40));
}

}  // namespace
