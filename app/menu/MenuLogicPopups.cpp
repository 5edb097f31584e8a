/*
 * Keeps the stack of open popups and the ways onto and off it. An opener places an instance under
 * the popup canvas, pushes it and then initialises it; the top entry is the one
 * currentPopupInstance returns and ClosePopup removes. Entries whose object is gone are pruned
 * before the stack is searched or its top is asked for, so a popup destroyed elsewhere does not
 * hide the one below. Standard error and info popups pass through OpenStandardPopup, which admits
 * one at a time.
 */
#include "app/AppLog.h"
#include "app/DataManager.h"
#include "app/menu/MenuLogic.h"
#include "app/menu/MenuPlan.h"
#include "app/online/PopupMarkers.h"
#include "app/startup/ZEVScenes.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

using platform::GameObject;
using platform::Object;

void MenuLogic::PrunePopups() {
    std::erase_if(popups_, [](const PopupEntry& entry) {
        GameObject* popup = entry.popup.Get();
        return !popup;
    });
}

GameObject* MenuLogic::currentPopupInstance() {
    PrunePopups();
    return popups_.empty() ? nullptr : popups_.back().popup.Get();
}

int MenuLogic::openPopupCount() {
    PrunePopups();
    return static_cast<int>(popups_.size());
}

GameObject* MenuLogic::PlacePopup(const GameObject& popupTemplate) {
    // Refreshed first because the choice of canvas and the lookup both use the registry. With no
    // configuration the portrait canvas serves, so popups can open even after Awake refused the
    // configuration.
    if (menuHelper) menuHelper->FindElements();
    const std::string canvasKey =
        menuConfig ? MenuPlan::PopupCanvas(*menuConfig, isSteam,
                                           [this](std::string_view key) { return registered(key); })
                   : MenuPlan::kPortraitCanvas;
    GameObject* canvas = Element(canvasKey);
    if (!canvas) {
        AppLog::Error("MenuLogic: no '" + canvasKey + "' to place a popup under");
        return nullptr;
    }
    return Object::Instantiate(popupTemplate, canvas);
}

void MenuLogic::PushPopup(GameObject* popup, bool standard) {
    PrunePopups();
    popups_.push_back({platform::Ref<GameObject>(popup), standard});
}

void MenuLogic::RefusePopup(GameObject* popup, const std::string& why) {
    // Logged before the destroy, while the name can still be read.
    AppLog::Error("MenuLogic: popup '" + popup->name() + "' " + why);
    Object::DestroyImmediate(popup);
}

GameObject* MenuLogic::OpenPopup(const GameObject* popupTemplate, const PopupSetup& setup,
                                 Action confirmEvent, Action cancelEvent, bool velinaEqualsCancel,
                                 bool hideConfirm, bool alreadyLocalized) {
    if (!popupTemplate) {
        AppLog::Error("MenuLogic: no popup template to open");
        return nullptr;
    }
    // Tested on the template, so a refusal leaves nothing placed and the instance's GenericPopup
    // can be used below without a test.
    if (!popupTemplate->GetComponent<GenericPopup>()) {
        AppLog::Error("MenuLogic: popup template '" + popupTemplate->name() +
                      "' has no GenericPopup on its root");
        return nullptr;
    }
    GameObject* popup = PlacePopup(*popupTemplate);
    if (!popup) return nullptr;
    // Pushed before Init, so a callback that closes the current popup finds this one on top.
    PushPopup(popup, false);
    popup->GetComponent<GenericPopup>()->Init(std::move(confirmEvent), std::move(cancelEvent), setup,
                                              velinaEqualsCancel, hideConfirm, alreadyLocalized);
    return popup;
}

