/*
 * Holds one replaceable provider function for the process and calls it afresh on each request,
 * caching no service.
 */
#include "platform/services/PushMessaging.h"

namespace platform::PushMessaging {

namespace {

Provider& Installed() {
    static Provider provider;
    return provider;
}

}  // namespace

void Install(Provider provider) {
    Installed() = std::move(provider);
}

IPushMessaging* Current() {
    return Installed() ? Installed()() : nullptr;
}

}  // namespace platform::PushMessaging
