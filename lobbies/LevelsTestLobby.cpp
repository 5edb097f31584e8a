/*
 * Lists the level assets as buttons and starts games from a level or from entered text. A level
 * button loads its configuration and opens a details popup, while the two debug buttons share one
 * text popup and end in StartDebugGame, which checks the text, makes it the current game, writes
 * it to the debug save file and shows the loading screen. SetupGame and StartCurrentGame form a
 * separate path for an adventure game: the first fills the shared current game and the second
 * saves and launches it, so they have to run in that order.
 */
#include "lobbies/LevelsTestLobby.h"

#include <filesystem>
#include <map>
#include <memory>

#include "app/AppLog.h"
#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/ShellHooks.h"
#include "app/popups/LoadSaveStatePopup.h"
#include "app/startup/AppConfig.h"
#include "app/startup/LoadingScreenManager.h"
#include "lobbies/DailyDetailsPopup.h"
#include "lobbies/LevelsTestPlan.h"
#include "platform/Resources.h"
#include "platform/ui/Text.h"
#include "rules/EnumNames.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/RulesConfigFromAsset.h"

using platform::GameObject;
using platform::Object;

namespace {

constexpr const char* kUnreadableKey = "LEVELTEST_UNREADABLE";

// Keeps one asset source per resource root for the life of the program. A changed root gets its
// own source, and references handed out earlier stay valid because no entry is removed.
ZEV::Rules::IAssetSource& Assets() {
    static std::map<std::filesystem::path, std::unique_ptr<ZEV::Rules::IAssetSource>> sources;
    auto& source = sources[platform::Resources::Root()];
    if (!source) source = std::make_unique<ZEV::Rules::FileAssetSource>(platform::Resources::Root());
    return *source;
}

void Rebind(const platform::Ref<platform::Button>& button, platform::Component& owner,
            std::function<void()> handler) {
    if (!button) return;
    // Init can run again on the same buttons, so the earlier handler is removed to keep one click
    // from opening the popup twice.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(handler));
}

}  // namespace

std::string LevelsTestLobby::DebugFolder() {
    return DataManager::Instance().SaveFilesFolder() + "/Debug";
}

std::string LevelsTestLobby::DebugSavePath() {
    return DebugFolder() + "/DebugSaveState.dcs";
}

void LevelsTestLobby::Init() {
    // Buttons from an earlier Init are destroyed first, or the list would show each level twice.
    // The test skips those that are already gone.
    for (const auto& made : instantiatedButtonsGOs)
        if (made) Object::Destroy(made.Get());
    instantiatedButtonsGOs.clear();
    // A missing template is logged but doesn't end Init, so the two debug buttons and the folder
    // clean-up below still work.
    const GameObject* buttonTemplate = platform::Resources::Load<GameObject>(LevelsTestPlan::kButtonTemplate);
    if (!buttonTemplate)
        AppLog::Error(std::string("LevelsTestLobby: no template ") + LevelsTestPlan::kButtonTemplate);

    if (buttonTemplate && scrollRt) {
        for (const auto& level :
             LevelsTestPlan::ListLevels(Assets().List(LevelsTestPlan::kLevelsFolder), expansionsOnly)) {
            GameObject* made = Object::Instantiate(*buttonTemplate, scrollRt.Get());
            if (auto* label = made->GetComponentInChildren<platform::Text>(true)) label->SetText(level.label);
            // World and level are copied into the handler because the loop variable is gone by the
            // time of a click. The button is a new instance, so this listener is added without
            // clearing others.
            if (auto* button = made->GetComponentInChildren<platform::Button>(true))
                button->onClick.AddListener(*this,
                                            [this, w = level.world, l = level.level] { OpenLevel(w, l); });
            instantiatedButtonsGOs.emplace_back(made);
        }
    }

    Rebind(loadSaveStateButton, *this, [this] {
        // The text is read inside the confirm handler, so it is what the field holds at
        // confirmation and not when the popup opened.
        OpenLoadSaveStatePopup([this] { CreateGameInstance(EnteredText()); },
                               [this] { CloseLoadSaveStatePopup(); }, "", "", "POPUP_BTN_CONFIRM",
                               "POPUP_BTN_CANCEL", "");
    });
    // Differs from the button above only in its confirm step, which cuts the text down to its seed
    // part first.
    Rebind(newGameWithFixedSeed, *this, [this] {
        OpenLoadSaveStatePopup([this] { CreateGameFromSeed(EnteredText()); },
                               [this] { CloseLoadSaveStatePopup(); }, "", "", "POPUP_BTN_CONFIRM",
                               "POPUP_BTN_CANCEL", "");
    });
    // The development editor of the original is our debug configuration.
    if (footerParent) footerParent->SetActive(!expansionsOnly || DebugConfig::DeveloperPagesEnabled());
    // Runs on each Init, so a debug save from an earlier start is deleted when the lobby is set up
    // again.
    ManageDebugSaveFiles();
}

