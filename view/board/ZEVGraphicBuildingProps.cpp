/*
 * Finds the material behind the cell's active building or station art and drives its transition
 * value for the end of the match and back.
 */
#include "view/board/ZEVGraphicBuildingProps.h"

#include <algorithm>

#include "platform/Time.h"

std::shared_ptr<platform::Material> ZEVGraphicBuildingProps::CellMaterial() const {
    std::shared_ptr<platform::Material> found;
    for (const ImageRef* image :
         {&village1Image, &village2Image, &academyImage, &factoryImage, &researchImage, &stationImage,
          &doubleStationImage, &doubleStationImage2, &overpassHorizontalStation, &overpassVerticalStation}) {
        const platform::Image* shown = image->Get();
        if (!shown || !shown->gameObject().activeInHierarchy() || shown->material.empty()) continue;
        // A later image overrides an earlier one: with village1Image and stationImage both active,
        // the station's material wins. A failed load keeps the earlier find.
        if (auto material = platform::Material::Load(shown->material)) found = material;
    }
    return found;
}

platform::Routine ZEVGraphicBuildingProps::AnimateGameOver() {
    auto material = CellMaterial();
    if (!material) co_return;
    for (float t = 0; t <= 1;) {
        material->SetFloat(kTransition, std::clamp(t / 1.0f, 0.0f, 1.0f));
        t += platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
    // Frames seldom land on exactly 1: steps of 0.4 s write 0, 0.4 and 0.8, and then the loop
    // ends.
    material->SetFloat(kTransition, 1);
}

void ZEVGraphicBuildingProps::ResetAll() {
    if (auto material = CellMaterial()) material->SetFloat(kTransition, 0);
}
