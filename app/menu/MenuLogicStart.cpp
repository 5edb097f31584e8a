/*
 * Brings the menu up and holds a few of the actions that lead out of it. Start launches a
 * coroutine that sets up the managers, frame rate and resolution, opens a page if initDone is not
 * yet set, and then may wait at an old-version notice and after that at a news item. The popups
 * hand control back through versionConfirmed and messageConfirmed, which the coroutine polls once
 * a frame. The start size kept in InitHelper is shared by later calls, so they scale from the same
 * base.
 */
#include "app/AppLog.h"
#include "app/DataManager.h"
#include "app/SettingsStore.h"
#include "app/ShellHooks.h"
#include "app/StoredKeys.h"
#include "app/menu/MenuLogic.h"
#include "app/online/NotificationService.h"
#include "app/startup/InitHelper.h"
#include "app/startup/LoadingScreenManager.h"
#include "app/startup/MainScreen.h"
#include "app/startup/StartupRules.h"
#include "app/startup/ZEVScenes.h"
#include "platform/Application.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/Screen.h"
#include "platform/services/GameServices.h"
#include "platform/services/RemoteConfig.h"

using Options = DataManager::OptionsPlayerPrefs;
using platform::GameObject;

void MenuLogic::Start() {
    // A second MenuLogic stops here: it adds no listener and runs no second start sequence.
    if (instance_.Get() != this) return;
    // The local game services show their achievements screen as this menu's page.
    platform::GameServices::AchievementsScreenRequested().AddListener(*this,
                                                                      [this] { GoTo("#Achievements"); });
    StartCoroutine(StartSequence());
}

void MenuLogic::ApplyFrameAndResolution() {
    const bool battery = Options::BatterySaveEnabled();
    const StartupRules::FrameSettings frame = StartupRules::FrameSettingsFor(battery);
    platform::Application::SetTargetFrameRate(frame.frameRate);
    Shell::SetVSyncCount(frame.vSyncCount);
    Shell::SetTextureLimit(frame.textureLimit);

    LoadingScreenManager::Instance();
    // Must be set before the first GoTo, because page planning picks canvas, parent and template
    // by this flag.
    isSteam = IsLandscape();
    platform::Time::SetTimeScale(1);

    const bool desktop = Shell::IsDesktop();
    // Recorded once. A later call would otherwise measure a resolution this method had already
    // changed and scale from that.
    if (!InitHelper::savedRes) {
        const auto start =
            StartupRules::StartSize(Shell::CurrentResolution(), Shell::SupportedResolutions(), desktop);
        if (start.width > 0 && start.height > 0) {
            InitHelper::startWidth = start.width;
            InitHelper::startHeight = start.height;
            InitHelper::savedRes = true;
        }
    }
    if (!InitHelper::savedRes) return;  // a size never recorded is not applied
    // A desktop window at full size keeps following the player's resizing.
    if (desktop && !battery) return;
    const auto size = StartupRules::MenuSize({InitHelper::startWidth, InitHelper::startHeight}, battery);
    Shell::SetResolution(size.width, size.height, !desktop, frame.frameRate);
}

