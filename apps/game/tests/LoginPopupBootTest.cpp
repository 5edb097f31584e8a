/*
 * Boots the game and drives its login popup by simulated taps and typed text. One test follows a
 * single account against a server process of its own, from sign-up through a restart to a login
 * nobody sees; the other compares pixels of the login and sign-up panels with expected colours.
 * Both boot first and then call OpenPopup, which keeps a Ref to the popup and counts its callbacks
 * in actions. Later steps go through that Ref again, because the popup is gone once it has done
 * its work.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/RememberedLogin.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/tests/SceneSteps.h"
#include "apps/game/tests/WindowedBoot.h"
#include "backend/BackendConnection.h"
#include "backend/OnlineManager.h"
#include "backend/tests/api/HttpTestSupport.h"
#include "platform/Resources.h"
#include "platform/input/Input.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "social/LoginPopup.h"

namespace {

using platform::testing::Rgb;

constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret12";

// The game as it starts, with the login popup opened the way a lobby opens it.
class LoginPopupBoot : public SceneSteps<> {
protected:
    LoginPopup* OpenPopup() {
        const auto* popupTemplate = platform::Resources::Load<platform::GameObject>(LoginPopup::kTemplate);
        EXPECT_NE(popupTemplate, nullptr);
        LoginPopup* popup = MenuLogic::Instance()->OpenTypedPopup<LoginPopup>(*popupTemplate, false);
        EXPECT_NE(popup, nullptr);
        popupRef = platform::Ref<LoginPopup>(popup);
        popup->Init(false);
        // The callback adds up instead of setting a flag, so a test can tell one call from two.
        popup->Show([this] { ++actions; });
        return popup;
    }
    LoginPopup* Popup() { return popupRef.Get(); }
    // A popup can exist with its content inactive, and that counts as not shown, as does one
    // already gone. The unseen login depends on this difference.
    bool Shown() { return Popup() && Popup()->content->activeInHierarchy(); }

    void Tap(const platform::GameObject& node) { ui_probe::Tap(*engine, node); }
    template <class T>
    void Tap(const platform::Ref<T>& control) {
        ASSERT_TRUE(control);
        Tap(control->gameObject());
    }
    // SimulateText names no target, so the tap has to come first to put the field in focus; the
    // frame afterwards lets it take the text before the next field is tapped.
    void Type(const platform::Ref<platform::InputField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        Tap(field->gameObject());
        platform::Input::SimulateText(text);
        Frames(1);
    }

    platform::Ref<LoginPopup> popupRef;
    int actions = 0;
};

TEST_F(LoginPopupBoot, SignUpAndTheNextStartsLogInAgainstJunctionServer) {
    std::filesystem::create_directories(folder / "server");
    // The server lives for the whole test, across the restart, so the account signed up in the
    // first boot is still there for the second.
    backend::api::testing::ServerProcess server((folder / "server" / "junction.sqlite3").string());
    Boot::Options options;
    options.server = server.url();
    Boot(options);

    OpenPopup();
    ASSERT_TRUE(Shown());
    Tap(*ui_probe::FindNamed(*Popup()->loginParent, "SignupButton"));
    Type(Popup()->signupUsername, "Ann");
    Type(Popup()->signupPassword, kPassword);
    Type(Popup()->signupEmail, kEmail);
    Type(Popup()->signupConfirmEmail, kEmail);
    Tap(Popup()->privacyToggle);
    Tap(Popup()->signupButton);
    ASSERT_TRUE(StepUntil([&] { return actions > 0; }));
    // Extra frames after the first callback give a second one time to arrive and the popup time to
    // go.
    Frames(3);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_TRUE(OnlineManager::HasAuthenticatedPlayer());
    // Kept as a copy to compare after the restart: an equal id means the same account came back,
    // not a new one.
    const std::string id = OnlineManager::AuthenticatedPlayerId().value_or("");
    EXPECT_EQ(RememberedLogin::Email(), kEmail);

    // The next start logs in from the remembered pair; logged out again, the popup does it unseen.
    Restart();
    Boot(options);
    ASSERT_TRUE(StepUntil([] { return OnlineManager::HasAuthenticatedPlayer(); }));
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerId(), id);
    // Both the player's session and the client's credentials are dropped, so the popup has to log
    // in again.
    OnlineManager::LogoutPlayFabSes();
    BackendConnection::Client().ForgetAllCredentials();
    Frames(2);
    // The count is still 1 from the sign-up; left so, the wait below would end at its first check.
    actions = 0;
    OpenPopup();
    bool everShown = false;
    ASSERT_TRUE(StepUntil([&] {
        // Gathered while waiting, since content that showed briefly would be hidden again by the
        // time the wait ends.
        everShown = everShown || Shown();
        return actions > 0;
    }));
    Frames(3);
    EXPECT_FALSE(everShown);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerId(), id);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

class LoginPopupScreenshot : public WindowedBoot<LoginPopupBoot> {
protected:
    void OpenMainMenu() {
        BootInWindow();
        // Lets the splash go and the intro play out before a popup is opened and pictured.
        Frames(70);
    }
};

::testing::AssertionResult Near(const platform::Picture& shot, int x, int y, Rgb want, int tolerance = 14) {
    return platform::testing::probe::ColourNear(shot, x, y, want, tolerance);
}
int CountNear(const platform::Picture& shot, int x0, int y0, int x1, int y1, Rgb want, int tolerance = 40) {
    return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
}

constexpr Rgb kPanel{244, 235, 217};
constexpr Rgb kTeal{45, 134, 136};
constexpr Rgb kOrange{224, 122, 47};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{27, 27, 27};

// Portrait 540 x 960 for a 1080 x 1920 layout: every length is half the template's.
TEST_F(LoginPopupScreenshot, TheLoginAndSignUpPanels) {
    OpenMainMenu();
    OpenPopup();
    ASSERT_TRUE(Shown());
    const platform::Picture login = Shot("login-popup.png");
    EXPECT_TRUE(Near(login, 100, 275, kTeal));  // the header
    EXPECT_TRUE(Near(login, 50, 460, kPanel));  // the dialog, with the error box hidden
    EXPECT_TRUE(Near(login, 270, 457, kPanel));
    EXPECT_TRUE(Near(login, 420, 350, kWhite));       // the e-mail field
    EXPECT_TRUE(Near(login, 420, 407, kWhite));       // the password field
    EXPECT_TRUE(Near(login, 150, 512, kOrange, 30));  // the login button, its busy wheel hidden beside it
    EXPECT_TRUE(Near(login, 460, 512, kPanel));
    EXPECT_TRUE(Near(login, 100, 624, kTeal, 30));                        // the sign-up button
    // Text is counted over a box, as one point could fall between strokes. This box is about 148
    // by 20, some 2960 pixels, of which just over 60 must match.
    EXPECT_GT(CountNear(login, 82, 340, 230, 360, {140, 140, 140}), 60);  // the e-mail hint
    EXPECT_GT(CountNear(login, 160, 560, 380, 580, kTeal), 60);           // "Forgot your password?"

    Tap(*ui_probe::FindNamed(*Popup()->loginParent, "SignupButton"));
    const platform::Picture signup = Shot("signup-popup.png");
    EXPECT_TRUE(Near(signup, 100, 260, kTeal));
    // The steps of 52, 53 and 52 pixels fit a spacing of 105 layout units, halved to 52.5.
    for (int y : {327, 379, 432, 484}) EXPECT_TRUE(Near(signup, 440, y, kWhite)) << y;  // four fields
    EXPECT_TRUE(Near(signup, 125, 537, {184, 184, 184}, 20));     // the privacy switch, off
    EXPECT_GT(CountNear(signup, 250, 520, 420, 534, kTeal), 30);  // the terms link
    EXPECT_GT(CountNear(signup, 66, 575, 215, 590, kInk, 60), 60);
    EXPECT_TRUE(Near(signup, 150, 682, {210, 165, 130}, 20));  // the sign-up button, dimmed until accepted
    Tap(Popup()->privacyToggle);
    const platform::Picture accepted = Shot("signup-popup-accepted.png");
    // The same point as before the tap. Dimmed and full orange differ by 83 in blue, more than the
    // tolerances of 20 and 30 together, so an unchanged button can't pass both checks.
    EXPECT_TRUE(Near(accepted, 150, 682, kOrange, 30));
    // Sampled at 90, not at 125 as when off: the knob changes sides, and each point lies on the
    // track it leaves free.
    EXPECT_TRUE(Near(accepted, 90, 537, kOrange, 30));  // the switch, on
}

}  // namespace
