/*
 * Gives shell tests a ready engine: the constructor registers component types, points resources at
 * the shipped assets, resets the startup state and starts collecting log lines. A test then builds
 * nodes and advances time through Frames, reading the collected lines when it cares about
 * warnings.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LocalizationComponents.h"
#include "app/LocalizationManager.h"
#include "app/ShellComponents.h"
#include "app/art/MenuArt.h"
#include "app/startup/InitHelper.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/UiComponents.h"

// A headless engine over the shipped resources, with a private data folder, every shell component known to
// templates and the console captured.
class ShellEngineTest : public ::testing::Test {
protected:
    ShellEngineTest() {
        platform::Debug::SetEchoToStderr(false);
        platform::RegisterUiComponents();
        platform::RegisterAnimationComponents();
        platform::RegisterAudioComponents();
        RegisterLocalizationComponents();
        RegisterShellComponents();
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        InitHelper::Reset();
        // An error or exception lands in both lists, a warning in console alone, and plain log
        // lines in neither.
        subscription_ = platform::Debug::AddSubscriber([this](platform::LogType type, std::string_view line) {
            if (type != platform::LogType::Log) console.emplace_back(line);
            if (type == platform::LogType::Error || type == platform::LogType::Exception)
                errors.emplace_back(line);
        });
    }
    // The subscriber captures this, so it is removed here, before the vectors it writes to are
    // destroyed.
    ~ShellEngineTest() override {
        platform::Debug::RemoveSubscriber(subscription_);
        platform::Debug::SetEchoToStderr(true);
    }

    void Frames(int count, double dt = 1.0 / 60) {
        for (int i = 0; i < count; ++i) engine.Step(dt);
    }

    std::vector<std::string> console;  // warnings and errors
    std::vector<std::string> errors;
    // Declared before the engine, so it is destroyed after it.
    platform::testing::DataFolder data;
    platform::Engine engine;

private:
    int subscription_ = 0;
};
