#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// A copy of the shipped resources, plus stand-in die boxes and die art where the tray's own are not in this
// tree. Made once per test program (resource paths may not lead out of their root, so no links).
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
        const fs::path shipped = JUNCTION_ASSETS_DIR;
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(shipped, root_, fs::copy_options::recursive);
        for (const char* box : {"DieBox", "DieBox_factory", "DieBox_academy"})
            WriteIfAbsent(box, DieBox(box));
        ZEV::Rules::FileAssetSource assets(shipped);
        for (const auto& [art, tile] : ViewArt::TileDrawings(assets))
            WriteIfAbsent("Dice/" + art + "_die", DieArt(art));
    }
    const fs::path& root() const { return root_; }

private:
    void WriteIfAbsent(const std::string& path, const nlohmann::json& json) {
        const fs::path file = root_ / (path + ".json");
        if (fs::exists(file)) return;
        std::ofstream(file) << json.dump();
    }
    static nlohmann::json Image(const std::string& sprite) {
        return {{"type", "Image"}, {"fields", {{"sprite", sprite}, {"raycastTarget", false}}}};
    }
    static nlohmann::json Fill() {
        return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    }
    static nlohmann::json DieBox(const std::string& name) {
        nlohmann::json children = nlohmann::json::array();
        children.push_back(
            {{"name", "Background"}, {"rect", Fill()}, {"components", {Image("UI/RoundedBox")}}});
        children.push_back({{"name", "Die"}, {"rect", Fill()}});
        for (const char* mark :
             {"SelectedUniversity", "SelectedFactory", "SelectedVillage", "SelectedResearch"})
            children.push_back({{"name", mark}, {"active", false}, {"rect", Fill()}});
        return {{"assetType", "Template"},
                {"root",
                 {{"name", name},
                  {"rect", {{"sizeDelta", {60, 60}}}},
                  {"components",
                   {{{"type", "CanvasGroup"}},
                    {{"type", "Animator"}, {"fields", {{"controller", "Animators/DieBox"}}}},
                    {{"type", "ZEVGraphicDieBox"},
                     {"fields",
                      {{"dieParent", "Die"},
                       {"animmyAnimator", "."},
                       {"selectedUniversity", "SelectedUniversity"},
                       {"selectedFactory", "SelectedFactory"},
                       {"selectedVillage", "SelectedVillage"},
                       {"selectedResearch", "SelectedResearch"}}}}}},
                  {"children", children}}}};
    }
    static nlohmann::json DieArt(const std::string& art) {
        return {{"assetType", "Template"},
                {"root",
                 {{"name", art + "_die"},
                  {"rect", Fill()},
                  {"children",
                   {{{"name", "Art"},
                     {"rect", Fill()},
                     {"components", {Image("Tiles/" + art)}},
                     {"children",
                      {{{"name", "Face"}, {"rect", Fill()}, {"components", {Image("Board/Cell")}}}}}}}}}}};
    }
    fs::path root_;
};

inline void RegisterEverything() {
    RegisterBoardComponents();
    if (!platform::ComponentRegistry::Find("ZEVGraphicDieBox"))
        platform::ComponentRegistry::Register<ZEVGraphicDieBox>("ZEVGraphicDieBox");
    static bool art = [] {
        ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
        ViewArt::RegisterBoardArt(assets);
        platform::SpriteRegistry::RegisterBuiltins();
        return true;
    }();
    (void)art;
}

// An engine over the resource tree, a portrait screen, a canvas, the journal on.
class ViewEngineTest : public platform::testing::EngineTest {
protected:
    ViewEngineTest() {
        RegisterEverything();
        platform::Resources::SetRoot(ResourceTree::Shared().root());
        ZEVGraphicHelper::ResetColorMap();
        platform::Screen::SetResolution(540, 960);
        platform::Journal::Enable(true);
        platform::Journal::Clear();
        canvas = GameObject::Create("Canvas");
        canvas->transform.anchorMin = {0, 0};
        canvas->transform.anchorMax = {1, 1};
        canvas->transform.sizeDelta = {0, 0};
    }
    ~ViewEngineTest() override {
        platform::Journal::Enable(false);
        ZEVGraphicHelper::ResetColorMap();
    }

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

    void Step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    RecordingHost host;
    GameObject* canvas = nullptr;
};

}  // namespace ViewTest
