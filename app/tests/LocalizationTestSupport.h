/*
 * Gives localization tests a shared fixture and a helper that builds the JSON of a language table.
 * The fixture points the resource loader at a temporary folder, binds settings kept in memory and
 * collects console lines, then undoes these global bindings when the test ends. A test writes its
 * table before the first lookup that needs it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LocalizationManager.h"
#include "app/SettingsStore.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

namespace localization_testing {

// One column of a small table: the language name and its texts, in key order.
struct Column {
    std::string language;
    std::vector<std::string> texts;
};

inline nlohmann::json MapJson(const std::vector<std::string>& keys, const std::vector<Column>& columns) {
    nlohmann::json map = {{"assetType", "LocalizationMap"}, {"keys", keys}};
    // Both start as arrays so that they exist even when no columns are given. They are filled in
    // step, since a language finds its texts by having the same index.
    map["languages"] = nlohmann::json::array();
    map["values"] = nlohmann::json::array();
    for (const Column& column : columns) {
        map["languages"].push_back(column.language);
        map["values"].push_back({{"list", column.texts}});
    }
    return map;
}

// A headless engine whose resources are a private folder holding the table a test writes, with stored
// settings in memory and the console captured.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        platform::Debug::SetEchoToStderr(false);
        // GoogleTest sets the current test before it constructs the fixture, so the name is
        // available here. With the process id added, tests running in parallel processes get
        // separate folders.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root =
            std::filesystem::temp_directory_path() / ("junction-loc-" + std::string(info->test_suite_name()) +
                                                      "-" + info->name() + "-" + std::to_string(::getpid()));
        // An output stream does not create folders, so the path must exist before a table is
        // written.
        std::filesystem::create_directories(root / "ScriptableObjects/Localization");
        platform::Resources::SetRoot(root);
        AppSettings::Bind(settings);
        subscription = platform::Debug::AddSubscriber(
            [this](platform::LogType, std::string_view line) { console.emplace_back(line); });
    }
    ~LocalizationTest() override {
        // The subscriber captures this fixture, so it must go before the console lines are
        // destroyed.
        platform::Debug::RemoveSubscriber(subscription);
        AppSettings::Bind(nullptr);
        platform::Debug::SetEchoToStderr(true);
        // The overload with an error code reports failure without throwing, since an exception
        // leaving a destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void WriteMap(const nlohmann::json& map) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the loaded resources are dropped and the next load can read it.
        std::ofstream(root / "ScriptableObjects/Localization/LocalizationMap.json") << map.dump();
        platform::Resources::UnloadAll();
    }

    std::filesystem::path root;
    std::shared_ptr<MemorySettingsStore> settings = std::make_shared<MemorySettingsStore>();
    std::vector<std::string> console;
    int subscription = 0;
    // Declared last, the engine is destroyed first, while the settings and console lines still
    // exist.
    platform::Engine engine;
};

}  // namespace localization_testing
