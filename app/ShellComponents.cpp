/*
 * Ties C++ types and methods to the text names that templates use for them. All the work sits in
 * one function whose body runs once per process: it registers component types one by one, hands
 * three groups to register functions of their own, and finally binds three methods under dotted
 * names. Code that relies on any of these names needs this call to come first.
 */
#include "app/ShellComponents.h"

#include "app/ColorComponents.h"
#include "app/diagnostics/Report.h"
#include "app/expansion/ExpansionBGComponent.h"
#include "app/expansion/ExpansionButton.h"
#include "app/expansion/ExpansionExpSlot.h"
#include "app/expansion/ExpansionToggle.h"
#include "app/expansion/LayoutGroupOptimization.h"
#include "app/menu/AchievementsScreen.h"
#include "app/menu/CanvasScaler.h"
#include "app/menu/FaMenuAtlasManager.h"
#include "app/menu/MenuElementIndex.h"
#include "app/menu/MenuHelper.h"
#include "app/menu/MenuLogic.h"
#include "app/menu/PlaceholderPage.h"
#include "app/menu/ScreenLink.h"
#include "app/news/NewsPopup.h"
#include "app/options/Options.h"
#include "app/popups/GenericPopup.h"
#include "app/popups/LoadSaveStatePopup.h"
#include "app/promo/CrossPromoGraphicSlot.h"
#include "app/promo/CrossPromoManager.h"
#include "app/reading/ReadingComponents.h"
#include "app/startup/CursorChange.h"
#include "app/startup/GameplayPlaceholder.h"
#include "app/startup/ISpriteAnimation.h"
#include "app/startup/InitialLoading.h"
#include "app/startup/LoadingGraphic.h"
#include "app/startup/LoadingTrainColor.h"
#include "app/startup/MainScreen.h"
#include "app/startup/SplashScreenScript.h"
#include "app/startup/TextVersion.h"
#include "app/startup/TimeoutManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiEvent.h"

void RegisterShellComponents() {
    static bool done = false;
    // Repeat calls end here, so several callers may ask for the registration without any name
    // being registered twice from this list.
    if (done) return;
    // Set before the registrations rather than after them, so a call made from inside one of them
    // returns at once instead of starting the list again.
    done = true;
    using platform::ComponentRegistry;
    // The text is written by hand, and the compiler doesn't check it against the type. Renaming a
    // class leaves its text as it was, and a new component needs both its header above and a line
    // here.
    ComponentRegistry::Register<SplashScreenScript>("SplashScreenScript");
    ComponentRegistry::Register<InitialLoading>("InitialLoading");
    ComponentRegistry::Register<ISpriteAnimation>("ISpriteAnimation");
    ComponentRegistry::Register<TimeoutManager>("TimeoutManager");
    ComponentRegistry::Register<LoadingGraphic>("LoadingGraphic");
    ComponentRegistry::Register<MainScreen>("MainScreen");
    ComponentRegistry::Register<TextVersion>("TextVersion");
    ComponentRegistry::Register<CursorChange>("CursorChange");
    ComponentRegistry::Register<GameplayPlaceholder>("GameplayPlaceholder");
    ComponentRegistry::Register<MenuLogic>("MenuLogic");
    ComponentRegistry::Register<MenuHelper>("MenuHelper");
    ComponentRegistry::Register<MenuElementIndex>("MenuElementIndex");
    // CustomButtonLink, like VZAtlasManager below, has no header named after it in the include
    // list. Both declarations arrive through other headers, so dropping an include that seems
    // unneeded can break these lines.
    ComponentRegistry::Register<CustomButtonLink>("CustomButtonLink");
    ComponentRegistry::Register<FaMenuAtlasManager>("FaMenuAtlasManager");
    ComponentRegistry::Register<VZAtlasManager>("VZAtlasManager");
    ComponentRegistry::Register<PlaceholderPage>("PlaceholderPage");
    ComponentRegistry::Register<AchievementsScreen>("AchievementsScreen");
    ComponentRegistry::Register<ScreenLink>("ScreenLink");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<GenericPopup>("GenericPopup");
    ComponentRegistry::Register<LoadSaveStatePopup>("LoadSaveStatePopup");
    ComponentRegistry::Register<NewsPopup>("NewsPopup");
    ComponentRegistry::Register<CrossPromoManager>("CrossPromoManager");
    ComponentRegistry::Register<CrossPromoGraphicSlot>("CrossPromoGraphicSlot");
    // These groups keep their lists in functions of their own; when reached from here they run
    // under the same once-only flag.
    RegisterColorComponents();
    RegisterOptionsComponents();
    RegisterReadingComponents();
    ComponentRegistry::Register<Report>("Report");
    ComponentRegistry::Register<ExpansionBGComponent>("ExpansionBGComponent");
    ComponentRegistry::Register<ExpansionExpSlot>("ExpansionExpSlot");
    ComponentRegistry::Register<ExpansionButton>("ExpansionButton");
    ComponentRegistry::Register<ExpansionToggle>("ExpansionToggle");
    ComponentRegistry::Register<LayoutGroupOptimization>("LayoutGroupOptimization");
    ComponentRegistry::Register<LoadingTrainColor>("LoadingTrainColor");
    // Template-bound calls.
    platform::RegisterUiMethod("MenuLogic.GoBack", &MenuLogic::GoBack);
    // The part before the dot matches the name the component is registered under above, the part
    // after it the method. The compiler checks the pointer but not the text.
    platform::RegisterUiMethod("LoadSaveStatePopup.SetInteractable", &LoadSaveStatePopup::SetInteractable);
    platform::RegisterUiMethod("InitialLoading.SkipSplashScreen", &InitialLoading::SkipSplashScreen);
}
