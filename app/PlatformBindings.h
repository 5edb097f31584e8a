/*
 * Declares the adapters that let code written against IDataFolder and ISettingsStore work on the
 * real platform. Neither class has data members, so all instances of one are interchangeable and
 * see the same files or settings.
 */
#pragma once

#include "app/DataFolder.h"
#include "app/SettingsStore.h"

// The saves and stored settings over the platform layer: the persistent data folder and the current
// engine's stored settings.
class PlatformDataFolder : public IDataFolder {
public:
    std::string Root() const override;
    bool FileExists(const std::string& path) const override;
    bool CreateDirectory(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& folder) const override;
    // The optional keeps a file without readable text apart from one that is empty.
    std::optional<std::string> ReadAllText(const std::string& path) const override;
    bool WriteAllText(const std::string& path, const std::string& text) override;
    bool DeleteFile(const std::string& path) override;
    std::optional<Clock::time_point> GetLastWriteTimeUtc(const std::string& path) const override;
    bool SetLastWriteTimeUtc(const std::string& path, Clock::time_point time) override;
};

// AppSettings starts with this store and returns to it when Bind is given null.
class PlatformSettingsStore : public ISettingsStore {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    // Tells a stored value that equals the default from a missing one, which the getters cannot.
    bool HasKey(const std::string& key) const override;
    void DeleteAll() override;
};
