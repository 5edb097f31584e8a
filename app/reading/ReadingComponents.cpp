/*
 * Ties component types and some of their methods to text names, through which templates can refer
 * to them. It has to run before anything looks those names up.
 */
#include "app/reading/ReadingComponents.h"

#include "app/reading/CaretFixer.h"
#include "app/reading/Credits.h"
#include "app/reading/MenuExpansionLabel.h"
#include "app/reading/MenuRulebook.h"
#include "app/reading/More.h"
#include "app/reading/SimpleRulebook.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiEvent.h"

void RegisterReadingComponents() {
    using platform::ComponentRegistry;
    using platform::RegisterUiMethod;
    // The string is the name templates use, independent of the C++ class name, so renaming a class
    // must not change it by accident.
    ComponentRegistry::Register<SimpleRulebook>("SimpleRulebook");
    ComponentRegistry::Register<MenuRulebook>("MenuRulebook");
    ComponentRegistry::Register<More>("More");
    ComponentRegistry::Register<Credits>("Credits");
    ComponentRegistry::Register<MenuExpansionLabel>("MenuExpansionLabel");
    ComponentRegistry::Register<CaretFixer>("CaretFixer");
    // These names are text too: changing one, even its spelling as in ResumeScroling, breaks the
    // templates that bind it.
    RegisterUiMethod("SimpleRulebook.GoToChapter", &SimpleRulebook::GoToChapter);
    RegisterUiMethod("SimpleRulebook.NextPage", &SimpleRulebook::NextPage);
    RegisterUiMethod("SimpleRulebook.PreviousPage", &SimpleRulebook::PreviousPage);
    RegisterUiMethod("Credits.PauseScrolling", &Credits::PauseScrolling);
    RegisterUiMethod("Credits.ResumeScroling", &Credits::ResumeScroling);
    RegisterUiMethod("MenuExpansionLabel.UpdateLocalizedValue", &MenuExpansionLabel::UpdateLocalizedValue);
    RegisterUiMethod("CaretFixer.Init", &CaretFixer::Init);
}