platform::Routine MenuLogic::StartSequence() {
    DataManager::Instance().CurrentOnlineGame = nullptr;
    NotificationService::Initialize();
    // The instance and the static pointer refer to the same manager.
    manager = GamesManagerFactory::Create();
    staticManager = manager;
    ApplyFrameAndResolution();

    if (!initDone) {
        // The answer is ignored and not waited for, so the menu opens whether or not the sign-in
        // succeeds.
        if (!platform::GameServices::IsSignedIn()) platform::GameServices::SignIn([](bool) {});
        // A square screen counts as landscape. The PortraitIOs flag is set in both cases: 1080 by
        // 1920 gives it together with PortaitAndroid, 1920 by 1080 together with LandscapeAndroid.
        const bool portrait = platform::Screen::width() < platform::Screen::height();
        currentPlatform = PlatformInclusions::PortraitIOs | (portrait ? PlatformInclusions::PortaitAndroid
                                                                      : PlatformInclusions::LandscapeAndroid);
        if (menuConfig) menuConfig->Init(this);
        // Runs while initDone is still false; PlanGoTo names no page to leave in that state, since
        // none has been shown yet.
        GoTo(lastPageIdentifier);
        if (menuCamera) menuCamera->SetActive(true);
        initDone = true;
        Shell::PlayMainMenuMusic();
    }
    InitHelper::justLaunched = false;
    if (MainScreen* main = MainPage(); main && main->animator) main->animator->SetTrigger("In");

    if (InitHelper::fetchedVersion > InitHelper::builtVersion) {
        OpenOldVersionNotice();
        while (!versionConfirmed) co_await platform::NextFrame{};
    }

    const int32_t currentIndex = platform::RemoteConfig::GetInt("CurrentIndex", 0);
    const int32_t lastRemote = AppSettings::Store().GetInt(StoredKeys::LastRemote, 0);
    if (StartupRules::NewsDue(currentIndex, lastRemote)) {
        // Stored before the popup opens, so the item counts as seen even if the program ends while
        // it is on screen.
        AppSettings::Store().SetInt(StoredKeys::LastRemote, currentIndex);
        OpenRemoteNews();
        while (!messageConfirmed) co_await platform::NextFrame{};
    }
}

// Both answers do the same: they close the popup and release the wait in StartSequence. If no
// popup could be opened, the flag is set at once, as no answer would ever come and the sequence
// would hang.
void MenuLogic::OpenOldVersionNotice() {
    PopupSetup setup;
    setup.title = "POPUP_OLD_VERSION_TITLE";
    setup.description = "POPUP_OLD_VERSION_DESCR";
    setup.confirm = "POPUP_BTN_OK";
    auto answer = [this] {
        ClosePopup();
        versionConfirmed = true;
    };
    if (!OpenPopup(platform::Resources::Load<GameObject>(kGenericPopup), setup, answer, answer, true, false,
                   false))
        versionConfirmed = true;
}

void MenuLogic::OpenRemoteNews() {
    // The language is the first part of the remote keys: a value of "X" reads "XDescription" and
    // "XLink". A key without a value gives an empty text.
    const std::string language = Options::GetMultiFiveLanguage();
    PopupSetup setup;
    setup.title = Shell::Localized("POPUP_TITLE_NEWS");
    setup.description = platform::RemoteConfig::GetString(language + "Description", "");
    const std::string link = platform::RemoteConfig::GetString(language + "Link", "");
    const bool needButton = platform::RemoteConfig::GetBool("NeedButton", false);
    GameObject* popup = OpenPopup(
        platform::Resources::Load<GameObject>(kNewsPopup), setup,
        [this, link] {
            GoToHttp(link);
            messageConfirmed = true;
        },
        [this] {
            ClosePopup();
            messageConfirmed = true;
        },
        true, !needButton, true);
    // As with the version notice, a popup that did not open must not leave StartSequence waiting.
    if (!popup) messageConfirmed = true;
}

void MenuLogic::GoToHttp(const std::string& destination) {
    // The destination may come from remote configuration, so it is checked here before the system
    // is asked to open it.
    if (!StartupRules::IsWebAddress(destination)) {
        AppLog::Warning("MenuLogic: '" + destination + "' is not a web address; not opened");
        return;
    }
    Shell::OpenURL(destination);
}

void MenuLogic::GoToAchievements() {
    if (platform::GameServices::IsSignedIn()) {
        platform::GameServices::ShowAchievementsUI();
        return;
    }
    // The sign-in may answer after this menu is gone. The callback therefore holds a Ref and tests
    // it before opening the error popup; the success path needs no menu.
    platform::Ref<MenuLogic> self(this);
    platform::GameServices::SignIn([self](bool success) {
        if (success) {
            platform::GameServices::ShowAchievementsUI();
        } else if (self) {
            self->OpenNetworkingErrorPopup(PelkorError::TIMEOUT);
        }
    });
}

void MenuLogic::StartTutorial() {
    DataManager& data = DataManager::Instance();
    // The game state is set before the load is requested, so the gameplay scene starts with no
    // current game and with tutorial mode on.
    data.CurrentGame.reset();
    data.tutorialStep = 0;  // MAIN
    data.isTutorialMode = true;
    platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
}

void MenuLogic::Quit() {
    Shell::Quit();
}
