/*
 * Checks how the typed preference accessors map to keys, defaults and stored forms. Each test
 * binds a memory store to AppSettings, then writes through the accessors and reads the store
 * directly, or the other way round, so that both the key and the conversion are covered.
 */
#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "app/SettingsStore.h"
#include "app/StoredKeys.h"

using Game = DataManager::GamePlayerPrefs;
using Options = DataManager::OptionsPlayerPrefs;

namespace {

// The test framework builds a new fixture for each test, so each begins with an empty store.
// Unbinding afterwards keeps AppSettings from holding on to it.
class StoredSettings : public ::testing::Test {
protected:
    void SetUp() override { AppSettings::Bind(store); }
    void TearDown() override { AppSettings::Bind(nullptr); }
    std::shared_ptr<MemorySettingsStore> store = std::make_shared<MemorySettingsStore>();
};

// One row of the table: the stored key, the accessor pair and the value expected while the key is
// absent.
struct BoolSetting {
    const char* key;
    bool (*get)();
    void (*set)(bool);
    bool byDefault;
};

// Getter and setter are overloads of one name; the pointer type of each field selects the right
// one.
const BoolSetting kBools[] = {
    {"MSC", Options::MusicEnabled, Options::MusicEnabled, true},
    {"SFX", Options::SoundEnabled, Options::SoundEnabled, true},
    {"SPEED", Options::SpeedModeEnabled, Options::SpeedModeEnabled, false},
    {"BATTERY", Options::BatterySaveEnabled, Options::BatterySaveEnabled, false},
    {"DICE", Options::SkipDiceEnabled, Options::SkipDiceEnabled, false},
    {"VSYNC", Options::VsyncEnabled, Options::VsyncEnabled, false},
    {"ZOOM", Options::ZoomEnabled, Options::ZoomEnabled, false},
};

}  // namespace

TEST_F(StoredSettings, EmptyStoreGivesTheDefaults) {
    // The index counts from 0 but the default name from 1, so index 2 gives Player#3.
    EXPECT_EQ(Game::GetPlayerName(0), "Player#1");
    EXPECT_EQ(Game::GetPlayerName(2), "Player#3");
    EXPECT_EQ(Game::LastRankedSetting(), 0);
    EXPECT_EQ(Game::LastTimerSetting(), 10080);
    EXPECT_EQ(Game::LastAvatarOnline(), 0);
    EXPECT_EQ(Game::GetLastAvatar(3), 0);
    EXPECT_EQ(Game::LastAvatarP0(), 0);
    EXPECT_EQ(Game::LastAvatarP1(), 0);
    for (const auto& b : kBools) EXPECT_EQ(b.get(), b.byDefault) << b.key;
    EXPECT_FALSE(Options::ReplayEnabled());
    EXPECT_EQ(Options::SoundVolume(), 1.0f);
    EXPECT_EQ(Options::MusicVolume(), 1.0f);
    EXPECT_EQ(Options::SavedResolution(), "");
    EXPECT_EQ(Options::SavedDisplayMode(), 0);
    EXPECT_EQ(Options::GetMultiFiveLanguage(), "English");
}

TEST_F(StoredSettings, BooleansAreStoredAsIntegers) {
    for (const auto& b : kBools) {
        SCOPED_TRACE(b.key);
        // Writing the opposite of the default proves that the value was stored: MSC defaults to
        // true and becomes 0, SPEED defaults to false and becomes 1.
        b.set(!b.byDefault);
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(store->GetInt(b.key, -1), b.byDefault ? 0 : 1);
        EXPECT_EQ(b.get(), !b.byDefault);
        store->SetInt(b.key, 2);  // any non-zero value is true
        EXPECT_TRUE(b.get());
        store->SetInt(b.key, 0);
        EXPECT_FALSE(b.get());
    }
}

TEST_F(StoredSettings, ReplayAndVolumesAreStoredButNotRead) {
    Options::ReplayEnabled(true);
    EXPECT_EQ(store->GetInt("REPLAY", -1), 1);
    // The getters keep answering with their defaults: 1 is stored for the replay but false comes
    // back, and a stored volume of 0.25 reads as 1.0.
    EXPECT_FALSE(Options::ReplayEnabled());
    Options::SoundVolume(0.25f);
    Options::MusicVolume(0.5f);
    EXPECT_EQ(store->GetFloat("SFXVLM", -1.0f), 0.25f);
    EXPECT_EQ(store->GetFloat("MSCVLM", -1.0f), 0.5f);
    EXPECT_EQ(Options::SoundVolume(), 1.0f);
    EXPECT_EQ(Options::MusicVolume(), 1.0f);
}

TEST_F(StoredSettings, KeysOfTheGameChoices) {
    Game::SetPlayerName(1, "Bo");
    Game::SetLastAvatar(1, 9);
    Game::LastAvatarP0(4);
    Game::LastTimerSetting(30);
    Game::LastRankedSetting(1);
    Game::LastAvatarOnline(17);
    Options::SavedResolution("1080x1920");
    Options::SavedDisplayMode(2);
    // Keys use the zero-based index unchanged, so the player with index 1 is stored under PLAYER1,
    // although the default name for that index would be Player#2.
    EXPECT_EQ(store->GetString("PLAYER1", ""), "Bo");
    EXPECT_EQ(store->GetInt("LOCALAVATARP1", -1), 9);
    EXPECT_EQ(Game::LastAvatarP1(), 9);  // the same key as the indexed accessor
    // Written through LastAvatarP0 and read by index, which shows the shared key from the other
    // direction.
    EXPECT_EQ(Game::GetLastAvatar(0), 4);
    EXPECT_EQ(store->GetInt("TIMER", -1), 30);
    EXPECT_EQ(store->GetInt("RANKED", -1), 1);
    EXPECT_EQ(store->GetInt("ONLINEAVATAR", -1), 17);
    EXPECT_EQ(store->GetString("RESOLUTION", ""), "1080x1920");
    EXPECT_EQ(store->GetInt("DISPLAYMODE", -1), 2);
    // Naming player 1 leaves player 0 with the default name.
    EXPECT_EQ(Game::GetPlayerName(0), "Player#1");
}

TEST_F(StoredSettings, LanguageOfTheArtwork) {
    // Five languages have their own artwork name, matched exactly. Others fall back to English,
    // including a known name in lower case and an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"English", "English"}, {"Italian", "Italian"},    {"French", "French"},  {"German", "German"},
        {"Spanish", "Spanish"}, {"Portuguese", "English"}, {"german", "English"}, {"", "English"},
    };
    for (const auto& [stored, expected] : cases) {
        store->SetString(StoredKeys::LastChosenLanguage, stored);
        EXPECT_EQ(Options::GetMultiFiveLanguage(), expected) << stored;
    }
}
