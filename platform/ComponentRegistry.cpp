/*
 * Keeps component types in one list, searched from the front by name or by type, where a name and
 * a type each occur once.
 */
#include "platform/ComponentRegistry.h"

#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// Types are fixed at compile time, so one table serves every engine of the process.
std::vector<ComponentRegistry::Entry>& Entries() {
    // Built on first use, so it exists however early a registration runs.
    static std::vector<ComponentRegistry::Entry> entries;
    return entries;
}

}  // namespace

void ComponentRegistry::Add(Entry entry) {
    for (auto& existing : Entries()) {
        if (existing.name == entry.name || existing.type == entry.type) {
            // Registering the same pair again changes nothing and keeps the first entry's
            // functions.
            if (existing.name == entry.name && existing.type == entry.type) return;
            throw std::logic_error("component name '" + entry.name + "' or its type is registered twice");
        }
    }
    Entries().push_back(std::move(entry));
}

// The pointer leads into the vector, so a later Add that makes it grow leaves the pointer
// dangling.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    for (const auto& entry : Entries()) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
    for (const auto& entry : Entries()) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

}  // namespace platform
