/*
 * Builds the promotion page from the table text that InitHelper holds. Start parses the text into
 * config, then creates an entry for each row except this game's own, and a coroutine hides the
 * loading indicator once counter reaches target. The entries raise counter through their picture
 * callbacks.
 */
#include "app/promo/CrossPromoManager.h"

#include "app/AppLog.h"
#include "app/PelkorError.h"
#include "app/menu/MenuLogic.h"
#include "app/promo/CrossPromoGraphicSlot.h"
#include "app/startup/AppConfig.h"
#include "app/startup/InitHelper.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

using platform::GameObject;

// The order matters: InitGraphic loops over the config that ParseString fills.
void CrossPromoManager::Start() {
    ParseString();
    InitGraphic();
}

void CrossPromoManager::ParseString() {
    stringToParse = InitHelper::crossPromoString;
    platform::Debug::Log("CrossPromoManager: " + stringToParse);
    // An empty text opens the error popup but does not stop the page: it parses to no rows, and
    // the buttons are still wired.
    if (stringToParse.empty()) {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(PelkorError::TIMEOUT);
    }
    config = CrossPromoTable::ParseRows(stringToParse);
}

void CrossPromoManager::InitGraphic() {
    if (loadingGo) loadingGo->SetActive(true);
    if (discoverButton) {
        discoverButton->onClick.RemoveAllListeners();
        discoverButton->onClick.AddListener(*this, [] {
            const auto app = AppConfig::Instance();
            if (MenuLogic* menu = MenuLogic::Instance(); menu && app) menu->GoToHttp(app->Urls.Quarnell);
        });
    }
    if (backButton) {
        backButton->onClick.RemoveAllListeners();
        backButton->onClick.AddListener(*this, [] {
            if (MenuLogic* menu = MenuLogic::Instance()) menu->GoBack();
        });
    }
    // Without a title this game's own row could not be told apart, so no list is built.
    if (thisGameTitle.empty()) {
        AppLog::Error("CrossPromoManager: thisGameTitle is empty");
        return;
    }
    const GameObject* entry = platform::Resources::Load<GameObject>(kEntryTemplate);
    for (const CrossPromoSlotStrings& row : config) {
        if (row.title == thisGameTitle) continue;
        // Checked inside the loop, so a table with no other games logs no error.
        if (!entry || !scrollParent) {
            AppLog::Error(std::string("CrossPromoManager: no '") + kEntryTemplate +
                          "' or no list to place it in");
            break;
        }
        GameObject* slot = platform::Object::Instantiate(*entry, scrollParent.Get());
        if (auto* graphic = slot->GetComponent<CrossPromoGraphicSlot>()) {
            // Raised before the entry starts its loads, so a callback running within that call is
            // already expected. Three entries make a target of 6.
            target += 2;
            graphic->InitGraphic(row, *this);
        }
    }
    // Done after the loop, so that the new entries do not end up behind it.
    if (discoveryTransform) discoveryTransform->SetAsLastSibling();
    StartCoroutine(WaitLoading());
}

// With no entries 0 < 0 is false, so the indicator is hidden without waiting a frame. Failed
// pictures count too and do not hold it up.
platform::Routine CrossPromoManager::WaitLoading() {
    while (counter < target) co_await platform::NextFrame{};
    if (loadingGo) loadingGo->SetActive(false);
}
