#pragma once

// The gameplay scene of the match screen, in the layout of the screen's ratio category.
namespace MatchScene {

inline constexpr const char* kPortraitTemplate = "Scenes/GameplayPortrait";
inline constexpr const char* kLandscapeTemplate = "Scenes/GameplayLandscape";

// The template of the layout the screen has now.
const char* TemplateForScreen();
// Registers the gameplay scene (build index 3, "Gameplay") over the shell's placeholder, with the match
// screen's components and art.
void Register();

}  // namespace MatchScene
