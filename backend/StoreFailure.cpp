/*
 * Logs a failed call as "message (name)", then raises the networking error popup.
 */
#include "backend/StoreFailure.h"

#include "backend/BackendPopups.h"
#include "platform/Debug.h"

void StoreFailure(const CallFailure& failure) {
    platform::Debug::LogError(failure.error.message + " (" + failure.error.name + ")");
    BackendPopups::ShowNetworkingError();
}
