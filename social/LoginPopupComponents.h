#pragma once

// Makes "LoginPopup" known to templates, with the methods its template binds: "LoginPopup.GoSignup",
// "LoginPopup.GoPhase2" and "LoginPopup.OnPrivacyToggle". Call at start-up; calling again does nothing.
void RegisterLoginPopupComponents();
