/*
 * Runs the offline new-game page: seats, the choice of one or two decks, the set-up step and the
 * start of play. PageStart resets the record, binds the buttons and fills both deck carousels; it
 * has to run before the other methods have anything to work on. Adding or removing a player
 * changes the record and the two seat lists together, then UpdateGraphic rebuilds the rows.
 * CombineDecks and SingleDeck hand one button to each other, and StartGame passes the finished
 * record to DataManager before loading the gameplay scene.
 */
#include "lobbies/NewGame.h"

#include "app/AppLog.h"
#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/ZEVScenes.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/PlayerSlot.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/Layout.h"
#include "rules/EnumNames.h"

using platform::GameObject;
using platform::Object;

namespace {

void Show(const platform::Ref<GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Clears the button first, so opening the page again or changing a handler does not stack two
// actions on one click. This also drops listeners that others have added to the button.
void Rebind(const platform::Ref<platform::Button>& button, platform::Component& owner,
            std::function<void()> handler) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(handler));
}

std::string DeckTitle(const std::string& deckName) {
    std::string upper = deckName;
    // toupper is undefined for negative values, hence the cast to unsigned char. "Wood" gives the
    // key "EXPANSION_NAME_WOOD".
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return LocalizationManager::LocalizedString("EXPANSION_NAME_" + upper);
}

}  // namespace

void NewGame::PageStart() {
    DataManager& data = DataManager::Instance();
    data.tutorialStep = 0;
    data.isTutorialMode = false;
    data.saveList.clear();
    newGameInstance = CreateGameCore::DefaultRecord(CreateGameCore::SeedNow(),
                                                    DataManager::GamePlayerPrefs::GetPlayerName(0),
                                                    DataManager::GamePlayerPrefs::LastAvatarP0());
    // An early hand-over: seats may still change on this page, so StartGame assigns the record
    // again.
    data.CurrentGame = newGameInstance;
    // The two lists together hold seats 0 to 3, each in exactly one of them. Seat 0 starts taken
    // by the player whose name and avatar went into the record above.
    freeSlots = {1, 2, 3};
    occupiedSlots = {0};

    Rebind(nextButton, *this, [this] { StartGame(); });
    Rebind(playButton, *this, [this] { StartGame(); });
    Rebind(combineDecksButton, *this, [this] { CombineDecks(); });
    Rebind(swapDecksButton, *this, [this] { SwapDecks(); });
    // Hidden until CombineDecks shows a second deck to swap with.
    if (swapDecksButton) swapDecksButton->gameObject().SetActive(false);
    Rebind(backToDeckChoiceButton, *this, [this] { DeckChoice(); });
    Rebind(backToOfflineLobbyButton, *this, [] {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo(kBackPage);
    });

    auto copyDecks = [this](const platform::Ref<GameObject>& container,
                            const platform::Ref<platform::ScrollSnap>& carousel,
                            std::vector<platform::Ref<GameObject>>& copies) {
        copies.clear();
        if (!container) return;
        for (const std::string& path : deckBgs) {
            const GameObject* deck = platform::Resources::Load<GameObject>(path);
            if (!deck) {
                // A missing background is logged and skipped, so the page still opens with the
                // others.
                AppLog::Error("NewGame: no deck background '" + path + "'");
                continue;
            }
            GameObject* made = Object::Instantiate(*deck, container.Get());
            copies.emplace_back(made);
            if (auto* element = made->GetComponent<platform::LayoutElement>(); element && carousel)
                carousel->AddElement(*element);
        }
    };
    copyDecks(decksSlotTopBg, deckScrollTop, deckBgsTopIntances);
    copyDecks(decksSlotBottomBg, deckScrollBottom, deckBgsBottomIntances);
    // Drawn once before AddPlayer, which redraws only if it finds a seat; the rows are thus there
    // even when nobody is added.
    UpdateGraphic();
    AddPlayer();

    // One mark is shown per entry of the Expansion table. With 3 entries and 5 marks, marks 0 to 2
    // show and 3 and 4 are hidden.
    const size_t decks = std::size(ZEV::Rules::EnumTable<ZEV::Rules::Expansion>::entries);
    for (auto* marks : {&counterDecksTop, &counterDecksBottom})
        for (size_t k = 0; k < marks->size(); ++k) Show((*marks)[k], k < decks);
    // Each carousel's marks light the deck it rests on.
    auto lightMarks = [](std::vector<platform::Ref<GameObject>>& marks, int current) {
        for (size_t k = 0; k < marks.size(); ++k)
            if (marks[k] && marks[k]->childCount() > 0)
                marks[k]->GetChild(0)->SetActive(static_cast<int>(k) == current);
    };
    for (auto [carousel, marks] :
         {std::pair{&deckScrollTop, &counterDecksTop}, std::pair{&deckScrollBottom, &counterDecksBottom}}) {
        // Lights the first mark by hand, as the listener below runs only after a snap. The
        // listener holds pointers to this page's own fields, so it must not outlive the page.
        lightMarks(*marks, 0);
        if (!*carousel) continue;
        (*carousel)->onSnapFinished.RemoveListeners(*this);
        (*carousel)->onSnapFinished.AddListener(*this, [carousel, marks, lightMarks] {
            if (*carousel) lightMarks(*marks, (*carousel)->CurrentIndex());
        });
    }
    Show(guesserSlot, true);
    Show(clueGiverSlot, false);
    Show(guesserDeckSlot, false);
    // The visibility set above is the single-deck state; this call sets the button's label along
    // with the action that leaves that state.
    BindComboButton(&NewGame::CombineDecks, "BTN_COMBINE_DECKS");
}

