/*
 * Checks when a news popup appears, depending on whether its item has a picture and whether that
 * picture can be fetched and decoded. A local web server supplies one good picture and several bad
 * answers, while the real menu scene shows the popup. The shown callback is the signal the tests
 * follow: it comes at once without a picture, and otherwise only after the download has ended,
 * while frames keep running. A failed download must report false and leave the screen as it was.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/news/NewsPopup.h"
#include "app/tests/MenuShellSupport.h"
#include "app/web/WebServices.h"
#include "platform/Resources.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/web/tests/LocalServer.h"

using platform::GameObject;
using ui_probe::TextOf;

namespace {

// Adds the local server to the menu fixture. The routes are set up before the server starts, so no
// request can arrive before its handler exists.
class NewsPopupTest : public MenuShellTest {
protected:
    NewsPopupTest() {
        server.server.Get("/news.png", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content(
                *platform::EncodePng(platform::Picture::Blank(64, 32, platform::PixelFormat::RGBA32)),
                "image/png");
        });
        server.server.Get("/missing.png", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
        });
        // The header claims a picture but the body is text, so accepting it by content type alone
        // would be wrong; the bytes have to decode.
        server.server.Get("/page.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>not a picture</html>", "image/png");
        });
        server.server.Get("/broken.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(platform::testing::FakePng(), "image/png");
        });
        server.Start();
    }

    // The confirm text is a localization key, shown as OK, while title and description appear as
    // given. Without an address no download is started.
    NewsPopupSetup Item(std::optional<std::string> picture = std::nullopt) {
        NewsPopupSetup setup;
        setup.title = "Spring update";
        setup.description = "Two new boards.";
        setup.confirm = "POPUP_BTN_OK";
        setup.imgurl = std::move(picture);
        return setup;
    }

    // Opens the item as the backend client does; the answer of shown, none while it has not come.
    std::optional<bool> Open(const NewsPopupSetup& setup) {
        // Shared with the callback, so an answer that arrives after the wait has been given up
        // still writes to living memory.
        auto answer = std::make_shared<std::optional<bool>>();
        Menu().OpenNewsPopup(
            platform::Resources::Load<GameObject>(MenuLogic::kNewsItemPopup), setup,
            [this] { Menu().ClosePopup(); }, {}, true, false, true,
            [answer](bool shown) { *answer = shown; });
        // A hang guard with a wide margin: the download is from this machine.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Frames have to run for the answer to be delivered, and the short sleep leaves the
        // download time to progress. If the limit passes, the result is empty, which equals
        // neither true nor false and so fails either expectation.
        while (!answer->has_value() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return *answer;
    }

    // Null when no popup is open or when the current one is of another kind.
    NewsPopup* Shown() {
        GameObject* popup = Popup();
        return popup ? popup->GetComponent<NewsPopup>() : nullptr;
    }

    platform::testing::LocalServer server;
    // Atomic because the handlers count on the server's own threads while the test reads the
    // value.
    std::atomic<int> requests{0};
};

TEST_F(NewsPopupTest, AnItemWithoutAPictureOpensAtOnceWithItsTexts) {
    OpenMenu();
    bool answered = false;
    Menu().OpenNewsPopup(
        platform::Resources::Load<GameObject>(MenuLogic::kNewsItemPopup), Item(),
        [this] { Menu().ClosePopup(); }, {}, true, false, true, [&](bool shown) { answered = shown; });
    EXPECT_TRUE(answered);  // before a single frame
    NewsPopup* news = Shown();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->title->text(), "Spring update");
    EXPECT_EQ(news->description->text(), "Two new boards.");
    EXPECT_EQ(news->confirm->text(), "OK");
    EXPECT_EQ(news->img->sprite, "Menu/Logo");  // the template's picture
    // No cancel answer was passed, so the container two levels above the button is hidden, not
    // just the button. The player name has its frame one level up.
    EXPECT_FALSE(news->cancelButton->gameObject().parent()->parent()->activeSelf());
    EXPECT_FALSE(news->playerName->gameObject().parent()->activeSelf());
    EXPECT_EQ(requests, 0);

    Tap(news->confirmButton->gameObject());
    Frames(1);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(NewsPopupTest, AnItemWithAPictureOpensOnceItIsInAndOverAnOpenPopup) {
    OpenMenu();
    Menu().OpenInfoStringPopup("first");
    GameObject* below = Popup();
    ASSERT_NE(below, nullptr);

    const std::string address = server.Url("/news.png");
    auto answer = std::make_shared<std::optional<bool>>();
    // Started without waiting, to see the state before any frame has run: the info popup is still
    // current and no answer has come.
    Menu().OpenNewsPopup(platform::Resources::Load<GameObject>(MenuLogic::kNewsItemPopup), Item(address), {},
                         {}, true, false, true, [answer](bool shown) { *answer = shown; });
    EXPECT_EQ(Popup(), below);  // nothing opens while the picture downloads
    EXPECT_FALSE(answer->has_value());

    EXPECT_EQ(Open(Item(address)), true) << testing::PrintToString(console);
    // Two requests for the same address, so the second item did not wait for or reuse the first
    // download.
    EXPECT_EQ(requests, 2);
    NewsPopup* news = Shown();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->img->sprite, WebPictures::SpriteName(address));
    // 64 × 32 fitted into the 800 × 400 box.
    EXPECT_EQ(news->img->gameObject().transform.sizeDelta.x, 800);
    // Both sides grow by the same factor, 800 / 64 = 400 / 32 = 12.5, so this picture fills the
    // box completely.
    EXPECT_EQ(news->img->gameObject().transform.sizeDelta.y, 400);
    // The info popup and one news popup for each of the two calls; the first call's popup opened
    // while the second was being awaited.
    EXPECT_EQ(Menu().openPopupCount(), 3);
    EXPECT_TRUE(below->activeInHierarchy());
}

TEST_F(NewsPopupTest, AFailedOrNonPictureDownloadShowsNothing) {
    OpenMenu();
    for (const std::string& address :
         {server.Url("/missing.png"), server.Url("/page.png"), server.Url("/broken.png"),
          std::string("ftp://127.0.0.1/news.png"), std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(address);
        // Cleared for each address, so the count below means one console line per failure.
        console.clear();
        // Needs an actual answer of false; a callback that never came would leave the result empty
        // and fail here.
        EXPECT_EQ(Open(Item(address)), false);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(console.size(), 1u);
    }
}

}  // namespace
