/*
 * Drives the options panel. Each enabling runs Show, which binds the buttons for the active scene,
 * sets the switches from the stored preferences and looks the texts up again. The switch handlers
 * write a preference first, and those for speed and battery then read it back and apply the plan
 * that OptionsPlan works out from it. Questions to the player open a generic popup whose answers
 * may arrive after the panel or the menu has gone, so they hold a Ref and test it. Language and
 * background texts follow change events rather than the handlers that cause the change.
 */
#include "app/options/Options.h"

#include "app/AppLog.h"
#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "app/MenuExpansion.h"
#include "app/ShellHooks.h"
#include "app/menu/MenuLogic.h"
#include "app/options/OptionsPlan.h"
#include "app/startup/InitHelper.h"
#include "app/startup/LoadingScreenManager.h"
#include "platform/Application.h"
#include "platform/ComponentRegistry.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/UiEvent.h"

using platform::GameObject;
using platform::Object;
using Prefs = DataManager::OptionsPlayerPrefs;

namespace {

int ActiveSceneIndex() {
    return platform::SceneManager::GetActiveScene().buildIndex();
}

void SetSwitch(const platform::Ref<platform::Toggle>& toggle, bool value) {
    // Showing the panel applies nothing: only a player's change runs a handler.
    if (toggle) toggle->SetIsOnWithoutNotify(value);
}

// Skips a node the template left unbound, so one Show serves panels with different parts.
void SetShown(const platform::Ref<GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

// Drops both actions without running them. Show is not called here; it follows from OnEnable.
void Options::Init(Action, Action, const PopupSetup&, bool, bool, bool) {
    gameObject().SetActive(true);
}

void Options::OnEnable() {
    Show();
}

// Runs at each showing, so a handler must come off its button before it is added again; otherwise
// one click would run it twice, and a second toggle would undo the first.
void Options::Show() {
    if (ui.closeButton) ui.closeButton->onClick.RemoveAllListeners();
    if (ui.velinaButton) ui.velinaButton->onClick.RemoveAllListeners();
    if (ui.quitGameButton) ui.quitGameButton->onClick.RemoveAllListeners();

    // Stays empty when there is no current game, which makes ForScene choose the plain exit.
    std::optional<MatchType> game;
    if (const auto& current = DataManager::Instance().CurrentGame) game = current->type;
    const OptionsPlan::SceneForm form = OptionsPlan::ForScene(ActiveSceneIndex(), game, isGameOver);
    auto close = form.menu ? &Options::OpenCloseMenu : &Options::OpenCloseGameplay;
    for (const auto& button : {ui.closeButton, ui.velinaButton}) {
        if (button) button->onClick.AddListener(this, close);
    }
    if (form.menu) {
        if (ui.applyButton) {
            // Removes only this panel's own handler, unlike the full clearing above, so other
            // listeners on the button stay.
            ui.applyButton->onClick.RemoveListener(this, &Options::ApplyResolution);
            ui.applyButton->onClick.AddListener(this, &Options::ApplyResolution);
        }
    } else {
        SetShown(ui.languageParent, false);
        SetShown(ui.languageLabelParent, false);
    }
    SetShown(ui.quitGameParent, true);
    // The listeners were cleared above, so one quit action is bound per showing. A change of
    // isGameOver therefore counts from the next showing, not while the panel is open.
    if (ui.quitGameButton) {
        switch (form.quit) {
            case OptionsPlan::QuitAction::ConfirmExitMenu:
                ui.quitGameButton->onClick.AddListener(this, &Options::ConfirmExitMenu);
                break;
            case OptionsPlan::QuitAction::ConfirmExitDailyChallenge:
                ui.quitGameButton->onClick.AddListener(this, &Options::ConfirmExitDailyChallenge);
                break;
            case OptionsPlan::QuitAction::ConfirmExit:
                ui.quitGameButton->onClick.AddListener(this, &Options::ConfirmExit);
                break;
        }
    }
    // Kept in a member so that a language change can translate the same key again without working
    // out the form anew.
    quitLabelKey_ = form.quitLabelKey;
    ShowQuitLabel();
    resolutionStrings.clear();

    SetSwitch(ui.soundToggle, Prefs::SoundEnabled());
    SetSwitch(ui.musicToggle, Prefs::MusicEnabled());
    SetSwitch(ui.speedToggle, Prefs::SpeedModeEnabled());
    SetSwitch(ui.zoomToggle, Prefs::ZoomEnabled());
    // A notifying set here could open the replay question just because the stored setting is on.
    SetSwitch(ui.replayToggle, Prefs::ReplayEnabled());
    SetSwitch(ui.batteryToggle, Prefs::BatterySaveEnabled());
    SetSwitch(ui.diceToggle, Prefs::SkipDiceEnabled());
    ShowLanguage();
    ShowBackground();

    // One subscription per panel is enough: the match shows the same panel again and again.
    if (!subscribed_) {
        subscribed_ = true;
        Shell::OnLanguageUpdated(*this, [this] {
            ShowQuitLabel();
            ShowLanguage();
            ShowBackground();
        });
        // ChangeBackground does not touch the text itself; this listener redraws it when the menu
        // reports a new expansion.
        if (form.menu) {
            if (MenuLogic* menu = MenuLogic::Instance())
                menu->MenuExpansionUpdated.AddListener(*this, [this] { ShowBackground(); });
        }
    }

    // These states are fixed and do not depend on the scene form; the zoom switch is still set
    // above although its node is hidden.
    SetShown(ui.zoomGo, false);
    SetShown(ui.steamAudio, false);
    SetShown(ui.steamOnlyOptions, false);
    SetShown(ui.vsyncGo, false);
    SetShown(ui.batteryGo, true);
    SetShown(ui.mobileAudio, true);
    resize = true;
}

void Options::ShowQuitLabel() {
    if (ui.quitButtonLabel) ui.quitButtonLabel->SetText(Shell::Localized(quitLabelKey_));
}

// One key serves all languages: the lookup's answer changes with the language, so no list of names
// is needed here.
void Options::ShowLanguage() {
    if (ui.languageText) ui.languageText->SetText(Shell::Localized("CURRENT_LANGUAGE_EXT"));
}

// Reads the shared expansion state instead of asking the menu, so the name can also be shown where
// no menu exists.
void Options::ShowBackground() {
    if (ui.backgroundText)
        ui.backgroundText->SetText(
            Shell::Localized(OptionsPlan::ExpansionNameKey(MenuExpansionState::menuExpansion)));
}

// --- switches ---------------------------------------------------------------------------------------

void Options::OnSoundFXToggleSwitchValue(bool nValue) {
    AudioManager::SoundOn(nValue);
}

void Options::OnMusicToggleSwitchValue(bool nValue) {
    AudioManager::MusicOn(nValue);
}

// The preference must be stored first, because ChangeTimeScale reads it back rather than taking
// the value.
void Options::OnSpeedToggleSwitchValue(bool nValue) {
    Prefs::SpeedModeEnabled(nValue);
    ChangeTimeScale();
}

// Outside the gameplay scene the plan is empty and the clock keeps its scale; only the preference
// has changed. In a match, speed on sets 2.0 and speed off sets 1.0.
void Options::ChangeTimeScale() {
    if (auto scale = OptionsPlan::TimeScale(ActiveSceneIndex(), Prefs::SpeedModeEnabled()))
        platform::Time::SetTimeScale(*scale);
}

void Options::OnBatteryToggleSwitchValue(bool nValue) {
    Prefs::BatterySaveEnabled(nValue);
    const auto plan = OptionsPlan::ForBattery(Prefs::BatterySaveEnabled(),
                                              {InitHelper::startWidth, InitHelper::startHeight});
    platform::Application::SetTargetFrameRate(plan.frame.frameRate);
    Shell::SetVSyncCount(plan.frame.vSyncCount);
    Shell::SetTextureLimit(plan.frame.textureLimit);
    // The plan has no resolution unless both recorded sizes are above zero. The frame rate, vsync
    // and texture limit are already applied by now, so returning skips only the resize.
    if (!plan.resolution) {
        AppLog::Warning("Options: no start resolution was recorded; the screen size is left as it is");
        return;
    }
    // A desktop window is never made full screen (as at the menu's start).
    Shell::SetResolution(plan.resolution->width, plan.resolution->height, !Shell::IsDesktop(),
                         plan.frame.frameRate);
}

void Options::OnDiceToggleSwitchValue(bool nValue) {
    Prefs::SkipDiceEnabled(nValue);
}

void Options::OnZoomToggleSwitchValue(bool nValue) {
    Prefs::ZoomEnabled(nValue);
}

// Switching off is stored at once, while switching on waits for the player's answer. Until then
// the toggle shows on although the preference is still off.
void Options::OnReplayToggleSwitchValue(bool nValue) {
    if (!nValue) {
        Prefs::ReplayEnabled(false);
        return;
    }
    PopupSetup setup;
    setup.title = "OPTIONS_POPUP_REPLAY_TITLE";
    setup.description = "OPTIONS_POPUP_REPLAY_DESCR";
    setup.confirm = "POPUP_BTN_CONFIRM";
    setup.cancel = "POPUP_BTN_CANCEL";
    // The answers need the popup in order to close it, but it exists only after they have been
    // handed over. This shared Ref is filled once the popup is open and read when an answer comes.
    auto popup = std::make_shared<platform::Ref<GameObject>>();
    auto answered = [this, popup](bool confirmed) {
        if (confirmed) Prefs::ReplayEnabled(true);
        CloseAnswerPopup(popup->Get());
        // Takes the stored value, not the answer, so cancelling turns the toggle back off, and
        // without running this handler again.
        SetSwitch(ui.replayToggle, Prefs::ReplayEnabled());
    };
    // The shared answer captures a bare this, so both callbacks must test this Ref before calling
    // it; the panel may be destroyed while the question is open.
    platform::Ref<Options> self(this);
    *popup = platform::Ref<GameObject>(OpenAnswerPopup(
        setup,
        [self, answered] {
            if (self) answered(true);
        },
        [self, answered] {
            if (self) answered(false);
        }));
}

GameObject* Options::OpenAnswerPopup(const PopupSetup& setup, Action confirm, Action cancel) {
    const GameObject* popupTemplate = platform::Resources::Load<GameObject>(kGenericPopup);
    if (MenuLogic* menu = MenuLogic::Instance())
        return menu->OpenPopup(popupTemplate, setup, std::move(confirm), std::move(cancel), true, false,
                               false);
    if (!popupTemplate) {
        AppLog::Error("Options: no template '" + std::string(kGenericPopup) + "'");
        return nullptr;
    }
    // Becomes a sibling of the panel, not a child, so hiding the panel does not hide the question.
    GameObject* popup = Object::Instantiate(*popupTemplate, gameObject().parent());
    if (auto* generic = popup->GetComponent<GenericPopup>())
        generic->Init(std::move(confirm), std::move(cancel), setup, true, false, false);
    return popup;
}

// Lets the menu close the popup only if its slot still holds this very one; otherwise ClosePopup
// would take away another popup opened since. A popup outside the slot is destroyed directly, and
// null does nothing.
void Options::CloseAnswerPopup(GameObject* popup) {
    MenuLogic* menu = MenuLogic::Instance();
    if (menu && popup && menu->currentPopupInstance() == popup) {
        menu->ClosePopup();
    } else if (popup) {
        Object::Destroy(popup);
    }
}

// --- cycles -----------------------------------------------------------------------------------------

void Options::ChangeLanguage() {
    LocalizationManager* manager = LocalizationManager::Instance();
    // Redraws nothing here: the panel's texts follow through the language subscription made in
    // Show.
    const auto next = OptionsPlan::NextLanguage(manager->CurrentLanguage());
    manager->CurrentLanguage(next);
    platform::Debug::Log("Options: language " + ZEV::Rules::EnumName(next));
}

void Options::ChangeBackground() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) {
        AppLog::Warning("Options: the menu theme changes only in the menu");
        return;
    }
    // Steps from the menu's own current value and hands the result back to it, so the menu stays
    // the one place that changes the theme.
    menu->CurrentMenuExpansion(OptionsPlan::NextMenuExpansion(menu->CurrentMenuExpansion()));
}

