/*
 * Keeps settings in memory in two maps, one of plain typed values and one of sealed strings, and
 * writes both to a single JSON file. Constructing a store loads that file; setters and deletes
 * then change the maps and set a dirty flag, and Save writes only when the flag is set. The
 * encryption key is loaded or made on first need. The static functions at the end forward to the
 * current engine's one store, so saving through either class writes both kinds.
 */
#include "platform/PlayerPrefs.h"

#include <exception>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/Crypto.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Files.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace platform {

namespace {

// AES-256 takes 256 bits, so a key file of any other length counts as damaged.
constexpr size_t kKeySize = 32;

// Tags the value with its type, since a bare JSON number would not tell int from float: int 5
// becomes {"int": 5}, float 5 becomes {"float": 5.0}.
json ToJson(const PrefsStore::Value& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return json{{"int", *i}};
    if (auto* f = std::get_if<float>(&value)) return json{{"float", *f}};
    return json{{"string", std::get<std::string>(value)}};
}

// Inverse of ToJson. Exactly one known member of the right kind is accepted: {"float": 2} reads as
// 2.0, but {"int": 1.5} gives none.
std::optional<PrefsStore::Value> FromJson(const json& j) {
    if (!j.is_object() || j.size() != 1) return std::nullopt;
    if (j.contains("int") && j["int"].is_number_integer()) return j["int"].get<int32_t>();
    if (j.contains("float") && j["float"].is_number()) return j["float"].get<float>();
    if (j.contains("string") && j["string"].is_string()) return j["string"].get<std::string>();
    return std::nullopt;
}

// No conversion between types: a key set to int 3 and read as float gives the fallback, not 3.0.
template <class T>
T Typed(const std::optional<PrefsStore::Value>& value, T fallback) {
    if (value) {
        if (auto* typed = std::get_if<T>(&*value)) return *typed;
    }
    return fallback;
}

PrefsStore& Store() {
    return Engine::Current().prefs();
}

}  // namespace

// The file paths are built from folder_, not from the moved-from parameter; this relies on folder_
// being declared first in the class.
PrefsStore::PrefsStore(fs::path folder)
    : folder_(std::move(folder)), file_(folder_ / "prefs.json"), keyFile_(folder_ / "prefs.key") {
    LoadFile();
}

fs::path PrefsStore::DefaultFolder() {
    return Application::persistentDataPath();
}

void PrefsStore::LoadFile() {
    auto text = Files::ReadAllText(file_);
    if (!text) return;
    try {
        const json root = json::parse(*text);
        // at() throws when "values" is missing, so such a file is handled as damaged, while
        // "secure" may be absent.
        for (const auto& [key, value] : root.at("values").items()) {
            if (auto v = FromJson(value)) values_.emplace(key, std::move(*v));
        }
        if (root.contains("secure")) {
            for (const auto& [key, value] : root.at("secure").items()) {
                // Sealed text is loaded as it stands; the key file is not touched until a secure
                // read or write.
                if (value.is_string()) sealed_.emplace(key, value.get<std::string>());
            }
        }
    } catch (const std::exception& error) {
        // Keep the damaged file for inspection instead of overwriting it at the next save.
        values_.clear();
        sealed_.clear();
        const fs::path aside = folder_ / "prefs.json.damaged";
        std::error_code ec;
        // The error-code form keeps a failed rename from throwing out of the constructor. A rename
        // replaces an earlier file of that name, so one damaged copy is kept at most.
        fs::rename(file_, aside, ec);
        Debug::LogError("stored settings were unreadable (" + std::string(error.what()) + "); kept as " +
                        aside.string());
    }
}

std::optional<PrefsStore::Value> PrefsStore::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void PrefsStore::Set(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_ = true;
}

