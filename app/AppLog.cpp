/*
 * Passes messages unchanged to the platform's console as warnings or errors.
 */
#include "app/AppLog.h"

#include "platform/Debug.h"

namespace AppLog {

void Warning(std::string_view message) {
    platform::Debug::LogWarning(message);
}
void Error(std::string_view message) {
    platform::Debug::LogError(message);
}

}  // namespace AppLog
