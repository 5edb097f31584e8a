/*
 * Deactivates its own object once the bridge's triggeredStart is set.
 */
#include "match/MatchStartPanel.h"

void MatchStartPanel::Update() {
    if (bridge && bridge->triggeredStart) gameObject().SetActive(false);
}
