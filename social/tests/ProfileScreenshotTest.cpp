#include <stdlib.h>

#include <fstream>
#include <memory>

#include "backend/BackendConnection.h"
#include "backend/api/DirectCalls.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "social/UserCard.h"
#include "social/tests/ProfileSceneSupport.h"

namespace {

using platform::testing::Rgb;
namespace api = backend::api;

::testing::AssertionResult Near(const platform::Picture& shot, int x, int y, Rgb want, int tolerance = 14) {
    return platform::testing::probe::ColourNear(shot, x, y, want, tolerance);
}

class ProfileScreenshotTest : public ProfileScene {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }
    ~ProfileScreenshotTest() override { window.reset(); }

    void SetUp() override {
        ASSERT_TRUE(startError_.empty()) << startError_;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::GameWindow::Options options;
        options.window.softwareRenderer = true;
        std::string error;
        window = platform::GameWindow::Open(*engine, options, error);
        ASSERT_TRUE(window) << error;
        Boot::Start(*engine, {});
        ASSERT_TRUE(Boot::RunUntilMainMenu(*engine).shown);
        SignUp("Ann");
        LogIn("Ann");
        bool stored = false;
        api::UpdateUserData(
            BackendConnection::Client(),
            {{{"selectedTrophies", R"({"trophie1":73,"trophie2":-1,"trophie3":1})"},
              {"playerTrophies", R"({"playerTrophies":[1,73]})"}},
             true},
            [&] { stored = true; }, [&](const api::CallError&) { stored = true; });
        ASSERT_TRUE(StepUntil([&] { return stored; }));
    }

    platform::Picture Shot(const char* file) {
        Frames(20);
        platform::Picture shot = window->Capture();
        if (auto png = platform::EncodePng(shot)) std::ofstream(file, std::ios::binary) << *png;
        return shot;
    }

    static inline std::unique_ptr<platform::testing::XvfbDisplay> display_;
    static inline std::string startError_;
    std::unique_ptr<platform::GameWindow> window;
};

TEST_F(ProfileScreenshotTest, GeneralTabAndAFriendCard) {
    FriendList& profile = OpenProfile();
    const platform::Picture general = Shot("profile-general.png");
    ASSERT_EQ(general.width, 540);
    ASSERT_EQ(general.height, 960);
    // Portrait 540 x 960, half the template's lengths. Tile 1 is open: its icon in full colour; tile 0 is
    // locked: the same icon at 0.6 over the tile's face.
    EXPECT_TRUE(Near(general, 248, 600, {46, 133, 153}));
    EXPECT_TRUE(Near(general, 88, 600, {112, 157, 153}));
    // The showcase: the desert trophy 73 in its group's colour, the empty middle place, trophy 1.
    EXPECT_TRUE(Near(general, 65, 365, {219, 158, 66}));
    EXPECT_TRUE(Near(general, 235, 365, {46, 133, 153}));

    GenericFriendsServices::Friend bob;
    bob.displayName = "Bob";
    bob.id = "bob";
    bob.avatarCode = "6";
    bob.playerInfo.exp = 400;
    bob.playerInfo.selectedTrophyShowcase = {-1, 50, -1};
    profile.OpenPopup({}, {}, bob, FriendStatus::Active);
    const platform::Picture card = Shot("profile-card.png");
    ASSERT_EQ(card.width, 540);
    // Bob's classic trophy 50 in the classic colour, his avatar 6 and the one remove button.
    EXPECT_TRUE(Near(card, 225, 378, {189, 66, 56}));
    EXPECT_TRUE(Near(card, 200, 760, {45, 134, 136}, 20));
}

}  // namespace
