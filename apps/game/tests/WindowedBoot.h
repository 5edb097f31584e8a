#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "apps/game/Boot.h"
#include "platform/PlayerPrefs.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/XvfbDisplay.h"

// The game in a real window on a private X display, for screenshot tests. Base is a fixture with an `engine`
// (BootFixture or one derived from it); one display serves the whole suite.
template <class Base>
class WindowedBoot : public Base {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }
    // The window goes before the engine it draws.
    ~WindowedBoot() override { window.reset(); }

    // Opens the window (portrait unless boot.landscape) and boots the game to its main menu; afterWindow runs
    // between the two, where a test replaces what the window installed on the device.
    void BootInWindow(const Boot::Options& boot = {}, const std::function<void()>& afterWindow = {}) {
        ASSERT_TRUE(startError_.empty()) << startError_;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::GameWindow::Options options;
        options.window.landscape = boot.landscape;
        options.window.softwareRenderer = true;
        std::string error;
        window = platform::GameWindow::Open(*this->engine, options, error);
        ASSERT_TRUE(window) << error;
        if (afterWindow) afterWindow();
        Boot::Start(*this->engine, boot);
        ASSERT_TRUE(Boot::RunUntilMainMenu(*this->engine).shown);
        // No tutorial offer of the custom-games page's first visit over what a test shows next.
        platform::PlayerPrefs::SetInt("FirstTime", 0);
    }

    // Draws settleFrames more frames, captures the window and writes it as a PNG for a person to look at.
    platform::Picture Shot(const std::string& file, int settleFrames = 3) {
        for (int i = 0; i < settleFrames; ++i) this->engine->Step(Boot::kFrameSeconds);
        platform::Picture shot = window->Capture();
        if (auto png = platform::EncodePng(shot)) std::ofstream(file, std::ios::binary) << *png;
        return shot;
    }

    static inline std::unique_ptr<platform::testing::XvfbDisplay> display_;
    static inline std::string startError_;
    std::unique_ptr<platform::GameWindow> window;
};