// Gives an empty string when the popup or its input field is not set; both debug starts refuse an
// empty text, so confirming then starts nothing.
std::string LevelsTestLobby::EnteredText() const {
    return loadSaveStatePopup && loadSaveStatePopup->inputField ? loadSaveStatePopup->inputField->text()
                                                                : std::string();
}

void LevelsTestLobby::OpenLevel(int world, int level) {
    const std::string path = LevelsTestPlan::LevelConfigPath(world, level);
    std::shared_ptr<const ZEV::Rules::GameConfigSO> config;
    // A broken asset is caught so that it cannot take the lobby down. The configuration then stays
    // null and the check below ends the call, so such a level logs two errors and a null result
    // without an exception logs one.
    try {
        config = Assets().LoadGameConfig(path);
    } catch (const std::exception& e) {
        AppLog::Error("LevelsTestLobby: level '" + path + "' is broken: " + e.what());
    }
    if (!config) {
        AppLog::Error("LevelsTestLobby: no level '" + path + "'");
        return;
    }
    DailyDetailsPopup* details = DailyDetailsPopup::Create(gameObject());
    if (!details) return;
    details->Init(*config, nullptr, true, 0, "test", 0, 0, 0, 0, true, {world, level});
    // A new popup is created for each opened level, so it is set to be destroyed on disable and
    // not kept for reuse.
    details->DestroyOnDisable();
}

void LevelsTestLobby::OpenLoadSaveStatePopup(Action confirmCallback, Action cancelCallback,
                                             const std::string& title, const std::string& description,
                                             const std::string& confirm, const std::string& cancel,
                                             const std::string& playerName) {
    // Without a popup both callbacks are dropped and neither is called.
    if (!loadSaveStatePopup) return;
    loadSaveStatePopup->gameObject().SetActive(true);
    PopupSetup setup;
    setup.title = title;
    setup.description = description;
    setup.confirm = confirm;
    setup.cancel = cancel;
    setup.playerName = playerName;
    loadSaveStatePopup->Init(std::move(confirmCallback), std::move(cancelCallback), setup, true, false,
                             false);
    // Clears the reason that a rejected text may have left from the last time.
    if (loadSaveStatePopup->feedback) loadSaveStatePopup->feedback->SetText("");
}

void LevelsTestLobby::CloseLoadSaveStatePopup() {
    if (loadSaveStatePopup) loadSaveStatePopup->gameObject().SetActive(false);
}

// Passes the whole text on, unlike the seed start below, which passes only a part of it.
bool LevelsTestLobby::CreateGameInstance(const std::string& load) {
    return StartDebugGame(load);
}

bool LevelsTestLobby::CreateGameFromSeed(const std::string& load) {
    // Keeps SeedPart from being called with an empty text. If the part it returns is empty,
    // StartDebugGame refuses that too.
    if (load.empty()) return false;
    return StartDebugGame(LevelsTestPlan::SeedPart(load));
}

