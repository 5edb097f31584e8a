#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The last successful login of this install, so that the next start and the login popup sign in without
// asking: the e-mail address ("x") and the password ("y") in the encrypted stored settings. "y" keeps the
// login cipher's stored form; the cipher's pass phrase and salt are drawn once per install and kept in the
// same store, so no key ships with the program. Every reader and writer goes through here.
namespace RememberedLogin {

inline constexpr const char* kEmailKey = "x";
inline constexpr const char* kPasswordKey = "y";
inline constexpr const char* kPassPhraseKey = "LoginCipherPhrase";
inline constexpr const char* kSaltKey = "LoginCipherSalt";
inline constexpr size_t kPassPhraseLength = 4;
inline constexpr size_t kSaltLength = 8;

// A stored form that does not give a password back: not Base64, a padding that does not check out
// (another key, a damaged text) or bytes that are no UTF-8 text.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The cipher: PBKDF2-HMAC-SHA1 (1000 rounds, 16 bytes) of the pass phrase and salt gives the key, which is
// also the IV of AES-128-CBC; the stored form is the Base64 of the cipher text.
std::vector<uint8_t> GetHashKey(std::string_view passPhrase, std::string_view salt);
std::string Encrypt(const std::vector<uint8_t>& key, std::string_view dataToEncrypt);
std::string Decrypt(const std::vector<uint8_t>& key, std::string_view encryptedString);  // throws CipherError

// This install's pass phrase and salt, drawn at the first call that needs them.
std::string PassPhrase();
std::string Salt();

std::string Email();  // "" when none
// "" when none; throws CipherError when the stored form does not decipher.
std::string Password();
// Both together, saved at once. False when the encrypted store cannot be written (no settings key).
bool Store(std::string_view email, std::string_view password);
// Both keys become "", saved at once.
void Clear();

}  // namespace RememberedLogin
