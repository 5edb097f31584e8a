/*
 * Scrolls the credits with two routines that run on the menu and share the component's flags. One
 * moves the view a step per frame until it reaches the bottom. The other lifts the pause that a
 * press has set, once its timer has run out and the view is nearly still.
 */
#include "app/reading/Credits.h"

#include <cmath>

#include "app/AppLog.h"
#include "app/menu/MenuLogic.h"
#include "platform/Time.h"
#include "platform/ui/Layout.h"

void Credits::Start() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) {
        AppLog::Error("Credits: no menu to scroll them");
        return;
    }
    if (scrollRect) {
        // The page was just built: its content has no size until laid out.
        if (scrollRect->content) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*scrollRect->content);
        scrollRect->SetVerticalNormalizedPosition(1);
    }
    // A routine left running would step the view as well, doubling the speed.
    if (scrollCO) menu->StopCoroutine(scrollCO);
    scrollCO = menu->StartCoroutine(Scroll(platform::Ref<Credits>(this)));
}

platform::Routine Credits::Scroll(platform::Ref<Credits> self) {
    if (self) self->stoppedScrolling = false;
    // The page can go away between frames, so self is tested again on every pass. From 1 down to 0
    // in steps of 0.00005 takes about 20,000 frames.
    while (true) {
        if (!self) co_return;
        platform::ScrollRect* view = self->scrollRect.Get();
        if (!view || view->verticalNormalizedPosition() <= 0 || self->stoppedScrolling) {
            self->scrollCO = {};
            self->stoppedScrolling = true;
            co_return;
        }
        if (!self->pausedScrolling)
            view->SetVerticalNormalizedPosition(view->verticalNormalizedPosition() - kStep);
        co_await platform::NextFrame{};
    }
}

void Credits::PauseScrolling() {
    pausedScrolling = true;
}

void Credits::ResumeScroling() {
    if (resumeCo) {
        timer = kResumeSeconds;
        return;
    }
    if (MenuLogic* menu = MenuLogic::Instance())
        resumeCo = menu->StartCoroutine(ResumeTimer(platform::Ref<Credits>(this)));
}

platform::Routine Credits::ResumeTimer(platform::Ref<Credits> self) {
    if (self) self->timer = kResumeSeconds;
    while (self) {
        const platform::ScrollRect* view = self->scrollRect.Get();
        const bool atRest = !view || std::abs(view->velocity.y) <= 1;
        // The timer may go below zero while a flick is still moving; scrolling then resumes on the
        // first frame slow enough.
        if (self->timer <= 0 && atRest) {
            self->resumeCo = {};
            self->pausedScrolling = false;
            co_return;
        }
        self->timer -= platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
}
