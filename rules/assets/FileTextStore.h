#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/assets/IAssetTextStore.h"

namespace ZEV::Rules {

// Reads <root>/<resourcePath>.json. Asset names can come from save texts and peers, so a path that
// is absolute or climbs out of the root is refused with AssetError instead of being read.
class FileTextStore : public IAssetTextStore {
public:
    explicit FileTextStore(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::string> Read(std::string_view resourcePath) override;
    std::vector<std::string> List(std::string_view folder) override;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace ZEV::Rules
