#pragma once

// The result popup, the share card and the in-match daily leaderboard page, by their template names.
namespace GameOverPopupComponents {
void Register();
}
