/*
 * Keeps asset texts in an ordered map from full path to JSON text, so code written against
 * IAssetTextStore can run without files. What Set stores, Read returns as a copy and List finds by
 * folder.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/assets/IAssetTextStore.h"

namespace ZEV::Rules {

// Asset texts held in memory, for tests and generated content.
class MemoryTextStore : public IAssetTextStore {
public:
    void Set(std::string resourcePath, std::string jsonText) {
        texts_[std::move(resourcePath)] = std::move(jsonText);
    }
    void Remove(const std::string& resourcePath) { texts_.erase(resourcePath); }

    std::optional<std::string> Read(std::string_view resourcePath) override {
        auto it = texts_.find(std::string(resourcePath));
        if (it == texts_.end()) return std::nullopt;
        return it->second;
    }

    std::vector<std::string> List(std::string_view folder) override {
        std::string prefix = std::string(folder);
        // The closing slash keeps folder "Props" from matching "PropsConfig/a"; an empty folder
        // gets none and so lists the paths without a slash.
        if (!prefix.empty() && prefix.back() != '/') prefix += '/';
        std::vector<std::string> paths;
        for (const auto& [path, text] : texts_)
            if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
                paths.push_back(path);
        return paths;
    }

private:
    std::map<std::string, std::string> texts_;
};

}  // namespace ZEV::Rules
