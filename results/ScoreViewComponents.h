#pragma once

// The score display, the breakdown popup and the count-up, for the gameplay scene's template.
void RegisterScoreViewComponents();