// --- closing and quitting -----------------------------------------------------------------------------

void Options::OpenCloseMenu() {
    Object::Destroy(&gameObject());
}

// The same call opens a hidden panel and closes a shown one; opening leads through OnEnable to
// Show, which refreshes everything.
void Options::OpenCloseGameplay() {
    gameObject().SetActive(!gameObject().activeSelf());
}

// Asks nothing itself. It is either bound straight to the quit button or run as the confirm answer
// of the daily challenge warning.
void Options::ConfirmExit() {
    AudioManager::StopMainMusic();
    DataManager& data = DataManager::Instance();
    data.isTutorialMode = false;
    LoadingScreenManager::Instance()->BackToMenu();
    // Comes after BackToMenu, so the game is still set while that call runs.
    data.CurrentGame.reset();
}

void Options::ConfirmExitMenu() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) {
        AppLog::Error("Options: no menu to ask before quitting");
        return;
    }
    PopupSetup setup;
    setup.title = "POPUP_QUIT_TITLE";
    setup.description = "POPUP_QUIT_DESCR";
    setup.confirm = "POPUP_BTN_CONFIRM";
    setup.cancel = "POPUP_BTN_CANCEL";
    // The answers use the menu and not the panel, so they still work if the panel is closed first;
    // the Ref covers the menu going away.
    platform::Ref<MenuLogic> held(menu);
    menu->OpenPopup(
        platform::Resources::Load<GameObject>(kGenericPopup), setup,
        [held] {
            if (held) held->Quit();
        },
        [held] {
            if (held) held->ClosePopup();
        },
        true, false, false);
}

