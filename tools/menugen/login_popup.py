"""The login popup's template: login, sign-up, password recovery in two steps and account recovery, each a
dialog over its own shaded backdrop. Called from gen.py with its helpers (h)."""

GREY = [0.55, 0.55, 0.55, 1]
ERROR_BG = [0.98, 0.86, 0.84, 1]
ERROR_INK = [0.70, 0.16, 0.12, 1]
RED = [0.85, 0.3, 0.25, 1]
STANDARD, EMAIL, PASSWORD = 0, 2, 3
POINTER_UP = 3


def write_all(h):
    h.write("Popups/Proto/LoginPopup.json", login_popup(h))


def header(h, key):
    return h.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -80], "sizeDelta": [-40, 120]},
                  [h.image("Menu/Panel", h.TEAL, False)],
                  [h.node("Title", h.stretch(inset=(60, 0)), [h.ltext(key, 54, h.WHITE)])])


def close(h):
    return h.node("Close", h.at(1, 1, -40, -40, 100, 100), [h.image("UI/Circle", RED), h.comp("Button", targetGraphic=".")],
                  [h.node("Icon", h.stretch(inset=(36, 36)), [h.image("Icon/Cross", h.WHITE, False)])])


def field(h, name, y, hint, content_type=STANDARD, limit=0):
    return h.node(name, h.at(0.5, 1, 0, y, 800, 92),
                  [h.image("Menu/Panel", h.WHITE),
                   h.comp("InputField", targetGraphic=".", textComponent="Text", placeholder="Placeholder",
                          contentType=content_type, characterLimit=limit)],
                  [h.node("Text", h.stretch(inset=(50, 0)), [h.text("", 40, h.INK, h=0, richText=False)]),
                   h.node("Placeholder", h.stretch(inset=(50, 0)), [h.ltext(hint, 40, GREY, h=0)])])


def button(h, name, y, key, color, w=600, height=110, font=46, call=None):
    fields = {"targetGraphic": "."}
    if call: fields["onClick"] = {"calls": [call]}
    return h.node(name, h.at(0.5, 1, 0, y, w, height), [h.image("Menu/Button", color), h.comp("Button", **fields)],
                  [h.node("Label", h.stretch(inset=(30, 0)), [h.ltext(key, font, h.WHITE)])])


def link_button(h, name, y, key, call=None):
    # A quiet text button: no plate, teal words.
    fields = {"targetGraphic": "Label"}
    if call: fields["onClick"] = {"calls": [call]}
    return h.node(name, h.at(0.5, 1, 0, y, 760, 76), [h.image("", [1, 1, 1, 0]), h.comp("Button", **fields)],
                  [h.node("Label", h.stretch(), [h.ltext(key, 38, h.TEAL)])])


def error_box(h, y):
    # Shown by the popup with its text; hidden until then.
    return h.node("ErrorBox", h.at(0.5, 1, 0, y, 800, 76), [h.image("Menu/Panel", ERROR_BG, False)],
                  [h.node("ErrorText", h.stretch(inset=(30, 0)), [h.text("", 34, ERROR_INK)])], active=False)


def loading(h, y):
    return h.node("Loading", h.at(0.5, 1, 370, y, 90, 90),
                  [h.image("Loading/Wheel", h.ORANGE, False), h.comp("Animator", controller={"asset": "Loading/WheelAnimator"})],
                  active=False)


def description(h, key, y, height=140):
    return h.node("Description", h.at(0.5, 1, 0, y, 820, height), [h.ltext(key, 38, h.INK)])


def link_text(h, name, rect, key):
    # The rich text's links carry web addresses; the popup adds the release entry that opens them.
    return h.node(name, rect, [h.ltext(key, 32, h.INK, h=0, raycastTarget=True), h.comp("EventTrigger")])


def panel(h, name, dialog_height, children, backdrop_button=True, active=True):
    backdrop = [h.image("", h.SHADE)]
    if backdrop_button: backdrop.append(h.comp("Button", targetGraphic="."))
    return h.node(name, h.stretch(), None,
                  [h.node("Background", h.stretch(), backdrop),
                   h.node("Dialog", h.at(0.5, 0.5, 0, 0, 960, dialog_height), [h.image("Menu/Panel", h.PANEL)], children)],
                  active=active)


