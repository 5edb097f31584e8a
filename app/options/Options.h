#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/popups/GenericPopup.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// The options panel: a popup in the menu (destroyed when closed), a panel the match shows and hides. Each
// switch stores its setting and applies it at once; the templates bind the switches and buttons to the
// handlers below.
class Options : public GenericPopup {
public:
    struct UI {
        platform::Ref<platform::Button> closeButton;
        platform::Ref<platform::Button> velinaButton;  // the shade behind the panel
        platform::Ref<platform::Toggle> soundToggle;
        platform::Ref<platform::Toggle> musicToggle;
        platform::Ref<platform::Toggle> speedToggle;
        platform::Ref<platform::Toggle> batteryToggle;
        platform::Ref<platform::Toggle> diceToggle;
        platform::Ref<platform::Toggle> zoomToggle;
        platform::Ref<platform::Toggle> replayToggle;
        platform::Ref<platform::GameObject> steamOnlyOptions;
        platform::Ref<platform::GameObject> steamAudio;
        platform::Ref<platform::GameObject> mobileAudio;
        platform::Ref<platform::GameObject> batteryGo;
        platform::Ref<platform::GameObject> zoomGo;
        platform::Ref<platform::GameObject> replayGo;
        platform::Ref<platform::GameObject> vsyncGo;
        platform::Ref<platform::GameObject> panelRect;
        platform::Ref<platform::Slider> soundSlider;
        platform::Ref<platform::Slider> musicSlider;
        platform::Ref<platform::Dropdown> resolutionDrop;
        platform::Ref<platform::Dropdown> displayModeDrop;
        platform::Ref<platform::Toggle> vsyncToggle;
        platform::Ref<platform::Toggle> fullscreenToggle;
        platform::Ref<platform::Button> applyButton;
        platform::Ref<platform::Text> languageText;
        platform::Ref<platform::GameObject> languageParent;
        platform::Ref<platform::GameObject> languageLabelParent;
        platform::Ref<platform::Text> backgroundText;
        platform::Ref<platform::GameObject> backgroundParent;
        platform::Ref<platform::GameObject> backgroundLabelParent;
        platform::Ref<platform::Button> quitGameButton;
        platform::Ref<platform::GameObject> quitGameParent;
        platform::Ref<platform::Text> quitButtonLabel;

        template <class V>
        void VisitFields(V& v) {
            v("closeButton", closeButton);
            v("velinaButton", velinaButton);
            v("soundToggle", soundToggle);
            v("musicToggle", musicToggle);
            v("speedToggle", speedToggle);
            v("batteryToggle", batteryToggle);
            v("diceToggle", diceToggle);
            v("zoomToggle", zoomToggle);
            v("replayToggle", replayToggle);
            v("steamOnlyOptions", steamOnlyOptions);
            v("steamAudio", steamAudio);
            v("mobileAudio", mobileAudio);
            v("batteryGo", batteryGo);
            v("zoomGo", zoomGo);
            v("replayGo", replayGo);
            v("vsyncGo", vsyncGo);
            v("panelRect", panelRect);
            v("soundSlider", soundSlider);
            v("musicSlider", musicSlider);
            v("resolutionDrop", resolutionDrop);
            v("displayModeDrop", displayModeDrop);
            v("vsyncToggle", vsyncToggle);
            v("fullscreenToggle", fullscreenToggle);
            v("applyButton", applyButton);
            v("languageText", languageText);
            v("languageParent", languageParent);
            v("languageLabelParent", languageLabelParent);
            v("backgroundText", backgroundText);
            v("backgroundParent", backgroundParent);
            v("backgroundLabelParent", backgroundLabelParent);
            v("quitGameButton", quitGameButton);
            v("quitGameParent", quitGameParent);
            v("quitButtonLabel", quitButtonLabel);
        }
    };

    static constexpr const char* kGenericPopup = "Popups/GenericPopup";

    platform::Ref<platform::GameObject> popupInstance;  // the daily challenge warning while it is open
    std::vector<std::string> resolutionStrings;         // emptied at each showing; nothing fills it
    UI ui;
    bool resize = false;      // shown once
    bool isGameOver = false;  // set by the match once it has ended: leaving then needs no warning
    // The desktop display group's choices; nothing applies them.
    bool tempVsync = false;
    bool tempFullscreen = false;
    int32_t tempDisplayMode = 0;
    std::string tempResolution;
    int32_t startWidth = 0;
    int32_t startHeight = 0;
    platform::Ref<platform::GameObject> popupRef;

    template <class V>
    void VisitFields(V& v) {
        GenericPopup::VisitFields(v);
        v("ui", ui);
        v("isGameOver", isGameOver);
    }

    // Only shows the panel; the texts and answers of a generic popup do not apply to it.
    void Init(Action confirmAction, Action cancelAction, const PopupSetup& setup, bool velinaEqualsCancel,
              bool hideConfirm, bool alreadyLocalized) override;

    void OnSoundFXToggleSwitchValue(bool nValue);
    void OnMusicToggleSwitchValue(bool nValue);
    void OnSpeedToggleSwitchValue(bool nValue);
    void OnBatteryToggleSwitchValue(bool nValue);
    void OnDiceToggleSwitchValue(bool nValue);
    void OnZoomToggleSwitchValue(bool nValue);
    void OnReplayToggleSwitchValue(bool nValue);
    void ChangeLanguage();
    void ChangeBackground();

    void OpenCloseMenu();      // the menu's popup: gone
    void OpenCloseGameplay();  // the match's panel: shown or hidden

    void ConfirmExit();
    void ConfirmExitMenu();
    void ConfirmExitDailyChallenge();

    void OpenPopup(Action confirmCallback, Action cancelCallback, const std::string& title,
                   const std::string& description, const std::string& confirm, const std::string& cancel,
                   const std::string& playerName);
    void ClosePopup();

    // Desktop display group (hidden here): choices are recorded, never applied.
    void OnVsync(bool value);
    void OnFullscreen(bool value);
    void OnDisplayModeChange(int value);
    void OnResolutionChange();
    void ApplyResolution() {}
    void OnMusicSliderValue(float) {}
    void OnSoundSliderValue(float) {}

protected:
    void OnEnable() override;

private:
    void Show();
    void ChangeTimeScale();
    void ShowQuitLabel();
    void ShowLanguage();
    void ShowBackground();
    void EnableApply();
    // A generic popup: through the menu's popup slot, or over this panel where there is no menu.
    platform::GameObject* OpenAnswerPopup(const PopupSetup& setup, Action confirm, Action cancel);
    void CloseAnswerPopup(platform::GameObject* popup);

    const char* quitLabelKey_ = "MENU_BTN_QUIT";
    bool subscribed_ = false;
};

// The panel's types and bindable methods ("Options.OnSoundFXToggleSwitchValue" ...) for templates.
void RegisterOptionsComponents();
