/*
 * Maps the board's component types to string names in ComponentRegistry, after running the
 * registration functions of the interface, animation, colour and dice parts.
 */
#include "view/board/BoardComponents.h"

#include "app/ColorComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/ui/UiComponents.h"
#include "view/board/BoardCellComponents.h"
#include "view/board/ScrollZoom.h"
#include "view/board/ZEVGraphicBoardManager.h"
#include "view/board/ZEVGraphicBuildingProps.h"
#include "view/dice/DiceComponents.h"

void RegisterBoardComponents() {
    static bool done = false;
    if (done) return;
    // Set before the nested calls, so a registration function that led back here would return at
    // once instead of recursing.
    done = true;
    platform::RegisterUiComponents();
    platform::RegisterAnimationComponents();
    RegisterColorComponents();
    RegisterDiceComponents();  // the boxes standing on cells
    using platform::ComponentRegistry;
    // The string is the lookup key and is spelled exactly like the class, so after renaming a
    // class the key must still match whatever refers to it by name.
    ComponentRegistry::Register<ZEVGraphicBoardManager>("ZEVGraphicBoardManager");
    ComponentRegistry::Register<ZEVGraphicCellBorder>("ZEVGraphicCellBorder");
    ComponentRegistry::Register<ZEVGraphicStripe>("ZEVGraphicStripe");
    ComponentRegistry::Register<ZEVGraphicBed>("ZEVGraphicBed");
    ComponentRegistry::Register<ZEVBuildingPropsLink>("ZEVBuildingPropsLink");
    ComponentRegistry::Register<ZEVGraphicBuildingProps>("ZEVGraphicBuildingProps");
    ComponentRegistry::Register<ScrollZoom>("ScrollZoom");
    ComponentRegistry::Register<ScrollRectSetup>("ScrollRectSetup");
    ComponentRegistry::Register<Rotate>("Rotate");
    ComponentRegistry::Register<FixedWorldPosition>("FixedWorldPosition");
    ComponentRegistry::Register<TakeScreen>("TakeScreen");
}
