/*
 * Checks the options panel in three settings: as planning functions, as a popup in the menu and as
 * a panel inside a match. The plan tests pass plain values to OptionsPlan and compare what it
 * decides about speed, battery, closing and quitting. The menu tests tap their way to the popup,
 * flip its switches and read back the stored preferences, the engine state and the labels. The
 * match tests load a small scene that already holds a hidden panel and toggle it in place.
 * Preferences, the start size and the current game are shared static or singleton state, so tests
 * write them directly and expect the panel to pick them up.
 */
#include <gtest/gtest.h>

#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/MenuExpansion.h"
#include "app/ZEVGraphicHelper.h"
#include "app/options/Options.h"
#include "app/options/OptionsPlan.h"
#include "app/startup/InitHelper.h"
#include "app/startup/LoadingScreenManager.h"
#include "app/tests/MenuShellSupport.h"
#include "platform/Application.h"
#include "platform/QualitySettings.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"

using platform::GameObject;
using Prefs = DataManager::OptionsPlayerPrefs;
using Language = LocalizationManager::Language;
using ui_probe::TextOf;
using ZEV::Rules::Expansion;

namespace {

TEST(OptionsPlanTest, CyclesSpeedAndBattery) {
    // The first pair is a step inside the cycle, the second its wrap-around: after Ukrainian comes
    // English again.
    EXPECT_EQ(OptionsPlan::NextLanguage(Language::English), Language::Italian);
    EXPECT_EQ(OptionsPlan::NextLanguage(Language::Ukrainian), Language::English);
    // The loop runs None, Wood, Desert and back to None. None of these three leads to Classic, but
    // a menu that starts on Classic still gets a next theme, Wood, and so joins the loop.
    const std::pair<Expansion, Expansion> themes[] = {{Expansion::None, Expansion::Wood},
                                                      {Expansion::Wood, Expansion::Desert},
                                                      {Expansion::Desert, Expansion::None},
                                                      {Expansion::Classic, Expansion::Wood}};
    for (auto [from, to] : themes) EXPECT_EQ(OptionsPlan::NextMenuExpansion(from), to);
    EXPECT_EQ(OptionsPlan::ExpansionNameKey(Expansion::Wood), "EXPANSION_NAME_WOOD");

    // An empty result means there is no scale to apply, which is different from a scale of 1. With
    // 3 as the first argument there is a value both ways: 2 with speed mode, 1 without, so
    // switching off also resets the clock.
    EXPECT_EQ(OptionsPlan::TimeScale(1, true), std::nullopt);
    EXPECT_EQ(OptionsPlan::TimeScale(3, true), 2.0f);
    EXPECT_EQ(OptionsPlan::TimeScale(3, false), 1.0f);

    // Saving halves each side, 1080 by 2400 becoming 540 by 1200, and switches the frame settings
    // along with it.
    const auto on = OptionsPlan::ForBattery(true, {1080, 2400});
    EXPECT_EQ(on.frame.frameRate, 30);
    EXPECT_EQ(on.frame.vSyncCount, 2);
    EXPECT_EQ(on.frame.textureLimit, 1);
    EXPECT_EQ(on.resolution, (StartupRules::Size{540, 1200}));
    EXPECT_EQ(OptionsPlan::ForBattery(false, {1080, 2400}).resolution, (StartupRules::Size{1080, 2400}));
    // One side being zero is enough to leave the resolution empty, whether saving goes on or off.
    // The frame settings don't depend on this, as the menu test on battery saving shows.
    EXPECT_EQ(OptionsPlan::ForBattery(true, {0, 0}).resolution, std::nullopt);
    EXPECT_EQ(OptionsPlan::ForBattery(false, {1080, 0}).resolution, std::nullopt);
}

TEST(OptionsPlanTest, TheSceneDecidesClosingAndQuitting) {
    using OptionsPlan::QuitAction;
    // The match type passed here has no effect: in scene 1 the answer is the menu's question even
    // with a daily challenge given.
    const auto menu = OptionsPlan::ForScene(1, MatchType::DailyChallenge, false);
    EXPECT_TRUE(menu.menu);
    EXPECT_TRUE(menu.showLanguage);
    EXPECT_EQ(menu.quit, QuitAction::ConfirmExitMenu);
    // The label keys are C strings, so they are compared by content; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(menu.quitLabelKey, "MENU_BTN_QUIT");

    const auto daily = OptionsPlan::ForScene(3, MatchType::DailyChallenge, false);
    EXPECT_FALSE(daily.menu);
    EXPECT_FALSE(daily.showLanguage);
    EXPECT_EQ(daily.quit, QuitAction::ConfirmExitDailyChallenge);
    EXPECT_STREQ(daily.quitLabelKey, "GAMEPLAY_BTN_QUIT");
    // The daily challenge question needs both a daily challenge and a false last argument. A true
    // there, another match type or no match type at all falls back to ConfirmExit.
    EXPECT_EQ(OptionsPlan::ForScene(3, MatchType::DailyChallenge, true).quit, QuitAction::ConfirmExit);
    EXPECT_EQ(OptionsPlan::ForScene(3, MatchType::ScoreAttack, false).quit, QuitAction::ConfirmExit);
    EXPECT_EQ(OptionsPlan::ForScene(3, std::nullopt, false).quit, QuitAction::ConfirmExit);
}

// The row must contain a node named Switch that carries a Toggle, as both lookups are dereferenced
// directly.
bool IsOn(GameObject& row) {
    return ui_probe::FindNamed(row, "Switch")->GetComponent<platform::Toggle>()->isOn();
}

// Reaches the popup by the same taps a player makes, so the menu's own opening path is exercised
// by each test built on it.
class OptionsMenuTest : public MenuShellTest {
protected:
    // The returned reference is to the component on the current popup. Tests keep it to reach the
    // panel's root while other popups open above it.
    Options& OpenOptions() {
        OpenMenu();
        Tap(Part(*Menu().Element("MainCorner"), "IconButton"));
        EXPECT_NE(Popup(), nullptr);
        // EXPECT does not leave the function, so the popup is tested again before its component is
        // fetched. ASSERT is not available here because it needs a function returning void.
        auto* options = Popup() ? Popup()->GetComponent<Options>() : nullptr;
        EXPECT_NE(options, nullptr);
        return *options;
    }
    // Several rows have a child named Switch, so the row is found first and the switch inside it
    // second. The panel is looked up anew on every call, which spares callers from passing it; it
    // has to be active to be found this way.
    void Flip(const char* row) {
        Tap(Part(Part(platform::Object::FindObjectOfType<Options>()->gameObject(), row), "Switch"));
    }
};

TEST_F(OptionsMenuTest, TheMenuPopupShowsTheStoredSwitchesAndEachTapStoresAndApplies) {
    // Stored before the panel opens, since the switches are expected to show these values as soon
    // as it appears.
    Prefs::SpeedModeEnabled(true);
    Prefs::SkipDiceEnabled(true);
    Options& options = OpenOptions();
    GameObject& root = options.gameObject();
    EXPECT_EQ(TextOf(Part(root, "Title")), "Options");
    EXPECT_EQ(TextOf(Part(root, "QuitGame")), "Quit game");
    EXPECT_EQ(TextOf(Part(root, "LanguageButton")), "English");
    EXPECT_EQ(TextOf(Part(root, "BackgroundButton")), "Base game");
    EXPECT_TRUE(IsOn(Part(root, "SoundRow")));
    EXPECT_TRUE(IsOn(Part(root, "SpeedRow")));
    EXPECT_TRUE(IsOn(Part(root, "DiceRow")));
    EXPECT_FALSE(IsOn(Part(root, "BatteryGo")));
    EXPECT_FALSE(Part(root, "ZoomGo").activeSelf());
    EXPECT_TRUE(Part(root, "ReplayGo").activeSelf());
    EXPECT_TRUE(options.resize);

    // Each audio flip is checked twice: the stored preference shows that the choice is kept,
    // AudioManager that it took effect at once.
    Flip("SoundRow");
    EXPECT_FALSE(Prefs::SoundEnabled());
    EXPECT_FALSE(AudioManager::SoundOn());
    Flip("MusicRow");
    EXPECT_FALSE(Prefs::MusicEnabled());
    EXPECT_FALSE(AudioManager::MusicOn());
    Flip("DiceRow");
    EXPECT_FALSE(Prefs::SkipDiceEnabled());
    // Double speed chosen in the menu is stored for the match; the menu keeps its pace.
    Flip("SpeedRow");
    // The switch began on, so it takes a second tap to bring it back to on and leave the
    // preference true.
    Flip("SpeedRow");
    EXPECT_TRUE(Prefs::SpeedModeEnabled());
    EXPECT_EQ(platform::Time::timeScale(), 1);

    Tap(Part(root, "Close"));
    // Gives the closed popup a frame to be destroyed before the lookups expect it gone.
    Frames(1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(platform::Object::FindObjectOfType<Options>(), nullptr);
    EXPECT_EQ(MissingKeys(), std::vector<std::string>{});
}

TEST_F(OptionsMenuTest, BatterySaverHalvesTheRecordedSizeAndRestoresItButNeverAsksForNoSize) {
    OpenOptions();
    // The size is recorded only after the panel has opened and is still the one that gets halved,
    // so it has to be read when the switch is flipped.
    InitHelper::startWidth = 1080;
    InitHelper::startHeight = 2400;
    auto& device = engine.device();
    Flip("BatteryGo");
    EXPECT_TRUE(Prefs::BatterySaveEnabled());
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    EXPECT_EQ(platform::QualitySettings::vSyncCount(), 2);
    EXPECT_EQ(platform::QualitySettings::globalTextureMipmapLimit(), 1);
    EXPECT_EQ(platform::Screen::width(), 540);
    EXPECT_EQ(platform::Screen::height(), 1200);
    EXPECT_TRUE(device.fullScreen);
    EXPECT_EQ(device.refreshRate, 30);

    // The way back applies the recorded 1080 by 2400 itself, so repeated switching can't shrink
    // the screen step by step.
    Flip("BatteryGo");
    EXPECT_FALSE(Prefs::BatterySaveEnabled());
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
    EXPECT_EQ(platform::QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(platform::QualitySettings::globalTextureMipmapLimit(), 0);
    EXPECT_EQ(platform::Screen::width(), 1080);
    EXPECT_EQ(platform::Screen::height(), 2400);
    EXPECT_EQ(device.refreshRate, 60);

    // With 0 by 0 recorded the plan has no resolution, so the screen keeps its 1080 by 2400 while
    // the frame rate still drops to 30. Halving the zeros would have asked for an empty screen.
    InitHelper::startWidth = InitHelper::startHeight = 0;
    Flip("BatteryGo");
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    EXPECT_EQ(platform::Screen::width(), 1080);
    EXPECT_EQ(platform::Screen::height(), 2400);
}

TEST_F(OptionsMenuTest, LanguageAndThemeCycleAndTheirLabelsFollow) {
    // Starts on the last language of the cycle, so that a single tap tests the wrap-around through
    // the button.
    LocalizationManager::Instance()->CurrentLanguage(Language::Ukrainian);
    Options& options = OpenOptions();
    GameObject& root = options.gameObject();
    EXPECT_EQ(TextOf(Part(root, "LanguageButton")), "Українська");
    Tap(Part(root, "LanguageButton"));
    EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage(), Language::English);
    EXPECT_EQ(LocalizationManager::LastChosenLanguage(), "English");
    EXPECT_EQ(TextOf(Part(root, "LanguageButton")), "English");

    // The theme is changed on the menu, not through the button, and the label must follow without
    // a frame passing.
    Menu().CurrentMenuExpansion(Expansion::Desert);
    EXPECT_EQ(TextOf(Part(root, "BackgroundButton")), "Desert");
    // The listener is added after the switch to Desert, so it counts just the tap that follows. A
    // count of 1 shows that one tap raises the event once.
    int themeChanges = 0;
    Menu().MenuExpansionUpdated.AddListener(Menu(), [&] { ++themeChanges; });
    Tap(Part(root, "BackgroundButton"));
    EXPECT_EQ(Menu().CurrentMenuExpansion(), Expansion::None);
    // The theme is held in three places that must agree: the menu, the static state and the name
    // of the last choice.
    EXPECT_EQ(MenuExpansionState::menuExpansion, Expansion::None);
    EXPECT_EQ(MenuLogic::LastChosenMenuExpansion(), "None");
    EXPECT_EQ(themeChanges, 1);
    EXPECT_EQ(TextOf(Part(root, "BackgroundButton")), "Base game");
    // None is followed by Wood, whose label reads "Forest". That is why the colours below are
    // looked up under Wood.
    Tap(Part(root, "BackgroundButton"));
    EXPECT_EQ(TextOf(Part(root, "BackgroundButton")), "Forest");
    // The panel takes the theme's colours.
    Frames(2);
    const ::ColorMap* palette = ZEVGraphicHelper::ColorMap();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(Part(root, "Header").GetComponent<platform::Image>()->color,
              palette->UiColor(Expansion::Wood, "Primary"));
    EXPECT_EQ(Part(root, "BackgroundButton").GetComponent<platform::Image>()->color,
              palette->UiColor(Expansion::Wood, "Secondary"));
}

TEST_F(OptionsMenuTest, ReplayAsksFirstAndStaysOffAndQuitAsksOverThePanel) {
    Options& options = OpenOptions();
    GameObject* panel = &options.gameObject();
    // Both answers must end alike: the question closes, the panel is the current popup again and
    // replay stays off. Confirming does not turn it on.
    for (const char* answer : {"CancelButton", "ConfirmButton"}) {
        SCOPED_TRACE(answer);
        Flip("ReplayGo");
        ASSERT_NE(Popup(), panel);
        EXPECT_EQ(TextOf(PopupPart("Title")), "Replay");
        // Two open popups show that the question is stacked on the panel and does not replace it,
        // which is what lets the panel return after the answer.
        EXPECT_EQ(Menu().openPopupCount(), 2);
        Tap(PopupPart(answer));
        Frames(1);
        EXPECT_EQ(Popup(), panel);
        EXPECT_FALSE(IsOn(Part(*panel, "ReplayGo")));
        EXPECT_FALSE(Prefs::ReplayEnabled());
    }

    // Quitting is tried twice: cancelling returns to the panel with no quit requested, and only
    // the confirmed second try reaches the device.
    Tap(Part(*panel, "QuitButton"));
    EXPECT_EQ(TextOf(PopupPart("Title")), "Quit");
    Tap(PopupPart("CancelButton"));
    Frames(1);
    EXPECT_EQ(Popup(), panel);
    EXPECT_FALSE(engine.device().quitRequested);
    Tap(Part(*panel, "QuitButton"));
    Tap(PopupPart("ConfirmButton"));
    EXPECT_TRUE(engine.device().quitRequested);
}

// The match's panel in a stand-in match scene: shown and hidden in place, leaving instead of quitting.
class OptionsGameplayTest : public ShellEngineTest {
protected:
    // The small scene is registered after RegisterAll and under the Gameplay index, because the
    // tests rely on that index loading the canvas built here.
    OptionsGameplayTest() {
        Scenes::RegisterAll();
        platform::SceneManager::Register(
            {Scenes::Index(ZEVScenes::Gameplay), "Gameplay", "Scenes/TestMatch", [](platform::Scene) {
                 GameObject* canvas = GameObject::Create("Canvas");
                 canvas->transform.anchorMin = {0, 0};
                 canvas->transform.anchorMax = {1, 1};
                 canvas->AddComponent<platform::Canvas>();
                 GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
                 // The panel becomes a child of the canvas, so whatever opens beside it shares
                 // that canvas as parent. The tests search there for the question and the warning.
                 platform::Object::Instantiate(
                     *platform::Resources::Load<GameObject>("Prefabs/Gameplay/OptionsPanel"), canvas);
             }});
    }
    // Loads the scene and hands out the panel still hidden; callers show it themselves with
    // OpenCloseGameplay.
    Options& OpenMatch() {
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
        Frames(2);
        // The argument includes inactive objects. Without it the search would miss the panel,
        // which starts hidden.
        auto* options = platform::Object::FindObjectOfType<Options>(true);
        EXPECT_NE(options, nullptr);
        EXPECT_FALSE(options->gameObject().activeSelf());
        return *options;
    }
    // For nodes that must exist. Where absence is a valid outcome the tests call FindNamed and
    // compare with null.
    GameObject& Part(GameObject& root, const char* name) { return *ui_probe::FindNamed(root, name); }
    void Tap(const GameObject& node) { ui_probe::Tap(engine, node); }
    GameObject* Warning(Options& options) { return options.popupInstance.Get(); }
};

TEST_F(OptionsGameplayTest, TheMatchPanelShowsAndHidesInPlaceAndSpeedsTheMatchUp) {
    Options& options = OpenMatch();
    // The call toggles: the panel was hidden, so this shows it.
    options.OpenCloseGameplay();
    GameObject& root = options.gameObject();
    ASSERT_TRUE(root.activeInHierarchy());
    EXPECT_FALSE(Part(root, "LanguageLabel").activeSelf());
    EXPECT_FALSE(Part(root, "LanguageButton").activeSelf());
    // The theme button does not exist in this panel at all, while the language nodes above are
    // present but inactive. Part would be the wrong lookup here.
    EXPECT_EQ(ui_probe::FindNamed(root, "BackgroundButton"), nullptr);
    EXPECT_EQ(TextOf(Part(root, "QuitGame")), "Leave game");

    // In a match the scale changes on the tap itself: 2 when switched on, 1 when switched off. In
    // the menu the same switch leaves the clock alone.
    Tap(Part(Part(root, "SpeedRow"), "Switch"));
    EXPECT_TRUE(Prefs::SpeedModeEnabled());
    EXPECT_EQ(platform::Time::timeScale(), 2);
    Tap(Part(Part(root, "SpeedRow"), "Switch"));
    EXPECT_EQ(platform::Time::timeScale(), 1);

    // Without a menu the replay question opens over the panel.
    Tap(Part(Part(root, "ReplayGo"), "Switch"));
    // Searched from the panel's parent, since the question is a sibling of the panel and not its
    // child.
    GameObject* question = ui_probe::FindNamed(*root.parent(), "GenericPopup");
    ASSERT_NE(question, nullptr);
    Tap(Part(*question, "ConfirmButton"));
    Frames(1);
    EXPECT_EQ(ui_probe::FindNamed(*root.parent(), "GenericPopup"), nullptr);
    EXPECT_FALSE(IsOn(Part(root, "ReplayGo")));

    // Closing only deactivates the panel. It is still found among the inactive objects, so the
    // same reference can be used to show it again.
    Tap(Part(root, "Close"));
    EXPECT_FALSE(root.activeSelf());
    EXPECT_NE(platform::Object::FindObjectOfType<Options>(true), nullptr);
    options.OpenCloseGameplay();
    EXPECT_TRUE(root.activeSelf());
    // A tap on the background closes the panel just as the Close button does.
    ui_probe::TapCorner(engine, Part(root, "Background"));
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(OptionsGameplayTest, ARunningDailyChallengeWarnsBeforeLeavingAndAnEndedOneLeavesAtOnce) {
    DataManager& data = DataManager::Instance();
    GameInstance daily;
    daily.type = MatchType::DailyChallenge;
    // Set before the scene loads, so the panel finds a running daily challenge when it asks how to
    // quit.
    data.CurrentGame = daily;
    // Switched on so that the reset to false on leaving can be observed.
    data.isTutorialMode = true;
    Options& options = OpenMatch();
    options.OpenCloseGameplay();
    GameObject& root = options.gameObject();

    Tap(Part(root, "QuitButton"));
    GameObject* warning = Warning(options);
    ASSERT_NE(warning, nullptr);
    // Having the panel's parent as its own, the warning lies beside the panel and can be destroyed
    // without touching it.
    EXPECT_EQ(warning->parent(), root.parent());
    EXPECT_EQ(TextOf(Part(*warning, "Title")), "Leave the daily challenge?");
    Tap(Part(*warning, "CancelButton"));
    Frames(1);
    EXPECT_EQ(Warning(options), nullptr);
    // Cancelling must leave the match untouched, so the same button can raise the warning again
    // below.
    EXPECT_TRUE(data.CurrentGame.has_value());

    Tap(Part(root, "QuitButton"));
    Tap(Part(*Warning(options), "ConfirmButton"));
    // Confirming clears the game, ends tutorial mode and starts loading within the tap; no frame
    // runs before these checks.
    EXPECT_FALSE(data.CurrentGame.has_value());
    EXPECT_FALSE(data.isTutorialMode);
    EXPECT_TRUE(LoadingScreenManager::Instance()->isLoading());
}

TEST_F(OptionsGameplayTest, AfterTheDailyChallengeEndedTheQuitButtonLeavesAtOnce) {
    GameInstance daily;
    daily.type = MatchType::DailyChallenge;
    DataManager::Instance().CurrentGame = daily;
    Options& options = OpenMatch();
    // The only difference from the running challenge that matters here: with this flag one tap
    // clears the game and starts loading, and no warning is created.
    options.isGameOver = true;
    options.OpenCloseGameplay();
    Tap(Part(options.gameObject(), "QuitButton"));
    EXPECT_EQ(Warning(options), nullptr);
    EXPECT_FALSE(DataManager::Instance().CurrentGame.has_value());
    EXPECT_TRUE(LoadingScreenManager::Instance()->isLoading());
}

}  // namespace
