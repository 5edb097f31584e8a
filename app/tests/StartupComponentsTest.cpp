/*
 * Runs the startup components in a headless engine: the splash animation, the watchdog, the
 * version label, the loading scene, the configuration lookup, the backend entry points, canvas
 * scaling and the generated menu art. Most tests build a small node tree, step frames by hand and
 * read public fields, the journal or the captured console. Journal, configuration cache and
 * factory are shared by the whole process, so the tests that touch them put them back at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/DataManager.h"
#include "app/SettingsStore.h"
#include "app/art/MenuArt.h"
#include "app/menu/CanvasScaler.h"
#include "app/online/GamesManager.h"
#include "app/online/PushNotificationsManager.h"
#include "app/startup/AppConfig.h"
#include "app/startup/ISpriteAnimation.h"
#include "app/startup/InitialLoading.h"
#include "app/startup/TextVersion.h"
#include "app/startup/TimeoutManager.h"
#include "app/startup/ZEVScenes.h"
#include "app/tests/ShellTestSupport.h"
#include "platform/Application.h"
#include "platform/Journal.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/sdl/SpriteRegistry.h"

using platform::GameObject;

namespace {

class StartupComponentsTest : public ShellEngineTest {};

TEST_F(StartupComponentsTest, FrameAnimationPlaysItsSequenceHoldsTheLastSpriteAndEnds) {
    platform::Journal::Enable(true);
    GameObject* node = GameObject::Create("Animation");
    // The node stays inactive while it is assembled, because awaking loads the sprites named by
    // the sequence and the sequence is assigned only after the component exists.
    node->SetActive(false);
    node->AddComponent<platform::Image>();
    node->AddComponent<platform::AudioSource>();
    auto* animation = node->AddComponent<ISpriteAnimation>();
    ISpriteAnimation::Animation sequence;
    sequence.sprite = "Logo";
    sequence.ResourceFolder = "Splash";
    // At 10 frames per second a step of 0.1 advances the animation by one frame. Twelve sprites
    // plus two extra frames end it on step 14: 1 + 10 + 2 steps leave it running, and one more
    // finishes it.
    sequence.fps = 10;
    sequence.extra = 2;
    sequence.sound = platform::AudioClip::Load("Audio/Splash/Splash");
    animation->animations = {sequence};
    node->SetActive(true);  // awakes: loads the sheet
    ASSERT_EQ(animation->animations[0].sprites.size(), 12u);
    auto* image = node->GetComponent<platform::Image>();

    animation->Play();
    Frames(1, 0.1);
    EXPECT_EQ(animation->currentFrame, 1);
    EXPECT_EQ(image->sprite, "Splash/Logo_01");
    EXPECT_EQ(platform::Journal::Details("sound"), std::vector<std::string>{"Splash"});  // on frame 1
    Frames(10, 0.1);
    EXPECT_EQ(image->sprite, "Splash/Logo_11");
    EXPECT_FALSE(animation->ended);
    Frames(2, 0.1);  // the last sprite stays for the extra frames
    EXPECT_FALSE(animation->ended);
    EXPECT_EQ(image->sprite, "Splash/Logo_11");
    Frames(1, 0.1);  // sprite count plus extra reached
    EXPECT_TRUE(animation->ended);
    EXPECT_FALSE(animation->playing);
    EXPECT_EQ(animation->currentFrame, 0);
    EXPECT_EQ(image->sprite, "Splash/Logo_11");
    // Still one entry after the whole run, so the sound is started once per sequence and not once
    // per frame.
    EXPECT_EQ(platform::Journal::Details("sound").size(), 1u);

    animation->Play();  // again from the first sequence
    // Skipping deactivates the node, so the three following steps leave the frame counter at 0.
    animation->Skip();
    Frames(3, 0.1);
    EXPECT_EQ(animation->currentFrame, 0);
    EXPECT_FALSE(node->activeSelf());
    platform::Journal::Enable(false);
}

TEST_F(StartupComponentsTest, FrameAnimationIsMutedWithSoundEffectsOff) {
    // The option has to be stored before the animation component is added: the node is active, and
    // the mute is checked without stepping a frame. The audio source likewise comes first, so that
    // there is something to mute.
    DataManager::OptionsPlayerPrefs::SoundEnabled(false);
    GameObject* node = GameObject::Create("Animation");
    auto* source = node->AddComponent<platform::AudioSource>();
    node->AddComponent<ISpriteAnimation>();
    EXPECT_TRUE(source->mute);
}

// Init sets expired at once, while the killer coroutine goes on running for as long as it finds
// the indicator active. Hiding the indicator ends the coroutine but does not clear expired.
TEST_F(StartupComponentsTest, WatchdogExpiresAtOnceAndStopsWithItsIndicator) {
    GameObject* indicator = GameObject::Create("Indicator");
    auto* watchdog = GameObject::Create("Watchdog")->AddComponent<TimeoutManager>();
    Frames(1);
    EXPECT_EQ(TimeoutManager::Instance, watchdog);
    watchdog->Init(indicator);
    EXPECT_TRUE(watchdog->expired);
    EXPECT_TRUE(engine.scheduler().IsRunning(watchdog->killer));
    indicator->SetActive(false);
    // The coroutine notices the change only when its wait is over, so 31 steps of one second are
    // run to get past it.
    Frames(31, 1.0);  // the next round finds the indicator gone
    EXPECT_FALSE(engine.scheduler().IsRunning(watchdog->killer));
    EXPECT_TRUE(watchdog->expired);
}

TEST_F(StartupComponentsTest, VersionLabelShowsTheApplicationVersion) {
    engine.device().version = "0.1.0";
    GameObject* node = GameObject::Create("Version");
    auto* label = node->AddComponent<platform::Text>();
    auto* version = node->AddComponent<TextVersion>();
    EXPECT_EQ(label->text(), "v0.1.0");
    // The first text appears as soon as the component is added. With this flag on, a later version
    // change reaches the label within one frame.
    version->alwaysUpdate = true;
    engine.device().version = "0.2.0";
    Frames(1);
    EXPECT_EQ(label->text(), "v0.2.0");
}

TEST_F(StartupComponentsTest, InitialLoadingWaitsForAPushStartUpThatNeverCallsBack) {
    platform::Journal::Enable(true);
    Scenes::RegisterAll();
    // Scene 0 is registered after the full set, with a builder that creates nothing but the
    // loading component, which keeps the test to that component's own work.
    platform::SceneManager::Register({0, "InitScene", "Scenes/InitScene", [](platform::Scene) {
                                          GameObject::Create("Loading")->AddComponent<InitialLoading>();
                                      }});
    // Set to false beforehand so that the true found after loading must come from the scene's
    // start.
    InitHelper::needAnimation = false;
    platform::SceneManager::LoadSceneAsync(0);
    Frames(2);
    auto* loading = platform::Object::FindObjectOfType<InitialLoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(InitHelper::needAnimation);
    EXPECT_EQ(InitHelper::builtVersion, 1);
    EXPECT_FALSE(platform::Input::multiTouchEnabled());
    // The stored 1 marks the memory check as done, which keeps it from being planned again on the
    // next start.
    EXPECT_EQ(AppSettings::Store().GetInt("CheckRam", 0), 1);
    loading->SkipSplashScreen();
    EXPECT_GE(loading->startTime, 10.0f);
    // Ten more seconds pass after the skip and the journal still ends with InitScene: no further
    // scene is loaded while the push callback is outstanding.
    Frames(10, 1.0);
    EXPECT_EQ(platform::Journal::Details("scene"),
              (std::vector<std::string>{"unload Untitled", "load InitScene"}));
    platform::Journal::Enable(false);
}

TEST_F(StartupComponentsTest, AppConfigIsFoundByTypeOnceWithWarningsForNoneOrMany) {
    // The found configuration is cached across tests, so it is dropped before each lookup that
    // must search again.
    AppConfig::Forget();
    const auto shipped = AppConfig::Instance();
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->BuildNumber, 1);
    for (const std::string* address : {&shipped->Urls.Privacy, &shipped->Urls.Terms, &shipped->Urls.Verdax})
        EXPECT_TRUE(address->starts_with("https://example.org/")) << *address;

    const auto debug = platform::Resources::Load<DebugConfig>("Config/DebugConfig");
    ASSERT_TRUE(debug);
    ASSERT_EQ(debug->players.size(), 1u);
    EXPECT_EQ(debug->players[0], (PlayerInstance{"Player#1", PlayerType::Human, 1, 0}));
    // The config field holds a path relative to the assets folder, without its extension.
    EXPECT_TRUE(std::filesystem::exists(std::string(JUNCTION_ASSETS_DIR) + "/" + debug->config + ".json"));

    const auto root = data.path() / "resources";
    std::filesystem::create_directories(root);
    platform::Resources::SetRoot(root);
    AppConfig::Forget();
    console.clear();
    EXPECT_FALSE(AppConfig::Instance());
    EXPECT_EQ(console,
              std::vector<std::string>{"AppConfig - Could not find any AppConfig in the resources folder."});
    for (const char* name : {"A", "B"}) {
        // The temporary stream closes at the end of the statement, so each file is complete before
        // the lookup. For A it holds the asset type and a BuildVersion of A; the lookup goes by
        // that type, not by the file name.
        std::ofstream(root / (std::string(name) + ".json"))
            << R"({"assetType": "AppConfig", "BuildVersion": ")" << name << R"("})";
    }
    // The resources were already searched while the folder was empty, so what they hold is dropped
    // before the new files are looked up.
    platform::Resources::UnloadAll();
    AppConfig::Forget();
    console.clear();
    ASSERT_TRUE(AppConfig::Instance());
    EXPECT_EQ(AppConfig::Instance()->BuildVersion, "A");
    // Instance was called twice but warned once, because the second call returned the cached
    // configuration.
    EXPECT_EQ(console, std::vector<std::string>{
                           "AppConfig - Multiple instances of the AppConfig found in the resources folder."});
    // Keeps the temporary configuration from reaching later tests.
    AppConfig::Forget();
}

TEST_F(StartupComponentsTest, FirstPiecesOfTheBackendSide) {
    int called = 0;
    PushNotificationsManager::Initialize([&called] { ++called; }, nullptr);
    Frames(3);
    EXPECT_EQ(called, 0);

    // Without an installed maker the factory yields null, so callers have to allow for that.
    EXPECT_EQ(GamesManagerFactory::Create(), nullptr);
    GamesManagerFactory::Install([] { return std::make_shared<IGamesManager>(); });
    // Both results are alive during the comparison, so different pointers really mean different
    // objects.
    EXPECT_NE(GamesManagerFactory::Create(), GamesManagerFactory::Create());  // a new one each time
    GamesManagerFactory::Install(nullptr);
}

// The last argument weighs width (0) against height (1). For 1080x2400 on a 1080x1920 reference
// the width ratio is 1.0 and the height ratio 1.25, and weight 0 gives 1.0.
TEST_F(StartupComponentsTest, CanvasScaleFitsTheReferenceLayout) {
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({540, 960}, {1080, 1920}, 0), 0.5f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({960, 540}, {1920, 1080}, 1), 0.5f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({1080, 2400}, {1080, 1920}, 0), 1.0f);
    // The ratios are 2 and 1, and weight 0.5 blends them as powers: 2^0.5 * 1^0.5 = 1.414, where a
    // plain average would give 1.5.
    EXPECT_NEAR(CanvasScaler::ScaleFor({2160, 1920}, {1080, 1920}, 0.5f), std::sqrt(2.0f), 1e-5);
    // A screen without width falls back to scale 1.
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({0, 100}, {1080, 1920}, 0.5f), 1.0f);
}

TEST_F(StartupComponentsTest, MenuArtDrawsEveryAvatarAndSplashFrame) {
    MenuArt::Register();
    EXPECT_EQ(MenuArt::AvatarName(0), "DIGITAL_AVATAR-00");
    EXPECT_EQ(MenuArt::AvatarName(30), "DIGITAL_AVATAR-30");
    for (int index = 0; index < MenuArt::kAvatarCount; ++index) {
        const auto sprite = platform::SpriteRegistry::Find(MenuArt::AvatarName(index));
        ASSERT_TRUE(sprite) << index;
        EXPECT_EQ(sprite->picture.width, 128);
        EXPECT_EQ(sprite->picture.at(64, 64)[3], 255);  // the round frame is filled
        EXPECT_EQ(sprite->picture.at(1, 1)[3], 0);      // its corners are not
    }
    EXPECT_NE(platform::SpriteRegistry::Find(MenuArt::AvatarName(1))->picture.pixels,
              platform::SpriteRegistry::Find(MenuArt::AvatarName(2))->picture.pixels);
    const auto first = platform::SpriteRegistry::Find(MenuArt::SplashFrame(0));
    const auto last = platform::SpriteRegistry::Find(MenuArt::SplashFrame(MenuArt::kSplashFrames - 1));
    ASSERT_TRUE(first && last);
    EXPECT_NE(first->picture.pixels, last->picture.pixels);  // the routes draw themselves in
    // The final splash frame equals the logo pixel for pixel, so going from one to the other shows
    // no jump.
    EXPECT_EQ(last->picture.pixels, platform::SpriteRegistry::Find(MenuArt::kLogo)->picture.pixels);
    for (const char* name : {MenuArt::kBackdrop, MenuArt::kButton, MenuArt::kPanel, MenuArt::kLoadingWheel,
                             "Menu/IconGear", "Menu/IconPlay", "Menu/IconGlobe", "Menu/IconDice",
                             "Menu/IconStar", "Menu/IconBook", "Menu/IconCalendar", "Menu/IconPeople"})
        EXPECT_TRUE(platform::SpriteRegistry::Find(name)) << name;
    // The button has to be sliced so that it can stretch without distorting its borders.
    EXPECT_TRUE(platform::SpriteRegistry::Find(MenuArt::kButton)->sliced());
}

}  // namespace
