/*
 * Keeps the last login in the encrypted settings and gives it back. Store derives a key from the
 * install's pass phrase and salt, enciphers the password with it and writes it beside the address;
 * Password derives the same key to reverse this. InstallValue draws the phrase and salt when first
 * needed, and a stored password is readable only while both stay unchanged.
 */
#include "app/RememberedLogin.h"

#include "app/Utf8.h"
#include "platform/Crypto.h"
#include "platform/PlayerPrefs.h"

namespace RememberedLogin {

namespace {

// The rounds and the key size shape the key, so changing either makes passwords already stored
// undecipherable. The 16 bytes also match the AES block, which lets the key serve as IV.
constexpr int kRounds = 1000;
constexpr size_t kKeySize = 16;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Utf8::CodePoint point = Utf8::Decode(text, at);
        if (!point.valid) return false;
        at += point.length;
    }
    return true;
}

// 64 letters, so every random byte maps to one without bias.
std::string RandomText(size_t length) {
    std::string text;
    // Byte 200 gives 200 % 64 = 8, the letter "I".
    for (uint8_t byte : platform::crypto::RandomBytes(length)) text += kAlphabet[byte % kAlphabet.size()];
    return text;
}

std::string InstallValue(const char* key, size_t length) {
    std::string value = platform::SecurePlayerPrefs::GetString(key);
    // A missing value reads as "" and so fails this test too. Changing a length constant therefore
    // draws a new value and orphans the stored password.
    if (value.size() == length) return value;
    value = RandomText(length);
    platform::SecurePlayerPrefs::SetString(key, value);
    platform::SecurePlayerPrefs::Save();
    return value;
}

}  // namespace

std::vector<uint8_t> GetHashKey(std::string_view passPhrase, std::string_view salt) {
    return platform::crypto::Pbkdf2HmacSha1(passPhrase, salt, kRounds, kKeySize);
}

std::string Encrypt(const std::vector<uint8_t>& key, std::string_view dataToEncrypt) {
    return platform::crypto::Base64Encode(platform::crypto::Aes128CbcEncrypt(key, key, dataToEncrypt));
}

std::string Decrypt(const std::vector<uint8_t>& key, std::string_view encryptedString) {
    auto cipher = platform::crypto::Base64Decode(encryptedString);
    if (!cipher) throw CipherError("the stored password is not Base64");
    auto plain = platform::crypto::Aes128CbcDecrypt(key, key, *cipher);
    if (!plain) throw CipherError("the stored password does not decipher");
    // Padding can check out by chance under a wrong key, so the bytes are tested as text too.
    if (!IsUtf8(*plain)) throw CipherError("the stored password is no text");
    return *plain;
}

std::string PassPhrase() {
    return InstallValue(kPassPhraseKey, kPassPhraseLength);
}

std::string Salt() {
    return InstallValue(kSaltKey, kSaltLength);
}

std::string Email() {
    return platform::SecurePlayerPrefs::GetString(kEmailKey);
}

std::string Password() {
    const std::string stored = platform::SecurePlayerPrefs::GetString(kPasswordKey);
    // Returning here keeps a mere read from drawing a pass phrase and salt.
    if (stored.empty()) return "";
    return Decrypt(GetHashKey(PassPhrase(), Salt()), stored);
}

bool Store(std::string_view email, std::string_view password) {
    const std::string stored = Encrypt(GetHashKey(PassPhrase(), Salt()), password);
    platform::SecurePlayerPrefs::SetString(kEmailKey, email);
    platform::SecurePlayerPrefs::SetString(kPasswordKey, stored);
    platform::SecurePlayerPrefs::Save();
    // Reading the value back is how a failed write is noticed.
    return platform::SecurePlayerPrefs::GetString(kPasswordKey) == stored;
}

// The pass phrase and salt stay, so the next Store uses the same key.
void Clear() {
    // A missing key reads as "", and deleting needs no settings key, so this works on a damaged store too.
    platform::SecurePlayerPrefs::DeleteKey(kEmailKey);
    platform::SecurePlayerPrefs::DeleteKey(kPasswordKey);
    platform::SecurePlayerPrefs::Save();
}

}  // namespace RememberedLogin