// Leaves the play button usable for the next time the page is shown.
void NewGame::OnDisable() {
    if (playButton) playButton->SetInteractable(true);
}

void NewGame::Keep(const NewGamePlan::Seats& seats) {
    freeSlots = seats.freeSlots;
    occupiedSlots = seats.occupiedSlots;
}

// The seats are changed in a local value and stored through Keep only on success, so a refused
// player leaves both lists as they were. The callback builds the player for the seat that was
// chosen, with that seat's stored name and avatar.
void NewGame::AddPlayer() {
    NewGamePlan::Seats seats = Seats();
    const bool added = NewGamePlan::AddPlayer(newGameInstance.playerInstanceList, seats, [](int slot) {
        return PlayerInstance(DataManager::GamePlayerPrefs::GetPlayerName(slot), PlayerType::Human,
                              DataManager::GamePlayerPrefs::GetLastAvatar(slot), 0);
    });
    if (!added) return;
    Keep(seats);
    UpdateGraphic();
}

// The index is a position in the player list and need not be the last one: each row's remove
// button passes its own.
void NewGame::RemoveLastPlayer(int index) {
    NewGamePlan::Seats seats = Seats();
    if (!NewGamePlan::RemovePlayer(newGameInstance.playerInstanceList, seats, index)) return;
    Keep(seats);
    UpdateGraphic();
}

void NewGame::DestroyPlayerRows() {
    // A row's own remove button calls here while its click is still being delivered: hide the row now and
    // let it go at the end of the frame.
    for (const auto& row : spawnedPlayerSlot) {
        if (!row) continue;
        row->SetActive(false);
        Object::Destroy(row.Get());
    }
    spawnedPlayerSlot.clear();
}

// Rebuilds the rows from scratch because each remove handler holds a position. When row 1 of 0 to
// 2 goes, the old row 2 becomes row 1 and needs a handler that says 1.
void NewGame::UpdateGraphic() {
    DestroyPlayerRows();
    // One row per player, so the seats can be seen and given back.
    const GameObject* rowTemplate = playerRows ? platform::Resources::Load<GameObject>(kPlayerRow) : nullptr;
    if (rowTemplate) {
        const auto& players = newGameInstance.playerInstanceList;
        for (size_t i = 0; i < players.size(); ++i) {
            GameObject* row = Object::Instantiate(*rowTemplate, playerRows.Get());
            spawnedPlayerSlot.emplace_back(row);
            auto* slot = row->GetComponent<HumanSlot>();
            if (!slot) continue;
            slot->Fill(players[i].playerName,
                       ZEVGraphicHelper::GetPlayerAvatar(players[i].avatarIndex, false));
            // Position and seat differ once a middle player has left: with seats {0, 2}, row 1
            // carries seat 2. This needs occupiedSlots in the same order as the player list.
            if (i < occupiedSlots.size()) slot->MySlotID(occupiedSlots[i]);
            if (slot->removeButton) {
                // With a single player left the button is hidden, so the list cannot be emptied
                // from the rows.
                slot->removeButton->gameObject().SetActive(players.size() > 1);
                const int index = static_cast<int>(i);
                slot->removeButton->onClick.AddListener(*this, [this, index] { RemoveLastPlayer(index); });
            }
        }
    }
    if (deckComboButtonLabel)
        deckComboButtonLabel->SetText(LocalizationManager::LocalizedString("BTN_COMBINE_DECKS"));
}

// Changes the button's action and label in one step, so callers cannot set one and forget the
// other.
void NewGame::BindComboButton(void (NewGame::*next)(), const char* label) {
    Rebind(combineDecksButton, *this, [this, next] { (this->*next)(); });
    if (deckComboButtonLabel) deckComboButtonLabel->SetText(LocalizationManager::LocalizedString(label));
}

void NewGame::CombineDecks() {
    Show(guesserDeckSlot, true);
    // With the top carousel on deck 0 the bottom one moves to deck 1, so the pair opens on two
    // different decks. With the top on deck 2 the bottom one is left where it is.
    if (deckScrollTop && deckScrollBottom && deckScrollTop->CurrentIndex() == 0)
        deckScrollBottom->SnapToIndex(1);
    BindComboButton(&NewGame::SingleDeck, "BTN_SINGLE_DECK");
    Show(clueGiverSlot, true);
    if (swapDecksButton) swapDecksButton->gameObject().SetActive(true);
    Show(guesserSlot, true);
}

