/*
 * Registers the LoginPopup component and the methods that templates call by name; a static flag,
 * set before the first registration, turns each later call into a no-op.
 */
#include "social/LoginPopupComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/ui/UiEvent.h"
#include "social/LoginPopup.h"

void RegisterLoginPopupComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::ComponentRegistry::Register<LoginPopup>("LoginPopup");
    platform::RegisterUiMethod("LoginPopup.GoSignup", &LoginPopup::GoSignup);
    platform::RegisterUiMethod("LoginPopup.GoPhase2", &LoginPopup::GoPhase2);
    platform::RegisterUiMethod("LoginPopup.OnPrivacyToggle", &LoginPopup::OnPrivacyToggle);
}
