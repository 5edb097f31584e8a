#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace server {

// No mail service exists here: each outgoing mail becomes one file in <dataDir>/outbox, readable by the
// owner only and written whole (temporary file, then rename) so a reader never sees half a mail.
void WriteOutboxMail(const std::string& dataDir, const nlohmann::json& mail, const std::string& uniqueName);

}  // namespace server
