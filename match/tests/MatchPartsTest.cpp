/*
 * Builds small object trees in code to check the seat panel and the animator switch, then checks
 * that the sprite names gathered from the match's JSON data can be found in the sprite registry.
 * The first two tests fill the components' public lists by hand and call their methods directly,
 * stepping the engine with Frames where an effect needs a frame to show. The last one builds no
 * scene: it reads the files as plain JSON and looks the names up once the registrations have run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/art/MenuArt.h"
#include "match/AnimatorManager.h"
#include "match/MatchScene.h"
#include "match/PlayerDetails.h"
#include "match/art/MatchArt.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/sdl/SpriteRegistry.h"
#include "platform/tests/TestSupport.h"

namespace {

using platform::GameObject;

class MatchParts : public platform::testing::EngineTest {};

TEST_F(MatchParts, ChangeTurnMarksOneSeat) {
    GameObject* panel = GameObject::Create("Players");
    auto* details = panel->AddComponent<PlayerDetails>();
    for (int i = 0; i < 3; ++i) {
        GameObject* name = GameObject::Create("Name" + std::to_string(i), panel);
        details->playerNames.push_back(name->AddComponent<platform::Text>());
        details->playerTurns.push_back(GameObject::Create("Turn" + std::to_string(i), panel));
    }
    // Seats count from zero, so 1 picks the middle of the three: its marker stays active and its
    // name turns black, while names 0 and 2 are white.
    details->ChangeTurn(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(details->playerTurns[i]->activeSelf(), i == 1) << i;
        EXPECT_EQ(details->playerNames[i]->color,
                  i == 1 ? (platform::Color{0, 0, 0, 1}) : (platform::Color{1, 1, 1, 1}));
    }
    details->ChangeTurn(7);  // no such seat: every marker off
    for (const auto& turn : details->playerTurns) EXPECT_FALSE(turn->activeSelf());
    details->Show(false);
    EXPECT_FALSE(panel->activeSelf());
    details->Show(true);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(MatchParts, TheAnimatorSwitchTurnsAnimatorsAtOnceAndParticlesAFrameLater) {
    GameObject* root = GameObject::Create("Background");
    auto* manager = root->AddComponent<AnimatorManager>();
    auto* animator = GameObject::Create("Light", root)->AddComponent<platform::Animator>();
    auto* sparks = GameObject::Create("Sparks", root)->AddComponent<platform::ParticleSystem>();
    sparks->playOnAwake = false;
    manager->backgroundAnimators = {animator};
    manager->particleSystems = {sparks};
    Frames(1);
    // Both are switched off after the first frame, so the checks below can't pass on state left
    // from start-up.
    sparks->Stop(true);
    animator->SetEnabled(false);

    manager->StartAnimators();
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(sparks->isPlaying());
    Frames(1);
    EXPECT_TRUE(sparks->isPlaying());
    // The animator is disabled within the call, but the particles play on until the next frame and
    // are then paused, not stopped.
    manager->StopAnimation();
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(sparks->isPlaying());
    Frames(1);
    EXPECT_TRUE(sparks->isPaused());

    manager->ManageAnimatorSpeed(0.5f);
    EXPECT_EQ(animator->speed, 0.5f);
    manager->EnableAnimator();
    EXPECT_TRUE(animator->enabled());
    manager->DisableAnimator();
    EXPECT_FALSE(animator->enabled());

    // The system is already paused here, so the two seconds gained come from PauseParticles
    // itself, which leaves it paused again.
    const float before = sparks->time();
    manager->StartCoroutine(manager->PauseParticles());
    Frames(1);
    EXPECT_TRUE(sparks->isPaused());
    EXPECT_NEAR(sparks->time(), before + 2.0f, 1e-3);
}

// Every sprite the match screen's data names is drawn by code: nothing shows the missing mark.
TEST_F(MatchParts, EverySpriteTheMatchDataNamesIsDrawn) {
    namespace fs = std::filesystem;
    platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
    platform::SpriteRegistry::RegisterBuiltins();
    MenuArt::Register();
    MatchScene::Register();
    std::set<std::string> sprites;
    // A lambda can't name itself, so it receives itself as self; the explicit void return type is
    // what lets it recurse.
    auto collect = [&sprites](const nlohmann::json& j, auto&& self) -> void {
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                // An empty or non-string value is not collected, but the walk still descends into
                // it.
                if (it.key() == "sprite" && it->is_string() && !it->get<std::string>().empty())
                    sprites.insert(it->get<std::string>());
                self(*it, self);
            }
        } else if (j.is_array()) {
            for (const auto& e : j) self(e, self);
        }
    };
    const fs::path root = JUNCTION_ASSETS_DIR;
    std::vector<fs::path> files{root / "Scenes/GameplayPortrait.json",
                                root / "Scenes/GameplayLandscape.json"};
    for (const char* e : {"None", "Classic", "Wood", "Desert"})
        for (const char* kind : {"Bg", "BgTop"})
            files.push_back(root / "BGs" / (std::string(e) + kind + ".json"));
    // Here the kind comes before the colour, as in TrainBlue.json, unlike the backgrounds'
    // NoneBg.json.
    for (const char* c : {"Blue", "Green", "Yellow"})
        for (const char* kind : {"Train", "Bridge"})
            files.push_back(root / (std::string(kind) + c + ".json"));
    for (const auto& file : files) {
        std::ifstream in(file);
        // Stops at a file that can't be opened, before the parser meets an empty stream.
        ASSERT_TRUE(in) << file;
        collect(nlohmann::json::parse(in), collect);
    }
    for (const auto& name : MatchArt::BackdropNames()) sprites.insert(name);
    // Keeps the loop below from passing on an empty or nearly empty set: at least 21 distinct
    // names are needed.
    EXPECT_GT(sprites.size(), 20u);
    for (const auto& name : sprites) EXPECT_TRUE(platform::SpriteRegistry::Find(name)) << name;
}

}  // namespace
