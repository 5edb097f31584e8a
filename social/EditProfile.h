#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// The avatar picker of the profile: 30 toggles on two pages of 15. A choice is the player's avatar at
// once, here and in the publisher data other players read.
class EditProfile : public platform::Component {
public:
    std::vector<platform::Ref<platform::CanvasGroup>> pages;
    platform::Ref<platform::Text> pageLabel;
    int32_t currentPage = 0;
    std::vector<platform::Ref<platform::Toggle>> avatarButtons;  // the index is the avatar
    platform::Ref<platform::Button> nextPageButton;
    platform::Ref<platform::Button> previousPageButton;
    platform::Ref<platform::Button> okButton;
    platform::Ref<platform::Button> velinaButton;
    platform::Ref<platform::GameObject> changeAvatarParent;

    template <class V>
    void VisitFields(V& v) {
        v("pages", pages);
        v("pageLabel", pageLabel);
        v("avatarButtons", avatarButtons);
        v("nextPageButton", nextPageButton);
        v("previousPageButton", previousPageButton);
        v("okButton", okButton);
        v("velinaButton", velinaButton);
        v("changeAvatarParent", changeAvatarParent);
    }

    void Init(bool isOnline);
    void NextPage();
    void PreviousPage();
    void ChooseAvatar(int32_t avatar);

private:
    void ShowPage();
    // The avatar everywhere it shows on this device.
    static void ApplyAvatar(int32_t avatar);
};
