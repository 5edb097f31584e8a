#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace ZEV::Rules {

// A broken asset or configuration, refused where it enters the rules. The message names both.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string asset, std::string field, const std::string& problem)
        : std::runtime_error(asset + ": " + field + ": " + problem),
          asset_(std::move(asset)),
          field_(std::move(field)) {}

    const std::string& Asset() const { return asset_; }
    const std::string& Field() const { return field_; }

private:
    std::string asset_;
    std::string field_;
};

}  // namespace ZEV::Rules
