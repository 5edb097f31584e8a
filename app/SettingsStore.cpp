/*
 * Holds the settings store that the whole program shares, built at first use.
 */
#include "app/SettingsStore.h"

#include <utility>

#include "app/PlatformBindings.h"

namespace AppSettings {

namespace {
std::shared_ptr<ISettingsStore>& Slot() {
    static std::shared_ptr<ISettingsStore> store = std::make_shared<PlatformSettingsStore>();
    return store;
}
}  // namespace

// Do not keep this reference across a Bind, which may destroy the store behind it.
ISettingsStore& Store() {
    return *Slot();
}

void Bind(std::shared_ptr<ISettingsStore> store) {
    Slot() = store ? std::move(store) : std::make_shared<PlatformSettingsStore>();
}

}  // namespace AppSettings
