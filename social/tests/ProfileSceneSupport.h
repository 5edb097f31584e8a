/*
 * Opens the profile page over the running menu for scene tests, and finds, reads and counts parts
 * of the node tree. A test must boot the game before opening the page, because the page is placed
 * under the menu's canvas.
 */
#pragma once

#include <string>

#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/tests/SceneSteps.h"
#include "platform/Resources.h"
#include "platform/ui/Layout.h"
#include "social/FriendList.h"

// The game booted on the built-in service with its menu, accounts made and signed in as a player would,
// and the profile page opened over the menu.
class ProfileScene : public SceneSteps<> {
protected:
    ProfileScene() {
        logOutBeforeLogIn = false;
        framesAfterLogIn = 10;
        framesAfterTap = 0;
    }

    FriendList& OpenProfile() {
        const auto* page = platform::Resources::Load<platform::GameObject>(FriendList::kTemplate);
        EXPECT_NE(page, nullptr);
        platform::GameObject* node = platform::Object::Instantiate(*page, Menu().Element("DefaultCanvas"));
        FriendList* profile = node->GetComponent<FriendList>();
        // The player's info arrives some frames after the page is created, so the page is handed
        // back only once it is there.
        EXPECT_TRUE(StepUntil([&] { return profile->myInfo.has_value(); }));
        Frames(5);
        return *profile;
    }

    platform::GameObject& Part(platform::GameObject& root, const char* name) {
        platform::GameObject* found = ui_probe::FindNamed(root, name);
        EXPECT_NE(found, nullptr) << name;
        // Falling back to the root lets a missing part fail the test without a null dereference.
        return found ? *found : root;
    }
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
};
