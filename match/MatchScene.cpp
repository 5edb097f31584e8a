/*
 * Registers the gameplay scene with the components and art it needs, and picks its template from
 * the screen's ratio category. Components and art are registered before the scene definition, so
 * they are in place when the scene is built.
 */
#include "match/MatchScene.h"

#include "app/DeviceInfo.h"
#include "app/startup/ZEVScenes.h"
#include "match/MatchComponents.h"
#include "match/art/MatchArt.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "rules/assets/JsonAssetSource.h"
#include "view/art/BoardArt.h"
#include "view/art/DiceArt.h"

namespace MatchScene {

const char* TemplateForScreen() {
    using StudioBrisvane::Utils::DeviceInfo;
    return DeviceInfo::ScreenRatioCategory() == DeviceInfo::RatioCategory::landscape ? kLandscapeTemplate
                                                                                     : kPortraitTemplate;
}

void Register() {
    RegisterMatchComponents();
    MatchArt::Register();
    // The board and dice art is registered on the first call only; the asset source lives just for
    // this block.
    static const bool art = [] {
        ZEV::Rules::FileAssetSource assets(platform::Resources::Root());
        ViewArt::RegisterBoardArt(assets);
        RegisterDiceArt(DataSetAtlas(assets));
        return true;
    }();
    (void)art;
    const auto& entry = Scenes::kAll[Scenes::Index(ZEVScenes::Gameplay)];
    // The template is chosen inside the callback, so each build of the scene uses the ratio the
    // screen has then, not the one at registration.
    platform::SceneManager::Register(
        platform::SceneDefinition{Scenes::Index(entry.scene), entry.name, entry.path,
                                  [](platform::Scene) { Scenes::BuildFromTemplate(TemplateForScreen()); }});
}

}  // namespace MatchScene
