/*
 * Gives the older lobby tests a common fixture that loads the menu and wraps tapping, typing,
 * waiting and popup lookup in short helpers. SetUp registers what the scenes need, OpenMenu then
 * loads the menu, and page navigation such as GoOnline relies on that order. A tap may only start
 * a request, so a test goes on stepping frames until the answer shows on the page.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/LocalizationComponents.h"
#include "app/LocalizationManager.h"
#include "app/SettingsStore.h"
#include "app/ShellComponents.h"
#include "app/art/MenuArt.h"
#include "app/art/ThemeArt.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/InitHelper.h"
#include "app/startup/LaunchOptions.h"
#include "app/startup/ZEVScenes.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "backend/BackendStartup.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/tests/FacadeHarness.h"
#include "lobbies/BoardPresetPopup.h"
#include "lobbies/OnlineLobby.h"
#include "match/MatchScene.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/sdl/SpriteRegistry.h"
#include "platform/ui/UiComponents.h"
#include "social/LoginPopupComponents.h"
#include "social/SocialComponents.h"

namespace lobbies::testing {

using backend::testing::Answered;
using backend::testing::Failure;
using nlohmann::json;

// The shipped menu scene over the backend service in process (behind the recording transport), as the
// game starts it, without the start-up scenes: the older lobby pages are one navigation away.
class OlderLobbyScene : public backend::testing::FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        // Components and scenes are registered ahead of OpenMenu, which loads the menu by its
        // scene index.
        Boot::RegisterComponents();
        BackendStartup::Register();
        Scenes::RegisterAll();
        MatchScene::Register();
    }

    void TearDown() override {
        backend::testing::FacadeTest::TearDown();
        // OpenMenu turns this static flag on; without the reset it would carry over into the next
        // test.
        LaunchOptions::desktop = false;
    }

    // The remote configuration's newest build, as the remote service would give it.
    void LatestVersion(int version) {
        // The file is replaced on each call. The stream is a temporary that closes at the end of
        // its statement, so the file is complete when the method returns.
        const auto folder = std::filesystem::path(data.path()) / "RemoteConfig";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "production.json") << json{{"LatestVersion", version}}.dump();
    }

    void OpenMenu(bool landscape = false) {
        LaunchOptions::desktop = true;  // a window keeps its shape
        if (landscape)
            platform::Screen::SetResolution(1920, 1080);
        else
            platform::Screen::SetResolution(1080, 1920);
        // Both resets clear static state that outlives a scene. Without the second, the check at
        // the end could pass with a manager left by an earlier test.
        InitHelper::Reset();
        MenuLogic::staticManager = nullptr;
        // Links are recorded instead of opened, and true reports success to the caller.
        engine->device().openURL = [this](std::string_view url, std::string&) {
            opened.emplace_back(url);
            return true;
        };
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Menu));
        Frames(60);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_NE(MenuLogic::Instance(), nullptr);
    }

    // Leaves the tutorial offer out of the way: it has been seen.
    static void TutorialSeen() { AppSettings::Store().SetInt("FirstTime", 0); }

    // Needs the menu to be open. The result is null if the page is not there after three frames.
    OnlineLobby* GoOnline() {
        MenuLogic::Instance()->GoTo("Online");
        Frames(3);
        return OnlineLobby::Find();
    }

    void SignUp(const std::string& email, const std::string& name, const std::string& password = "secret12") {
        // The base method takes the password before the name. Here the password comes last so that
        // it can be left out.
        backend::testing::FacadeTest::SignUp(email, password, name);
    }
    void LogIn(const std::string& email, const std::string& password = "secret12") {
        Answered answer;
        OnlineManager::Authentication::Login(email, password, answer.Callback());
        // An empty result means success, so the count is what tells an answer from none.
        ASSERT_TRUE(StepUntil([&] { return answer.count == 1; }));
        ASSERT_EQ(answer.result, std::nullopt);
    }

    // Adding 0.5 rounds to the nearest frame: a quotient of 29.9999 gives 30 frames, not 29.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    void Tap(const platform::GameObject& node) { ui_probe::Tap(*engine, node); }
    template <class T>
    void Tap(const platform::Ref<T>& control) {
        ASSERT_TRUE(control);
        Tap(control->gameObject());
    }
    void Type(const platform::Ref<platform::InputField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        // Clearing first makes this a replacement, not an addition. The tap gives the field the
        // focus that the simulated text goes to.
        field->SetText("");
        Tap(field->gameObject());
        platform::Input::SimulateText(text);
        Frames(1);
    }
    // An empty reference counts as inactive, and so does a node that is on itself but sits under a
    // hidden parent.
    static bool Active(const platform::Ref<platform::GameObject>& node) {
        return node && node->activeInHierarchy();
    }
    template <class T>
    static bool Shown(const platform::Ref<T>& part) {
        return part && part->gameObject().activeInHierarchy();
    }
    static std::string ErrorShown(const platform::Ref<platform::Text>& label) {
        // An error is shown or hidden through the label's parent, so a hidden one reads as "" even
        // if the label still holds its last text.
        if (!label || !label->gameObject().parent()->activeInHierarchy()) return "";
        return label->text();
    }
    static std::string Localized(const std::string& key) { return LocalizationManager::LocalizedString(key); }
    static std::string ErrorText(PelkorError error) {
        // The key is the prefix plus the enumerator's name, for example ONLINE_ERROR_GS_THROTTLE.
        return Localized("ONLINE_ERROR_" + std::string(ZEV::Rules::EnumName(error)));
    }
    // The title of the menus' current popup, "" without one.
    static std::string PopupTitle() {
        platform::GameObject* popup = MenuLogic::Instance()->currentPopupInstance();
        if (!popup) return "";
        platform::GameObject* title = ui_probe::FindNamed(*popup, "Title");
        return title ? ui_probe::TextOf(*title) : "";
    }
    // Null without a popup, and also when the current one has no GenericPopup component.
    static GenericPopup* CurrentPopup() {
        platform::GameObject* popup = MenuLogic::Instance()->currentPopupInstance();
        return popup ? popup->GetComponent<GenericPopup>() : nullptr;
    }

    // Addresses the game asked to open, in order of the requests.
    std::vector<std::string> opened;
};

}  // namespace lobbies::testing
