#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The stored settings of one install: "prefs.json" in a folder, plain typed values and encrypted ones.
// Changes live in memory until Save (the engine also saves when it shuts down).
class PrefsStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    explicit PrefsStore(std::filesystem::path folder);
    static std::filesystem::path DefaultFolder();  // the persistent data folder

    std::optional<Value> Get(std::string_view key) const;
    void Set(std::string_view key, Value value);
    bool Has(std::string_view key) const { return Get(key).has_value(); }
    void Delete(std::string_view key);
    void DeleteAll();  // plain and encrypted

    // Encrypted values (AES-256-GCM, key in "prefs.key", mode 0600). A value changed on disk reads as
    // missing.
    std::optional<Value> GetSecure(std::string_view key);
    bool SetSecure(std::string_view key, const Value& value);
    void DeleteSecure(std::string_view key);
    void DeleteAllSecure();

    bool Save();
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& keyFile() const { return keyFile_; }

private:
    void LoadFile();
    const std::vector<uint8_t>* Key(bool create);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path keyFile_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> sealed_;
    std::optional<std::vector<uint8_t>> key_;
    bool keyBroken_ = false;
    bool dirty_ = false;
};

// The screens' vocabulary for the current engine's store. A getter returns the default when the key is
// absent or holds another type.
class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

// Encrypted stored settings (achievement progress, best scores), same vocabulary.
class SecurePlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace platform
