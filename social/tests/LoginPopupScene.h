#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/LocalizationComponents.h"
#include "app/LocalizationManager.h"
#include "app/ShellComponents.h"
#include "app/art/MenuArt.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/InitHelper.h"
#include "app/startup/ZEVScenes.h"
#include "app/tests/UiProbe.h"
#include "backend/BackendStartup.h"
#include "backend/tests/FacadeHarness.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/input/Input.h"
#include "platform/ui/UiComponents.h"
#include "social/LoginPopup.h"
#include "social/LoginPopupComponents.h"

namespace social::testing {

using backend::testing::Failure;
using nlohmann::json;

// The shipped menu scene over the backend service in process (behind the recording transport), with the
// login popup opened the way a lobby opens it: its template under the menu's popup canvas, Init, Show.
class LoginPopupScene : public backend::testing::FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        platform::RegisterUiComponents();
        platform::RegisterAnimationComponents();
        platform::RegisterAudioComponents();
        RegisterLocalizationComponents();
        RegisterShellComponents();
        RegisterLoginPopupComponents();
        BackendStartup::Register();
        OpenMenu();
    }

    void OpenMenu() {
        Scenes::RegisterAll();
        MenuArt::Register();
        InitHelper::Reset();
        MenuLogic::staticManager = nullptr;
        engine->device().openURL = [this](std::string_view url, std::string&) {
            opened.emplace_back(url);
            return true;
        };
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Menu));
        Frames(60);
        ASSERT_NE(MenuLogic::Instance(), nullptr);
        ASSERT_NE(OnlineManager::Instance(), nullptr);
    }

    // A second start of the game on the same data folder; the service keeps running.
    void Restart() {
        BackendConnection::Uninstall();
        platform::MainThreadQueue::Main().Drain();
        engine.reset();
        platform::MainThreadQueue::Main().Drain();
        engine = std::make_unique<platform::Engine>();
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        auto transport = std::make_unique<backend::testing::TestTransport>();
        transport->target = inProcess.get();
        calls = transport.get();
        BackendConnection::Install(std::move(transport));
        BackendStartup::ResetRunState();
        Verdax::LeaderboardManager::ResetRun();
        OpenMenu();
    }

    // The player leaves the session; the remembered login stays.
    void LogOut() {
        OnlineManager::LogoutPlayFabSes();
        BackendConnection::Client().ForgetAllCredentials();
        Frames(2);
    }

    // Init and, unless told otherwise, Show with an action that counts its runs.
    LoginPopup& Open(bool backToMainScreen = false, bool show = true) {
        const auto* popupTemplate = platform::Resources::Load<platform::GameObject>(LoginPopup::kTemplate);
        EXPECT_NE(popupTemplate, nullptr);
        LoginPopup* popup = MenuLogic::Instance()->OpenTypedPopup<LoginPopup>(*popupTemplate, false);
        EXPECT_NE(popup, nullptr);
        popupRef = platform::Ref<LoginPopup>(popup);
        popup->Init(backToMainScreen);
        if (show) popup->Show([this] { ++actions; });
        return *popup;
    }
    LoginPopup* Popup() { return popupRef.Get(); }
    bool Shown() { return Popup() && Popup()->content && Popup()->content->activeInHierarchy(); }

    platform::GameObject& Part(platform::GameObject& panel, const char* name) {
        platform::GameObject* found = ui_probe::FindNamed(panel, name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : panel;
    }
    void Tap(const platform::GameObject& node) { ui_probe::Tap(*engine, node); }
    // The backdrop, beside the dialog that covers its middle.
    void TapBackdrop(const platform::Ref<platform::Button>& backdrop) {
        ASSERT_TRUE(backdrop);
        ui_probe::TapCorner(*engine, backdrop->gameObject());
    }
    template <class T>
    void Tap(const platform::Ref<T>& control) {
        ASSERT_TRUE(control);
        Tap(control->gameObject());
    }
    // Focuses the field by a tap and types the text after what it holds.
    void Type(const platform::Ref<platform::InputField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        Tap(field->gameObject());
        platform::Input::SimulateText(text);
        Frames(1);
    }
    void TypeSignUp(const std::string& name, const std::string& password, const std::string& email,
                    const std::string& confirmation) {
        Type(Popup()->signupUsername, name);
        Type(Popup()->signupPassword, password);
        Type(Popup()->signupEmail, email);
        Type(Popup()->signupConfirmEmail, confirmation);
    }
    // The text in an error box, "" while the box is hidden.
    static std::string ErrorShown(const platform::Ref<platform::Text>& label) {
        if (!label || !label->gameObject().parent()->activeInHierarchy()) return "";
        return label->text();
    }
    static std::string Localized(PelkorError error) {
        return LocalizationManager::LocalizedString("ONLINE_ERROR_" +
                                                    std::string(ZEV::Rules::EnumName(error)));
    }
    static bool Active(const platform::Ref<platform::GameObject>& node) {
        return node && node->activeInHierarchy();
    }

    // Every byte the game keeps in its data folder, file by file.
    std::vector<std::pair<std::string, std::string>> DataFiles() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files.emplace_back(entry.path().string(), bytes.str());
        }
        return files;
    }

    platform::Ref<LoginPopup> popupRef;
    int actions = 0;
    std::vector<std::string> opened;
};

}  // namespace social::testing
