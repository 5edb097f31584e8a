/*
 * Stores a single initializer and runs it at each Initialize call; installing again replaces the
 * one before.
 */
#include "app/online/NotificationService.h"

namespace NotificationService {

namespace {

Initializer& Current() {
    static Initializer initialize;
    return initialize;
}

}  // namespace

void Install(Initializer initialize) {
    Current() = std::move(initialize);
}

void Initialize() {
    if (Current()) Current()();
}

}  // namespace NotificationService
