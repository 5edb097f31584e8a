#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/DataManager.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "apps/game/tests/WindowedBoot.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/CustomGameDetails.h"
#include "lobbies/CustomGameSlot.h"
#include "platform/input/Screen.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/ui/RectLayout.h"

namespace {

using platform::testing::Rgb;

Rgb Of(platform::Color c) {
    return platform::testing::probe::ToRgb(c);
}

// The details popup of a saved local game, drawn over the menu: header, row, and the two buttons where the
// template puts them.
class GameDetailsScreenshotTest : public WindowedBoot<BootFixture> {};

TEST_F(GameDetailsScreenshotTest, ALocalGameWithItsRowAndButtons) {
    BootInWindow();
    Frames(70);

    DataManager& data = DataManager::Instance();
    data.CurrentGame = CreateGameCore::DefaultRecord(31, "Ada", 1);
    data.CurrentGame->config.availableGoals = {ZEV::Rules::GoalType::FiveCentralSpaces,
                                               ZEV::Rules::GoalType::CircularPath,
                                               ZEV::Rules::GoalType::FullRowOrColumn};
    data.saveList.clear();
    ASSERT_TRUE(data.Save(-1, true, false));
    const DataManager::GameInstance saved = *data.CurrentGame;
    CustomGameDetails* popup = CustomGameDetails::OpenCustomGameDetailsPopup();
    ASSERT_TRUE(popup);
    popup->Init(saved, nullptr, GameDetailsMode::UNFINISHED);
    const platform::Picture shot = Shot("game-details.png", 30);

    // World units are the window's pixels here.
    ASSERT_EQ(shot.width, platform::Screen::width());
    const auto at = [&](const platform::GameObject& node, float dx = 0, float dy = 0) {
        const auto c = platform::rect::WorldBounds(node).center();
        return std::pair<int, int>(static_cast<int>(c.x + dx), shot.height - 1 - static_cast<int>(c.y + dy));
    };
    auto near = [&](std::pair<int, int> p, Rgb want, int tolerance = 40) {
        return platform::testing::probe::ColourNear(shot, p.first, p.second, want, tolerance);
    };
    const Rgb primary = {47, 111, 159};  // the base game's colour, which the menus show
    // The header band beside its title, the play button beside its label, the delete button's red.
    EXPECT_TRUE(near(at(*popup->gameObject().FindChild("Panel/Header"), -200), primary));
    EXPECT_TRUE(near(at(popup->playButton->gameObject(), -80), Of({0.878f, 0.478f, 0.184f, 1})));
    EXPECT_TRUE(near(at(popup->deleteButton->gameObject(), -80), Of({0.75f, 0.27f, 0.22f, 1})));
    // The solo row between the description and the buttons: its band on the left edge, the first goal's
    // thumbnail drawn in its frame.
    ASSERT_TRUE(popup->gameSlot);
    const platform::GameObject& row = popup->gameSlot->gameObject();
    EXPECT_GT(platform::rect::WorldBounds(row).center().y,
              platform::rect::WorldBounds(popup->playButton->gameObject()).center().y);
    EXPECT_TRUE(near(at(*row.FindChild("Band")), primary));
    EXPECT_FALSE(near(at(*row.FindChild("Goals/Goal0/Thumb")), {255, 255, 255}, 10)) << "the goal is drawn";
}

}  // namespace
