#pragma once

// Whether the screen is of the landscape ratio category: wider than it is high.
bool IsLandscapeRatio();
