/*
 * Takes the game from the command line to a running main menu. ParseArguments turns the arguments
 * into options; Start clears what an earlier run left in process-wide state, connects the backend,
 * registers components, art and scenes, and begins loading the first scene. That load is
 * asynchronous, so the menu appears only as the engine is stepped, which RunUntilMainMenu does for
 * headless runs while MainMenuShown tells it when to stop. The order in Start matters: the reset
 * comes before the backend is registered, and the resource root is set before the scene load is
 * requested.
 */
#include "apps/game/Boot.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/DataManager.h"
#include "app/LocalizationComponents.h"
#include "app/ShellComponents.h"
#include "app/art/MenuArt.h"
#include "app/art/ThemeArt.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/InitHelper.h"
#include "app/startup/LaunchOptions.h"
#include "app/startup/StartupRules.h"
#include "app/startup/ZEVScenes.h"
#include "backend/BackendStartup.h"
#include "backend/LeaderboardManager.h"
#include "lobbies/BoardPresetPopup.h"
#include "lobbies/DailyChallengeLeaderboards.h"
#include "lobbies/DailyModifier.h"
#include "match/MatchScene.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/input/Screen.h"
#include "platform/sdl/SpriteRegistry.h"
#include "platform/ui/UiComponents.h"
#include "results/GameOverPopupComponents.h"
#include "results/ScoreViewComponents.h"
#include "social/LoginPopupComponents.h"
#include "social/ScoreAttackResults.h"
#include "social/SocialComponents.h"

#ifndef JUNCTION_SOURCE_ASSETS
#define JUNCTION_SOURCE_ASSETS ""
#endif

namespace Boot {

namespace {

bool HasResources(const std::filesystem::path& root) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(root / "Scenes" / "InitScene.json", ignored);
}

// $JUNCTION_ASSETS_DIR, else the resources beside the program, else those of the source tree it was
// built from.
std::filesystem::path ResourceRoot() {
    const std::filesystem::path found = platform::Resources::DefaultRoot();
    // A root chosen through the environment is kept even when it has no scenes, so a wrong setting
    // is not hidden by the source tree.
    if (std::getenv("JUNCTION_ASSETS_DIR") || HasResources(found)) return found;
    const std::filesystem::path source = JUNCTION_SOURCE_ASSETS;
    return HasResources(source) ? source : found;
}

// Process-wide start-up values of a previous run in this process (tests boot several times).
void ResetRunState() {
    InitHelper::Reset();
    BackendStartup::ResetRunState();
    // A leaderboard warm-up cut off with its engine would otherwise count as started for good.
    Verdax::LeaderboardManager::ResetRun();
    // A start is never inside the tutorial: one left running by an earlier run would make the next match one.
    DataManager& data = DataManager::Instance();
    data.isTutorialMode = false;
    data.tutorialStep = 0;
    // MainMenuShown must not find a menu that belonged to an earlier engine.
    MenuLogic::staticManager = nullptr;
}

}  // namespace

std::string Usage() {
    return "usage: junction [--landscape] [--server URL [--ca-cert FILE]] [--headless [--autoplay SEED]] "
           "[--help]\n"
           "  --landscape      start with the window sideways (the tablet layout)\n"
           "  --server URL     the backend server to use (http:// or https://); default: the built-in one\n"
           "  --ca-cert FILE   the certificates that an https server is checked against; default: the "
           "system's\n"
           "  --headless       no window: run until the main menu shows, print how long it took, exit\n"
           "  --autoplay SEED  with --headless: start a custom match with that seed, play it by taps to its "
           "end,\n"
           "                   print its save file and a last line \"score N\"\n"
           "  --help           this text\n";
}

bool IsServerAddress(const std::string& address) {
    if (!StartupRules::IsWebAddress(address)) return false;
    const size_t host = address.find("://") + 3;
    return host < address.size() && address[host] != '/' && address[host] != ':';
}

