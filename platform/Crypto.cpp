/*
 * Wraps OpenSSL for random bytes, MD5, Base64, key derivation and two AES modes. Seal and Open are
 * a pair that must agree on one layout: nonce, cipher text, tag, all within Base64. Text that
 * cannot be decoded or decrypted gives nullopt, while failures in making random bytes, digests,
 * keys or cipher text throw.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace platform::crypto {

namespace {

// Seal and Open both find their parts by these two sizes, so changing either makes values already
// stored unreadable.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The context is freed on every way out, exceptions included, so callers need no cleanup.
CipherContext NewContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("crypto: out of memory");
    return ctx;
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::vector<uint8_t> RandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    // RAND_bytes returns 1 only on success; 0 and -1 both end here, so a buffer that was not
    // filled is never returned.
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("crypto: no random bytes");
    return bytes;
}

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("crypto: MD5 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0xa7 becomes "a7".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes, and one more for the zero that
    // EVP_EncodeBlock writes at the end. Five bytes need 8 + 1; the resize below drops the zero,
    // which n does not count.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(3 * (text.size() / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    size_t size = static_cast<size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes.
    if (!text.empty() && text.back() == '=') --size;
    // "QQ==" decodes to three bytes, and its two padding signs take off two, leaving one.
    if (text.size() > 1 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

std::string Seal(const std::vector<uint8_t>& key, std::string_view plain, std::string_view associated) {
    if (key.size() != 32) throw std::invalid_argument("crypto: AES-256 needs a 32-byte key");
    // A new nonce for each call, because GCM must not use one twice with the same key. Sealing the
    // same text twice therefore gives different results.
    const auto nonce = RandomBytes(kNonceSize);
    auto ctx = NewContext();
    // A plain text of 5 bytes makes 12 + 5 + 16 = 33 bytes, or 44 characters of Base64.
    std::string out(kNonceSize + plain.size() + kTagSize, '\0');
    auto* dest = reinterpret_cast<unsigned char*>(out.data());
    // The nonce travels in the clear at the front, since Open needs it to decrypt.
    std::copy(nonce.begin(), nonce.end(), dest);
    int len = 0;
    // The order matters. The cipher is chosen without a key so that the nonce's length can be set
    // before the nonce is given; associated data goes in before the plain text, with no output
    // buffer; the tag can be read only after the final call. The chain stops at the first failure.
    bool ok =
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(associated), static_cast<int>(associated.size())) ==
            1 &&
        EVP_EncryptUpdate(ctx.get(), dest + kNonceSize, &len, Bytes(plain), static_cast<int>(plain.size())) ==
            1 &&
        EVP_EncryptFinal_ex(ctx.get(), dest + kNonceSize + len, &len) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, dest + kNonceSize + plain.size()) == 1;
    if (!ok) throw std::runtime_error("crypto: encryption failed");
    return Base64Encode(out);
}

std::optional<std::string> Open(const std::vector<uint8_t>& key, std::string_view sealed,
                                std::string_view associated) {
    if (key.size() != 32) return std::nullopt;
    auto raw = Base64Decode(sealed);
    // Keeps the subtraction below from wrapping. Exactly 28 bytes is allowed and stands for an
    // empty plain text.
    if (!raw || raw->size() < static_cast<size_t>(kNonceSize + kTagSize)) return std::nullopt;
    // Points into raw, which must stay alive and unchanged until decryption is done.
    const auto* data = Bytes(*raw);
    const size_t cipherSize = raw->size() - kNonceSize - kTagSize;
    std::string plain(cipherSize, '\0');
    auto* dest = reinterpret_cast<unsigned char*>(plain.data());
    // A copy, because the control call takes a pointer to writable memory.
    std::string tag(raw->end() - kTagSize, raw->end());
    auto ctx = NewContext();
    int len = 0;
    // Mirrors the calls in Seal, but the tag has to be set before the final call, which is where
    // it is compared. Until then the bytes in plain are unverified, so they are returned only if
    // the whole chain succeeds.
    bool ok =
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), data) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(associated), static_cast<int>(associated.size())) ==
            1 &&
        EVP_DecryptUpdate(ctx.get(), dest, &len, data + kNonceSize, static_cast<int>(cipherSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), dest + len, &len) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                    size_t length) {
    // The buffer's size decides how many bytes are derived.
    std::vector<uint8_t> out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          out.data()) != 1)
        throw std::runtime_error("crypto: key derivation failed");
    return out;
}

std::string Aes128CbcEncrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                             std::string_view plain) {
    if (key.size() != 16 || iv.size() != 16)
        throw std::invalid_argument("crypto: AES-128 needs 16-byte keys");
    auto ctx = NewContext();
    // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes become 16, and 16 become
    // 32.
    std::string out(plain.size() + 16, '\0');
    auto* dest = reinterpret_cast<unsigned char*>(out.data());
    int len = 0;
    int last = 0;
    bool ok = EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) == 1 &&
              EVP_EncryptUpdate(ctx.get(), dest, &len, Bytes(plain), static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx.get(), dest + len, &last) == 1;
    if (!ok) throw std::runtime_error("crypto: encryption failed");
    // Update writes whole blocks and the final call writes the padded one. For 20 bytes, len and
    // last are both 16, which makes 32.
    out.resize(static_cast<size_t>(len + last));
    return out;
}

std::optional<std::string> Aes128CbcDecrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                            std::string_view cipher) {
    // Padded cipher text has at least one block and only whole ones, so other lengths are refused
    // before decrypting.
    if (key.size() != 16 || iv.size() != 16 || cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    auto ctx = NewContext();
    // OpenSSL asks for a block of spare room when it decrypts with padding.
    std::string out(cipher.size() + 16, '\0');
    auto* dest = reinterpret_cast<unsigned char*>(out.data());
    int len = 0;
    int last = 0;
    bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) == 1 &&
              EVP_DecryptUpdate(ctx.get(), dest, &len, Bytes(cipher), static_cast<int>(cipher.size())) == 1 &&
              EVP_DecryptFinal_ex(ctx.get(), dest + len, &last) == 1;
    if (!ok) return std::nullopt;
    // The final call strips the padding: 32 bytes made from 20 give len 16 and last 4.
    out.resize(static_cast<size_t>(len + last));
    return out;
}

}  // namespace platform::crypto
