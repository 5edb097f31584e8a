/*
 * Pure functions that turn the login popup's inputs and backend answers into decisions, keeping no
 * state between calls.
 */
#include "social/LoginPlan.h"

namespace LoginPlan {

Panels PanelsFor(Panel shown) {
    Panels panels;
    panels.login = shown == Panel::Login;
    panels.signup = shown == Panel::Signup;
    panels.passwordRecovery = shown == Panel::PasswordRecovery;
    panels.accountRecovery = shown == Panel::AccountRecovery;
    return panels;
}

// For example, TIMEOUT gives "ONLINE_ERROR_TIMEOUT".
std::string ErrorKey(PelkorError error) {
    return "ONLINE_ERROR_" + std::string(ZEV::Rules::EnumName(error));
}

bool LogsInSilently(std::string_view email, std::string_view password) {
    return !email.empty() && !password.empty();
}

// An empty result means the sign-up may go on; two empty addresses also match, so emptiness is not
// checked here.
std::optional<PelkorError> SignUpMismatch(std::string_view email, std::string_view confirmation) {
    if (email != confirmation) return PelkorError::EMAIL_NOT_MATCH;
    return std::nullopt;
}

// No error counts as success.
Answer Classify(std::optional<PelkorError> error) {
    if (!error) return Answer::Success;
    // A busy service is never shown: the same request goes again after the back-off.
    if (*error == PelkorError::GS_THROTTLE) return Answer::Resend;
    return Answer::ShowError;
}

}  // namespace LoginPlan
