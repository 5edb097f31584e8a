#include "social/ProfileButton.h"

#include "app/menu/MenuLogic.h"
#include "platform/GameObject.h"
#include "social/FriendList.h"

void ProfileButton::Start() {
    if (platform::Button* b = button.Get()) {
        b->onClick.RemoveListeners(*this);
        b->onClick.AddListener(this, &ProfileButton::Open);
    }
}

void ProfileButton::Open() {
    // One profile at a time: a second tap while it opens or shows changes nothing.
    if (platform::Object::FindObjectOfType<FriendList>()) return;
    MenuLogic* menu = MenuLogic::Instance();
    FriendList::Open(menu ? menu->Element("DefaultCanvas") : nullptr);
}
