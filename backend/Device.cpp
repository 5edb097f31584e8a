/*
 * Gives back the stored device id, or draws and saves a new one when the stored text is not 32
 * characters long.
 */
#include "backend/Device.h"

#include "platform/Crypto.h"
#include "platform/PlayerPrefs.h"

std::string Device::Id() {
    std::string id = platform::SecurePlayerPrefs::GetString(kIdKey);
    if (id.size() == 32) return id;
    static const char* digits = "0123456789abcdef";
    id.clear();
    // Each byte adds two digits, high half first: 0x3f adds "3f".
    for (uint8_t byte : platform::crypto::RandomBytes(16)) id += {digits[byte >> 4], digits[byte & 15]};
    platform::SecurePlayerPrefs::SetString(kIdKey, id);
    platform::SecurePlayerPrefs::Save();
    return id;
}