// An absent key leaves the dirty flag alone, so it causes no write at the next Save.
void PrefsStore::Delete(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

// The encryption key stays, in memory and on disk, and seals later secure values too.
void PrefsStore::DeleteAll() {
    values_.clear();
    sealed_.clear();
    dirty_ = true;
}

// Returns the cached key, else the one on disk, else a fresh one if create is set. Reads pass
// false, so looking up a value never makes a key file. A damaged file is remembered for the life
// of the store, so the error is logged once.
const std::vector<uint8_t>* PrefsStore::Key(bool create) {
    if (key_) return &*key_;
    if (keyBroken_) return nullptr;
    if (auto bytes = Files::ReadAllText(keyFile_)) {
        if (bytes->size() != kKeySize) {
            // Never replace it: values sealed with the real key could come back if it is restored.
            keyBroken_ = true;
            Debug::LogError("the settings key " + keyFile_.string() +
                            " is damaged; encrypted settings are unavailable");
            return nullptr;
        }
        key_ = std::vector<uint8_t>(bytes->begin(), bytes->end());
        return &*key_;
    }
    if (!create) return nullptr;
    auto fresh = crypto::RandomBytes(kKeySize);
    const std::string_view raw(reinterpret_cast<const char*>(fresh.data()), fresh.size());
    // The key is kept in memory only once it is on disk; otherwise values could be sealed with a
    // key that is lost at exit. raw merely views fresh, so this must also come before the move.
    if (!Files::WriteAtomic(keyFile_, raw, fs::perms::owner_read | fs::perms::owner_write)) return nullptr;
    key_ = std::move(fresh);
    return &*key_;
}

std::optional<PrefsStore::Value> PrefsStore::GetSecure(std::string_view key) {
    auto it = sealed_.find(key);
    if (it == sealed_.end()) return std::nullopt;
    const auto* k = Key(false);
    if (!k) return std::nullopt;
    // Here k is the encryption key and key the setting's name. SetSecure passes the same name to
    // Seal, so keep the two calls in step.
    auto plain = crypto::Open(*k, it->second, key);
    if (!plain) return std::nullopt;
    try {
        return FromJson(json::parse(*plain));
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

// Creates the key on first use. Without a key it returns false and leaves any earlier sealed value
// in place.
bool PrefsStore::SetSecure(std::string_view key, const Value& value) {
    const auto* k = Key(true);
    if (!k) {
        Debug::LogError("encrypted setting '" + std::string(key) + "' not stored: no settings key");
        return false;
    }
    sealed_.insert_or_assign(std::string(key), crypto::Seal(*k, ToJson(value).dump(), key));
    dirty_ = true;
    return true;
}

// Works on the sealed text alone, so it needs no key and succeeds even when the key is damaged.
void PrefsStore::DeleteSecure(std::string_view key) {
    if (auto it = sealed_.find(key); it != sealed_.end()) {
        sealed_.erase(it);
        dirty_ = true;
    }
}

void PrefsStore::DeleteAllSecure() {
    sealed_.clear();
    dirty_ = true;
}

bool PrefsStore::Save() {
    if (!dirty_) return true;
    json values = json::object();
    for (const auto& [key, value] : values_) values[key] = ToJson(value);
    json secure = json::object();
    // Sealed strings are copied without being opened, so values survive a save even while the key
    // is unavailable.
    for (const auto& [key, value] : sealed_) secure[key] = value;
    const json root{{"format", 1}, {"values", values}, {"secure", secure}};
    std::error_code ec;
    // A failure here is not checked, because the write below then fails and reports it.
    fs::create_directories(folder_, ec);
    // The dirty flag stays set after a failed write, so the next Save tries again.
    if (!Files::WriteAllText(file_, root.dump(1))) return false;
    dirty_ = false;
    return true;
}

// --- PlayerPrefs ----------------------------------------------------------------------------------

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t d) {
    return Typed<int32_t>(Store().Get(key), d);
}
float PlayerPrefs::GetFloat(std::string_view key, float d) {
    return Typed<float>(Store().Get(key), d);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) {
    return Typed<std::string>(Store().Get(key), std::string(d));
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Store().Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // The explicit string is required: a string_view does not convert implicitly to the variant's
    // string type.
    Store().Set(key, std::string(value));
}
// True for a value of any type, so GetInt may still return its default for a key that exists.
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().Has(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().Delete(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefs::Save() {
    Store().Save();
}

int32_t SecurePlayerPrefs::GetInt(std::string_view key, int32_t d) {
    return Typed<int32_t>(Store().GetSecure(key), d);
}
float SecurePlayerPrefs::GetFloat(std::string_view key, float d) {
    return Typed<float>(Store().GetSecure(key), d);
}
std::string SecurePlayerPrefs::GetString(std::string_view key, std::string_view d) {
    return Typed<std::string>(Store().GetSecure(key), std::string(d));
}
void SecurePlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Store().SetSecure(key, value);
}
void SecurePlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetSecure(key, value);
}
void SecurePlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetSecure(key, std::string(value));
}
// Opens the value to answer, so one that can no longer be decrypted counts as absent.
bool SecurePlayerPrefs::HasKey(std::string_view key) {
    return Store().GetSecure(key).has_value();
}
void SecurePlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteSecure(key);
}
// Clears only the encrypted values, whereas PlayerPrefs::DeleteAll clears both kinds.
void SecurePlayerPrefs::DeleteAll() {
    Store().DeleteAllSecure();
}
void SecurePlayerPrefs::Save() {
    Store().Save();
}

}  // namespace platform
