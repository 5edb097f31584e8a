/*
 * Reads and writes the player's choices and options in the settings store, one key per value.
 * Calls go directly to the store and nothing is cached in this layer, so a setter's value is there
 * for the next getter that reads the same key. Getter and setter mostly share one name and differ
 * by the argument. Defaults are supplied at the moment of reading and are not written back.
 */
#include <array>

#include "app/DataManager.h"
#include "app/SettingsStore.h"
#include "app/StoredKeys.h"

namespace {

using Game = DataManager::GamePlayerPrefs;
using Options = DataManager::OptionsPlayerPrefs;

// Asks AppSettings on every call instead of keeping the reference, so no function here holds on to
// an earlier store.
ISettingsStore& Store() {
    return AppSettings::Store();
}

// The number follows the key with no separator: index 0 gives the key with "0" at its end.
// Changing this form would orphan the values already saved.
std::string Indexed(const char* key, int32_t index) {
    return key + std::to_string(index);
}

int32_t GetInt(const char* key, int32_t fallback) {
    return Store().GetInt(key, fallback);
}
void SetInt(const char* key, int32_t value) {
    Store().SetInt(key, value);
}

// Booleans are stored as integers; any non-zero value reads as true.
bool GetBool(const char* key, bool fallback) {
    // The fallback takes the same integer form, so a missing key with a fallback of true comes
    // back as 1 and reads as true.
    return Store().GetInt(key, fallback ? 1 : 0) != 0;
}
void SetBool(const char* key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

}  // namespace

std::string Game::GetPlayerName(int32_t index) {
    // The key uses the index from 0, but the default name counts from 1: index 0 without a stored
    // name gives "Player#1".
    return Store().GetString(Indexed(PLAYER, index), "Player#" + std::to_string(index + 1));
}
void Game::SetPlayerName(int32_t index, const std::string& playerName) {
    Store().SetString(Indexed(PLAYER, index), playerName);
}
int32_t Game::LastRankedSetting() {
    return GetInt(RANKED, 0);
}
void Game::LastRankedSetting(int32_t value) {
    SetInt(RANKED, value);
}
int32_t Game::LastTimerSetting() {
    // Without a stored choice the timer is TimerValues::g, which TimerSetting shows as 7 with the
    // day word.
    return GetInt(TIMER, static_cast<int32_t>(TimerValues::g));
}
void Game::LastTimerSetting(int32_t value) {
    SetInt(TIMER, value);
}
int32_t Game::LastAvatarOnline() {
    return GetInt(ONLINEAVATAR, 0);
}
void Game::LastAvatarOnline(int32_t value) {
    SetInt(ONLINEAVATAR, value);
}
// An id with nothing stored yields avatar 0. The setter below must build its key in the same way,
// or a saved avatar would not be found.
int32_t Game::GetLastAvatar(int32_t localId) {
    return Store().GetInt(Indexed(LOCALAVATARP, localId), 0);
}
void Game::SetLastAvatar(int32_t localId, int32_t avatarIndex) {
    Store().SetInt(Indexed(LOCALAVATARP, localId), avatarIndex);
}
int32_t Game::LastAvatarP0() {
    return GetInt(LOCALAVATARP0, 0);
}
void Game::LastAvatarP0(int32_t value) {
    SetInt(LOCALAVATARP0, value);
}
int32_t Game::LastAvatarP1() {
    return GetInt(LOCALAVATARP1, 0);
}
void Game::LastAvatarP1(int32_t value) {
    SetInt(LOCALAVATARP1, value);
}

// Until a first write, music and sound read as on, while speed mode, battery saving, dice
// skipping, vsync and zoom read as off.
bool Options::MusicEnabled() {
    return GetBool(MSC, true);
}
void Options::MusicEnabled(bool value) {
    SetBool(MSC, value);
}
bool Options::SoundEnabled() {
    return GetBool(SFX, true);
}
void Options::SoundEnabled(bool value) {
    SetBool(SFX, value);
}
bool Options::SpeedModeEnabled() {
    return GetBool(SPEED, false);
}
void Options::SpeedModeEnabled(bool value) {
    SetBool(SPEED, value);
}
bool Options::BatterySaveEnabled() {
    return GetBool(BATTERY, false);
}
void Options::BatterySaveEnabled(bool value) {
    SetBool(BATTERY, value);
}
bool Options::SkipDiceEnabled() {
    return GetBool(DICE, false);
}
void Options::SkipDiceEnabled(bool value) {
    SetBool(DICE, value);
}
bool Options::VsyncEnabled() {
    return GetBool(VSYNC, false);
}
void Options::VsyncEnabled(bool value) {
    SetBool(VSYNC, value);
}
bool Options::ZoomEnabled() {
    return GetBool(ZOOM, false);
}
void Options::ZoomEnabled(bool value) {
    SetBool(ZOOM, value);
}
bool Options::ReplayEnabled() {
    return false;
}
void Options::ReplayEnabled(bool value) {
    SetBool(REPLAY, value);
}
float Options::SoundVolume() {
    return 1.0f;
}
void Options::SoundVolume(float value) {
    Store().SetFloat(SFXVLM, value);
}
float Options::MusicVolume() {
    return 1.0f;
}
void Options::MusicVolume(float value) {
    Store().SetFloat(MSCVLM, value);
}
std::string Options::SavedResolution() {
    return Store().GetString(RESOLUTION, "");
}
void Options::SavedResolution(const std::string& value) {
    Store().SetString(RESOLUTION, value);
}
int32_t Options::SavedDisplayMode() {
    return GetInt(DISPLAYMODE, 0);
}
void Options::SavedDisplayMode(int32_t value) {
    SetInt(DISPLAYMODE, value);
}

// Narrows the stored language to the five names in the list. The comparison is exact and
// case-sensitive: "French" comes back unchanged, while a name outside the list gives "English".
std::string Options::GetMultiFiveLanguage() {
    static constexpr std::array<const char*, 5> kWithArtwork{"English", "Italian", "French", "German",
                                                             "Spanish"};
    // This is the same key and default that StoredKeys.h defines, so with nothing stored the first
    // entry matches.
    std::string language =
        Store().GetString(StoredKeys::LastChosenLanguage, StoredKeys::LastChosenLanguageDefault);
    for (const char* name : kWithArtwork)
        if (language == name) return language;
    return "English";
}
