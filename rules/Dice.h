#pragma once

#include <array>

#include "rules/DiceFace.h"
#include "rules/Enums.h"
#include "rules/assets/DiceSO.h"

namespace ZEV::Rules {

// A die of six faces and the index of the face showing.
class Dice {
public:
    static constexpr size_t kFaceCount = 6;
    using FaceArray = std::array<DiceFace, kFaceCount>;

    Dice() = default;
    // Throws AssetError when the asset does not hold exactly six faces.
    Dice(const DiceSO& asset, DiceType type);

    Dice Copy() const { return *this; }
    void CopyTo(Dice& destination) const;

    DiceType Type() const { return type_; }
    DiceState State() const { return diceState_; }
    const FaceArray& DiceFaces() const { return diceFaces_; }
    // The face showing now.
    const DiceFace& CurrentFace() const { return diceFaces_[static_cast<size_t>(diceState_)]; }

    // Throws std::out_of_range for a value outside 0..5.
    void SetState(DiceState state);

private:
    FaceArray diceFaces_{};
    DiceState diceState_ = DiceState::One;
    DiceType type_ = DiceType::Base;
};

}  // namespace ZEV::Rules
