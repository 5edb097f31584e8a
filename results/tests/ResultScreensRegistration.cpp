#include <gtest/gtest.h>

#include "results/GameOverPopupComponents.h"

// The gameplay scene's template holds the result screens of results/: every test of this binary may build it.
namespace {

class ResultScreens : public ::testing::Environment {
public:
    void SetUp() override { GameOverPopupComponents::Register(); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new ResultScreens);

}  // namespace
