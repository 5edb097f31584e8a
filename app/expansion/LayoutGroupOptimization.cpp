#include "app/expansion/LayoutGroupOptimization.h"

void LayoutGroupOptimization::Optimize() {
    StartCoroutine(OptimizeRoutine());
}

platform::Routine LayoutGroupOptimization::OptimizeRoutine() {
    if (layoutGroup) layoutGroup->SetEnabled(true);
    if (contentSizeFitter) contentSizeFitter->SetEnabled(true);
    co_await platform::WaitForEndOfFrame{};
    // This engine lays out before drawing, which comes after the end of the frame: run that pass now.
    if (layoutGroup) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(layoutGroup->gameObject());
    if (layoutGroup) layoutGroup->SetEnabled(false);
    if (contentSizeFitter) contentSizeFitter->SetEnabled(false);
    if (canvasGroup) canvasGroup->alpha = 1;
    if (animator) animator->SetEnabled(true);
}
