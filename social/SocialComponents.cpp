#include "social/SocialComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/ui/UiEvent.h"
#include "social/AccountPopups.h"
#include "social/EditProfile.h"
#include "social/FriendGraphicSlot.h"
#include "social/FriendList.h"
#include "social/ProfileButton.h"
#include "social/TrophiesPopup.h"
#include "social/TrophySlot.h"
#include "social/UserCard.h"
#include "social/UserTrophiesDetails.h"
#include "social/art/ProfileArt.h"

void RegisterSocialComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<FriendGraphicSlot>("FriendGraphicSlot");
    ComponentRegistry::Register<UserCard>("UserCard");
    ComponentRegistry::Register<TrophySlot>("TrophySlot");
    ComponentRegistry::Register<TrophiesPopup>("TrophiesPopup");
    ComponentRegistry::Register<UserTrophiesDetails>("UserTrophiesDetails");
    ComponentRegistry::Register<FriendList>("FriendList");
    ComponentRegistry::Register<ProfileButton>("ProfileButton");
    ComponentRegistry::Register<EditProfile>("EditProfile");
    ComponentRegistry::Register<AddFriendPopup>("AddFriendPopup");
    ComponentRegistry::Register<DeleteAccountPopup>("DeleteAccountPopup");
    ComponentRegistry::Register<CustomLoginPopup>("CustomLoginPopup");
    ProfileArt::Register();
}
