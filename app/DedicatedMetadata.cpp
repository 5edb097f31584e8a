/*
 * Copies any ICustomMetadata into an independent DedicatedMetadata and looks up single named
 * texts.
 */
#include "app/DedicatedMetadata.h"

#include "app/JsonRecord.h"

DedicatedMetadata DedicatedMetadata::CopyOf(const ICustomMetadata& other) {
    DedicatedMetadata written;
    written.IntProperties(other.IntProperties());
    written.StringProperties(other.StringProperties());
    written.NamedStringProperties(other.NamedStringProperties());
    written.NamedIntProperties(other.NamedIntProperties());
    // Through the JSON form, as the record will hold it.
    return JsonRecord::Read<DedicatedMetadata>(JsonRecord::Write(written)).value_or(DedicatedMetadata{});
}

// None covers both an unset map and a missing key; a stored empty text is returned as such.
std::optional<std::string> DedicatedMetadata::NamedString(const std::string& key) const {
    if (!namedStringProperties_) return std::nullopt;
    auto it = namedStringProperties_->find(key);
    if (it == namedStringProperties_->end()) return std::nullopt;
    return it->second;
}
