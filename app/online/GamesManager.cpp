/*
 * Keeps one replaceable factory inside a function, so it is constructed on first use, whichever of
 * these functions runs first.
 */
#include "app/online/GamesManager.h"

namespace GamesManagerFactory {

namespace {

Factory& Current() {
    static Factory factory;
    return factory;
}

}  // namespace

void Install(Factory factory) {
    Current() = std::move(factory);
}

std::shared_ptr<IGamesManager> Create() {
    return Current() ? Current()() : nullptr;
}

}  // namespace GamesManagerFactory
