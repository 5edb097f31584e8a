#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "rules/Dice.h"
#include "rules/DiceFace.h"

namespace ZEV::Rules {

// Everything the player draws from in a match and which of it may still be used. The cause handlers
// write the fields directly; readers use the const getters.
class ZEVDices {
public:
    static constexpr size_t kBaseDiceCount = 4;
    static constexpr size_t kSpecialFaceCount = 6;
    static constexpr size_t kExpansionDiceCount = 2;

    int32_t usedSpecialDiceCounter = 0;
    bool specialDiceUsedCurrentTurn = false;
    // Read only while the pre-placed cells are drawn at set-up; never rolled, never copied.
    std::shared_ptr<const Dice> hiddenDice;
    std::vector<Dice> diceList;
    std::vector<DiceFace> specialFaceList;
    std::vector<Dice> expansionDiceList;
    std::array<bool, kBaseDiceCount> baseDiceAvailable{true, true, true, true};
    std::array<bool, kSpecialFaceCount> specialDiceAvailable{true, true, true, true, true, true};
    std::array<int32_t, kSpecialFaceCount> specialDiceUsedInTurn{-1, -1, -1, -1, -1, -1};
    std::array<bool, kExpansionDiceCount> expansionDiceAvailable{true, true};
    std::array<bool, kBaseDiceCount> baseDiceUsable{true, true, true, true};

    ZEVDices() = default;
    // A copy carries no hidden die.
    ZEVDices(const ZEVDices& source);
    ZEVDices& operator=(const ZEVDices& source);
    ZEVDices(ZEVDices&&) = default;
    ZEVDices& operator=(ZEVDices&&) = default;

    ZEVDices Copy() const { return *this; }
    // Writes into a destination built from the same configuration; the hidden die is not written.
    // Throws std::logic_error when the numbers of dice or faces differ.
    void CopyTo(ZEVDices& destination) const;

    // Read-only view.
    const std::vector<Dice>& BaseDices() const { return diceList; }
    const std::vector<DiceFace>& SpecialDices() const { return specialFaceList; }
    const std::vector<Dice>& ExpansionDices() const { return expansionDiceList; }
    const Dice* HiddenDice() const { return hiddenDice.get(); }
    int32_t UsedSpecialCounter() const { return usedSpecialDiceCounter; }
    bool SpecialDiceUsedCurrentTurn() const { return specialDiceUsedCurrentTurn; }
    std::array<bool, kBaseDiceCount> BaseDiceAvailable() const { return baseDiceAvailable; }
    std::array<bool, kBaseDiceCount> BaseDiceUsable() const { return baseDiceUsable; }
    std::array<bool, kSpecialFaceCount> SpecialDiceAvailable() const { return specialDiceAvailable; }
    std::array<int32_t, kSpecialFaceCount> SpecialDiceUsedInTurn() const { return specialDiceUsedInTurn; }
    std::array<bool, kExpansionDiceCount> ExpansionDiceAvailable() const { return expansionDiceAvailable; }

private:
    void CopyValues(const ZEVDices& source);
};

}  // namespace ZEV::Rules
