#include <gtest/gtest.h>

#include "results/ScoreViewComponents.h"

// The gameplay scene's template holds the score views of results/: every test of this binary may build it.
namespace {

class ResultsViews : public ::testing::Environment {
public:
    void SetUp() override { RegisterScoreViewComponents(); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new ResultsViews);

}  // namespace
