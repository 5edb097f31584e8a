/*
 * Lists the saved custom games as clickable rows and offers the tutorial on the first visit. Awake
 * binds the buttons, then Start launches PageStart, which builds the rows and shows the page.
 * gameobjectList holds just the rows whose save could be read; it serves both to clear them on
 * Refresh and to decide whether the "no games" label shows.
 */
#include "lobbies/OfflineLobby.h"

#include <algorithm>

#include "app/DataManager.h"
#include "app/SettingsStore.h"
#include "app/menu/MenuLogic.h"
#include "lobbies/LobbyComparers.h"
#include "lobbies/OfflineGameSlot.h"
#include "platform/Resources.h"

using platform::GameObject;

namespace {

constexpr const char* kFirstTime = "FirstTime";

void SetActive(const platform::Ref<GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

// Newest save first, as the custom-games lobby orders them.
void SortNewestFirst(std::vector<DataManager::GameInstance>& games) {
    // A stable sort, so games the comparer holds equal keep the order GetGameList gave them.
    std::stable_sort(games.begin(), games.end(), LobbyOfflineGameInfoComparer());
}

}  // namespace

OfflineLobby* OfflineLobby::Find() {
    return platform::Object::FindObjectOfType<OfflineLobby>();
}

void OfflineLobby::Awake() {
    gameobjectList.clear();
    // Clears old listeners first, so each button ends up with exactly one handler.
    const auto bind = [this](const platform::Ref<platform::Button>& button, std::function<void()> handler) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, std::move(handler));
    };
    bind(newGameButton, [] {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo("#NewGameOffline");
    });
    bind(tutorialButton, [] {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->StartTutorial();
    });
    // The page is reached from the developer page.
    bind(backButton, [] {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo("Developer");
    });
}

void OfflineLobby::Start() {
    StartCoroutine(PageStart());
}

// The rows must go first: ListGames only appends, so every game would otherwise be listed twice.
void OfflineLobby::Refresh() {
    ClearRows();
    StartCoroutine(PageStart());
}

// Never suspends; the co_return is what makes it a coroutine that StartCoroutine can take.
platform::Routine OfflineLobby::PageStart() {
    ListGames();
    SetActive(mainParent, true);
    // A missing entry reads as 1 and so counts as the first visit. The flag is cleared before the
    // offer is made, so the offer is not repeated even if the player ignores it.
    if (AppSettings::Store().GetInt(kFirstTime, 1) == 1) {
        AppSettings::Store().SetInt(kFirstTime, 0);
        OfferTutorial();
    }
    co_return;
}

void OfflineLobby::ClearRows() {
    for (auto& row : gameobjectList)
        if (row) platform::Object::Destroy(row.Get());
    gameobjectList.clear();
}

void OfflineLobby::ListGames() {
    auto games = DataManager::Instance().GetGameList(MatchType::CustomGame);
    SortNewestFirst(games);
    const GameObject* rowTemplate = platform::Resources::Load<GameObject>(kRowTemplate);
    if (rowTemplate && rowsParent) {
        for (auto& game : games) {
            GameObject* row = platform::Object::Instantiate(*rowTemplate, rowsParent.Get());
            auto* slot = row->GetComponent<OfflineGameSlot>();
            // The null action gives the row its default click, which opens the details popup.
            if (!slot || !slot->Init(game, nullptr)) {
                // A save that went or broke since the list was read gives no row.
                platform::Object::DestroyImmediate(row);
                continue;
            }
            gameobjectList.emplace_back(row);
        }
    }
    // Counts rows rather than saves: three saves that all fail to read still show the label.
    SetActive(noGamesLabel, gameobjectList.empty());
}

// Accepting starts the tutorial. Declining replaces the offer with a notice whose single button
// closes it and shows the page. The handlers run later, so they fetch the menu again instead of
// keeping this pointer.
void OfflineLobby::OfferTutorial() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    PopupSetup offer;
    offer.title = "POPUP_TUTORIAL_TITLE";
    offer.description = "POPUP_TUTORIAL_CONTENT";
    offer.confirm = "POPUP_BTN_CONFIRM";
    offer.cancel = "POPUP_BTN_CANCEL";
    // Lets the notice's handler check that the lobby still exists before touching its nodes.
    platform::Ref<OfflineLobby> self(this);
    menu->OpenPopup(
        platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), offer,
        [] {
            if (MenuLogic* m = MenuLogic::Instance()) m->StartTutorial();
        },
        [self] {
            MenuLogic* m = MenuLogic::Instance();
            if (!m) return;
            // The offer is closed before the notice opens, so this call cannot close the notice
            // instead.
            m->ClosePopup();
            PopupSetup notice;
            notice.title = "POPUP_TUTORIAL_TITLE";
            notice.description = "POPUP_TUTORIAL_REJECTED_CONTENT";
            notice.confirm = "POPUP_BTN_CONFIRM";
            m->OpenPopup(
                platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), notice,
                [self] {
                    if (MenuLogic* mm = MenuLogic::Instance()) mm->ClosePopup();
                    if (self) SetActive(self->mainParent, true);
                },
                nullptr, false, false, false);
        },
        true, false, false);
}
