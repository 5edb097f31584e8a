#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/popups/LoadSaveStatePopup.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "rules/assets/GameConfigSO.h"

// The tester lobby: one button per level configuration asset, and two debug starts from a pasted game text.
class LevelsTestLobby : public platform::Component {
public:
    using Action = std::function<void()>;

    platform::Ref<platform::GameObject> scrollRt;
    platform::Ref<platform::GameObject> footerParent;
    platform::Ref<platform::Button> loadSaveStateButton;
    platform::Ref<platform::Button> newGameWithFixedSeed;
    platform::Ref<LoadSaveStatePopup> loadSaveStatePopup;
    bool expansionsOnly = false;
    std::vector<platform::Ref<platform::GameObject>> instantiatedButtonsGOs;

    template <class V>
    void VisitFields(V& v) {
        v("scrollRt", scrollRt);
        v("footerParent", footerParent);
        v("loadSaveStateButton", loadSaveStateButton);
        v("newGameWithFixedSeed", newGameWithFixedSeed);
        v("loadSaveStatePopup", loadSaveStatePopup);
        v("expansionsOnly", expansionsOnly);
    }

    void Init();
    void OpenLoadSaveStatePopup(Action confirmCallback, Action cancelCallback, const std::string& title,
                                const std::string& description, const std::string& confirm,
                                const std::string& cancel, const std::string& playerName);
    void CloseLoadSaveStatePopup();
    // False, with the reason in the popup and no file written, when the text cannot start a game.
    bool CreateGameInstance(const std::string& load);
    bool CreateGameFromSeed(const std::string& load);
    void SetupGame(const ZEV::Rules::GameConfigSO& configSO);
    void StartGame();
    void ManageDebugSaveFiles();

    // The debug save file and its folder under the data folder.
    static std::string DebugFolder();
    static std::string DebugSavePath();
    // The current game's start, shared with the adventure page.
    static void StartCurrentGame();

protected:
    void Start() override { Init(); }

private:
    void OpenLevel(int world, int level);  // its details popup in level mode
    bool StartDebugGame(const std::string& text);
    std::string EnteredText() const;
};
