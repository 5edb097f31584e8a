/*
 * Plays a custom match headless to its end, opens a window on a virtual X display and checks the
 * result screens by their pixels. Finish has to run first in each test, because it creates the
 * harness and window and finds the popup and share screen that the other helpers use. Capture
 * reads what is on screen, Share clicks the share button, and Shared loads the picture file that
 * the click wrote. The display is started once and shared by the tests of the suite.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "match/tests/GameplayHarness.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ShareSheet.h"
#include "results/GameOverPopup.h"
#include "results/ShareScreen.h"

namespace MatchTest {
namespace {

using platform::Picture;
using platform::testing::Rgb;
using platform::testing::probe::ColourNear;

// The classic theme's popup background covers the panels.
const Rgb kPanel{255, 255, 255};
// Colours are compared with a tolerance of 10 or 12, so small drawing differences pass.
const Rgb kTeal{45, 134, 136};
const Rgb kOrange{224, 122, 47};

// A custom match played headless to its result screens, then shown in a real window under Xvfb.
class ResultScreensXvfb : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        // The error is kept instead of asserted here; each test asserts that it is empty before
        // doing anything else.
        if (!display_->Start(error)) startError_ = error;
    }
    // Without this the static pointer would hold the display until the program exits.
    static void TearDownTestSuite() { display_.reset(); }

    void Finish() {
        h = std::make_unique<GameplayHarness>(SceneGame(MatchType::CustomGame, BaseConfig(11)));
        ASSERT_TRUE(h->bridge && h->controls);
        h->Start();
        AutoPlayer player(11);
        ASSERT_TRUE(h->PlayByTaps(player, 1.0 / 15));
        // 600 steps of 1/15 make 40 seconds of game time, in which the end of the match can play
        // out before the popup is expected to be active.
        h->Step(600, 1.0 / 15);
        popup = platform::Object::FindObjectOfType<GameOverPopup>(true);
        share = platform::Object::FindObjectOfType<ShareScreen>(true);
        ASSERT_TRUE(popup && share);
        ASSERT_TRUE(popup->gameObject().activeInHierarchy());
        platform::GameWindow::Options options;
        options.window.softwareRenderer = true;
        options.audio = false;
        std::string error;
        // The window is opened on the engine of a match that is already over, so none of the play
        // has to be drawn.
        window = platform::GameWindow::Open(h->engine, options, error);
        ASSERT_TRUE(window) << error;
        // A test never starts a file manager: the sheet only records.
        h->engine.device().openFolder = nullptr;
        h->Step(3);
    }
    Picture Capture(const std::string& file) {
        Picture shot = window->Capture();
        // The file is only an aid for the eye: if encoding fails, nothing is written and the test
        // goes on.
        if (auto png = platform::EncodePng(shot))
            std::ofstream(file, std::ios::binary) << *png;  // to look at
        return shot;
    }
    Picture Shared() {
        std::string error;
        auto picture = platform::LoadPictureFile(ShareScreen::PicturePath(), error);
        EXPECT_TRUE(picture) << error;
        // An empty picture lets the caller fail on its size check instead of reading through an
        // empty optional.
        return picture ? *picture : Picture{};
    }
    void Share() {
        share->shareButton->onClick.Invoke();
        // The tests look at the file, the log and the buttons after these frames, not straight
        // after the click.
        h->Step(3);
    }

    static inline std::unique_ptr<platform::testing::XvfbDisplay> display_;
    static inline std::string startError_;
    platform::testing::DataFolder data;
    std::unique_ptr<GameplayHarness> h;
    // Members are destroyed in reverse order, so the window goes before the harness whose engine
    // it was opened on, and the data folder goes last. Keep the declarations in this order.
    std::unique_ptr<platform::GameWindow> window;
    // Both point to components found in the harness's scene; the fixture does not own them.
    GameOverPopup* popup = nullptr;
    ShareScreen* share = nullptr;
};

TEST_F(ResultScreensXvfb, TheResultPopupShowsItsPanelTotalAndButtons) {
    ASSERT_TRUE(startError_.empty()) << startError_;
    Finish();
    const Picture shot = Capture("result-popup-xvfb.png");
    // The probe points below are fixed pixel positions for a 540 by 960 screen, so a wrong size
    // stops the test before they are read.
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_TRUE(ColourNear(shot, 56, 400, kPanel, 10)) << "the panel";
    EXPECT_TRUE(ColourNear(shot, 75, 626, kTeal, 12)) << "the total's row";
    EXPECT_TRUE(ColourNear(shot, 300, 790, kOrange, 12)) << "the menu button";
    EXPECT_TRUE(ColourNear(shot, 90, 790, kTeal, 12)) << "the share button";
    const uint8_t* shade = shot.at(20, 60);
    // The three channels together must stay below 360, an average under 120 each, whatever the
    // tint.
    EXPECT_LT(shade[0] + shade[1] + shade[2], 3 * 120) << "the shade over the board";
}

TEST_F(ResultScreensXvfb, SharingWritesTheScreenWithoutItsButtonsAndOverwritesIt) {
    ASSERT_TRUE(startError_.empty()) << startError_;
    Finish();
    popup->goShareButton->onClick.Invoke();
    h->Step(2);
    const Picture onScreen = Capture("share-card-xvfb.png");
    EXPECT_TRUE(ColourNear(onScreen, 60, 920, kTeal, 12)) << "the share button on screen";

    Share();
    ASSERT_TRUE(std::filesystem::exists(ShareScreen::PicturePath()));
    Picture first = Shared();
    ASSERT_EQ(first.width, 540);
    ASSERT_EQ(first.height, 960);
    EXPECT_EQ(first.format, platform::PixelFormat::RGB24);
    // The same point (60, 920) was teal on screen and is panel white in the file, which shows that
    // the button was hidden for the picture.
    EXPECT_TRUE(ColourNear(first, 60, 920, kPanel, 10)) << "the buttons leave the picture";
    EXPECT_TRUE(ColourNear(first, 60, 600, kPanel, 10)) << "the card";
    // Whatever was hidden for the picture must be active again afterwards.
    for (const auto& node : share->shareOnlyGos) EXPECT_TRUE(node->activeSelf()) << node->name();
    EXPECT_TRUE(h->Logged("Share result: Completed, selected app: None"));
    const auto requests = platform::ServiceLog::Lines(platform::ShareSheet::kLogFile);
    ASSERT_EQ(requests.size(), 1u);
    const auto request = nlohmann::json::parse(requests[0]);
    EXPECT_EQ(request["file"], ShareScreen::PicturePath().string());
    EXPECT_EQ(request["subject"], "Subject goes here");
    EXPECT_EQ(request["text"], "Look at the board I built in Junction!");

    // The second picture replaces the first: the card's title is gone from it.
    share->gameObject().FindChild("Card/Title")->SetActive(false);
    Share();
    const Picture second = Shared();
    // Both pictures were read from the same path, so different pixels mean that the file was
    // rewritten.
    EXPECT_NE(first.pixels, second.pixels);
    // The picture is overwritten but the requests add up: one line for each share.
    EXPECT_EQ(platform::ServiceLog::Lines(platform::ShareSheet::kLogFile).size(), 2u);
}

TEST_F(ResultScreensXvfb, AFailedCaptureOpensNoSheet) {
    ASSERT_TRUE(startError_.empty()) << startError_;
    Finish();
    popup->goShareButton->onClick.Invoke();
    // Replaced before the click, so the share flow receives a picture without pixels.
    h->engine.captureScreen = [] { return Picture{}; };
    Share();
    EXPECT_TRUE(h->Logged("Share result: Failed"));
    EXPECT_FALSE(std::filesystem::exists(ShareScreen::PicturePath()));
    EXPECT_TRUE(platform::ServiceLog::Lines(platform::ShareSheet::kLogFile).empty());
    // The buttons must come back on the failed path too, or the player would be left without them.
    for (const auto& node : share->shareOnlyGos) EXPECT_TRUE(node->activeSelf()) << node->name();
}

}  // namespace
}  // namespace MatchTest
