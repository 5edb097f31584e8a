/*
 * Gives the engine tests a common base that owns a private data folder and a running engine, plus
 * a component that records its lifecycle calls. Time passes only when a test calls Frames, so
 * results do not depend on the speed of the machine. The folder is prepared before the engine is
 * built and removed after it is gone.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform::testing {

// A private data folder per test, so stored settings and files never touch the user's.
class DataFolder {
public:
    DataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests that run in parallel processes
        // apart. current_test_info is null outside a running test, so a DataFolder cannot be a
        // global.
        path_ = std::filesystem::temp_directory_path() /
                ("junction-platform-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        ::setenv("JUNCTION_DATA_DIR", (path_ / "data").c_str(), 1);
        ::setenv("JUNCTION_CACHE_DIR", (path_ / "cache").c_str(), 1);
    }
    ~DataFolder() {
        std::error_code ignored;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Debug::SetEchoToStderr(false); }
    ~EngineTest() override { Debug::SetEchoToStderr(true); }

    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) engine.Step(dt);
    }

    // Must stay above engine: members are built in this order and destroyed in reverse, so the
    // environment variables are set before the engine starts and the folder outlasts it.
    DataFolder data;
    Engine engine;
};

// Writes every lifecycle call into a shared log as "<name>.<call>".
class Probe : public Component {
public:
    // Not owned, so the vector has to outlive the probe. While it is null nothing is recorded.
    std::vector<std::string>* log = nullptr;
    std::string tag;

protected:
    void Note(const char* call) {
        if (log) log->push_back((tag.empty() ? gameObject().name() : tag) + "." + call);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace platform::testing
