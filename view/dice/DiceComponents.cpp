/*
 * Registers the dice component types, after the interface and animation ones they rely on, from
 * the initialiser of a function-local static.
 */
#include "view/dice/DiceComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/ui/UiComponents.h"
#include "view/dice/ZEVGraphicDiceManager.h"
#include "view/dice/ZEVGraphicDie3D.h"
#include "view/dice/ZEVGraphicDieBox.h"

void RegisterDiceComponents() {
    // The lambda runs when control first passes here, and the language makes concurrent first
    // calls wait until it is done.
    static const bool registered = [] {
        platform::RegisterUiComponents();
        platform::RegisterAnimationComponents();
        platform::ComponentRegistry::Register<ZEVGraphicDieBox>("ZEVGraphicDieBox");
        platform::ComponentRegistry::Register<ZEVGraphicDiceManager>("ZEVGraphicDiceManager");
        platform::ComponentRegistry::Register<ZEVGraphicDie3D>("ZEVGraphicDie3D");
        return true;
    }();
    (void)registered;
}
