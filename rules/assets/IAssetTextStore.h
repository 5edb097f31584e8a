#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZEV::Rules {

// The raw JSON text of assets by resource path, without the ".json" ending.
class IAssetTextStore {
public:
    virtual ~IAssetTextStore() = default;
    virtual std::optional<std::string> Read(std::string_view resourcePath) = 0;
    // Paths of the assets directly inside a folder, sorted.
    virtual std::vector<std::string> List(std::string_view folder) = 0;
};

}  // namespace ZEV::Rules
