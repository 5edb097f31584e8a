/*
 * Copies the dice state in two ways. Construction and assignment replace whole lists through
 * CopyValues, while CopyTo writes die by die into lists that already exist and must have equal
 * lengths. The hidden die starts null in a constructed copy, is cleared by assignment and is left
 * as it was by CopyTo.
 */
#include "rules/ZEVDices.h"

#include <stdexcept>

namespace ZEV::Rules {

ZEVDices::ZEVDices(const ZEVDices& source) {
    CopyValues(source);
}

ZEVDices& ZEVDices::operator=(const ZEVDices& source) {
    if (this != &source) {
        CopyValues(source);
        // Without this the target would keep its earlier hidden die and differ from a constructed
        // copy.
        hiddenDice.reset();
    }
    return *this;
}

// Fields are listed by hand, so a new one has to be added both here and in CopyTo.
void ZEVDices::CopyValues(const ZEVDices& source) {
    usedSpecialDiceCounter = source.usedSpecialDiceCounter;
    specialDiceUsedCurrentTurn = source.specialDiceUsedCurrentTurn;
    diceList = source.diceList;
    specialFaceList = source.specialFaceList;
    expansionDiceList = source.expansionDiceList;
    baseDiceAvailable = source.baseDiceAvailable;
    specialDiceAvailable = source.specialDiceAvailable;
    specialDiceUsedInTurn = source.specialDiceUsedInTurn;
    expansionDiceAvailable = source.expansionDiceAvailable;
    baseDiceUsable = source.baseDiceUsable;
}

void ZEVDices::CopyTo(ZEVDices& destination) const {
    if (&destination == this) return;
    // Checked before the first write, so a mismatch leaves the destination unchanged, and the
    // loops below can share one index.
    if (destination.diceList.size() != diceList.size() ||
        destination.specialFaceList.size() != specialFaceList.size() ||
        destination.expansionDiceList.size() != expansionDiceList.size())
        throw std::logic_error("ZEVDices::CopyTo: the destination holds other numbers of dice or faces");
    destination.usedSpecialDiceCounter = usedSpecialDiceCounter;
    destination.specialDiceUsedCurrentTurn = specialDiceUsedCurrentTurn;
    destination.baseDiceAvailable = baseDiceAvailable;
    destination.specialDiceAvailable = specialDiceAvailable;
    destination.specialDiceUsedInTurn = specialDiceUsedInTurn;
    destination.expansionDiceAvailable = expansionDiceAvailable;
    destination.baseDiceUsable = baseDiceUsable;
    for (size_t i = 0; i < diceList.size(); ++i) diceList[i].CopyTo(destination.diceList[i]);
    for (size_t i = 0; i < specialFaceList.size(); ++i)
        specialFaceList[i].CopyTo(destination.specialFaceList[i]);
    for (size_t i = 0; i < expansionDiceList.size(); ++i)
        expansionDiceList[i].CopyTo(destination.expansionDiceList[i]);
}

}  // namespace ZEV::Rules
