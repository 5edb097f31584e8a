#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/SettingsStore.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "lobbies/OnlineLobby.h"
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
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }
    void SetUp() override { ASSERT_TRUE(startError_.empty()) << startError_; }
    ~OnlineLobbyScreenshotTest() override { window.reset(); }

    void OpenPage(bool landscape) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::GameWindow::Options options;
        options.window.landscape = landscape;
        options.window.softwareRenderer = true;
        std::string error;
        window = platform::GameWindow::Open(*engine, options, error);
        ASSERT_TRUE(window) << error;
        Boot::Options boot;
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

TEST_F(OnlineLobbyScreenshotTest, PortraitLoginPanel) {
    OpenPage(false);
    platform::Picture login = Shot("online-lobby-login.png");
    (void)login;
    ui_probe::Tap(*engine, page->loginAsGuest->gameObject());
    Frames(10);
    platform::Picture guest = Shot("online-lobby-guest.png");
    (void)guest;
    page->GoSignup();
    platform::Picture signup = Shot("online-lobby-signup.png");
    (void)signup;
    (void)Near;
    (void)CountNear;
}

}  // namespace
