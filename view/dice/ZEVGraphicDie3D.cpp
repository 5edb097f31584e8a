/*
 * Dresses one die of the turn banner and draws it as a flat image. Init gives the body and faces
 * their material and stores each face's atlas offset in that renderer's property block. Refresh
 * reads the offset back from the shown face, turns it into a cell and picks the sprite, so the
 * property block is the only record of which picture a face has.
 */
#include "view/dice/ZEVGraphicDie3D.h"

#include <cmath>

#include "app/DataManager.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "view/art/DiceArt.h"

using ZEV::Rules::Expansion;

namespace Die3DPlan {

// The expansion matters only for expansion dice: with Desert, a route die still gets the base
// material. None and Classic have no material of their own and use the base one too.
const char* MaterialName(Expansion gameExpansion, bool isExpansion) {
    if (!isExpansion) return kBaseMaterial;
    switch (gameExpansion) {
        case Expansion::Wood:
            return kWoodMaterial;
        case Expansion::Desert:
            return kDesertMaterial;
        case Expansion::None:
        case Expansion::Classic:
            break;
    }
    return kBaseMaterial;
}

// Cell (3, 5) gives the offsets 0.1875 and 0.3125.
platform::Vector4 AtlasTransform(std::array<int32_t, 2> position) {
    return {1, 1, static_cast<float>(position[0]) * 0.0625f, static_cast<float>(position[1]) * 0.0625f};
}

// Reverses AtlasTransform; rounding to the nearest cell keeps small float errors from selecting
// the neighbour.
std::array<int32_t, 2> AtlasCell(platform::Vector4 transform) {
    return {static_cast<int32_t>(std::lround(transform.z * kDiceAtlasCells)),
            static_cast<int32_t>(std::lround(transform.w * kDiceAtlasCells))};
}

}  // namespace Die3DPlan

void ZEVGraphicDie3D::Init(const std::vector<std::array<int32_t, 2>>& atlasSpritePosition, bool isExpansion) {
    using namespace Die3DPlan;
    // The limit is raised by one because an integer range leaves out its upper end; tilts are
    // whole degrees from -6 to 6.
    auto tilt = [] { return static_cast<float>(platform::Random::Range(-kTiltLimit, kTiltLimit + 1)); };
    const float a = tilt(), b = tilt(), c = tilt();
    gameObject().transform.localEulerAngles = {a, b, c};

    const auto& game = DataManager::Instance().CurrentGame;
    // With no current game the expansion counts as None, which leads to the base material.
    const Expansion expansion = game ? game->config.availableExpansion : Expansion::None;
    const char* name = MaterialName(expansion, isExpansion);
    auto material = platform::Material::Load(name);
    if (!material) platform::Debug::LogError(std::string("ZEVGraphicDie3D: no material '") + name + "'");
    if (auto* renderer = body.Get()) renderer->sharedMaterial = material;
    // Flat, the die takes the material's colour over its atlas picture.
    if (auto* flat = image.Get()) flat->material = name;
    for (size_t i = 0; i < faces.size(); ++i) {
        platform::Renderer* face = faces[i].Get();
        if (!face) continue;
        face->sharedMaterial = material;
        platform::MaterialPropertyBlock block;
        // A face without a given position falls back to cell (0, 0).
        const std::array<int32_t, 2> position =
            i < atlasSpritePosition.size() ? atlasSpritePosition[i] : std::array<int32_t, 2>{0, 0};
        block.SetVector(kAtlasProperty, AtlasTransform(position));
        face->SetPropertyBlock(block);
    }
    // Comes last, because it reads the property blocks written in the loop.
    Refresh();
}

void ZEVGraphicDie3D::ShowFace(int face) {
    // Stored unchecked; Refresh shows the missing sprite for an index outside the faces.
    shownFace_ = face;
    Refresh();
}

void ZEVGraphicDie3D::Update() {
    // Repeated on each update, so a changed property block shows without another call to ShowFace.
    Refresh();
}

void ZEVGraphicDie3D::Refresh() {
    platform::Image* flat = image.Get();
    if (!flat) return;
    const platform::Renderer* face = shownFace_ >= 0 && static_cast<size_t>(shownFace_) < faces.size()
                                         ? faces[static_cast<size_t>(shownFace_)].Get()
                                         : nullptr;
    // Also true for a face that Init has not dressed yet, since it has no offset to read.
    if (!face || !face->HasPropertyBlock()) {
        flat->sprite = kMissingDieSprite;
        return;
    }
    const auto cell = Die3DPlan::AtlasCell(face->GetVector(Die3DPlan::kAtlasProperty));
    flat->sprite = DiceAtlasSpriteName(cell[0], cell[1]);
}
