#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/anim/Material.h"
#include "platform/ui/Graphic.h"
#include "rules/Enums.h"

// One die of the turn banner's roll ("Die3D"). It is drawn flat: its image shows the atlas cell of the face
// turned to the viewer, and its z tilt turns the image.
class ZEVGraphicDie3D : public platform::Component {
public:
    platform::Ref<platform::Renderer> body;
    std::vector<platform::Ref<platform::Renderer>> faces;  // in the die's face order
    platform::Ref<platform::Image> image;                  // the flat drawing

    template <class V>
    void VisitFields(V& v) {
        v("body", body);
        v("faces", faces);
        v("image", image);
    }

    // A new tilt, the material of the game's expansion (route dice always the base one) and each face's cell
    // of the atlas, one per face in face order.
    void Init(const std::vector<std::array<int32_t, 2>>& atlasSpritePosition, bool isExpansion);

    // The face the banner turned towards the viewer.
    void ShowFace(int face);
    int shownFace() const { return shownFace_; }

protected:
    void Update() override;

private:
    void Refresh();
    int shownFace_ = 0;
};

// The choices of Init, apart from the engine.
namespace Die3DPlan {

inline constexpr const char* kBaseMaterial = "Die3D_BAS";
inline constexpr const char* kWoodMaterial = "Die3D_WOO";
inline constexpr const char* kDesertMaterial = "Die3D_DES";
inline constexpr const char* kAtlasProperty = "_BaseMap_ST";
inline constexpr int kTiltLimit = 6;  // degrees either way

const char* MaterialName(ZEV::Rules::Expansion gameExpansion, bool isExpansion);
// Tiling 1 × 1, offset a sixteenth of the texture per atlas step.
platform::Vector4 AtlasTransform(std::array<int32_t, 2> position);
// The atlas cell a face renderer's transform selects.
std::array<int32_t, 2> AtlasCell(platform::Vector4 transform);

}  // namespace Die3DPlan