// Makes the popup itself instead of using the menu's slot, since ForScene chooses this action only
// outside the menu scene.
void Options::ConfirmExitDailyChallenge() {
    const GameObject* popupTemplate = platform::Resources::Load<GameObject>(kGenericPopup);
    if (!popupTemplate) {
        AppLog::Error("Options: no template '" + std::string(kGenericPopup) + "'");
        return;
    }
    GameObject* popup = Object::Instantiate(*popupTemplate, gameObject().parent());
    // Cancel finds the popup through this member. Confirm does not destroy it but goes straight on
    // to ConfirmExit.
    popupInstance = popup;
    PopupSetup setup;
    setup.title = "DAILYCHALLENGE_QUIT_WARNING_TITLE";
    setup.description = "DAILYCHALLENGE_QUIT_WARNING_DESCR";
    setup.confirm = "POPUP_BTN_CONFIRM";
    setup.cancel = "POPUP_BTN_CANCEL";
    platform::Ref<Options> self(this);
    if (auto* generic = popup->GetComponent<GenericPopup>()) {
        generic->Init(
            [self] {
                if (self) self->ConfirmExit();
            },
            [self] {
                if (self) Object::Destroy(self->popupInstance);
            },
            setup, true, false, false);
    }
}

// Opens a question with the caller's own texts and answers. Without the template nothing opens and
// neither callback runs.
void Options::OpenPopup(Action confirmCallback, Action cancelCallback, const std::string& title,
                        const std::string& description, const std::string& confirm, const std::string& cancel,
                        const std::string& playerName) {
    const GameObject* popupTemplate = platform::Resources::Load<GameObject>(kGenericPopup);
    if (!popupTemplate) return;
    // Climbs to the topmost ancestor so that the popup lies outside the panel's branch; a panel
    // with no parent is itself the root.
    GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    GameObject* popup = Object::Instantiate(*popupTemplate, root);
    popupRef = popup;
    // The setup takes the player name third, before the two button texts, whereas this method
    // receives it last; keep the orders apart when adding a field.
    if (auto* generic = popup->GetComponent<GenericPopup>()) {
        generic->Init(std::move(confirmCallback), std::move(cancelCallback),
                      PopupSetup{title, description, playerName, confirm, cancel}, true, false, false);
    }
}

