#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

// The typed key/value store that the stored-settings accessors read and write.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteAll() = 0;
};

// A store that lives only as long as the run; a key read with another type than it holds gives the default.
class MemorySettingsStore : public ISettingsStore {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override {
        return Get(key, defaultValue);
    }
    void SetInt(const std::string& key, int32_t value) override { values_[key] = value; }
    float GetFloat(const std::string& key, float defaultValue) const override {
        return Get(key, defaultValue);
    }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return Get(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    void DeleteAll() override { values_.clear(); }

private:
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : defaultValue;
    }

    std::map<std::string, std::variant<int32_t, float, std::string>> values_;
};

// The store the accessors use: the current engine's stored settings unless another is bound (tests).
namespace AppSettings {
ISettingsStore& Store();
void Bind(std::shared_ptr<ISettingsStore> store);
}  // namespace AppSettings
