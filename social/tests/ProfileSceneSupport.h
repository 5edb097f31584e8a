#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/tests/BootFixture.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "platform/Resources.h"
#include "platform/ui/Layout.h"
#include "social/FriendList.h"

// The game booted on the built-in service with its menu, accounts made and signed in as a player would,
// and the profile page opened over the menu.
class ProfileScene : public BootFixture {
protected:
    using Auth = OnlineManager::Authentication;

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

    // The service hashes passwords on its own thread in real time: frames run until the condition holds,
    // giving up after a generous wall-clock time.
    bool StepUntil(const std::function<bool()>& condition, double wallSeconds = 60) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!condition() && std::chrono::steady_clock::now() < giveUp) {
            engine->Step(Boot::kFrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    void SignUp(const std::string& name) {
        Answer answer;
        EXPECT_EQ(Auth::RegisterPlayer(name, kPassword, Email(name), answer.Callback()), std::nullopt);
        EXPECT_TRUE(StepUntil([&] { return answer.count == 1; }));
        EXPECT_EQ(answer.result, std::nullopt) << name;
    }
    std::string LogIn(const std::string& name) {
        Answer answer;
        Auth::Login(Email(name), kPassword, answer.Callback());
        EXPECT_TRUE(StepUntil([&] { return answer.count == 1; }));
        EXPECT_EQ(answer.result, std::nullopt) << name;
        // The login's leaderboard warm-up runs on: a logout before it ended would have its later calls
        // refused, which drops the next session.
        EXPECT_TRUE(StepUntil([] { return Verdax::LeaderboardManager::init(); }));
        Frames(10);
        return OnlineManager::AuthenticatedPlayerId().value_or("");
    }
    void LogOut() {
        Answer answer;
        OnlineManager::Instance()->StartCoroutine(Auth::Logout(answer.Callback()));
        EXPECT_TRUE(StepUntil([&] { return answer.count == 1; }));
        OnlineManager::LogoutPlayFabSes();
    }
    static std::string Email(const std::string& name) { return name + "@example.com"; }

    FriendList& OpenProfile() {
        const auto* page = platform::Resources::Load<platform::GameObject>(FriendList::kTemplate);
        EXPECT_NE(page, nullptr);
        platform::GameObject* node = platform::Object::Instantiate(*page, Menu().Element("DefaultCanvas"));
        FriendList* profile = node->GetComponent<FriendList>();
        EXPECT_TRUE(StepUntil([&] { return profile->myInfo.has_value(); }));
        Frames(5);
        return *profile;
    }

    MenuLogic& Menu() { return *MenuLogic::Instance(); }
    platform::GameObject& Part(platform::GameObject& root, const char* name) {
        platform::GameObject* found = ui_probe::FindNamed(root, name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : root;
    }
    void Tap(const platform::GameObject& node) { ui_probe::Tap(*engine, node); }
    void Tap(const platform::Component& component) { Tap(component.gameObject()); }
    std::string PopupText(const char* part) {
        platform::GameObject* popup = Menu().currentPopupInstance();
        platform::GameObject* node = popup ? ui_probe::FindNamed(*popup, part) : nullptr;
        return node ? ui_probe::TextOf(*node) : "<no popup>";
    }
    static int ActiveChildren(const platform::GameObject& parent) {
        int count = 0;
        for (int i = 0; i < parent.childCount(); ++i) count += parent.GetChild(i)->activeSelf() ? 1 : 0;
        return count;
    }

    static constexpr const char* kPassword = "secret12";
};
