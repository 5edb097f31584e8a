#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AsynchGame.h"
#include "app/DataFolder.h"
#include "app/GameInstance.h"
#include "app/GameText.h"

// The application's data object: the game handed from the menus to the match, the causes of the running
// match, the save files and the stored-settings accessors.
class DataManager {
public:
    using GameInstance = ::GameInstance;
    using PlayerInstance = ::PlayerInstance;
    using Clock = std::chrono::system_clock;

    // The one object of the run, created on first use over the persistent data folder.
    static DataManager& Instance();

    explicit DataManager(std::shared_ptr<IDataFolder> folder);

    static inline float macSensitivity = 20.0f;
    static inline float pcSensitivity = 50.0f;
    static inline float mobileSensitivity = 1.0f;

    std::string inspectLoad;  // game text of the board the Inspect view replays
    bool isTutorialMode = false;
    int32_t tutorialStep = 0;  // a TutorialConfiguration::Tutorials value; 0 is MAIN
    std::shared_ptr<AsynchGame> CurrentOnlineGame;
    std::optional<GameInstance> CurrentGame;
    GameText::CauseList saveList;  // causes accepted so far in the running match; empty before the first

    // The game text, with this object's causes.
    std::string ConfigAsString(const GameInstance& game) const;
    std::string CausesToString() const;
    std::string GetSaveString() const;  // empty when there is no current game
    GameText::ConfigRead StringToConfig(std::string_view load, GameInstance& game) const;
    // Also sets CurrentGame->isCheated when the text carries a check value.
    GameText::CausesRead StringToCauses(std::string_view load);

    // Writes CurrentGame with saveList to its save file; isChallenge selects the online snapshot.
    // activePlayer and isAutosave have no effect. False when nothing could be written.
    bool Save(int32_t activePlayer, bool isAutosave, bool isChallenge);

    // Online snapshots of the signed-in player, by game id.
    bool SetChallengeSnapshot(const std::string& savepath);
    std::string GetChallengeSnapshot(const std::string& savepath);
    bool ChallengeStarted(const AsynchGame& onlineGame) const;
    void ChallengeAcknowledged(const AsynchGame& onlineGame);

    std::vector<GameInstance> GetGameList(MatchType type);
    void DeleteGame(const std::string& gamePath, bool isOnline);
    void DeleteOldGames();

    // Folder and file names under the data folder.
    std::string SaveFilesFolder() const;
    std::string ModeFolder(MatchType type) const;
    // None when no player is signed in or an id holds characters a file name must not.
    std::optional<std::string> ChallengeFolder() const;
    std::optional<std::string> ChallengePath(const std::string& gameId) const;

    // Ids that name files: letters, digits, '-' and '_' only.
    static bool IsSafeId(std::string_view id);

    // Tests pass time in; the default is the system clock.
    void SetClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

    IDataFolder& Folder() { return *folder_; }

    // Choices made when setting up games.
    struct GamePlayerPrefs {
        static constexpr const char* PLAYER = "PLAYER";
        static constexpr const char* RANKED = "RANKED";
        static constexpr const char* TIMER = "TIMER";
        static constexpr const char* ONLINEAVATAR = "ONLINEAVATAR";
        static constexpr const char* LOCALAVATARP = "LOCALAVATARP";
        static constexpr const char* LOCALAVATARP0 = "LOCALAVATARP0";
        static constexpr const char* LOCALAVATARP1 = "LOCALAVATARP1";
        static constexpr const char* LOCALAVATARP2 = "LOCALAVATARP2";
        static constexpr const char* LOCALAVATARP3 = "LOCALAVATARP3";

        static std::string GetPlayerName(int32_t index);
        static void SetPlayerName(int32_t index, const std::string& playerName);
        static int32_t LastRankedSetting();
        static void LastRankedSetting(int32_t value);
        static int32_t LastTimerSetting();
        static void LastTimerSetting(int32_t value);
        static int32_t LastAvatarOnline();
        static void LastAvatarOnline(int32_t value);
        static int32_t GetLastAvatar(int32_t localId);
        static void SetLastAvatar(int32_t localId, int32_t avatarIndex);
        static int32_t LastAvatarP0();
        static void LastAvatarP0(int32_t value);
        static int32_t LastAvatarP1();
        static void LastAvatarP1(int32_t value);
    };

    // Options.
    struct OptionsPlayerPrefs {
        static constexpr const char* MSC = "MSC";
        static constexpr const char* SFX = "SFX";
        static constexpr const char* SPEED = "SPEED";
        static constexpr const char* BATTERY = "BATTERY";
        static constexpr const char* DICE = "DICE";
        static constexpr const char* VSYNC = "VSYNC";
        static constexpr const char* ZOOM = "ZOOM";
        static constexpr const char* REPLAY = "REPLAY";
        static constexpr const char* SFXVLM = "SFXVLM";
        static constexpr const char* MSCVLM = "MSCVLM";
        static constexpr const char* RESOLUTION = "RESOLUTION";
        static constexpr const char* DISPLAYMODE = "DISPLAYMODE";
        static constexpr const char* FULLSCREEN = "FULLSCREEN";

        static bool MusicEnabled();
        static void MusicEnabled(bool value);
        static bool SoundEnabled();
        static void SoundEnabled(bool value);
        static bool SpeedModeEnabled();
        static void SpeedModeEnabled(bool value);
        static bool BatterySaveEnabled();
        static void BatterySaveEnabled(bool value);
        static bool SkipDiceEnabled();
        static void SkipDiceEnabled(bool value);
        static bool VsyncEnabled();
        static void VsyncEnabled(bool value);
        static bool ZoomEnabled();
        static void ZoomEnabled(bool value);
        static bool ReplayEnabled();  // always false: nothing acts on the replay option yet
        static void ReplayEnabled(bool value);
        static float SoundVolume();  // always 1.0: every sound plays at full volume
        static void SoundVolume(float value);
        static float MusicVolume();  // always 1.0
        static void MusicVolume(float value);
        static std::string SavedResolution();
        static void SavedResolution(const std::string& value);
        static int32_t SavedDisplayMode();
        static void SavedDisplayMode(int32_t value);
        // The chosen language when artwork exists for it, else "English".
        static std::string GetMultiFiveLanguage();
    };

private:
    std::string ComposeSaveText();
    bool WriteGameText(const std::string& path, const std::string& text);
    std::string NewCustomGamePath(const std::string& folder) const;

    std::shared_ptr<IDataFolder> folder_;
    std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
};
