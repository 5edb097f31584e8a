#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/RememberedLogin.h"

// The remembered login's cipher of this install, the same on every carrier.
class OnlineLobby {
public:
    static std::vector<uint8_t> GetHashKey(std::string_view hashKey) {
        return RememberedLogin::GetHashKey(hashKey, RememberedLogin::Salt());
    }
    static std::string Encrypt(const std::vector<uint8_t>& key, std::string_view dataToEncrypt) {
        return RememberedLogin::Encrypt(key, dataToEncrypt);
    }
    // Throws RememberedLogin::CipherError when the text does not decipher.
    static std::string Decrypt(const std::vector<uint8_t>& key, std::string_view encryptedString) {
        return RememberedLogin::Decrypt(key, encryptedString);
    }
};