// The text is checked before anything shared is touched, so an unreadable one leaves the current
// game, the save list and the debug file as they were, and the popup stays open for another try.
bool LevelsTestLobby::StartDebugGame(const std::string& text) {
    if (text.empty()) return false;
    DataManager& data = DataManager::Instance();
    GameInstance game;
    // An empty result means the text can be read; otherwise it holds the reason shown to the
    // tester.
    const auto unreadable = LevelsTestPlan::Unreadable(text);
    // Parsing fills a local game, which replaces the current one only after it is complete and
    // marked as debug.
    if (!unreadable) data.StringToConfig(text, game);
    if (unreadable) {
        AppLog::Error("LevelsTestLobby: the game text cannot be read: " + *unreadable);
        if (loadSaveStatePopup) {
            if (loadSaveStatePopup->feedback)
                loadSaveStatePopup->feedback->SetText(Shell::Localized(kUnreadableKey) + " " + *unreadable);
            if (loadSaveStatePopup->warning) loadSaveStatePopup->warning->SetActive(true);
        }
        return false;
    }
    game.isDebug = true;
    data.CurrentGame = game;
    data.saveList.clear();
    // The parent folder is made before the debug folder inside it, and both before the write.
    data.Folder().CreateDirectory(data.SaveFilesFolder());
    data.Folder().CreateDirectory(DebugFolder());
    // Writes the text as it was passed in, so a seed start stores only the seed part.
    if (!data.Folder().WriteAllText(DebugSavePath(), text)) {
        AppLog::Error("LevelsTestLobby: could not write " + DebugSavePath());
        return false;
    }
    // The path is set on the stored game, since the local one was copied before this, and only
    // once the file exists.
    data.CurrentGame->savePath = DebugSavePath();
    CloseLoadSaveStatePopup();
    AudioManager::StopMainMusic();
    LoadingScreenManager::Instance()->Show(data.CurrentGame->config.availableExpansion);
    return true;
}

// Prepares the current game in memory without saving it or showing a screen; StartGame does both
// afterwards.
void LevelsTestLobby::SetupGame(const ZEV::Rules::GameConfigSO& configSO) {
    DataManager& data = DataManager::Instance();
    data.tutorialStep = 0;
    // StartCurrentGame skips saving in tutorial mode, so a flag left over from a tutorial would
    // keep this game from being saved.
    data.isTutorialMode = false;
    data.saveList.clear();
    GameInstance game;
    game.type = MatchType::Adventure;
    // The list holds a single human player, in slot 0, with the name and avatar read from the
    // stored preferences.
    game.playerInstanceList = {PlayerInstance(DataManager::GamePlayerPrefs::GetPlayerName(0),
                                              PlayerType::Human, DataManager::GamePlayerPrefs::LastAvatarP0(),
                                              0)};
    game.config = ZEV::Rules::MakeRulesConfig(configSO, ZEV::Rules::GameType::Adventure);
    data.CurrentGame = game;
}

void LevelsTestLobby::StartGame() {
    StartCurrentGame();
}

// Works on whatever game is current, and does nothing when there is none.
void LevelsTestLobby::StartCurrentGame() {
    DataManager& data = DataManager::Instance();
    if (!data.CurrentGame) return;
    // The old save of this mode is deleted before the new one is written, so a tutorial start,
    // which writes none, also removes it.
    data.DeleteGame(data.ModeFolder(data.CurrentGame->type) + "/Save.dcs", false);
    if (!data.isTutorialMode) data.Save(-1, true, data.CurrentGame->isOnline);
    AudioManager::StopMainMusic();
    LoadingScreenManager::Instance()->Show(data.CurrentGame->config.availableExpansion);
}

// Empties the debug folder. It is created first so that there is a folder to list on a first run,
// and every file found in it is deleted, whatever its name.
void LevelsTestLobby::ManageDebugSaveFiles() {
    DataManager& data = DataManager::Instance();
    data.Folder().CreateDirectory(data.SaveFilesFolder());
    data.Folder().CreateDirectory(DebugFolder());
    for (const std::string& file : data.Folder().ListFiles(DebugFolder())) data.DeleteGame(file, false);
}
