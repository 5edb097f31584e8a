/*
 * Shows the badge while the stored flag is 0 or absent, deciding on the first enable only.
 */
#include "lobbies/SetupWidgets.h"

#include "platform/PlayerPrefs.h"

bool NewNotificationGraphic::ShowBadge() {
    return platform::PlayerPrefs::GetInt(kSawClassic, 0) == 0;
}

void NewNotificationGraphic::OnEnable() {
    if (decided_) return;
    decided_ = true;
    if (notification) notification->SetActive(ShowBadge());
}
