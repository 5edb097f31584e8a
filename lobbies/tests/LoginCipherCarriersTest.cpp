/*
 * Runs one set of cipher checks against three classes that each offer the same static key, encrypt
 * and decrypt functions. The login is stored once through RememberedLogin, and every class in the
 * table must derive the same key from the pass phrase, read the stored text and produce it again
 * exactly. A class that drifted from the others could no longer read what they had saved.
 */
#include <gtest/gtest.h>

#include "app/RememberedLogin.h"
#include "lobbies/OnlineLobby.h"
#include "lobbies/ScoreAttackLobby.h"
#include "platform/PlayerPrefs.h"
#include "platform/tests/TestSupport.h"
#include "social/LoginPopup.h"

namespace {

// Holds plain function pointers, so a class can join the table only if its three functions are
// static and have these exact signatures.
struct Carrier {
    const char* name;
    std::vector<uint8_t> (*getHashKey)(std::string_view);
    std::string (*encrypt)(const std::vector<uint8_t>&, std::string_view);
    std::string (*decrypt)(const std::vector<uint8_t>&, std::string_view);
};

const Carrier kCarriers[] = {
    {"LoginPopup", &LoginPopup::GetHashKey, &LoginPopup::Encrypt, &LoginPopup::Decrypt},
    {"OnlineLobby", &OnlineLobby::GetHashKey, &OnlineLobby::Encrypt, &OnlineLobby::Decrypt},
    {"ScoreAttackLobby", &ScoreAttackLobby::GetHashKey, &ScoreAttackLobby::Encrypt,
     &ScoreAttackLobby::Decrypt},
};

using LoginCipherCarriers = platform::testing::EngineTest;

// Each carrier reads and writes the one remembered login: what one stores, every other reads.
TEST_F(LoginCipherCarriers, EveryCarrierIsTheOneCipherOfThisInstall) {
    ASSERT_TRUE(RememberedLogin::Store("ann@example.com", "secret1"));
    const std::string stored = platform::SecurePlayerPrefs::GetString(RememberedLogin::kPasswordKey);
    const std::string phrase = RememberedLogin::PassPhrase();
    for (const Carrier& c : kCarriers) {
        SCOPED_TRACE(c.name);
        const auto key = c.getHashKey(phrase);
        EXPECT_EQ(key, RememberedLogin::GetHashKey(phrase, RememberedLogin::Salt()));
        EXPECT_EQ(c.decrypt(key, stored), "secret1");
        // Comparing with the stored text works because the same key and text give the same result
        // each time.
        EXPECT_EQ(c.encrypt(key, "secret1"), stored);
        // One padding block for the empty text.
        EXPECT_EQ(c.encrypt(key, "").size(), 24u);
        // Covers no text, characters of several bytes, and a text longer than one block.
        for (const std::string& text : {std::string(), std::string("pässwörd ✓"), std::string(40, 'x')})
            EXPECT_EQ(c.decrypt(key, c.encrypt(key, text)), text);
        std::string changed = stored;
        // The replacement always differs from the character it replaces, so the text is certain to
        // be changed.
        changed[5] = changed[5] == 'A' ? 'B' : 'A';
        // A changed text may decrypt to something else or be refused with CipherError, depending
        // on how the padding comes out. Both are accepted; only getting the original back fails.
        try {
            EXPECT_NE(c.decrypt(key, changed), "secret1");
        } catch (const RememberedLogin::CipherError&) {
        }
        EXPECT_THROW(c.decrypt(key, "not base64!"), RememberedLogin::CipherError);
        // Picks a phrase that cannot equal the install's own, even if that happens to be "abcd".
        const std::string otherPhrase = phrase == "abcd" ? "abce" : "abcd";
        try {
            EXPECT_NE(c.decrypt(c.getHashKey(otherPhrase), stored), "secret1");
        } catch (const RememberedLogin::CipherError&) {
        }
    }
}

}  // namespace
