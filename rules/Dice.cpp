/*
 * Builds a die of six faces from its asset, copies it into an existing one and guards the index of
 * the face showing.
 */
#include "rules/Dice.h"

#include <stdexcept>
#include <string>

#include "rules/assets/AssetError.h"

namespace ZEV::Rules {

Dice::Dice(const DiceSO& asset, DiceType type) : type_(type) {
    if (asset.faces.size() != kFaceCount)
        throw AssetError(asset.name, "faces",
                         "a die needs six faces, found " + std::to_string(asset.faces.size()));
    for (size_t i = 0; i < kFaceCount; ++i) diceFaces_[i] = DiceFace(asset.faces[i]);
}

void Dice::CopyTo(Dice& destination) const {
    destination.diceState_ = diceState_;
    destination.type_ = type_;
    // Copied face by face so that each destination face keeps its own graphic dictionary.
    for (size_t i = 0; i < kFaceCount; ++i) diceFaces_[i].CopyTo(destination.diceFaces_[i]);
}

void Dice::SetState(DiceState state) {
    const auto value = static_cast<int32_t>(state);
    // CurrentFace indexes the face array with this value unchecked, so a bad one must be stopped
    // here.
    if (value < 0 || value >= static_cast<int32_t>(kFaceCount))
        throw std::out_of_range("die state out of range: " + std::to_string(value));
    diceState_ = state;
}

}  // namespace ZEV::Rules
