#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DataManager.h"
#include "app/diagnostics/Report.h"
#include "app/menu/MenuLogic.h"
#include "app/options/Options.h"
#include "app/reading/MenuRulebook.h"
#include "app/startup/LoadingScreenManager.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "apps/game/tests/WindowedBoot.h"
#include "backend/tests/api/HttpTestSupport.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"

namespace {

using platform::testing::Rgb;

::testing::AssertionResult Near(const platform::Picture& shot, int x, int y, Rgb want, int tolerance = 14) {
    return platform::testing::probe::ColourNear(shot, x, y, want, tolerance);
}

int CountNear(const platform::Picture& shot, int x0, int y0, int x1, int y1, Rgb want, int tolerance = 30) {
    return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
}

class PeripheryScreenshotTest : public WindowedBoot<BootFixture> {
protected:
    // The game in its window at the main menu, its intro played.
    void OpenMainMenu(bool landscape, const std::string& server = "") {
        Boot::Options boot;
        boot.landscape = landscape;
        boot.server = server;
        // Addresses the game opens are kept, never handed to a browser.
        BootInWindow(boot, [this] {
            engine->device().openURL = [this](std::string_view url, std::string&) {
                opened.emplace_back(url);
                return true;
            };
        });
        Frames(70);
    }
    MenuLogic& Menu() { return *MenuLogic::Instance(); }
    void Tap(const platform::GameObject& node) { ui_probe::Tap(*engine, node); }
    platform::GameObject& Labelled(const char* text) {
        auto found = ui_probe::ButtonsLabelled(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.at(0)->gameObject();
    }

    // Frames in real time until done() holds, for answers from another process.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    std::vector<std::string> opened;
};

constexpr Rgb kPanel{244, 235, 217};
constexpr Rgb kOrange{224, 122, 47};
constexpr Rgb kInk{27, 27, 27};
constexpr Rgb kShadedBackdrop{16, 31, 41};  // the backdrop's top under the popup's shade

// Portrait 540 × 960 for a 1080 × 1920 layout: every length is half the template's.
TEST_F(PeripheryScreenshotTest, OptionsOverTheMainMenu) {
    OpenMainMenu(false);
    Tap(*ui_probe::FindNamed(*Menu().Element("MainCorner"), "IconButton"));
    ASSERT_NE(platform::Object::FindObjectOfType<Options>(), nullptr);
    const platform::Picture shot = Shot("options-portrait.png");
    EXPECT_TRUE(Near(shot, 6, 4, kShadedBackdrop));
    EXPECT_TRUE(Near(shot, 40, 480, kPanel));                             // the panel's left edge area
    EXPECT_GT(CountNear(shot, 40, 250, 500, 290, {255, 255, 255}), 150);  // the header's white title
    EXPECT_TRUE(Near(shot, 425, 329, kOrange, 30));  // the sound switch, on: orange, its knob right
    EXPECT_TRUE(Near(shot, 468, 329, {255, 255, 255}));
    EXPECT_TRUE(Near(shot, 468, 416, {184, 184, 184}));  // fast mode, off: grey, its knob left
    EXPECT_TRUE(Near(shot, 426, 416, {255, 255, 255}));
    EXPECT_GT(CountNear(shot, 55, 318, 200, 340, kInk, 60), 100);  // "Sound effects"
    EXPECT_TRUE(Near(shot, 270, 687, kOrange, 30));                // the quit button

    Tap(*ui_probe::FindNamed(*platform::Object::FindObjectOfType<Options>()->gameObject().parent(), "Close"));
    NewsPopupSetup item;
    item.title = "Spring update";
    item.description = "Two new boards to play.";
    item.confirm = "POPUP_BTN_OK";
    Menu().OpenNewsPopup(platform::Resources::Load<platform::GameObject>(MenuLogic::kNewsItemPopup), item, {},
                         {}, true, false, true);
    const platform::Picture news = Shot("news-portrait.png");
    EXPECT_TRUE(Near(news, 270, 245, kOrange, 30));               // the header
    EXPECT_TRUE(Near(news, 230, 340, {245, 235, 212}, 20));       // the emblem's tile in the picture box
    EXPECT_GT(CountNear(news, 60, 540, 480, 600, kInk, 60), 80);  // the text
}

TEST_F(PeripheryScreenshotTest, AHandbookPageWithItsPictureAndLinks) {
    OpenMainMenu(false);
    Tap(Labelled("More"));
    Frames(1);
    Tap(Labelled("Handbook"));
    auto* handbook = platform::Object::FindObjectOfType<MenuRulebook>();
    ASSERT_NE(handbook, nullptr);
    handbook->ShowPage(7);
    const platform::Picture shot = Shot("handbook-portrait.png");
    EXPECT_TRUE(Near(shot, 270, 60, kPanel));
    EXPECT_GT(CountNear(shot, 90, 365, 450, 420, {140, 107, 71}, 30), 300);  // the picture's tile edges
    EXPECT_GT(CountNear(shot, 90, 620, 210, 645, {255, 127, 0}, 40), 100);   // the link to page 8
    EXPECT_TRUE(Near(shot, 270, 738, {255, 217, 158}));                      // the hint's box
}

constexpr Rgb kTeal{45, 134, 136};
constexpr Rgb kRed{217, 77, 64};

// The other pages of the menu's "more" corner, portrait then landscape (960 × 540 for 1920 × 1080).
TEST_F(PeripheryScreenshotTest, ReadingAndPromotionPagesInBothLayouts) {
    struct Point {
        int x, y;
        Rgb color;
    };
    struct Layout {
        bool landscape;
        std::vector<Point> more, rulebook, promo;
        int creditsTextTop;
    };
    const Layout layouts[] = {
        {false,
         {{400, 190, kOrange}, {400, 425, kOrange}, {230, 515, kTeal}, {270, 60, kPanel}},
         {{496, 83, kRed}, {160, 88, kTeal}, {420, 867, kTeal}, {270, 600, kPanel}},
         {{380, 160, kOrange},
          {380, 330, {106, 143, 60}},
          {380, 495, {60, 90, 143}},
          {64, 211, {204, 204, 204}}},
         320},
        {true,
         {{460, 140, kOrange}, {460, 375, kOrange}, {560, 139, kTeal}, {480, 490, kPanel}},
         {{895, 62, kRed}, {380, 66, kTeal}, {630, 467, kTeal}, {480, 380, kPanel}},
         {{650, 150, kOrange}, {650, 300, {106, 143, 60}}, {272, 190, {204, 204, 204}}},
         300},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.landscape ? "landscape" : "portrait");
        if (layout.landscape) {
            window.reset();
            Restart();
        }
        OpenMainMenu(layout.landscape);
        const std::string suffix = layout.landscape ? "-landscape.png" : "-portrait.png";
        auto check = [](const platform::Picture& shot, const std::vector<Point>& points) {
            for (const Point& p : points) EXPECT_TRUE(Near(shot, p.x, p.y, p.color, 30));
        };
        Tap(Labelled("More"));
        check(Shot("more" + suffix), layout.more);
        Tap(Labelled("Rulebook"));
        check(Shot("rulebook" + suffix), layout.rulebook);
        Menu().GoTo("Credits");
        const platform::Picture credits = Shot("credits" + suffix);
        EXPECT_GT(CountNear(credits, 60, layout.creditsTextTop, 480 + (layout.landscape ? 200 : 0),
                            layout.creditsTextTop + 80, kInk, 60),
                  100);
        Menu().GoTo("More");
        Tap(Labelled("More games"));
        Seconds(0.2);
        check(Shot("crosspromo" + suffix), layout.promo);
    }
}

// The report button on the More page, against junction-server: the picture it sends shows the screen with
// the build label in its corner and without the button.
TEST_F(PeripheryScreenshotTest, TheMorePagesReportButtonSendsThePictureOfTheScreen) {
    std::filesystem::create_directories(folder / "server");
    backend::api::testing::ServerProcess server((folder / "server" / "junction.sqlite3").string());
    OpenMainMenu(false, server.url());
    Tap(Labelled("More"));
    const platform::Picture shot = Shot("more-report-portrait.png");
    EXPECT_TRUE(Near(shot, 150, 657, kTeal, 30));                              // the report button
    EXPECT_GT(CountNear(shot, 90, 640, 124, 674, {255, 255, 255}, 60), 150);   // its bug icon
    EXPECT_GT(CountNear(shot, 180, 645, 360, 670, {255, 255, 255}, 40), 300);  // "Report a bug"

    Tap(Labelled("Report a bug"));
    ASSERT_TRUE(FramesUntil([&] { return !opened.empty(); }));
    EXPECT_TRUE(opened.front().starts_with(server.url() + "/report/form?")) << opened.front();
    std::optional<platform::Picture> sent;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "server" / "reports")) {
        if (!entry.path().string().ends_with(".jpg")) continue;
        std::string error;
        sent = platform::DecodePicture(platform::Files::ReadAllText(entry.path()).value_or(""), error);
    }
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->width, 540);
    EXPECT_EQ(sent->height, 960);
    if (auto png = platform::EncodePng(*sent))
        std::ofstream("report-sent-portrait.png", std::ios::binary) << *png;
    EXPECT_GT(CountNear(*sent, 24, 24, 130, 50, {0, 0, 0}, 60), 300);       // the build label's box
    EXPECT_GT(CountNear(*sent, 24, 24, 130, 50, {255, 255, 255}, 80), 20);  // its text
    EXPECT_TRUE(Near(*sent, 150, 657, kPanel, 30)) << "the button is hidden in the picture";
    EXPECT_LT(CountNear(*sent, 70, 630, 470, 690, kTeal, 30), 20);
    EXPECT_TRUE(Near(*sent, 400, 190, kOrange, 30));  // the links stay

    // The landscape page has the button under its own buttons, on the right.
    window.reset();
    Restart();
    OpenMainMenu(true, server.url());
    Tap(Labelled("More"));
    const platform::Picture landscape = Shot("more-report-landscape.png");
    EXPECT_TRUE(Near(landscape, 600, 300, kTeal, 30));
}

