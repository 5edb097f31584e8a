#include <gtest/gtest.h>

#include "results/ScoreViewComponents.h"

// The gameplay scene's template holds the score views; every scene test here builds it.
namespace {

class ScoreViews : public ::testing::Environment {
public:
    void SetUp() override { RegisterScoreViewComponents(); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new ScoreViews);

}  // namespace
