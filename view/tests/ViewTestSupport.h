#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ZEVGraphicHelper.h"
#include "engine/tests/rules/EngineTestSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Journal.h"
#include "platform/Resources.h"
#include "platform/input/Screen.h"
#include "platform/sdl/SpriteRegistry.h"
#include "platform/tests/TestSupport.h"
#include "rules/assets/JsonAssetSource.h"
#include "view/art/BoardArt.h"
#include "view/art/DiceArt.h"
#include "view/art/TileArt.h"
#include "view/board/BoardComponents.h"
#include "view/board/IBoardHost.h"
#include "view/board/ZEVGraphicBoardManager.h"
#include "view/dice/ZEVGraphicDieBox.h"

namespace ViewTest {

namespace fs = std::filesystem;
using namespace EngineTest;
using platform::GameObject;

// The board's host as the match screen would be: it only records what it is told.
struct RecordingHost : IBoardHost {
    std::vector<int32_t> counts;
    void UpdateErrors(ZEV::PublicAndInterfaces::IReadonlyMatchState&, int32_t permanentErrorsScore) override {
        counts.push_back(permanentErrorsScore);
    }
};

// A copy of the shipped resources, so that a test may take a file away. Made once per test program
// (resource paths may not lead out of their root, so no links).
class ResourceTree {
public:
    static const ResourceTree& Shared() {
        static ResourceTree tree(fs::temp_directory_path() /
                                 ("junction-view-resources-" + std::to_string(::getpid())));
        return tree;
    }
    ~ResourceTree() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    explicit ResourceTree(const fs::path& at) : root_(at) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(JUNCTION_ASSETS_DIR, root_, fs::copy_options::recursive);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// The view's components and every code-drawn sprite: tiles, board marks, die boxes and the dice atlas.
inline void RegisterEverything() {
    RegisterBoardComponents();
    static bool art = [] {
        ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
        ViewArt::RegisterBoardArt(assets);
        RegisterDiceArt(DataSetAtlas(assets));
        platform::SpriteRegistry::RegisterBuiltins();
        return true;
    }();
    (void)art;
}

// An engine over the resource tree with the view registered, a portrait screen and a canvas.
class ViewFixture : public platform::testing::EngineTest {
protected:
    ViewFixture() {
        platform::Resources::SetRoot(ResourceTree::Shared().root());
        RegisterEverything();
        ZEVGraphicHelper::ResetColorMap();
        platform::Screen::SetResolution(540, 960);
        canvas = GameObject::Create("Canvas");
        canvas->transform.anchorMin = {0, 0};
        canvas->transform.anchorMax = {1, 1};
        canvas->transform.sizeDelta = {0, 0};
    }
    ~ViewFixture() override { ZEVGraphicHelper::ResetColorMap(); }

    void Step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    GameObject* canvas = nullptr;
};

// The board's tests: the journal on, and boards drawn from snapshots for a recording host.
class ViewEngineTest : public ViewFixture {
protected:
    ViewEngineTest() {
        platform::Journal::Enable(true);
        platform::Journal::Clear();
    }
    ~ViewEngineTest() override { platform::Journal::Enable(false); }

    // The board of the snapshot's expansion, set up and drawn from it.
    ZEVGraphicBoardManager* MakeBoard(const ZEVMatchState& state) {
        const std::string name = "Board" + ZEV::Rules::EnumName(state.MatchStateConfig().availableExpansion);
        GameObject* source = platform::Resources::LoadTemplate(name);
        EXPECT_NE(source, nullptr) << name;
        if (!source) return nullptr;
        GameObject* node = platform::Object::Instantiate(*source, canvas);
        auto* board = node->GetComponent<ZEVGraphicBoardManager>();
        board->Init(state, &host);
        board->UpdateGraphicWithSnapshot(state);
        return board;
    }

    RecordingHost host;
};

}  // namespace ViewTest
