/*
 * Opens the online lobby in a real window on a virtual X display, captures it and judges the
 * picture by counting pixels near expected colours. OpenPage comes first in each test: it boots
 * the game as far as the main menu, moves on to the page and fills window and page. The tests then
 * change panels by taps or direct calls and take a picture after a change. The display is shared
 * by the whole suite, while window and page belong to one test. The sampled rectangles are in
 * picture pixels, so they fit only the orientation the test opened.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/SettingsStore.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "backend/OnlineManagerAuthentication.h"
#include "lobbies/OnlineLobby.h"
#include "platform/input/Input.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"

namespace {

using platform::testing::Rgb;

::testing::AssertionResult Near(const platform::Picture& shot, int x, int y, Rgb want, int tolerance = 14) {
    return platform::testing::probe::ColourNear(shot, x, y, want, tolerance);
}

int CountNear(const platform::Picture& shot, int x0, int y0, int x1, int y1, Rgb want, int tolerance = 30) {
    return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
}

// The older online lobby in a real window.
class OnlineLobbyScreenshotTest : public BootFixture {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        // A failed start is only remembered here; SetUp then asserts on the stored text, so each
        // test fails with the reason instead of running its body without a display.
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }
    void SetUp() override { ASSERT_TRUE(startError_.empty()) << startError_; }
    // The window was opened on the base fixture's engine, so it has to be gone before the base
    // destructor runs.
    ~OnlineLobbyScreenshotTest() override { window.reset(); }

    // Returns void because the ASSERT macros return from the function they stand in. The dummy
    // audio driver goes into the environment before the window opens, as SDL reads the variable
    // when its audio starts; no sound device is then needed.
    void OpenPage(bool landscape) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::GameWindow::Options options;
        options.window.landscape = landscape;
        options.window.softwareRenderer = true;
        std::string error;
        window = platform::GameWindow::Open(*engine, options, error);
        ASSERT_TRUE(window) << error;
        Boot::Options boot;
        // Window and boot get the same orientation, since one shapes the surface and the other the
        // layout drawn on it.
        boot.landscape = landscape;
        Boot::Start(*engine, boot);
        ASSERT_TRUE(Boot::RunUntilMainMenu(*engine).shown);
        AppSettings::Store().SetInt("FirstTime", 0);
        Frames(70);
        MenuLogic::Instance()->GoTo("Online");
        Frames(60);
        page = OnlineLobby::Find();
        ASSERT_TRUE(page);
    }
    // The simulated text names no field, so the tap has to come first to choose the one that
    // receives it.
    void Type(const platform::Ref<platform::InputField>& field, const std::string& text) {
        ui_probe::Tap(*engine, field->gameObject());
        platform::Input::SimulateText(text);
        Frames(1);
    }
    // The limit runs on the wall clock, while each round moves the game by one fixed frame, so the
    // two times are unrelated. The condition is read once more at the end, which lets a last step
    // that met it just at the deadline still count.
    bool StepUntil(const std::function<bool()>& condition, double wallSeconds = 120) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!condition() && std::chrono::steady_clock::now() < giveUp) {
            engine->Step(Boot::kFrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // Three frames run first so that a change made just before is drawn. The PNG is a by-product
    // in the working directory: if encoding fails no file is written, and the checks still use the
    // captured pixels.
    platform::Picture Shot(const std::string& file) {
        Frames(3);
        platform::Picture shot = window->Capture();
        if (auto png = platform::EncodePng(shot)) std::ofstream(file, std::ios::binary) << *png;
        return shot;
    }

    std::unique_ptr<platform::GameWindow> window;
    OnlineLobby* page = nullptr;
    static inline std::unique_ptr<platform::testing::XvfbDisplay> display_;
    static inline std::string startError_;
};

TEST_F(OnlineLobbyScreenshotTest, PortraitAccountPanels) {
    OpenPage(false);
    platform::Picture login = Shot("online-lobby-login.png");
    ui_probe::Tap(*engine, page->loginAsGuest->gameObject());
    Frames(10);
    platform::Picture guest = Shot("online-lobby-guest.png");
    page->GoSignup();
    platform::Picture signup = Shot("online-lobby-signup.png");
    // The thresholds are shares of the sampled area: the header's 340 by 45 pixels are about
    // 15300, of which more than 10000 must be teal, leaving room for the text on it.
    const Rgb teal{45, 134, 136}, orange{224, 122, 47}, grey{140, 140, 140}, white{255, 255, 255};
    // The login panel: its teal header, the white fields, the orange login and the grey guest button.
    EXPECT_GT(CountNear(login, 100, 140, 440, 185, teal), 10000);
    EXPECT_TRUE(Near(login, 90, 240, white, 6));
    EXPECT_GT(CountNear(login, 130, 380, 410, 420, orange), 9000);
    EXPECT_GT(CountNear(login, 90, 555, 450, 590, grey), 9000);
    EXPECT_LT(CountNear(login, 150, 665, 390, 700, orange), 50);  // no guest box yet
    // The guest box opens under it, its confirm dimmed until the terms are accepted.
    EXPECT_GT(CountNear(guest, 70, 615, 140, 650, {190, 190, 190}, 20), 500);  // the switch, off
    // The same area is counted in two tones. Dimmed orange 216,176,146 is 54 away from full orange
    // in green and 99 in blue, so few full and many pale pixels mean a dimmed button.
    EXPECT_LT(CountNear(guest, 150, 665, 390, 700, orange, 14), 200);
    EXPECT_GT(CountNear(guest, 150, 665, 390, 700, {216, 176, 146}, 30), 3000);
    // Sign-up: three fields, two switches, the dimmed button.
    EXPECT_GT(CountNear(signup, 100, 140, 440, 185, teal), 10000);
    EXPECT_GT(CountNear(signup, 70, 380, 140, 405, {190, 190, 190}, 20), 400);
    EXPECT_GT(CountNear(signup, 130, 530, 410, 575, {216, 176, 146}, 30), 5000);
}

TEST_F(OnlineLobbyScreenshotTest, PortraitLobbyPanelOfAPlayerWithoutGames) {
    OpenPage(false);
    int answers = 0;
    OnlineManager::Authentication::RegisterPlayer("Ann", "secret12", "ann@example.com",
                                                  [&](PelkorResult) { ++answers; });
    // The account has to exist before the form is sent; the callback only counts that an answer
    // came.
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    Type(page->loginUsername, "ann@example.com");
    Type(page->loginPassword, "secret12");
    ui_probe::Tap(*engine, page->loginButton->gameObject());
    // Both conditions are needed, because the lobby panel can be up while its first fetch is still
    // running.
    ASSERT_TRUE(StepUntil(
        [&] { return page->lobbyParent->activeInHierarchy() && !page->lobbyLoading->activeSelf(); }));
    Frames(30);
    platform::Picture lobby = Shot("online-lobby-panel.png");
    EXPECT_TRUE(page->privateNoGames->activeInHierarchy());
    const Rgb teal{45, 134, 136}, orange{224, 122, 47};
    EXPECT_GT(CountNear(lobby, 120, 195, 260, 230, orange), 4000);              // the private tab, selected
    EXPECT_GT(CountNear(lobby, 290, 195, 430, 230, teal), 4000);                // the open tab
    EXPECT_GT(CountNear(lobby, 60, 740, 190, 780, orange), 4000);               // the new-game button
    EXPECT_GT(CountNear(lobby, 190, 815, 360, 860, teal), 5000);                // the way back
    EXPECT_GT(CountNear(lobby, 240, 825, 350, 850, {255, 255, 255}, 40), 100);  // with its label
}

TEST_F(OnlineLobbyScreenshotTest, LandscapeLoginPanelFitsThePage) {
    OpenPage(true);
    platform::Picture login = Shot("online-lobby-login-landscape.png");
    const Rgb teal{45, 134, 136}, orange{224, 122, 47}, panel{244, 235, 217};
    EXPECT_GT(CountNear(login, 350, 112, 610, 142, teal), 5000);    // the login header
    EXPECT_GT(CountNear(login, 390, 266, 570, 292, orange), 3000);  // the login button
    // The dialog ends above the page's bottom edge, and the way back stands beside it.
    EXPECT_TRUE(Near(login, 480, 500, panel, 10));
    // The button is sampled up to x 270, and at x 300 the panel's colour is expected, so the
    // dialog does not cover the button.
    EXPECT_GT(CountNear(login, 60, 410, 270, 465, teal), 5000);
    EXPECT_TRUE(Near(login, 300, 440, panel, 10));
}

}  // namespace
