/*
 * Boots the game in a test-owned engine, steps simulated frames and checks what a player would
 * meet: scenes, pages, popups, stored settings and service logs. Stored settings and device data
 * that start-up reads are set on the fixture's engine before the start, by Boot or by Boot::Start
 * with RunUntilMainMenu. Settle then follows in many tests, because the splash scene stays active
 * behind the finished menu until it has faded, and the back key does nothing until then. The last
 * part runs the built program as a child process instead and judges it by exit status and output.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "app/LoginState.h"
#include "app/SettingsStore.h"
#include "app/menu/AndroidBackCallback.h"
#include "app/menu/FaMenuAtlasManager.h"
#include "app/menu/MenuLogic.h"
#include "app/menu/PlaceholderPage.h"
#include "app/startup/CursorChange.h"
#include "app/startup/ISpriteAnimation.h"
#include "app/startup/InitHelper.h"
#include "app/startup/LaunchOptions.h"
#include "app/startup/LoadingScreenManager.h"
#include "app/startup/LogViewer.h"
#include "app/startup/MainScreen.h"
#include "app/startup/SplashScreenScript.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "backend/OnlineManager.h"
#include "match/TutorialManager.h"
#include "match/ZEVGraphicManager.h"
#include "platform/Application.h"
#include "platform/Journal.h"
#include "platform/PlayerPrefs.h"
#include "platform/QualitySettings.h"
#include "platform/SceneManager.h"
#include "platform/input/Screen.h"
#include "platform/services/GameServices.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceLog.h"
#include "social/FriendList.h"
#include "social/LoginPopup.h"

using platform::GameObject;
using platform::SceneManager;
using ui_probe::FindNamed;
using ui_probe::TextOf;

namespace {

// The helpers look the menu up again at each call, because Restart and a return to the menu scene
// build new objects. Menu() dereferences the instance unchecked, so it is for use once the menu
// has come up.
class BootTest : public BootFixture {
protected:
    MenuLogic& Menu() { return *MenuLogic::Instance(); }
    int ActiveScene() { return SceneManager::GetActiveScene().buildIndex(); }
    // Build indexes used by the tests: 0 InitScene, 1 MainMenuScene, 2 LoadingScene, 3 Gameplay.
    // Loaded and active differ: while the splash fades, scene 1 is loaded but scene 0 is still the
    // active one.
    bool Loaded(int index) { return SceneManager::GetSceneByBuildIndex(index).IsValid(); }
    void Tap(const GameObject& node) { ui_probe::Tap(*engine, node); }
    void Escape() { ui_probe::Key(*engine, platform::KeyCode::Escape); }
    // Null means either that no popup is open or that the open one has no such part, so tests
    // assert on the popup before they dereference a part.
    GameObject* PopupPart(const char* name) {
        GameObject* popup = Menu().currentPopupInstance();
        return popup ? FindNamed(*popup, name) : nullptr;
    }
    // A function that returns a reference cannot use ASSERT, so the EXPECT only names the label.
    // On an empty result at(0) then throws, which ends the test instead of reading past the end.
    // With several matches the first is taken.
    GameObject& ButtonLabelled(const std::string& text) {
        auto found = ui_probe::ButtonsLabelled(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.at(0)->gameObject();
    }
    // Past the splash's fade: the start scene is gone and the mode buttons are unlocked.
    void Settle() { Seconds(1.2); }
    std::vector<std::string> MissingKeys() { return LocalizationManager::Instance()->MissingKeys(); }
    // Start-up wipes the stored settings unless this mark is present, so a test that stores
    // settings for the first start calls this before booting.
    static void SkipTheFirstStartWipe() { AppSettings::Store().SetString("NewBackend", "true"); }
    // The lobbies offer the tutorial on their first visit; a walk over the pages has seen it.
    static void TutorialSeen() { AppSettings::Store().SetInt("FirstTime", 0); }
};

TEST_F(BootTest, AFreshStartShowsTheSplashThenTheMenuWithItsMusic) {
    // Enabled before the start, so that the scene list below begins with the very first unload.
    platform::Journal::Enable(true);
    Boot::Start(*engine, {});
    const Boot::HeadlessRun run = Boot::RunUntilMainMenu(*engine);
    ASSERT_TRUE(run.shown);
    EXPECT_GT(run.simulatedSeconds, SplashScreenScript::kDelaySeconds);  // the splash played first
    auto* splash = platform::Object::FindObjectOfType<ISpriteAnimation>(true);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->ended);
    EXPECT_EQ(ActiveScene(), 0);  // until the splash has faded out
    ASSERT_NE(Menu().Element("MainScreen"), nullptr);
    EXPECT_EQ(Menu().activePages, std::vector<std::string>{"MainScreen"});
    MainScreen* main = Menu().MainPage();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->modes->interactable);
    EXPECT_TRUE(AudioManager::Instance()->mainMusicSource->isPlaying());
    EXPECT_EQ(AudioManager::Instance()->mainMusicSource->clip->name, "MenuMusic");

    // Seconds rounds to whole frames and may land up to half a frame short, so the extra 0.05 s
    // carries the clock past the unlock time.
    Seconds(MainScreen::kUnlockSeconds + 0.05);
    EXPECT_TRUE(main->modes->interactable);
    Settle();
    EXPECT_FALSE(Loaded(0));
    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_EQ(InitHelper::builtVersion, 1);
    // The order matters: the menu is loaded while InitScene is still there, and InitScene goes
    // last, once the splash has faded.
    const auto scenes = platform::Journal::Details("scene");
    EXPECT_EQ(scenes, (std::vector<std::string>{"unload Untitled", "load InitScene", "load MainMenuScene",
                                                "unload InitScene"}));
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // missing keys.
    EXPECT_EQ(MissingKeys(), std::vector<std::string>{});
    EXPECT_EQ(errors, std::vector<std::string>{});
    platform::Journal::Enable(false);
}

TEST_F(BootTest, LeftControlDuringTheSplashOpensTheLogViewerForTheRestOfTheRun) {
    Boot::Start(*engine, {});
    // The key stays down for the whole run to the menu, so the test does not depend on the frame
    // in which start-up reads it. Releasing it before Settle shows that the viewer outlasts the
    // key.
    platform::Input::SimulateKeyDown(platform::KeyCode::LeftControl);
    ASSERT_TRUE(Boot::RunUntilMainMenu(*engine).shown);
    platform::Input::SimulateKeyUp(platform::KeyCode::LeftControl);
    Settle();
    ASSERT_TRUE(LogViewer::HasInstance());
    platform::Debug::LogWarning("a line for the viewer");
    Frames(1);
    EXPECT_NE(LogViewer::Instance()->Shown().find("a line for the viewer"), std::string::npos);
    // Objects in this scene survive scene changes, which is why the viewer is still there after
    // InitScene has been unloaded.
    EXPECT_EQ(LogViewer::Instance()->gameObject().scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(FaMenuAtlasManager::AtlasManager()->GetAvatarSprite("DIGITAL_AVATAR-30"), "DIGITAL_AVATAR-30");
    EXPECT_EQ(FaMenuAtlasManager::AtlasManager()->onlinePlayerAvatars.size(), 31u);
}

// On the first start the wipe also removes what the memory check stored, so battery saving ends up
// off. On the second start the NewBackend mark prevents the wipe, and the same 1024 of memory
// turns on battery saving and dice skipping for good.
TEST_F(BootTest, TheFirstStartWipesStoredSettingsOnceAndTheMemoryCheckThenHolds) {
    platform::PlayerPrefs::SetString("Probe", "from an earlier backend");
    engine->device().systemMemorySize = 1024;
    Boot();
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("Probe"));
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("CheckRam"));  // wiped with the rest
    EXPECT_EQ(platform::PlayerPrefs::GetString("NewBackend"), "true");
    EXPECT_FALSE(DataManager::OptionsPlayerPrefs::BatterySaveEnabled());

    Restart();
    // Restart brings a new engine with its own device, so the memory size has to be set again,
    // while the stored settings come back from the data folder.
    engine->device().systemMemorySize = 1024;
    platform::PlayerPrefs::SetString("Probe", "kept");
    Boot();
    EXPECT_EQ(platform::PlayerPrefs::GetString("Probe"), "kept");
    EXPECT_EQ(platform::PlayerPrefs::GetInt("CheckRam"), 1);
    EXPECT_TRUE(DataManager::OptionsPlayerPrefs::BatterySaveEnabled());
    EXPECT_TRUE(DataManager::OptionsPlayerPrefs::SkipDiceEnabled());
}

TEST_F(BootTest, ATapBeforeTheDelaySkipsTheSplashAndItThenShowsNothing) {
    Boot::Start(*engine, {});
    // The callback receives the frame number. The time limit is passed only to reach this third
    // argument.
    const auto run = Boot::RunUntilMainMenu(*engine, Boot::kGiveUpSeconds, [](int64_t frame) {
        if (frame == 10) platform::Input::SimulateTap({540, 960});
    });
    ASSERT_TRUE(run.shown);
    // The tap comes at frame 10 and the run may count 14 frames at most, so the menu has to follow
    // the tap almost at once.
    EXPECT_LT(run.frames, 15);
    auto* splash = platform::Object::FindObjectOfType<ISpriteAnimation>(true);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->skipped);
    // Tops the simulated time up to 1.1 s in total: after a run of 0.2 s, for example, it steps
    // another 0.9 s.
    Seconds(1.1 - run.simulatedSeconds);  // the animation starts at the 1 s mark, skipped
    // Looks the animation up again before the old pointer is used, since that would dangle if the
    // start scene had been unloaded. The argument true includes inactive objects, and this one is
    // inactive by now.
    ASSERT_NE(platform::Object::FindObjectOfType<ISpriteAnimation>(true), nullptr);
    EXPECT_TRUE(splash->playing);
    EXPECT_EQ(splash->currentFrame, 0);
    EXPECT_FALSE(splash->gameObject().activeSelf());
}

TEST_F(BootTest, ShowHoldsTheLoadingSceneJustOverTwoSecondsAndBackToMenuReturns) {
    Boot();
    Settle();
    // Enabled only after the menu has settled, which keeps the start-up scene changes out of the
    // list checked below.
    platform::Journal::Enable(true);
    LoadingScreenManager* loading = LoadingScreenManager::Instance();
    loading->Show(ZEV::Rules::Expansion::Wood);
    EXPECT_EQ(loading->expansion, ZEV::Rules::Expansion::Wood);
    loading->BackToMenu();  // ignored while the load runs
    EXPECT_FALSE(loading->goingBackToMenu);
    double shown = 0;
    // Runs until Gameplay is active and the loading scene has gone, with 600 frames as a limit so
    // that a stuck load fails instead of hanging. Each frame that ends with the loading scene
    // present adds one frame time to shown.
    for (int frame = 0; frame < 600 && (ActiveScene() != 3 || Loaded(2)); ++frame) {
        Frames(1);
        if (Loaded(2)) shown += Boot::kFrameSeconds;
    }
    ASSERT_EQ(ActiveScene(), 3);
    // Checked from both sides: a quick load must not cut the loading screen short, and the screen
    // must not linger 0.15 s or more past its minimum.
    EXPECT_GT(shown, LoadingScreenManager::kMinimumSeconds);
    EXPECT_LT(shown, LoadingScreenManager::kMinimumSeconds + 0.15);
    EXPECT_FALSE(Loaded(1));
    EXPECT_EQ(platform::Journal::Details("scene"),
              (std::vector<std::string>{"load LoadingScene", "unload MainMenuScene", "load Gameplay",
                                        "unload LoadingScene"}));
    EXPECT_NE(platform::Object::FindObjectOfType<ZEVGraphicManager>(), nullptr);
    EXPECT_FALSE(AndroidBackCallback::Instance()->hasAction());  // the menu's back action left with it
    Escape();
    EXPECT_EQ(ActiveScene(), 3);

    // The same call that was ignored during the load is accepted now that the load has finished.
    loading->BackToMenu();
    EXPECT_TRUE(loading->goingBackToMenu);
    for (int frame = 0; frame < 600 && !(ActiveScene() == 1 && !Loaded(2)); ++frame) Frames(1);
    EXPECT_FALSE(loading->goingBackToMenu);
    ASSERT_TRUE(Boot::MainMenuShown());
    EXPECT_FALSE(Menu().MainPage()->animator->enabled());  // the intro plays once per run
    EXPECT_EQ(MissingKeys(), std::vector<std::string>{});
    platform::Journal::Enable(false);
}

TEST_F(BootTest, TheTutorialButtonStartsTheTutorialAndItsOutroLeadsBackToTheMenu) {
    Boot();
    Settle();
    platform::Journal::Enable(true);
    // Puts a game in place beforehand: the tutorial must end up with its own one-player game, and
    // leaving it must clear the current game altogether.
    DataManager::Instance().CurrentGame = DataManager::GameInstance{};
    Tap(ButtonLabelled("Tutorial"));
    Frames(1);
    const auto scenes = platform::Journal::Details("scene");
    // Guards the two index reads below. Only the first two entries are compared: they show that
    // the tutorial goes from the menu straight to Gameplay, without the loading scene between
    // them.
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ((std::vector<std::string>{scenes[0], scenes[1]}),
              (std::vector<std::string>{"unload MainMenuScene", "load Gameplay"}));
    TutorialManager* tutorial = nullptr;
    // The manager exists only once Gameplay has been loaded, and its first text box may come later
    // still, so the lookup is repeated after each frame until both are there.
    for (int frame = 0; frame < 600 && !(tutorial && tutorial->currentTextBox); ++frame) {
        Frames(1);
        tutorial = platform::Object::FindObjectOfType<TutorialManager>(true);
    }
    ASSERT_TRUE(tutorial && tutorial->currentTextBox) << "the tutorial's first box";
    EXPECT_TRUE(DataManager::Instance().isTutorialMode);
    EXPECT_EQ(tutorial->currentTextBox->title->text(), "Welcome to Junction");
    ASSERT_TRUE(DataManager::Instance().CurrentGame) << "the tutorial's own one-player game";
    EXPECT_EQ(DataManager::Instance().CurrentGame->playerInstanceList.size(), 1u);

    // To the outro, whose menu button leaves the tutorial.
    tutorial->currentStatus = {Tutorials::MAIN, 8, 0};
    // Moves on from the status set by hand just above, which stands right before the outro. The
    // next assertion stops the test if the tutorial's steps change and this position no longer
    // leads there.
    tutorial->GoNextStep(false);
    ASSERT_EQ(tutorial->GetCurrentStep()->type, TutorialStepType::Outro);
    Frames(2);
    Tap(*tutorial->customOutro->FindChild("Buttons/Menu"));
    // Waits for scene 3 to go, since Gameplay is what the tutorial leaves behind. The other return
    // to the menu waits for the loading scene, index 2.
    for (int frame = 0; frame < 600 && !(ActiveScene() == 1 && !Loaded(3)); ++frame) Frames(1);
    EXPECT_TRUE(Boot::MainMenuShown());
    EXPECT_FALSE(DataManager::Instance().isTutorialMode);
    EXPECT_FALSE(DataManager::Instance().CurrentGame);
    platform::Journal::Enable(false);
}

TEST_F(BootTest, TheProfileButtonAsksASignedOutPlayerToLogInFirst) {
    Boot();
    Settle();
    // A precondition, not a result: the login popup is expected only for a player who is signed
    // out.
    ASSERT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    Tap(ButtonLabelled("Profile"));
    Frames(2);
    auto* login = platform::Object::FindObjectOfType<LoginPopup>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->content->activeInHierarchy());
    EXPECT_EQ(platform::Object::FindObjectOfType<FriendList>(), nullptr);
}

TEST_F(BootTest, EscapeOnTheMainMenuAsksBeforeQuitting) {
    Boot();
    Escape();  // the start scene is still the active one: nothing
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
    Settle();
    Escape();
    ASSERT_NE(Menu().currentPopupInstance(), nullptr);
    EXPECT_EQ(TextOf(*PopupPart("Title")), "Quit");
    EXPECT_EQ(TextOf(*PopupPart("Description")), "Do you want to quit the game?");
    // With the popup open the back key acts as a refusal: it closes the question and requests no
    // quit. The question therefore has to be opened once more before it can be confirmed.
    Escape();
    Frames(1);
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
    EXPECT_FALSE(engine->device().quitRequested);
    Escape();
    Tap(*PopupPart("ConfirmButton"));
    EXPECT_TRUE(engine->device().quitRequested);
}

// Reaches every page the configuration lists, in both layouts: by its navigation, then back by the back key
// and again by its back button.
void WalkEveryPage(MenuLogic& menu, platform::Engine& engine, bool landscape) {
    // Collects the ids that some button addresses with a leading '#': a target "#Page" adds
    // "Page". One such button anywhere is enough, so this pass has to finish before the walk
    // starts.
    std::set<std::string> overlays;
    for (const auto& [id, page] : menu.menuConfig->setup) {
        for (const auto& button : page.navConf.buttonsConfig) {
            const std::string& target = button.navigationCallback.callbackParameter;
            if (!target.empty() && target[0] == '#') overlays.insert(target.substr(1));
        }
    }
    for (const auto& [id, page] : menu.menuConfig->setup) {
        // The walk starts from the main page and returns to it after each round, so it is not
        // entered as a target itself.
        if (id == "MainScreen") continue;
        SCOPED_TRACE(id);
        const std::string back = page.androidCancelCallback.callbackParameter;
        for (bool byButton : {false, true}) {
            // Opens the parent first, because going back must end there. When the parent is
            // MainScreen nothing is needed: the boot or the end of the previous round has left the
            // menu on it.
            if (back != "MainScreen") menu.GoTo(back);  // the page it is reached from
            menu.GoTo((overlays.contains(id) ? "#" : "") + id);
            engine.Step(Boot::kFrameSeconds);
            GameObject* shown = menu.Element(id);
            // A failed ASSERT leaves only this function, so the calling test still carries on with
            // its own checks.
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->activeInHierarchy());
            // The two layouts keep their pages under different parents, so this catches a page
            // that was built into the wrong layout.
            EXPECT_EQ(shown->parent(), menu.Element(landscape ? "@Pages" : "Pages"));
            EXPECT_EQ(TextOf(*FindNamed(*shown, "Title")),
                      LocalizationManager::LocalizedString(PlaceholderPage::TitleKey(id)));
            if (byButton) {
                GameObject* backButton = FindNamed(*shown, "BackButton");
                ASSERT_NE(backButton, nullptr);
                ui_probe::Tap(engine, *backButton);
            } else {
                ui_probe::Key(engine, platform::KeyCode::Escape);
            }
            engine.Step(Boot::kFrameSeconds);
            // Leaving a page removes its element, so the shown pointer must not be used from here
            // on.
            EXPECT_EQ(menu.Element(id), nullptr);
            EXPECT_EQ(menu.LastPageIdentifier(), back);
            // Back has led to the parent, which need not be the main page. This restores the
            // starting point that the next round relies on.
            menu.GoTo("MainScreen");
            engine.Step(Boot::kFrameSeconds);
        }
    }
}

TEST_F(BootTest, EveryPageIsEnteredAndLeftInBothLayoutsWithEveryText) {
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        // The fixture has already made an engine for the portrait pass. The landscape pass needs a
        // new one, and runs over the same data folder as a second start.
        if (landscape) Restart();
        Boot::Options options;
        options.headless = true;
        options.landscape = landscape;
        Boot(options);
        Settle();
        TutorialSeen();
        EXPECT_EQ(Menu().isSteam, landscape);
        WalkEveryPage(Menu(), *engine, landscape);
        EXPECT_EQ(Menu().activePages, std::vector<std::string>{"MainScreen"});
        // The title check in the walk uses the same lookup on both sides and could agree on a
        // missing text. This list is what reveals one.
        EXPECT_EQ(MissingKeys(), std::vector<std::string>{});
        EXPECT_EQ(errors, std::vector<std::string>{});
    }
}

TEST_F(BootTest, TheMainPageButtonsLeadToTheirPages) {
    Boot();
    Settle();
    TutorialSeen();
    const std::pair<const char*, const char*> buttons[] = {{"Custom games", "CustomGames"},
                                                           {"Score attack", "ScoreAttack"},
                                                           {"Daily challenge", "DailyChallenge"},
                                                           {"Developer", "Developer"},
                                                           {"More", "More"}};
    for (const auto& [label, page] : buttons) {
        SCOPED_TRACE(label);
        Tap(ButtonLabelled(label));
        EXPECT_EQ(Menu().LastPageIdentifier(), page);
        Escape();
        Frames(1);
        EXPECT_EQ(Menu().LastPageIdentifier(), "MainScreen");
        Seconds(MainScreen::kUnlockSeconds + 0.05);  // a main page built afresh unlocks its modes again
    }
    Tap(*FindNamed(*Menu().Element("MainCorner"), "IconButton"));
    ASSERT_NE(PopupPart("Title"), nullptr);
    EXPECT_EQ(TextOf(*PopupPart("Title")), "Options");
    EXPECT_EQ(TextOf(*PopupPart("QuitGame")), "Quit game");
}

TEST_F(BootTest, TheBatterySaverHalvesTheLargestHandheldResolution) {
    SkipTheFirstStartWipe();
    // Stored before the start, because the resolution and frame rate are chosen on the way to the
    // menu.
    DataManager::OptionsPlayerPrefs::BatterySaveEnabled(true);
    auto& device = engine->device();
    device.display = {1080, 2400, 60};
    device.resolutions = {{720, 1600, 60}, {1080, 2400, 60}, {2400, 1080, 60}};
    platform::Screen::SetResolution(1080, 2400);
    Boot::Start(*engine, {});
    // Boot() leaves no gap between the start and the run to the menu, and this flag is changed in
    // that gap, so the two steps are written out here.
    LaunchOptions::desktop = false;  // a handheld
    ASSERT_TRUE(Boot::RunUntilMainMenu(*engine).shown);
    // The long side becomes the width: 2400 x 1080 at 60 Hz is halved to 1200 x 540 at 30. A
    // vSyncCount of 2 waits for two refreshes per frame, again 60 / 2 = 30, and a mipmap limit of
    // 1 drops the largest texture level.
    EXPECT_EQ(platform::Screen::width(), 1200);
    EXPECT_EQ(platform::Screen::height(), 540);
    EXPECT_TRUE(platform::Screen::fullScreen());
    EXPECT_EQ(platform::Screen::refreshRate(), 30);
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    EXPECT_EQ(platform::QualitySettings::vSyncCount(), 2);
    EXPECT_EQ(platform::QualitySettings::globalTextureMipmapLimit(), 1);
    EXPECT_EQ(InitHelper::startWidth, 2400);
    EXPECT_EQ(InitHelper::startHeight, 1080);
}

TEST_F(BootTest, OnTheDesktopTheMenuKeepsTheWindowAndOnlyHalvesItsRenderSize) {
    SkipTheFirstStartWipe();
    // Far larger than the window, so a width that stays at 540 shows that the desktop start does
    // not take its size from this list.
    engine->device().resolutions = {{2560, 1440, 60}};
    platform::Screen::SetResolution(540, 960);
    Boot();
    EXPECT_EQ(platform::Screen::width(), 540);
    EXPECT_FALSE(engine->device().resolutionSetByGame);
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);

    Restart();
    // Survives the coming start, because the first one had the NewBackend mark in place. The
    // window is then halved from 540 x 960 to 270 x 480 and stays a window.
    DataManager::OptionsPlayerPrefs::BatterySaveEnabled(true);
    platform::Screen::SetResolution(540, 960);
    Boot();
    EXPECT_EQ(platform::Screen::width(), 270);
    EXPECT_EQ(platform::Screen::height(), 480);
    EXPECT_FALSE(platform::Screen::fullScreen());
}

TEST_F(BootTest, TheRemoteNewsShowsOnceWhenItsIndexIsNewer) {
    SkipTheFirstStartWipe();
    // The news shows when its index is above the stored one: 3 against 2 here. Showing it stores
    // 3, so the second return to the menu compares 3 with 3 and stays quiet.
    AppSettings::Store().SetInt("LastRemote", 2);
    AppSettings::Store().SetString("LastChosenLanguage", "Japanese");  // news texts come in five languages
    const auto remote = platform::Application::persistentDataPath() / "RemoteConfig";
    std::filesystem::create_directories(remote);
    // The folder has to exist first, as a stream does not create one. The temporary stream closes
    // at the end of this statement, so the text is on disk before the boot fetches it.
    std::ofstream(remote / "production.json") << R"({"CurrentIndex": 3, "NeedButton": true,
        "EnglishDescription": "Hello", "EnglishLink": "https://example.org/news"})";
    Boot();  // the first fetch answers after the menu has looked
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
    platform::Journal::Enable(true);
    // Leaves the menu and comes back, so that a new menu start looks for news when the
    // configuration has already been fetched.
    auto again = [&] {
        Menu().StartTutorial();
        Frames(2);
        LoadingScreenManager::Instance()->BackToMenu();
        for (int frame = 0; frame < 600 && !(Boot::MainMenuShown() && !Loaded(2)); ++frame) Frames(1);
    };
    again();
    ASSERT_NE(Menu().currentPopupInstance(), nullptr);
    EXPECT_EQ(TextOf(*PopupPart("Title")), "News");
    EXPECT_EQ(TextOf(*PopupPart("Description")), "Hello");
    // The news asks for a button, which shows the confirm part alone. Its tap opens the link,
    // while closing the popup is left to a tap on the background.
    EXPECT_TRUE(PopupPart("ConfirmContainer")->activeSelf());
    EXPECT_FALSE(PopupPart("CancelContainer")->activeSelf());
    EXPECT_EQ(AppSettings::Store().GetInt("LastRemote", 0), 3);
    Tap(*PopupPart("ConfirmButton"));
    EXPECT_EQ(platform::Journal::Details("url"), std::vector<std::string>{"https://example.org/news"});
    EXPECT_NE(Menu().currentPopupInstance(), nullptr);  // confirm keeps it open
    EXPECT_TRUE(Menu().messageConfirmed);
    ui_probe::TapCorner(*engine, *PopupPart("Background"));
    Frames(1);
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);

    again();
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
    platform::Journal::Enable(false);
}

TEST_F(BootTest, AnOlderBuildIsToldThatANewerOneExists) {
    Boot::Start(*engine, {});
    // Set before the menu comes up, which is when the versions are compared. The distance of 1000
    // keeps the fetched version newer as build numbers grow.
    InitHelper::fetchedVersion = InitHelper::builtVersion + 1000;
    ASSERT_TRUE(Boot::RunUntilMainMenu(*engine).shown);
    ASSERT_NE(Menu().currentPopupInstance(), nullptr);
    EXPECT_EQ(TextOf(*PopupPart("Title")), "Update available");
    EXPECT_FALSE(Menu().versionConfirmed);
    Settle();
    Tap(*PopupPart("ConfirmButton"));
    Frames(1);
    EXPECT_TRUE(Menu().versionConfirmed);
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
}

TEST_F(BootTest, TheEndOfTheStartUpLoginUnlocksTheModesSooner) {
    Boot();
    // Set without Settle before it, because 1.2 s more could let the ordinary unlock come first
    // and hide the effect of the login.
    LoginState::finishedLogin = true;
    Seconds(MainScreen::kUnlockAfterLoginSeconds + 0.05);
    EXPECT_TRUE(Menu().MainPage()->modes->interactable);
    EXPECT_TRUE(Menu().MainPage()->showed);
}

TEST_F(BootTest, AchievementsShowAfterSignInOrTheTimeoutError) {
    Boot();
    Settle();
    EXPECT_TRUE(platform::GameServices::IsSignedIn());  // signed in by the menu start
    Menu().GoTo("More");
    Frames(1);
    Tap(ButtonLabelled("Achievements"));
    // The page lies on top of More instead of replacing it, so going back uncovers More.
    EXPECT_EQ(Menu().activePages, (std::vector<std::string>{"More", "Achievements"}));
    Escape();
    Frames(1);
    EXPECT_EQ(Menu().activePages, std::vector<std::string>{"More"});

    Restart();
    Boot::Start(*engine, {});
    // Set between the start and the menu, because the menu start already tries to sign in.
    platform::GameServices::SetSignInFails(true);
    ASSERT_TRUE(Boot::RunUntilMainMenu(*engine).shown);
    Settle();
    Menu().GoToAchievements();
    Frames(1);
    ASSERT_NE(Menu().currentPopupInstance(), nullptr);
    EXPECT_EQ(TextOf(*PopupPart("Description")),
              LocalizationManager::LocalizedString("ONLINE_ERROR_TIMEOUT"));
    const auto asked = platform::ServiceLog::Lines(platform::GameServices::kLogFile);
    // One failure comes from the menu start and one from the request for the achievements. The
    // first half of the test signed in successfully and adds none.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "sign-in failed"), 2);
}

TEST_F(BootTest, OneRemoteConfigurationObjectFetchesAtEveryMenuStart) {
    Boot();
    Settle();
    Menu().StartTutorial();
    Frames(2);
    // Loads the menu scene directly, which makes a second menu start within the same run.
    SceneManager::LoadSceneAsync(1);
    Frames(2);
    // The object must not be doubled by the second menu start, yet each of the two starts has to
    // ask again, hence one object and two log entries of each kind.
    EXPECT_EQ(platform::Object::FindObjectsOfType<CursorChange>(true).size(), 1u);
    const auto asked = platform::ServiceLog::Lines(platform::RemoteConfig::kLogFile);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "SetEnvironmentID production"), 2);
    EXPECT_EQ(std::count_if(
                  asked.begin(), asked.end(),
                  [](const std::string& line) { return line.starts_with("FetchConfigs production {} {}"); }),
              2);
}

TEST(BootArguments, CommandLineIsCheckedAndAServerMustBeAWebAddress) {
    // Each argv includes the program name, as main would receive it. For a rejected line only ok
    // counts, since its options are not compared.
    struct Case {
        std::vector<const char*> argv;
        bool ok;
        bool landscape, headless, help;
        std::string server;
    } cases[] = {
        {{"junction"}, true, false, false, false, ""},
        {{"junction", "--landscape", "--headless"}, true, true, true, false, ""},
        {{"junction", "--help"}, true, false, false, true, ""},
        {{"junction", "--server", "https://play.example.org:8787"},
         true,
         false,
         false,
         false,
         "https://play.example.org:8787"},
        {{"junction", "--server", "ftp://example.org"}, false, false, false, false, ""},
        {{"junction", "--server", "http://"}, false, false, false, false, ""},
        {{"junction", "--server"}, false, false, false, false, ""},
        {{"junction", "--fast"}, false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        // The first case has only the program name, so reading argv[1] without this test would go
        // past its end.
        SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "none");
        const auto parsed = Boot::ParseArguments(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(parsed.error.empty(), c.ok) << parsed.error;
        if (!c.ok) continue;
        EXPECT_EQ(parsed.options.landscape, c.landscape);
        EXPECT_EQ(parsed.options.headless, c.headless);
        EXPECT_EQ(parsed.options.help, c.help);
        EXPECT_EQ(parsed.options.server, c.server);
    }
}

TEST(BootArguments, TheVersionTextStartsWithTheProjectVersion) {
    std::ifstream file(std::string(JUNCTION_ASSETS_DIR) + "/version.txt");
    std::string version;
    std::getline(file, version);
    EXPECT_TRUE(version.starts_with(JUNCTION_PROJECT_VERSION)) << version;
    // Stricter than the line above: a project version of 1.2.3 needs exactly "1.2.3b1" as the
    // first line. A file that cannot be opened leaves the text empty and fails here.
    EXPECT_EQ(version, std::string(JUNCTION_PROJECT_VERSION) + "b1");
}

}  // namespace

namespace {

// A status of -1 stands for a program that could not be started or did not exit normally, so it
// cannot be mistaken for an exit code.
struct Ran {
    int status = -1;
    std::string output;
};

Ran RunGame(const std::string& arguments, const std::filesystem::path& data, const std::string& assets = "") {
    // Builds a shell line such as JUNCTION_DATA_DIR='/tmp/a' '/bin/game' --headless 2>&1. The
    // quotes keep paths with spaces whole, the arguments stay unquoted so that the shell splits
    // them, and error output joins the normal output. Empty assets leave that variable unset here.
    const std::string command = "JUNCTION_DATA_DIR='" + data.string() + "' " +
                                (assets.empty() ? "" : "JUNCTION_ASSETS_DIR='" + assets + "' ") + "'" +
                                JUNCTION_GAME_BINARY + "' " + arguments + " 2>&1";
    Ran ran;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return ran;
    // A line longer than 511 characters arrives in pieces, which the loop joins again. Reading to
    // the end before pclose keeps the child from blocking on a full pipe.
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) ran.output += buffer;
    // pclose waits for the child and returns a wait status, not the exit code, so the code has to
    // be extracted from it.
    const int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// Uses the fixture for its temporary folder and clean-up. The engine made in this process plays no
// part in the child runs.
class GameProgram : public BootFixture {};

TEST_F(GameProgram, HeadlessRunReportsTheMainMenuAndBadArgumentsExitTwo) {
    // A data folder apart from the one the fixture's engine uses. The runs in this test share it,
    // so the later ones find what the first one left.
    const Ran headless = RunGame("--headless", folder / "program");
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_TRUE(
        std::regex_search(headless.output, std::regex(R"(main menu shown after \d+ frames \(\d+ ms\))")))
        << headless.output;

    const Ran landscape =
        RunGame("--headless --landscape --server http://127.0.0.1:8787", folder / "program");
    EXPECT_EQ(landscape.status, 0) << landscape.output;

    const Ran bad = RunGame("--headless --server ftp://example.org", folder / "program");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--server needs an http:// or https:// address, not 'ftp://example.org'"),
              std::string::npos)
        << bad.output;
    // An empty asset folder gives the program nothing to build the menu from. It then gives up
    // with status 1, distinct from the 2 for bad arguments.
    std::filesystem::create_directories(folder / "no-assets");
    const Ran lost = RunGame("--headless", folder / "program", (folder / "no-assets").string());
    EXPECT_EQ(lost.status, 1);
    EXPECT_NE(lost.output.find("the main menu did not show within 30 simulated seconds"), std::string::npos)
        << lost.output;
    const Ran help = RunGame("--help", folder / "program");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: junction"), std::string::npos);
}

}  // namespace
