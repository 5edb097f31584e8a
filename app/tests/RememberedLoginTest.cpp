/*
 * Checks how a remembered email and password are encrypted, kept in the preferences and read back
 * later. The fixture gives each test its own data folder with an engine on it, and Restart puts a
 * new engine on the same folder, so what is read afterwards must come from disk. Two tests use the
 * cipher directly with a fixed pass phrase and salt; the others go through the stored values and
 * the install's own phrase and salt. Altered text or a wrong key may throw CipherError or give
 * other text, so those checks refuse only the original password.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/RememberedLogin.h"
#include "platform/Crypto.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

// Writes two lower-case digits per byte, high half first, so the byte 0x64 gives "64".
std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) text += {digits[b >> 4], digits[b & 15]};
    return text;
}

// One install: its own data folder, with an engine that can be restarted on it.
class RememberedLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run side by side out of each
        // other's folders.
        root = fs::temp_directory_path() / ("junction-login-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same id would bring its old preferences along.
        fs::remove_all(root);
        fs::create_directories(root);
        ::setenv("JUNCTION_DATA_DIR", root.c_str(), 1);
        engine = std::make_unique<platform::Engine>();
    }
    void TearDown() override {
        // The engine goes first, so anything it still writes lands in the folder before that is
        // deleted.
        engine.reset();
        ::unsetenv("JUNCTION_DATA_DIR");
        fs::remove_all(root);
    }
    void Restart() {
        // Without this reset the new engine would be built while the old one was still alive, and
        // the old one would shut down last.
        engine.reset();
        engine = std::make_unique<platform::Engine>();
    }
    std::string StoredText() {
        std::ifstream in(root / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(RememberedLoginTest, CipherGivesTheSharedStoredForm) {
    const auto key = RememberedLogin::GetHashKey("Jx7q", "s4lT8c0d");
    // These fixed results guard passwords that are already stored: a changed key derivation or
    // cipher setting would still pass the round trip below, but not these lines.
    EXPECT_EQ(Hex(key), "640d0fa682330740e8eeabaddda89d53");
    EXPECT_EQ(RememberedLogin::Encrypt(key, "secret1"), "4SFp+nU7YU0ouZySFyDnsz==");
    EXPECT_EQ(RememberedLogin::Encrypt(key, ""), "KJkeRJuWWk4hJLYTF941ug==");
    EXPECT_EQ(RememberedLogin::Encrypt(key, "pässwörd ✓"), "EcxmORwnD64MUBcx0amw/Q==");
    // "exactly sixteen!" is 16 bytes, and 100 bytes are six blocks of 16 and 4 over, so full and
    // partly filled blocks are both covered.
    for (const std::string& text : std::vector<std::string>{"", "a", "secret1", "exactly sixteen!",
                                                            "pässwörd ✓", std::string(100, 'z')})
        EXPECT_EQ(RememberedLogin::Decrypt(key, RememberedLogin::Encrypt(key, text)), text) << text;
}

TEST_F(RememberedLoginTest, DamagedFormsAndOtherKeysNeverGiveThePassword) {
    const auto key = RememberedLogin::GetHashKey("Jx7q", "s4lT8c0d");
    const std::string stored = RememberedLogin::Encrypt(key, "secret1");
    // The bad forms are empty text, signs outside base64, 21 characters (not a multiple of four),
    // and "QUJD", which decodes to three bytes and so is no whole block.
    for (const std::string& bad :
         std::vector<std::string>{"", "not base64!", "4SPj+sG3EC8voSbADlGon", "QUJD"})
        EXPECT_THROW(RememberedLogin::Decrypt(key, bad), RememberedLogin::CipherError) << bad;

    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The stored text is 22 letters and two padding signs. Each letter in turn becomes the next
    // one in the alphabet, with '/' going round to 'A'.
    for (size_t at = 0; at < 22; ++at) {
        std::string changed = stored;
        changed[at] = alphabet[(alphabet.find(changed[at]) + 1) % alphabet.size()];
        // The last letter before the padding carries bits that decoding drops.
        if (platform::crypto::Base64Decode(changed) == platform::crypto::Base64Decode(stored)) continue;
        try {
            EXPECT_NE(RememberedLogin::Decrypt(key, changed), "secret1") << at;
        } catch (const RememberedLogin::CipherError&) {
        }
    }
    // Each key differs from the right one in a single character, once in the pass phrase and once
    // in the salt, so both must count.
    for (const auto& other :
         {RememberedLogin::GetHashKey("Jx7r", "s4lT8c0d"), RememberedLogin::GetHashKey("Jx7q", "s4lT8c0e")}) {
        try {
            EXPECT_NE(RememberedLogin::Decrypt(other, stored), "secret1");
        } catch (const RememberedLogin::CipherError&) {
        }
    }
}

TEST_F(RememberedLoginTest, PairSurvivesARestartEncryptedWithThisInstallsCipher) {
    EXPECT_EQ(RememberedLogin::Email(), "");
    EXPECT_EQ(RememberedLogin::Password(), "");
    ASSERT_TRUE(RememberedLogin::Store("ann@example.com", "secret1"));
    // Kept for comparison after the restart: a newly made phrase or salt would leave the stored
    // password unreadable.
    const std::string phrase = RememberedLogin::PassPhrase();
    const std::string salt = RememberedLogin::Salt();
    EXPECT_EQ(phrase.size(), 4u);
    EXPECT_EQ(salt.size(), 8u);

    Restart();
    EXPECT_EQ(RememberedLogin::Email(), "ann@example.com");
    EXPECT_EQ(RememberedLogin::Password(), "secret1");
    EXPECT_EQ(RememberedLogin::PassPhrase(), phrase);
    EXPECT_EQ(RememberedLogin::Salt(), salt);
    // "y" holds the shared stored form of this install's cipher, and nothing is in the clear on disk.
    EXPECT_EQ(platform::SecurePlayerPrefs::GetString(RememberedLogin::kPasswordKey),
              RememberedLogin::Encrypt(RememberedLogin::GetHashKey(phrase, salt), "secret1"));
    const std::string disk = StoredText();
    // The encrypted password is in this list too, so the preferences must encrypt values once more
    // on top of the cipher.
    for (const std::string& secret :
         std::vector<std::string>{"ann@example.com", "secret1", phrase, salt,
                                  platform::SecurePlayerPrefs::GetString(RememberedLogin::kPasswordKey)})
        EXPECT_EQ(disk.find(secret), std::string::npos) << secret;
    EXPECT_EQ(fs::status(root / "prefs.key").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    RememberedLogin::Clear();
    // The restart shows that Clear reached the disk and not just the running engine.
    Restart();
    EXPECT_EQ(RememberedLogin::Email(), "");
    EXPECT_EQ(RememberedLogin::Password(), "");
}

TEST_F(RememberedLoginTest, ADamagedPasswordIsAnErrorAndAnotherInstallHasItsOwnCipher) {
    ASSERT_TRUE(RememberedLogin::Store("ann@example.com", "secret1"));
    const std::string stored = platform::SecurePlayerPrefs::GetString(RememberedLogin::kPasswordKey);
    platform::SecurePlayerPrefs::SetString(RememberedLogin::kPasswordKey, "####");
    // An error, not an empty string, which would look like no password being remembered.
    EXPECT_THROW(RememberedLogin::Password(), RememberedLogin::CipherError);

    // The same stored form on an install with its own pass phrase and salt does not give the password.
    const std::string cipher = RememberedLogin::PassPhrase() + RememberedLogin::Salt();
    // Emptying the folder between two engines makes this a new install; only `stored` is carried
    // over.
    engine.reset();
    fs::remove_all(root);
    fs::create_directories(root);
    engine = std::make_unique<platform::Engine>();
    platform::SecurePlayerPrefs::SetString(RememberedLogin::kPasswordKey, stored);
    EXPECT_NE(RememberedLogin::PassPhrase() + RememberedLogin::Salt(), cipher);
    try {
        EXPECT_NE(RememberedLogin::Password(), "secret1");
    } catch (const RememberedLogin::CipherError&) {
    }
}

}  // namespace