// Stops at the first bad argument. --help does not end the parsing, so a mistake after it is still
// reported, and a repeated option takes its last value.
Parsed ParseArguments(int argc, const char* const* argv) {
    Parsed parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--landscape") {
            parsed.options.landscape = true;
        } else if (argument == "--headless") {
            parsed.options.headless = true;
        } else if (argument == "--help" || argument == "-h") {
            parsed.options.help = true;
        } else if (argument == "--server") {
            if (i + 1 >= argc) {
                parsed.error = "--server needs an address";
                return parsed;
            }
            parsed.options.server = argv[++i];
            if (!IsServerAddress(parsed.options.server)) {
                parsed.error =
                    "--server needs an http:// or https:// address, not '" + parsed.options.server + "'";
                return parsed;
            }
        } else if (argument == "--autoplay") {
            int32_t seed = 0;
            // A missing value becomes empty text and is refused with the same message. from_chars
            // must use up the whole text: "7x" stops at the x, and a number beyond 32 bits sets
            // fault. A minus sign is accepted.
            const char* text = i + 1 < argc ? argv[i + 1] : "";
            const auto [end, fault] = std::from_chars(text, text + std::strlen(text), seed);
            if (!*text || fault != std::errc() || *end) {
                parsed.error = "--autoplay needs a whole number seed";
                return parsed;
            }
            parsed.options.autoplaySeed = seed;
            ++i;
        } else if (argument == "--ca-cert") {
            if (i + 1 >= argc) {
                parsed.error = "--ca-cert needs a file";
                return parsed;
            }
            parsed.options.caCert = argv[++i];
        } else {
            parsed.error = "unknown argument '" + argument + "'";
            return parsed;
        }
    }
    // Checked after the loop so that the two options may come in either order. The optional is
    // tested, not the number, so seed 0 counts as given.
    if (parsed.options.autoplaySeed && !parsed.options.headless) parsed.error = "--autoplay needs --headless";
    return parsed;
}

void RegisterComponents() {
    platform::RegisterUiComponents();
    platform::RegisterAnimationComponents();
    platform::RegisterAudioComponents();
    RegisterLocalizationComponents();
    RegisterShellComponents();
    RegisterLoginPopupComponents();
    RegisterSocialComponents();
    platform::SpriteRegistry::RegisterBuiltins();
    MenuArt::Register();
    ThemeArt::Register();
    RegisterLobbyComponents();
}

std::string Start(platform::Engine&, const Options& options) {
    ResetRunState();
    BackendStartup::Register();
    if (std::string error = BackendStartup::Connect(options.server, options.caCert); !error.empty())
        return error;
    RegisterComponents();
    platform::Resources::SetRoot(ResourceRoot());

    LaunchOptions::desktop = true;
    LaunchOptions::server =
        options.server.empty() ? std::nullopt : std::optional<std::string>(options.server);
    // No window will supply a size in a headless run, so the layout gets a fixed one, portrait
    // unless landscape is asked for.
    if (options.headless) {
        if (options.landscape) {
            platform::Screen::SetResolution(1920, 1080);
        } else {
            platform::Screen::SetResolution(1080, 1920);
        }
    }

    Scenes::RegisterAll();
    MatchScene::Register();
    RegisterScoreViewComponents();
    GameOverPopupComponents::Register();
    LobbyLeaderboardComponents::Register();
    RegisterScoreAttackResults();
    RegisterModifierComponents();
    platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Init));
    return "";
}

bool MainMenuShown() {
    const MenuLogic* menu = MenuLogic::Instance();
    // The tests run from least to most ready: a manager exists, its set-up is done, and the page
    // can be found.
    return menu && menu->initDone && menu->Element("MainScreen") != nullptr;
}

HeadlessRun RunUntilMainMenu(platform::Engine& engine, double giveUpSeconds,
                             const std::function<void(int64_t frame)>& beforeFrame) {
    HeadlessRun run;
    // A menu that already shows gives zero frames. With the default limit of 30 s and 1/60 s a
    // frame, the loop gives up after about 1800 frames.
    while (!MainMenuShown() && run.simulatedSeconds < giveUpSeconds) {
        if (beforeFrame) beforeFrame(run.frames + 1);
        engine.Step(kFrameSeconds);
        ++run.frames;
        run.simulatedSeconds += kFrameSeconds;
    }
    // Asked again because the menu may have appeared on the very last step.
    run.shown = MainMenuShown();
    return run;
}

double MillisecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat: the start time in clock ticks since boot.
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The second field is the program name in parentheses, which may itself hold spaces or
    // parentheses, so counting starts after the last closing one.
    const size_t close = line.rfind(')');
    // CLOCK_BOOTTIME counts from boot and includes suspended time, as the start ticks do, so the
    // two can be subtracted.
    timespec now{};
    if (close == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    // Skipping the parenthesis and the space leaves field 3 as the first word, hence the index
    // starting at 3.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 22) {
            startTicks = std::stoull(field);
            break;
        }
    }
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    // With 100 ticks a second, a start at tick 12345 is 123.45 s; at 125.00 s the result is 1550
    // ms.
    return (nowSeconds - static_cast<double>(startTicks) / ticks) * 1000.0;
}

}  // namespace Boot
