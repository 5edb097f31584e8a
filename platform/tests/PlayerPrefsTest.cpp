/*
 * Covers plain and encrypted settings, mostly by writing them, replacing the engine and reading
 * them back from the same folder. Other tests edit the stored file between two engines to see how
 * damaged data is handled. The fixture owns its engine in an optional, because shutting it down
 * and starting it again is part of what is tested.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    PlayerPrefsTest() { Debug::SetEchoToStderr(false); }
    ~PlayerPrefsTest() override { Debug::SetEchoToStderr(true); }

    void Reopen() {
        // Shutting down writes pending settings, so the old engine must be gone before the new one
        // loads the file.
        engine.reset();
        engine.emplace();
    }
    // Needs a file on disk: call Save first, or the dereferenced result is empty.
    nlohmann::json StoredFile() { return nlohmann::json::parse(*Files::ReadAllText(engine->prefs().file())); }

    // Declared before engine so that the folder is ready when the engine starts and outlives it at
    // the end.
    testing::DataFolder data;
    std::optional<Engine> engine{std::in_place};
};

TEST_F(PlayerPrefsTest, SettingsPersistAcrossAReopen) {
    PlayerPrefs::SetInt("TIMER", 10080);
    PlayerPrefs::SetFloat("SFXVLM", 0.35f);
    PlayerPrefs::SetString("LastChosenLanguage", "Italian");
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("UNSAVED", 1);  // written at shutdown
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TIMER"), 10080);
    EXPECT_EQ(PlayerPrefs::GetFloat("SFXVLM"), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetString("LastChosenLanguage"), "Italian");
    EXPECT_EQ(PlayerPrefs::GetInt("UNSAVED"), 1);
}

TEST_F(PlayerPrefsTest, ATypedMissGivesTheDefault) {
    PlayerPrefs::SetInt("I", 5);
    PlayerPrefs::SetString("S", "text");
    // A value of another type is not converted: the integer 5 read as a float gives the default
    // 2.5, not 5.
    EXPECT_EQ(PlayerPrefs::GetInt("S", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("I", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("I", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
    EXPECT_TRUE(PlayerPrefs::HasKey("I"));
    PlayerPrefs::SetString("I", "now text");  // a key holds one type at a time
    EXPECT_EQ(PlayerPrefs::GetInt("I", -1), -1);
    PlayerPrefs::DeleteKey("I");
    EXPECT_FALSE(PlayerPrefs::HasKey("I"));
}

TEST_F(PlayerPrefsTest, DeleteAllClearsPlainAndEncryptedSettings) {
    PlayerPrefs::SetInt("CheckRam", 1);
    SecurePlayerPrefs::SetInt("ZEVACH_1", 3);
    // Clears both stores. The setting written after it must survive, and the reopen shows that the
    // old ones are gone from disk too.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("NewBackend", "true");
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("CheckRam"));
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("ZEVACH_1"));
    EXPECT_EQ(PlayerPrefs::GetString("NewBackend"), "true");
}

TEST_F(PlayerPrefsTest, EncryptedValuesPersistAndAreNotStoredInTheClear) {
    SecurePlayerPrefs::SetInt("BestScoreAttack_2", 87);
    SecurePlayerPrefs::SetString("OfflineScoreAttackSnapshot_2", "secret save text");
    SecurePlayerPrefs::Save();
    const std::string raw = *Files::ReadAllText(engine->prefs().file());
    EXPECT_EQ(raw.find("secret save text"), std::string::npos);

    struct stat info {};
    ASSERT_EQ(::stat(engine->prefs().keyFile().c_str(), &info), 0);
    // The mask removes the file-type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Reopen();
    EXPECT_EQ(SecurePlayerPrefs::GetInt("BestScoreAttack_2", -1), 87);
    EXPECT_EQ(SecurePlayerPrefs::GetString("OfflineScoreAttackSnapshot_2"), "secret save text");
    EXPECT_EQ(SecurePlayerPrefs::GetInt("BestScoreAttack_0", -1), -1);
}

TEST_F(PlayerPrefsTest, AnEncryptedValueTamperedWithOnDiskReadsAsMissing) {
    SecurePlayerPrefs::SetInt("ZEVACH_26", 4);
    SecurePlayerPrefs::SetInt("ZEVACH_27", 9);
    SecurePlayerPrefs::Save();
    nlohmann::json stored = StoredFile();
    std::string& sealed = stored["secure"]["ZEVACH_26"].get_ref<std::string&>();
    // Swaps one character in the middle for a different one, whatever it was: an 'A' becomes 'B',
    // and anything else becomes 'A'.
    sealed[sealed.size() / 2] = sealed[sealed.size() / 2] == 'A' ? 'B' : 'A';
    // The sealed text itself is intact here, so rejecting it means a value is tied to the key it
    // was stored under. The original under ZEVACH_27 still reads 9.
    stored["secure"]["ZEVACH_1"] = stored["secure"]["ZEVACH_27"];  // a value moved to another key
    std::ofstream(engine->prefs().file()) << stored.dump();
    engine.reset();  // nothing changed since the save, so the edited file stays
    engine.emplace();
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("ZEVACH_26"));
    EXPECT_EQ(SecurePlayerPrefs::GetInt("ZEVACH_26", -1), -1);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("ZEVACH_1", -1), -1);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("ZEVACH_27", -1), 9);
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // A copy of the path, since the engine that supplied it is destroyed on the next line.
    const auto file = engine->prefs().file();
    engine.reset();
    // The stream is a temporary, so the text is flushed and the file closed before the new engine
    // reads it.
    std::ofstream(file) << "{broken";
    engine.emplace();
    EXPECT_EQ(PlayerPrefs::GetInt("X", 3), 3);
    EXPECT_TRUE(Files::Exists(file.parent_path() / "prefs.json.damaged"));
}

}  // namespace
}  // namespace platform