// The match's options panel, with its report button, over the match scene.
TEST_F(PeripheryScreenshotTest, TheMatchPanelWithItsReportButton) {
    std::filesystem::create_directories(folder / "server");
    backend::api::testing::ServerProcess server((folder / "server" / "junction.sqlite3").string());
    OpenMainMenu(false, server.url());
    LoadingScreenManager::Instance()->Show(ZEV::Rules::Expansion::Wood);
    for (int frame = 0; frame < 600 && platform::SceneManager::GetActiveScene().buildIndex() != 3; ++frame)
        Frames(1);
    ASSERT_EQ(platform::SceneManager::GetActiveScene().buildIndex(), 3);
    Frames(30);
    // The match screen places the panel once it exists; here it goes over the stand-in.
    platform::GameObject* match = platform::GameObject::Find("Gameplay");
    ASSERT_NE(match, nullptr);
    platform::Object::Instantiate(
        *platform::Resources::Load<platform::GameObject>("Prefabs/Gameplay/OptionsPanel"), match);
    Frames(1);
    auto* options = platform::Object::FindObjectOfType<Options>(true);
    ASSERT_NE(options, nullptr);
    options->OpenCloseGameplay();
    const platform::Picture shot = Shot("match-options-portrait.png");
    EXPECT_TRUE(Near(shot, 40, 480, kPanel));
    EXPECT_GT(CountNear(shot, 130, 595, 410, 625, kTeal, 30), 2000);  // the report button
    EXPECT_TRUE(Near(shot, 150, 660, kOrange, 30));                   // the leave button below it
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
