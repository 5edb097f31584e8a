#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/game/Boot.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"

// A fresh data folder per test and an engine to boot the game in; Restart gives a new engine over the same
// data folder, as a second start of the game.
class BootFixture : public ::testing::Test {
protected:
    BootFixture() {
        platform::Debug::SetEchoToStderr(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("junction-game-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        ::setenv("JUNCTION_DATA_DIR", (folder / "data").c_str(), 1);
        ::setenv("JUNCTION_CACHE_DIR", (folder / "cache").c_str(), 1);
        subscription_ = platform::Debug::AddSubscriber([this](platform::LogType type, std::string_view line) {
            if (type == platform::LogType::Error || type == platform::LogType::Exception)
                errors.emplace_back(line);
            if (type == platform::LogType::Warning) warnings.emplace_back(line);
        });
        engine = std::make_unique<platform::Engine>();
    }
    ~BootFixture() override {
        engine.reset();
        platform::Debug::RemoveSubscriber(subscription_);
        platform::Debug::SetEchoToStderr(true);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Restart() {
        engine.reset();
        engine = std::make_unique<platform::Engine>();
    }

    // Starts the game and runs it to the main menu.
    void Boot(Boot::Options options = {}) {
        Boot::Start(*engine, options);
        ASSERT_TRUE(Boot::RunUntilMainMenu(*engine).shown);
        // The custom-games page offers the tutorial on its first visit, over whatever a test taps next; the
        // lobby's own tests set this back.
        platform::PlayerPrefs::SetInt("FirstTime", 0);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Step(Boot::kFrameSeconds);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / Boot::kFrameSeconds + 0.5)); }

    std::filesystem::path folder;
    std::vector<std::string> errors, warnings;
    std::unique_ptr<platform::Engine> engine;

private:
    int subscription_ = 0;
};
