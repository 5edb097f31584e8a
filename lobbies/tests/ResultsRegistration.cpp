#include <gtest/gtest.h>

#include "results/GameOverPopupComponents.h"
#include "results/ScoreViewComponents.h"

// The gameplay scene's template holds the score views and result screens of results/: the tests here that
// open the match screen build it.
namespace {

class ResultsComponents : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterScoreViewComponents();
        GameOverPopupComponents::Register();
    }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new ResultsComponents);

}  // namespace