// Undoes CombineDecks: the second deck's nodes and the swap button are hidden, the bottom carousel
// returns to deck 0, and the next click combines again.
void NewGame::SingleDeck() {
    Show(guesserDeckSlot, false);
    if (deckScrollBottom) deckScrollBottom->SnapToIndex(0);
    BindComboButton(&NewGame::CombineDecks, "BTN_COMBINE_DECKS");
    Show(clueGiverSlot, false);
    if (swapDecksButton) swapDecksButton->gameObject().SetActive(false);
    Show(guesserSlot, true);
}

// Unlike SingleDeck, this leaves guesserDeckSlot and the bottom carousel as they are.
void NewGame::SameDeck() {
    BindComboButton(&NewGame::SingleDeck, "BTN_SINGLE_DECK");
    Show(clueGiverSlot, false);
    if (swapDecksButton) swapDecksButton->gameObject().SetActive(false);
    Show(guesserSlot, true);
}

void NewGame::SwapDecks() {
    // Only the order among siblings changes; the decks chosen in the carousels stay the same.
    if (guesserSlot && clueGiverSlot) guesserSlot->SetSiblingIndex(clueGiverSlot->GetSiblingIndex());
}

// An unset carousel counts as resting on deck 0. An index outside deckNames gives an empty name,
// which GameSetup takes as "no thumbnail".
std::string NewGame::DeckNameAt(const platform::Ref<platform::ScrollSnap>& carousel) const {
    const int index = carousel ? carousel->CurrentIndex() : 0;
    if (index < 0 || index >= static_cast<int>(deckNames.size())) return {};
    return deckNames[index];
}

// Overwrites the references to the set-up copies without destroying earlier ones, so DeckChoice
// has to run between two calls. The top carousel feeds the guesser's side and the bottom one the
// clue giver's, for backgrounds and thumbnails alike.
void NewGame::GameSetup() {
    // The deck each carousel shows goes onto its side of the set-up step.
    auto copyShown = [](const std::vector<platform::Ref<GameObject>>& copies,
                        const platform::Ref<platform::ScrollSnap>& carousel,
                        const platform::Ref<GameObject>& under, platform::Ref<GameObject>& kept) {
        const int index = carousel ? carousel->CurrentIndex() : 0;
        if (!under || index < 0 || index >= static_cast<int>(copies.size()) || !copies[index] ||
            !copies[index]->activeSelf())
            return;
        kept = platform::Ref<GameObject>(Object::Instantiate(*copies[index], under.Get()));
        // Takes the copy out of its new parent's layout, so it does not push that parent's other
        // children around.
        if (auto* element = kept->GetComponent<platform::LayoutElement>()) element->ignoreLayout = true;
    };
    copyShown(deckBgsTopIntances, deckScrollTop, guesserSlotBg, setupGiverBgInstance);
    copyShown(deckBgsBottomIntances, deckScrollBottom, clueGiverSlotBg, setupGuesserBgInstance);

    const std::string language = DataManager::OptionsPlayerPrefs::GetMultiFiveLanguage();
    auto thumb = [&](const platform::Ref<platform::ScrollSnap>& carousel,
                     const platform::Ref<GameObject>& wrapper, platform::Ref<GameObject>& kept) {
        const std::string name = DeckNameAt(carousel);
        if (name.empty() || !wrapper) return;
        const std::string path = NewGamePlan::DeckThumbPath(name, language);
        const GameObject* art = platform::Resources::Load<GameObject>(path);
        if (!art) {
            // A missing thumbnail costs only the picture; the step still opens.
            AppLog::Error("NewGame: no deck thumbnail '" + path + "'");
            return;
        }
        kept = platform::Ref<GameObject>(Object::Instantiate(*art, wrapper.Get()));
    };
    thumb(deckScrollBottom, clueGiverDeckWrapper, setupGiverDeck);
    thumb(deckScrollTop, guesserDeckWrapper, setupGuesserDeck);

    Show(deckChoiceWrapper, false);
    Show(gameSetupWrapper, true);
    if (deckOneTitle) deckOneTitle->SetText(DeckTitle(DeckNameAt(deckScrollBottom)));
    if (deckTwoTitle) deckTwoTitle->SetText(DeckTitle(DeckNameAt(deckScrollTop)));
}

// Clears each reference after destroying its object, so a repeated call finds nothing left to
// destroy.
void NewGame::DestroySetupCopies() {
    for (auto* copy : {&setupGiverBgInstance, &setupGuesserBgInstance, &setupGiverDeck, &setupGuesserDeck}) {
        if (*copy) Object::DestroyImmediate(copy->Get());
        *copy = {};
    }
}

// The copies go before the wrappers are switched, so the next set-up step starts without the
// previous decks.
void NewGame::DeckChoice() {
    DestroySetupCopies();
    Show(deckChoiceWrapper, true);
    Show(gameSetupWrapper, false);
}

void NewGame::StartGame() {
    DataManager& data = DataManager::Instance();
    // Must come before the save and the scene load, since the record assigned in PageStart lacks
    // the later seat changes.
    data.CurrentGame = newGameInstance;
    // Online and tutorial games are not saved here.
    if (!data.CurrentGame->isOnline && !data.isTutorialMode) data.Save(-1, true, data.CurrentGame->isOnline);
    AudioManager::StopMainMusic();
    platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
}
