#pragma once

// Makes the reading pages' components ("SimpleRulebook", "MenuRulebook", "More", "Credits",
// "MenuExpansionLabel", "CaretFixer") and their bindable methods known to templates.
void RegisterReadingComponents();
