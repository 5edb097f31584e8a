/*
 * Checks the login screen's decisions as plain functions, with no scene or server: which panel
 * shows, when a remembered login is used, and how an error is answered.
 */
#include <gtest/gtest.h>

#include "social/LoginPlan.h"

namespace {

using LoginPlan::Panel;

TEST(LoginPlan, EachSwitchLeavesExactlyItsPanelOn) {
    for (Panel shown : {Panel::Login, Panel::Signup, Panel::PasswordRecovery, Panel::AccountRecovery}) {
        const LoginPlan::Panels p = LoginPlan::PanelsFor(shown);
        // The flags are added as 0 or 1, so a sum of 1 means no second panel stayed on.
        EXPECT_EQ(p.login + p.signup + p.passwordRecovery + p.accountRecovery, 1);
        EXPECT_EQ(p.login, shown == Panel::Login);
        EXPECT_EQ(p.signup, shown == Panel::Signup);
        EXPECT_EQ(p.passwordRecovery, shown == Panel::PasswordRecovery);
        EXPECT_EQ(p.accountRecovery, shown == Panel::AccountRecovery);
    }
}

TEST(LoginPlan, DecisionsOnTheRememberedPairTheAddressesAndTheAnswers) {
    // The text key is the error's own name behind "ONLINE_ERROR_".
    EXPECT_EQ(LoginPlan::ErrorKey(PelkorError::EMAIL_NOT_MATCH), "ONLINE_ERROR_EMAIL_NOT_MATCH");
    EXPECT_EQ(LoginPlan::ErrorKey(PelkorError::LOGIN_MISSING_FIELD_PASSWORD),
              "ONLINE_ERROR_LOGIN_MISSING_FIELD_PASSWORD");

    // Both halves of the remembered pair are needed.
    EXPECT_TRUE(LoginPlan::LogsInSilently("ann@example.com", "secret1"));
    EXPECT_FALSE(LoginPlan::LogsInSilently("ann@example.com", ""));
    EXPECT_FALSE(LoginPlan::LogsInSilently("", "secret1"));

    // The addresses are compared exactly: a capital letter or a trailing space counts as a
    // mismatch.
    EXPECT_EQ(LoginPlan::SignUpMismatch("ann@example.com", "ann@example.com"), std::nullopt);
    EXPECT_EQ(LoginPlan::SignUpMismatch("ann@example.com", "Ann@example.com"), PelkorError::EMAIL_NOT_MATCH);
    EXPECT_EQ(LoginPlan::SignUpMismatch("ann@example.com", "ann@example.com "), PelkorError::EMAIL_NOT_MATCH);

    // No error means success. Only the throttle error leads to a resend; a timeout is shown.
    EXPECT_EQ(LoginPlan::Classify(std::nullopt), LoginPlan::Answer::Success);
    EXPECT_EQ(LoginPlan::Classify(PelkorError::GS_THROTTLE), LoginPlan::Answer::Resend);
    EXPECT_EQ(LoginPlan::Classify(PelkorError::TOO_MANY_TRIES), LoginPlan::Answer::ShowError);
    EXPECT_EQ(LoginPlan::Classify(PelkorError::TIMEOUT), LoginPlan::Answer::ShowError);
}

}  // namespace