void MenuLogic::ClosePopup() {
    GameObject* current = currentPopupInstance();
    if (!current) return;
    // Fetched before anything is destroyed, for the handover at the end.
    CustomGameDetailsBase* details = Object::FindObjectOfType<CustomGameDetailsBase>(true);
    for (UserTrophiesDetailsBase* trophies : Object::FindObjectsOfType<UserTrophiesDetailsBase>(true)) {
        if (auto* component = dynamic_cast<platform::Component*>(trophies))
            Object::Destroy(&component->gameObject());
    }
    // Popped before the destroy, so currentPopupInstance below already answers with the popup
    // underneath.
    popups_.pop_back();
    Object::Destroy(current);
    // A popup closed over the game details gives the slot back to them.
    if (auto* component = dynamic_cast<platform::Component*>(details)) {
        GameObject* node = &component->gameObject();
        // Details that were the closed popup, lay inside it or are already on top are not pushed.
        // With the details open outside the stack, closing the only entry empties it and then
        // makes them the current popup.
        if (node != current && !node->IsChildOf(*current) && currentPopupInstance() != node)
            PushPopup(node, false);
    }
}

platform::Component* MenuLogic::OpenAcknowledgeResultsPopup(const GameObject& popupTemplate) {
    if (!resultsOpener_) {
        AppLog::Error("MenuLogic: no results popup in this program");
        return nullptr;
    }
    return resultsOpener_(*this, popupTemplate);
}

// The same answer serves confirm and cancel, so either button has the same effect. When the popup
// is dropped, its answer does not run.
bool MenuLogic::OpenStandardPopup(const PopupSetup& setup, Action answer) {
    PrunePopups();
    // The whole stack is searched, so a standard popup lying under others still counts.
    for (const PopupEntry& entry : popups_) {
        if (entry.standard) {
            AppLog::Warning("MenuLogic: a standard popup shows already; dropped '" + setup.title +
                            "': " + setup.description);
            return false;
        }
    }
    GameObject* popup = OpenPopup(platform::Resources::Load<GameObject>(kGenericPopup), setup, answer, answer,
                                  true, false, false);
    if (!popup) return false;
    // OpenPopup pushes its entries as not standard; the new one is last, so the mark is set there.
    popups_.back().standard = true;
    return true;
}

namespace {

// Sets a confirm text only; cancel keeps PopupSetup's default.
PopupSetup StandardSetup(const char* title, const std::string& description) {
    PopupSetup setup;
    setup.title = title;
    setup.description = description;
    setup.confirm = "POPUP_BTN_OK";
    return setup;
}

void BackToFreshMenu() {
    DataManager::Instance().CurrentGame.reset();
    platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Menu));
}

}  // namespace

void MenuLogic::OpenNetworkingErrorPopup(PelkorError error) {
    OpenStandardPopup(StandardSetup("POPUP_ERROR_TITLE", ZEV::Rules::EnumName(error)), [this] {
        // Closed first, while the popup is still this menu's current one; then the menu scene is
        // loaded anew and the current game let go.
        ClosePopup();
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Menu));
        DataManager::Instance().CurrentGame.reset();
    });
}

void MenuLogic::OpenNetworkingErrorPopup(PelkorError error, Action customCallback) {
    // This answer neither closes the popup nor reloads the menu by itself; that is up to
    // customCallback, and an empty one makes the answer do nothing.
    OpenStandardPopup(StandardSetup("POPUP_ERROR_TITLE", ZEV::Rules::EnumName(error)), [customCallback] {
        if (customCallback) customCallback();
    });
}

void MenuLogic::OpenNetworkingStringPopup(const std::string& error) {
    // Takes a ready message instead of an error code and ends like the overload without a
    // callback: popup closed, game dropped, menu reloaded.
    OpenStandardPopup(StandardSetup("POPUP_ERROR_TITLE", error), [this] {
        ClosePopup();
        BackToFreshMenu();
    });
}

void MenuLogic::OpenInfoStringPopup(const std::string& info) {
    // Closes only; the current game and the menu scene stay as they are.
    OpenStandardPopup(StandardSetup("DEBUG", info), [this] { ClosePopup(); });
}