def login_popup(h):
    def method(depth, name):
        return {"target": h.up(depth), "method": "LoginPopup." + name}

    login = panel(h, "Login", 980, [
        header(h, "LOGIN_TITLE"), close(h),
        field(h, "Email", -230, "LOGIN_EMAIL_HINT", EMAIL, 254),
        field(h, "Password", -345, "LOGIN_PASSWORD_HINT", PASSWORD, 100),
        error_box(h, -445),
        button(h, "LoginButton", -555, "LOGIN_BTN_LOGIN", h.ORANGE),
        loading(h, -555),
        link_button(h, "ForgotButton", -670, "LOGIN_BTN_FORGOT"),
        button(h, "SignupButton", -780, "LOGIN_BTN_SIGNUP", h.TEAL, 760, 100, 40, method(4, "GoSignup")),
        link_button(h, "RecoverAccountButton", -890, "LOGIN_BTN_RECOVER_ACCOUNT"),
    ])
    signup = panel(h, "Signup", 1040, [
        header(h, "SIGNUP_TITLE"), close(h),
        field(h, "Username", -215, "SIGNUP_USERNAME_HINT", STANDARD, 15),
        field(h, "Password", -320, "SIGNUP_PASSWORD_HINT", PASSWORD, 100),
        field(h, "Email", -425, "SIGNUP_EMAIL_HINT", EMAIL, 254),
        field(h, "ConfirmEmail", -530, "SIGNUP_CONFIRM_EMAIL_HINT", EMAIL, 254),
        h.node("Privacy", h.at(0.5, 1, 0, -635, 820, 96), None,
               [h.node("Switch", h.at(0, 0.5, 75, 0, 150, 66),
                       [h.image("Options/SwitchOff", h.WHITE),
                        h.comp("Toggle", targetGraphic=".", graphic="On",
                               onValueChanged={"calls": [method(5, "OnPrivacyToggle")]})],
                       [h.node("On", h.stretch(), [h.image("Options/SwitchOn", h.WHITE, False)])]),
                link_text(h, "Terms", h.stretch(0.21, 0, 1, 1), "SIGNUP_TERMS")]),
        link_text(h, "Mailing", h.at(0.5, 1, 0, -725, 820, 60), "SIGNUP_MAILING"),
        error_box(h, -810),
        button(h, "SignupButton", -925, "SIGNUP_BTN_SIGNUP", h.ORANGE),
        loading(h, -925),
    ], backdrop_button=False, active=False)
    phase1 = panel(h, "Phase1", 720, [
        header(h, "RECOVERY_TITLE"), close(h),
        description(h, "RECOVERY_PHASE1_DESCR", -240),
        field(h, "Email", -385, "LOGIN_EMAIL_HINT", EMAIL, 254),
        button(h, "SendButton", -510, "RECOVERY_BTN_SEND", h.ORANGE),
        link_button(h, "HaveCodeButton", -625, "RECOVERY_BTN_HAVE_CODE", method(5, "GoPhase2")),
    ])
    phase2 = panel(h, "Phase2", 800, [
        header(h, "RECOVERY_TITLE"), close(h),
        description(h, "RECOVERY_PHASE2_DESCR", -215, 100),
        field(h, "Token", -330, "RECOVERY_TOKEN_HINT", STANDARD, 128),
        field(h, "NewPassword", -440, "RECOVERY_NEW_PASSWORD_HINT", PASSWORD, 100),
        error_box(h, -540),
        button(h, "ChangeButton", -660, "RECOVERY_BTN_CHANGE", h.ORANGE),
        loading(h, -660),
    ], active=False)
    recovery = h.node("PasswordRecovery", h.stretch(), None, [phase1, phase2], active=False)
    account = panel(h, "AccountRecovery", 640, [
        header(h, "ACCOUNT_RECOVERY_TITLE"), close(h),
        description(h, "ACCOUNT_RECOVERY_DESCR", -240),
        field(h, "Email", -385, "LOGIN_EMAIL_HINT", EMAIL, 254),
        button(h, "SendButton", -510, "RECOVERY_BTN_SEND", h.ORANGE),
    ], active=False)

    L, S = "Content/Login/", "Content/Signup/"
    P1, P2 = "Content/PasswordRecovery/Phase1/", "Content/PasswordRecovery/Phase2/"
    A = "Content/AccountRecovery/"
    fields = {
        "content": "Content",
        "loginParent": "Content/Login", "signupParent": "Content/Signup",
        "passwordRecoveryParent": "Content/PasswordRecovery", "accountRecoveryParent": "Content/AccountRecovery",
        "phase1Parent": "Content/PasswordRecovery/Phase1", "phase2Parent": "Content/PasswordRecovery/Phase2",
        "loginUsername": L + "Dialog/Email", "loginPassword": L + "Dialog/Password",
        "loginErrorText": L + "Dialog/ErrorBox/ErrorText", "loginButton": L + "Dialog/LoginButton",
        "forgotPasswordButton": L + "Dialog/ForgotButton", "quitLoginButton": L + "Dialog/Close",
        "velinaLoginButton": L + "Background", "loadingLogin": L + "Dialog/Loading",
        "recoverAccountButton": L + "Dialog/RecoverAccountButton",
        "signupUsername": S + "Dialog/Username", "signupPassword": S + "Dialog/Password",
        "signupEmail": S + "Dialog/Email", "signupConfirmEmail": S + "Dialog/ConfirmEmail",
        "signupErrorText": S + "Dialog/ErrorBox/ErrorText", "signupButton": S + "Dialog/SignupButton",
        "quitSignupButton": S + "Dialog/Close", "privacyToggle": S + "Dialog/Privacy/Switch",
        "loadingSignup": S + "Dialog/Loading",
        "termsAndConditionsText": S + "Dialog/Privacy/Terms", "trigger": S + "Dialog/Privacy/Terms",
        "mailingSignup": S + "Dialog/Mailing", "triggerMailing": S + "Dialog/Mailing",
        "recoveryPhase1Email": P1 + "Dialog/Email", "sendEmailButton": P1 + "Dialog/SendButton",
        "quitPhase1Button": P1 + "Dialog/Close", "velinaPhase1Button": P1 + "Background",
        "recoveryPhase2Token": P2 + "Dialog/Token", "recoveryPhase2Password": P2 + "Dialog/NewPassword",
        "recoveryPhase2ErrorText": P2 + "Dialog/ErrorBox/ErrorText", "changePasswordButton": P2 + "Dialog/ChangeButton",
        "quitPhase2Button": P2 + "Dialog/Close", "velinaPhase2Button": P2 + "Background",
        "loadingPhase2": P2 + "Dialog/Loading",
        "accountRecoveryEmail": A + "Dialog/Email", "sendEmailAccRecoveryButton": A + "Dialog/SendButton",
        "velinaAccRecoveryButton": A + "Background", "quitAccountRecoveryButton": A + "Dialog/Close",
    }
    return h.template(h.node("LoginPopup", h.stretch(), [h.comp("LoginPopup", **fields)],
                             [h.node("Content", h.stretch(), None, [login, signup, recovery, account])]))
