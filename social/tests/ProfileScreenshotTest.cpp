#include <stdlib.h>

#include <fstream>
#include <memory>

#include "apps/game/tests/WindowedBoot.h"
#include "backend/BackendConnection.h"
#include "backend/api/DirectCalls.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "social/UserCard.h"
#include "social/tests/ProfileSceneSupport.h"

namespace {

using platform::testing::Rgb;
namespace api = backend::api;

::testing::AssertionResult Near(const platform::Picture& shot, int x, int y, Rgb want, int tolerance = 14) {
    return platform::testing::probe::ColourNear(shot, x, y, want, tolerance);
}

class ProfileScreenshotTest : public WindowedBoot<ProfileScene> {
protected:
    void SetUp() override {
        BootInWindow();
        if (HasFatalFailure()) return;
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

    platform::Picture Shot(const char* file) { return WindowedBoot::Shot(file, 20); }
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
