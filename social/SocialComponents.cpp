/*
 * Connects the social screens to the rest of the program at startup. Components are registered
 * under their class names, and MenuLogic and ScreenLink each receive a function to call when a
 * popup or the profile is wanted. Those functions run later, on demand, so they look up the menu
 * and any open profile at that moment.
 */
#include "social/SocialComponents.h"

#include "app/menu/MenuLogic.h"
#include "app/menu/ScreenLink.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ui/UiEvent.h"
#include "social/AccountPopups.h"
#include "social/AcknowledgeResults.h"
#include "social/EditProfile.h"
#include "social/FriendGraphicSlot.h"
#include "social/FriendList.h"
#include "social/TrophiesPopup.h"
#include "social/TrophySlot.h"
#include "social/UserCard.h"
#include "social/UserTrophiesDetails.h"
#include "social/art/ProfileArt.h"

void RegisterSocialComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made during registration would return at once.
    done = true;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<FriendGraphicSlot>("FriendGraphicSlot");
    ComponentRegistry::Register<UserCard>("UserCard");
    ComponentRegistry::Register<TrophySlot>("TrophySlot");
    ComponentRegistry::Register<TrophiesPopup>("TrophiesPopup");
    ComponentRegistry::Register<UserTrophiesDetails>("UserTrophiesDetails");
    ComponentRegistry::Register<FriendList>("FriendList");
    ComponentRegistry::Register<EditProfile>("EditProfile");
    ComponentRegistry::Register<AddFriendPopup>("AddFriendPopup");
    ComponentRegistry::Register<DeleteAccountPopup>("DeleteAccountPopup");
    ComponentRegistry::Register<CustomLoginPopup>("CustomLoginPopup");
    ComponentRegistry::Register<AcknowledgeResults>("AcknowledgeResults");
    ProfileArt::Register();
    // The opener must return a plain Component pointer, hence the cast from the concrete popup
    // type.
    MenuLogic::SetAcknowledgeResultsOpener([](MenuLogic& menu, const platform::GameObject& popupTemplate) {
        return static_cast<platform::Component*>(OpenAcknowledgeResults(menu, popupTemplate));
    });
    ScreenLink::SetOpener("Profile", [] {
        // One profile at a time: a second press while it shows changes nothing.
        if (platform::Object::FindObjectOfType<FriendList>()) return;
        MenuLogic* menu = MenuLogic::Instance();
        // Without a menu the profile is still opened, with nullptr in place of the canvas.
        FriendList::Open(menu ? menu->Element("DefaultCanvas") : nullptr);
    });
}
