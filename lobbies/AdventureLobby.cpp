/*
 * Sets up an adventure match: a default record is made first, the player picks an expansion in a
 * carousel, and Play hands the record over and starts the game. The chosen expansion lives in
 * newGameInstance, which both the entry buttons and the end of a snap write to. The record must
 * exist before the carousel is built, because its expansion decides where the carousel first
 * snaps.
 */
#include "lobbies/AdventureLobby.h"

#include "app/AppLog.h"
#include "app/expansion/ExpansionButton.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/LevelsTestLobby.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/ui/Layout.h"
#include "rules/EnumNames.h"

using platform::GameObject;
using platform::Object;
using ZEV::Rules::Expansion;

void AdventureLobby::Start() {
    newGameInstance = CreateGameCore::DefaultRecord(CreateGameCore::SeedNow(),
                                                    DataManager::GamePlayerPrefs::GetPlayerName(0),
                                                    DataManager::GamePlayerPrefs::LastAvatarP0());
    newGameInstance.config.gameType = ZEV::Rules::GameType::Adventure;
    if (playButton) {
        // Clearing the listeners first keeps one click from starting the game twice if Start runs
        // again.
        playButton->onClick.RemoveAllListeners();
        playButton->onClick.AddListener(*this, [this] { Play(); });
    }
    InstantiateExpansionsButtons();
}

// The message is logged even when there is no status text to show it in.
void AdventureLobby::DebugText(const std::string& value) {
    platform::Debug::Log(value);
    if (statusText) statusText->SetText(value);
}

void AdventureLobby::InstantiateExpansionsButtons() {
    const int n = static_cast<int>(std::size(ZEV::Rules::EnumTable<Expansion>::entries));
    // The marks' parents are switched, not the marks themselves, so surplus places disappear
    // whole. With five marks and three expansions, the last two go.
    for (size_t k = 0; k < expansionCounter.size(); ++k)
        if (expansionCounter[k] && expansionCounter[k]->parent())
            expansionCounter[k]->parent()->SetActive(static_cast<int>(k) < n);
    // Cleared before the checks below, so a failed load leaves both lists empty instead of holding
    // old entries.
    expansionsThumbs.clear();
    expansionsButtons.clear();
    const GameObject* entry = platform::Resources::Load<GameObject>(entryTemplate);
    if (!entry || !expansionScrollSnap) {
        AppLog::Error("AdventureLobby: no carousel or entry '" + entryTemplate + "'");
        return;
    }
    GameObject* content = expansionScrollSnap->content.Get();
    for (int i = 0; i < n; ++i) {
        GameObject* made =
            Object::Instantiate(*entry, content ? content : &expansionScrollSnap->gameObject());
        auto* button = made->GetComponentInChildren<platform::Button>(true);
        // Stored even when null, as is the thumb below, so that position i in both lists stays the
        // expansion with value i.
        expansionsButtons.emplace_back(button);
        auto* thumb = made->GetComponentInChildren<ExpansionButton>(true);
        if (thumb) thumb->Init(std::string(ZEV::Rules::EnumName(static_cast<Expansion>(i))));
        expansionsThumbs.emplace_back(thumb);
        if (auto* element = made->GetComponent<platform::LayoutElement>())
            expansionScrollSnap->AddElement(*element);
        if (i == static_cast<int>(newGameInstance.config.availableExpansion))
            expansionScrollSnap->SnapToIndex(i);
        // The index is captured by value, since the loop variable is gone by the time of the
        // click.
        if (button) button->onClick.AddListener(*this, [this, i] { ChooseExpansion(i); });
    }
    // Removes just this lobby's listeners, so building the carousel again does not double the
    // handler and those of other owners stay.
    expansionScrollSnap->onSnapFinished.RemoveListeners(*this);
    expansionScrollSnap->onSnapFinished.AddListener(*this, [this] {
        const int current = expansionScrollSnap->CurrentIndex();
        platform::Debug::Log("CURRENT INDEX: " + std::to_string(current));
        // This is how swiping selects an expansion without a click. After a click it applies the
        // index the carousel settled on, normally the same one again.
        CreateGameCore::ApplyExpansion(newGameInstance, current);
        UpdateExpansionInfo(0, current);
    });
    UpdateExpansionInfo(0, 0);
}

// The record is updated at once, so pressing play before the carousel has settled still uses the
// clicked expansion.
void AdventureLobby::ChooseExpansion(int index) {
    CreateGameCore::ApplyExpansion(newGameInstance, index);
    if (expansionScrollSnap) expansionScrollSnap->SnapToIndex(index);
}

// Turns all marks off before lighting one, so the previous index is not needed. An index outside
// the list, such as -1, leaves them all dark.
void AdventureLobby::UpdateExpansionInfo(int, int newIndex) {
    for (const auto& mark : expansionCounter)
        if (mark) mark->SetActive(false);
    if (newIndex >= 0 && newIndex < static_cast<int>(expansionCounter.size()) && expansionCounter[newIndex])
        expansionCounter[newIndex]->SetActive(true);
}

void AdventureLobby::Play() {
    DataManager& data = DataManager::Instance();
    // Tutorial state and the save list live in the shared DataManager and would otherwise carry
    // over from earlier play.
    data.tutorialStep = 0;
    data.isTutorialMode = false;
    data.saveList.clear();
    newGameInstance.type = MatchType::Adventure;
    // Has to come before the start call, which takes no arguments and so depends on the game
    // stored here.
    data.CurrentGame = newGameInstance;
    LevelsTestLobby::StartCurrentGame();
}
