#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The caller's own data of an online game, kept in the record's "gameData" under "CustomMeta". The lobbies
// put the match configuration text under "config" in the named texts. A property never set is none and
// travels as null.
class ICustomMetadata {
public:
    using IntList = std::optional<std::vector<int32_t>>;
    using StringList = std::optional<std::vector<std::string>>;
    using StringMap = std::optional<std::map<std::string, std::string>>;
    using IntMap = std::optional<std::map<std::string, int32_t>>;

    virtual ~ICustomMetadata() = default;
    virtual const IntList& IntProperties() const = 0;
    virtual void IntProperties(IntList value) = 0;
    virtual const StringList& StringProperties() const = 0;
    virtual void StringProperties(StringList value) = 0;
    virtual const StringMap& NamedStringProperties() const = 0;
    virtual void NamedStringProperties(StringMap value) = 0;
    virtual const IntMap& NamedIntProperties() const = 0;
    virtual void NamedIntProperties(IntMap value) = 0;
};

class DedicatedMetadata final : public ICustomMetadata {
public:
    static constexpr const char* kConfigKey = "config";

    DedicatedMetadata() = default;
    // An independent copy of any metadata.
    static DedicatedMetadata CopyOf(const ICustomMetadata& other);

    const IntList& IntProperties() const override { return intProperties_; }
    void IntProperties(IntList value) override { intProperties_ = std::move(value); }
    const StringList& StringProperties() const override { return stringProperties_; }
    void StringProperties(StringList value) override { stringProperties_ = std::move(value); }
    const StringMap& NamedStringProperties() const override { return namedStringProperties_; }
    void NamedStringProperties(StringMap value) override { namedStringProperties_ = std::move(value); }
    const IntMap& NamedIntProperties() const override { return namedIntProperties_; }
    void NamedIntProperties(IntMap value) override { namedIntProperties_ = std::move(value); }

    // The named text, when there is one.
    std::optional<std::string> NamedString(const std::string& key) const;

    template <class V>
    void VisitJson(V& v) {
        v("IntProperties", intProperties_);
        v("StringProperties", stringProperties_);
        v("NamedStringProperties", namedStringProperties_);
        v("NamedIntProperties", namedIntProperties_);
    }

private:
    IntList intProperties_;
    StringList stringProperties_;
    StringMap namedStringProperties_;
    IntMap namedIntProperties_;
};
