#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "apps/game/Boot.h"
#include "platform/Debug.h"
#include "platform/Engine.h"

// A fresh data folder per test and an engine to boot the game in.
class BootFixture : public ::testing::Test {
protected:
    BootFixture() {
        platform::Debug::SetEchoToStderr(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("junction-game-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        ::setenv("JUNCTION_DATA_DIR", (folder_ / "data").c_str(), 1);
        ::setenv("JUNCTION_CACHE_DIR", (folder_ / "cache").c_str(), 1);
    }
    ~BootFixture() override {
        platform::Debug::SetEchoToStderr(true);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(Boot::kFrameSeconds);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / Boot::kFrameSeconds + 0.5)); }

    std::filesystem::path folder_;
    platform::Engine engine;
};
