/*
 * Serializes JSON without its null object members by pruning a private copy in place and then
 * dumping it, so the caller's value is untouched.
 */
#include "platform/FwJsonDotNetUtils.h"

namespace Quarnell::Utils::Json::FwJsonDotNetUtils {
namespace {

void DropNullMembers(nlohmann::json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it->is_null()) {
                // erase returns the iterator after the removed member, so only the other branch
                // advances.
                it = value.erase(it);
            } else {
                DropNullMembers(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (nlohmann::json& element : value) DropNullMembers(element);
    }
}

}  // namespace

std::string SerializeByIgnoringNull(const nlohmann::json& value) {
    nlohmann::json copy = value;
    DropNullMembers(copy);
    return copy.dump();
}

}  // namespace Quarnell::Utils::Json::FwJsonDotNetUtils
