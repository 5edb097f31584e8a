#pragma once

#include <string>
#include <vector>

#include "app/menu/MenuLogic.h"
#include "app/startup/ZEVScenes.h"
#include "app/tests/ShellTestSupport.h"
#include "app/tests/UiProbe.h"
#include "platform/SceneManager.h"
#include "platform/input/Screen.h"

// The shipped menu scene, opened directly, for screens that live in it.
class MenuShellTest : public ShellEngineTest {
protected:
    MenuShellTest() {
        Scenes::RegisterAll();
        MenuArt::Register();
    }

    MenuLogic& OpenMenu(bool landscape = false) {
        if (landscape) {
            // A landscape display: the menu's start takes its size.
            engine.device().display = {1920, 1080, 60};
            engine.device().resolutions = {{1920, 1080, 60}};
            platform::Screen::SetResolution(1920, 1080);
        }
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Menu));
        Frames(60);  // past the main page's intro, which locks its mode buttons for half a second
        MenuLogic* menu = MenuLogic::Instance();
        EXPECT_TRUE(menu && menu->initDone);
        return *menu;
    }
    MenuLogic& Menu() { return *MenuLogic::Instance(); }

    // The first node of that name under the node, failing the test when there is none.
    platform::GameObject& Part(platform::GameObject& root, const char* name) {
        platform::GameObject* found = ui_probe::FindNamed(root, name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : root;
    }
    platform::GameObject* Popup() { return Menu().currentPopupInstance(); }
    platform::GameObject& PopupPart(const char* name) { return Part(*Popup(), name); }
    platform::GameObject& Page(const char* id) {
        platform::GameObject* page = Menu().Element(id);
        EXPECT_NE(page, nullptr) << id;
        return *page;
    }
    void Tap(const platform::GameObject& node) { ui_probe::Tap(engine, node); }
    void Tap(const platform::Component& component) { Tap(component.gameObject()); }
    // The first active button showing the text.
    platform::GameObject& ButtonLabelled(const std::string& text) {
        auto found = ui_probe::ButtonsLabelled(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.empty() ? *Popup() : found.front()->gameObject();
    }
    std::vector<std::string> MissingKeys() { return LocalizationManager::Instance()->MissingKeys(); }
};
