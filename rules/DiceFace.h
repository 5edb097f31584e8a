#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "rules/CellLink.h"
#include "rules/Enums.h"
#include "rules/RotationList.h"
#include "rules/assets/DiceFaceSO.h"

namespace ZEV::Rules {

// One drawable picture: its links on the 3×3 grid (sometimes two independent sets), its kind and the
// orientations it may take. The graphic dictionary is immutable after loading and shared by copies.
class DiceFace {
public:
    DiceFace() : cellLinks_(EmptyLinks()), secondaryCellLinks_(EmptyLinks()) {}
    explicit DiceFace(const DiceFaceSO& asset);

    DiceFace Copy() const { return *this; }
    // Writes into an existing face; the destination keeps its own graphic dictionary.
    void CopyTo(DiceFace& destination) const;

    const std::string& Name() const;
    const LinkArray& CellLinks() const { return cellLinks_; }
    // Null for a face with one line.
    const LinkArray* SecondaryCellLinks() const {
        return hasSecondaryCellLinks_ ? &secondaryCellLinks_ : nullptr;
    }
    // Null when the face carries no drawing data.
    const Rules::GraphicDictionary* GraphicDictionary() const { return graphicDictionary_.get(); }
    const std::shared_ptr<const Rules::GraphicDictionary>& SharedGraphicDictionary() const {
        return graphicDictionary_;
    }
    std::array<int32_t, 2> PositionInAtlas() const { return positionInAtlas_; }
    Rules::FaceType FaceType() const { return faceType_; }
    bool IsStation() const { return isStation_; }
    bool HasSecondaryCellLinks() const { return hasSecondaryCellLinks_; }
    const RotationList& Rotations() const { return rotations_; }
    int32_t CustomDataInt() const { return customDataInt_; }

private:
    // Immutable after loading, so copies share it instead of allocating.
    std::shared_ptr<const std::string> name_;
    LinkArray cellLinks_;
    LinkArray secondaryCellLinks_;  // meaningful only with hasSecondaryCellLinks_
    std::shared_ptr<const Rules::GraphicDictionary> graphicDictionary_;
    std::array<int32_t, 2> positionInAtlas_{0, 0};
    int32_t customDataInt_ = -1;
    RotationList rotations_{::Rotations::Base};
    Rules::FaceType faceType_ = Rules::FaceType::Empty;
    bool isStation_ = false;
    bool hasSecondaryCellLinks_ = false;
};

}  // namespace ZEV::Rules
