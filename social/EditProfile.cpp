/*
 * Shows the avatar picker and carries out a choice. ChooseAvatar applies it on this device first,
 * sends it to the publisher data, and reverts it if the call fails. Init both opens the picker and
 * redraws it after a choice or a revert, so it replaces its listeners and reads the chosen avatar
 * back from GamePlayerPrefs. Paging only changes currentPage and calls ShowPage.
 */
#include "social/EditProfile.h"

#include "app/AppLog.h"
#include "app/DataManager.h"
#include "backend/BackendConnection.h"
#include "backend/OnlineManager.h"
#include "backend/api/DirectCalls.h"
#include "platform/Debug.h"
#include "social/FriendList.h"
#include "social/ProfilePlan.h"

void EditProfile::Init(bool isOnline) {
    auto rebind = [this](const platform::Ref<platform::Button>& button, std::function<void()> action) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, std::move(action));
    };
    rebind(nextPageButton, [this] { NextPage(); });
    rebind(previousPageButton, [this] { PreviousPage(); });
    auto hide = [this] {
        if (changeAvatarParent) changeAvatarParent->SetActive(false);
    };
    rebind(velinaButton, hide);
    rebind(okButton, hide);
    const int32_t stored = DataManager::GamePlayerPrefs::LastAvatarOnline();
    // Clamped so that a stored avatar beyond the last page still opens a page that exists.
    currentPage = isOnline ? std::clamp(AvatarPageOf(stored), 0, kAvatarPageCount - 1) : 0;
    for (size_t i = 0; i < avatarButtons.size(); ++i) {
        platform::Toggle* toggle = avatarButtons[i].Get();
        if (!toggle) continue;
        const int32_t avatar = static_cast<int32_t>(i);
        // Set without notifying: listeners of an earlier Init are still attached here, and
        // ChooseAvatar itself calls Init. A stored 0 marks no toggle.
        toggle->SetIsOnWithoutNotify(isOnline && stored != 0 && avatar == stored);
        toggle->SetInteractable(avatar != stored);
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(*this, [this, avatar](bool on) {
            if (on) ChooseAvatar(avatar);
        });
    }
    ShowPage();
}

void EditProfile::ShowPage() {
    if (pageLabel) pageLabel->SetText(AvatarPageLabel(currentPage));
    for (size_t i = 0; i < pages.size(); ++i) {
        platform::CanvasGroup* page = pages[i].Get();
        if (!page) continue;
        const bool shown = static_cast<int32_t>(i) == currentPage;
        // All three are needed: a page that is only transparent would still take the clicks meant
        // for the shown one.
        page->alpha = shown ? 1.0f : 0.0f;
        page->interactable = shown;
        page->blocksRaycasts = shown;
    }
}

void EditProfile::NextPage() {
    currentPage = NextAvatarPage(currentPage);
    ShowPage();
}

void EditProfile::PreviousPage() {
    currentPage = PreviousAvatarPage(currentPage);
    ShowPage();
}

// Needs no picker, so a failed request can put the old avatar back even after the popup is gone.
void EditProfile::ApplyAvatar(int32_t avatar) {
    OnlineManager::ChangeAvatar(std::to_string(avatar));
    DataManager::GamePlayerPrefs::LastAvatarOnline(avatar);
    if (FriendList* profile = platform::Object::FindObjectOfType<FriendList>()) profile->ShowLoggedAvatar();
}

void EditProfile::ChooseAvatar(int32_t avatar) {
    // Read before ApplyAvatar overwrites it. If 3 is changed to 7 and the call fails, 3 comes
    // back; if 9 was chosen meanwhile, the stored 9 differs from 7 and stays.
    const int32_t previous = DataManager::GamePlayerPrefs::LastAvatarOnline();
    ApplyAvatar(avatar);
    backend::api::UpdateUserDataRequest request;
    request.Data["AvatarID"] = std::to_string(avatar);
    request.Public = true;
    platform::Ref<EditProfile> self(this);
    backend::api::UpdateUserPublisherData(
        BackendConnection::Client(), request, [] { platform::Debug::Log("AVATAR - SUCCESSFULLY CHANGED"); },
        [self, previous, avatar](const backend::api::CallError& error) {
            AppLog::Error("AVATAR - FAILED TO CHANGE: " + error.message);
            // Other players would keep seeing the old avatar: so does this device, unless another
            // choice came since.
            if (DataManager::GamePlayerPrefs::LastAvatarOnline() != avatar) return;
            ApplyAvatar(previous);
            if (EditProfile* picker = self.Get()) picker->Init(true);
        });
    Init(true);
}
