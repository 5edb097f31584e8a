/*
 * Runs a backend call and repeats it when it reports a timeout or an expired session. Try hands
 * the call a retry function, and a reported failure comes back through it to decide on waiting,
 * signing in again or stopping. The count of tries lives in an Attempt shared by all repeats of
 * one call.
 */
#include "backend/framework/FwBackendService.h"

#include "platform/Debug.h"
#include "platform/Routine.h"

namespace Quarnell::Backends {
namespace {

// The action is taken by value, so the routine owns it throughout the wait.
platform::Routine After(float seconds, std::function<void()> action) {
    co_await platform::WaitForSecondsRealtime(seconds);
    action();
}

}  // namespace

const FwBackendService::UserVO* FwBackendService::SignedInUser() const {
    auto it = SharedUsers.find(SignedInUserID());
    return it != SharedUsers.end() ? &it->second : nullptr;
}

void FwBackendService::RetryableCall(
    Delegates::FwBackendMethodAsGenericToSpecializedHandler specializedMethod) {
    // A new Attempt gives the call its full number of tries, also when it is started over after a
    // network error.
    Try(std::move(specializedMethod), std::make_shared<Attempt>());
}

void FwBackendService::Try(Delegates::FwBackendMethodAsGenericToSpecializedHandler method,
                           std::shared_ptr<Attempt> attempt) {
    // Answers can arrive after the component is gone; the reference then yields null and the retry
    // is dropped.
    platform::Ref<FwBackendService> self(this);
    auto retry = [self, method, attempt](FwBackendErrorType type) {
        FwBackendService* service = self.Get();
        if (!service) return;
        switch (type) {
            case FwBackendErrorType::TimeoutTryingToReachServer: {
                // The count goes from 3 to 2 and to 1 with a repeat each time; the third timeout
                // brings it to 0 and ends the repeats.
                if (--attempt->triesLeft < 1) {
                    if (service->OnNetworkErrorTimeOut)
                        service->OnNetworkErrorTimeOut([self, method] {
                            if (FwBackendService* again = self.Get()) again->RetryableCall(method);
                        });
                    return;
                }
                const int32_t wait = attempt->waitSeconds;
                attempt->waitSeconds += MAX_RETRY_WAIT_IN_SECONDS;
                auto callAgain = [self, method, attempt] {
                    if (FwBackendService* again = self.Get()) again->Try(method, attempt);
                };
                if (wait == 0)
                    callAgain();
                else
                    service->StartCoroutine(After(static_cast<float>(wait), callAgain));
                return;
            }
            case FwBackendErrorType::UserSessionExpired: {
                auto callAgain = [self, method, attempt] {
                    if (FwBackendService* again = self.Get()) again->Try(method, attempt);
                };
                service->ReAuthenticate([callAgain](const std::string&) { callAgain(); },
                                        [callAgain](const Errors::FwBackendError&) { callAgain(); });
                return;
            }
            default:
                // Nothing retries other failures: the call ends here rather than the game.
                platform::Debug::LogError("RetryableCall - Not Possible for the error type " +
                                          std::to_string(static_cast<int32_t>(type)));
                return;
        }
    };
    // A success needs no follow-up here, so the informer does nothing.
    method(retry, [] {});
}

}  // namespace Quarnell::Backends