// Closes only the popup that OpenPopup recorded last; the daily challenge warning and the menu's
// slot are kept elsewhere.
void Options::ClosePopup() {
    Object::Destroy(popupRef);
    popupRef = {};
}

// --- desktop display group --------------------------------------------------------------------------

void Options::EnableApply() {
    if (ui.applyButton) ui.applyButton->SetInteractable(true);
}

void Options::OnVsync(bool value) {
    tempVsync = value;
    EnableApply();
}

void Options::OnFullscreen(bool value) {
    tempFullscreen = value;
    EnableApply();
}

void Options::OnDisplayModeChange(int value) {
    tempDisplayMode = value;
    EnableApply();
}

// Receives no value, so unlike its neighbours it leaves the recorded choices alone and only
// enables the button.
void Options::OnResolutionChange() {
    EnableApply();
}

// Templates find handlers by these strings, so renaming a method must not change its string unless
// the templates change too. Handlers that Show adds by pointer, such as ConfirmExit, need no
// entry.
void RegisterOptionsComponents() {
    platform::ComponentRegistry::Register<Options>("Options");
    using platform::RegisterUiMethod;
    RegisterUiMethod("Options.OnSoundFXToggleSwitchValue", &Options::OnSoundFXToggleSwitchValue);
    RegisterUiMethod("Options.OnMusicToggleSwitchValue", &Options::OnMusicToggleSwitchValue);
    RegisterUiMethod("Options.OnSpeedToggleSwitchValue", &Options::OnSpeedToggleSwitchValue);
    RegisterUiMethod("Options.OnBatteryToggleSwitchValue", &Options::OnBatteryToggleSwitchValue);
    RegisterUiMethod("Options.OnDiceToggleSwitchValue", &Options::OnDiceToggleSwitchValue);
    RegisterUiMethod("Options.OnZoomToggleSwitchValue", &Options::OnZoomToggleSwitchValue);
    RegisterUiMethod("Options.OnReplayToggleSwitchValue", &Options::OnReplayToggleSwitchValue);
    RegisterUiMethod("Options.ChangeLanguage", &Options::ChangeLanguage);
    RegisterUiMethod("Options.ChangeBackground", &Options::ChangeBackground);
    RegisterUiMethod("Options.OnVsync", &Options::OnVsync);
    RegisterUiMethod("Options.OnFullscreen", &Options::OnFullscreen);
    RegisterUiMethod("Options.OnDisplayModeChange", &Options::OnDisplayModeChange);
    RegisterUiMethod("Options.OnResolutionChange", &Options::OnResolutionChange);
    RegisterUiMethod("Options.OnMusicSliderValue", &Options::OnMusicSliderValue);
    RegisterUiMethod("Options.OnSoundSliderValue", &Options::OnSoundSliderValue);
    RegisterUiMethod("Options.OpenCloseGameplay", &Options::OpenCloseGameplay);
}
