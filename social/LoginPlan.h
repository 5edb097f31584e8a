#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/PelkorError.h"

// The login popup's decisions, apart from its nodes.
namespace LoginPlan {

enum class Panel { Login, Signup, PasswordRecovery, AccountRecovery };

// Which of the four main panels are on: exactly the one shown.
struct Panels {
    bool login = false;
    bool signup = false;
    bool passwordRecovery = false;
    bool accountRecovery = false;
};
Panels PanelsFor(Panel shown);

// The localisation key of an error the popup shows: "ONLINE_ERROR_" and the error's name.
std::string ErrorKey(PelkorError error);

// A remembered login logs in without showing the popup only when both values are there.
bool LogsInSilently(std::string_view email, std::string_view password);

// The sign-up's own check before anything is sent: the address typed twice, compared exactly (a
// difference in letter case is a difference).
std::optional<PelkorError> SignUpMismatch(std::string_view email, std::string_view confirmation);

// What a completion of a login or a sign-up does with its answer.
enum class Answer { Success, Resend, ShowError };
Answer Classify(std::optional<PelkorError> error);

}  // namespace LoginPlan
