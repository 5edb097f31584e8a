#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "backend/GenericFriendsServices.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "platform/Component.h"

// What a scene test does as a player would, over a fixture with an `engine` that boots the game
// (BootFixture or one derived from it): frames run until something holds, accounts made and signed in on
// the game's service, taps on what the screen shows.
template <class Base = BootFixture>
class SceneSteps : public Base {
protected:
    using Auth = OnlineManager::Authentication;
    using GameObject = platform::GameObject;

    struct Answer {
        int count = 0;
        PelkorResult result;
        PelkorCallback Callback() {
            return [this](PelkorResult r) {
                ++count;
                result = r;
            };
        }
    };

    static constexpr const char* kPassword = "secret12";

    // Real time between the frames StepUntil runs. Against a server in another process, tests set it to a
    // frame's length: answer limits that count game time must not run ahead of the server's real answers.
    std::chrono::microseconds framePause{1000};
    // A login drops the session held first, as signing in as someone else does.
    bool logOutBeforeLogIn = true;
    int framesAfterLogIn = 5;
    int framesAfterTap = 1;

    void BootHeadless(bool landscape = false, const std::string& server = "") {
        Boot::Options options;
        options.headless = true;
        options.landscape = landscape;
        options.server = server;
        this->Boot(options);
        this->Seconds(1.2);
    }

    // The service answers on its own thread in real time (it hashes passwords): frames run until the
    // condition holds, giving up after a generous wall-clock time.
    bool StepUntil(const std::function<bool()>& condition, double wallSeconds = 120) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!condition() && std::chrono::steady_clock::now() < giveUp) {
            this->engine->Step(Boot::kFrameSeconds);
            std::this_thread::sleep_for(framePause);
        }
        return condition();
    }

    static std::string Email(const std::string& name) { return name + "@example.com"; }
    void SignUp(const std::string& name) {
        Answer signedUp;
        EXPECT_EQ(Auth::RegisterPlayer(name, kPassword, Email(name), signedUp.Callback()), std::nullopt);
        ASSERT_TRUE(StepUntil([&] { return signedUp.count == 1; })) << name;
        EXPECT_EQ(signedUp.result, std::nullopt) << name;
    }
    // Gives the player's id.
    std::string LogIn(const std::string& name) {
        if (logOutBeforeLogIn) OnlineManager::LogoutPlayFabSes();
        Answer loggedIn;
        Auth::Login(Email(name), kPassword, loggedIn.Callback());
        EXPECT_TRUE(StepUntil([&] { return loggedIn.count == 1; })) << name;
        EXPECT_EQ(loggedIn.result, std::nullopt) << name;
        // The login's leaderboard warm-up runs on: a logout before it ended would have its later calls
        // refused, which drops the next session.
        EXPECT_TRUE(StepUntil([] { return Verdax::LeaderboardManager::init(); }));
        this->Frames(framesAfterLogIn);
        return OnlineManager::AuthenticatedPlayerId().value_or("");
    }
    void LogOut() {
        Answer loggedOut;
        OnlineManager::Instance()->StartCoroutine(Auth::Logout(loggedOut.Callback()));
        EXPECT_TRUE(StepUntil([&] { return loggedOut.count == 1; }));
        OnlineManager::LogoutPlayFabSes();
    }

    // Two signed-up players become friends (ann asks, bea accepts); bea stays logged in.
    void Friends(const std::string& ann, const std::string& bea) {
        const std::string beaId = LogIn(bea);
        const std::string annId = LogIn(ann);
        GenericFriendsServices friends;
        Answer sent;
        Menu().StartCoroutine(friends.SendFriendshipRequest(beaId, sent.Callback()));
        ASSERT_TRUE(StepUntil([&] { return sent.count == 1; }));
        ASSERT_EQ(sent.result, std::nullopt);
        LogIn(bea);
        Answer accepted;
        Menu().StartCoroutine(friends.AcceptFriendshipRequest(annId, accepted.Callback()));
        ASSERT_TRUE(StepUntil([&] { return accepted.count == 1; }));
        ASSERT_EQ(accepted.result, std::nullopt);
    }

    void Tap(const GameObject& node) {
        ui_probe::Tap(*this->engine, node);
        this->Frames(framesAfterTap);
    }
    void Tap(const platform::Component& component) { Tap(component.gameObject()); }
    // The first button showing the text.
    GameObject& Labelled(const char* text) {
        auto found = ui_probe::ButtonsLabelled(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.at(0)->gameObject();
    }
    MenuLogic& Menu() { return *MenuLogic::Instance(); }
};
