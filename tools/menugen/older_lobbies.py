"""The older lobby pages: the online lobby ("Online", portrait and landscape) with its account panels, the
offline lobby ("Offline"), their game rows and the two details popups. Called once from gen.py, which passes
itself for the node helpers and the menu configuration to enter the pages in."""
import login_popup as lp

ONLINE = "Pages/Final/OnlineLobby"
OFFLINE = "Pages/Final/OfflineLobby"
ROW_OFFLINE = "Slots/Final/OfflineGameSlot_My"
ROW_MY = "Slots/Final/OnlineGameSlot_My"
ROW_OPEN = "Slots/Final/OnlineGameSlot_Open"
POPUP_OFFLINE = "Popups/LobbyGamePopup_Offline"
POPUP_ONLINE = "Popups/LobbyGamePopup"
GOLD = [0.93, 0.72, 0.18, 1]
GREY = [0.55, 0.55, 0.55, 1]
LIGHT = [1, 1, 1, 1]


def build(g, setup):
    global G
    G = g
    g.write(ROW_OFFLINE + ".json", offline_row())
    g.write(ROW_MY + ".json", online_row("OnlineGameSlot_My", False))
    g.write(ROW_OPEN + ".json", online_row("OnlineGameSlot_Open", True))
    g.write(POPUP_OFFLINE + ".json", details_popup("LobbyGamePopup_Offline", "GameDetails"))
    g.write(POPUP_ONLINE + ".json", details_popup("LobbyGamePopup", "GameDetailsOnline"))
    g.write(OFFLINE + ".json", offline_page())
    g.write(ONLINE + ".json", online_page(False))
    g.write(ONLINE + "_landscape.json", online_page(True))
    # The pages bind their own way back: the app's own tests load the menu without the lobby components.
    setup["Online"] = {"defaultPrefabAsString": ONLINE, "landscapePrefabAsString": ONLINE + "_landscape",
                       "parentIdentifier": "Pages", "androidCancelCallback": g.nav("Developer")}
    setup["Offline"] = {"defaultPrefabAsString": OFFLINE, "parentIdentifier": "Pages",
                        "androidCancelCallback": g.nav("Developer")}


def button(name, rect, key, color, size=42, call=None, active=True):
    fields = {"targetGraphic": "."}
    if call: fields["onClick"] = {"calls": [call]}
    return G.node(name, rect, [G.image("Menu/Button", color), G.comp("Button", **fields)],
                  [G.node("Label", G.stretch(inset=(24, 0)), [G.ltext(key, size, G.WHITE)])], active=active)


def mark(name, rect, key, color, active=False):
    return G.node(name, rect, [G.image("Menu/Button", color, False)],
                  [G.node("Label", G.stretch(inset=(12, 0)), [G.ltext(key, 28, G.WHITE)])], active=active)


# ---------------------------------------------------------------- rows
def offline_row():
    # The blocks the older row shows or hides; a local game shows its new-game block and the play hint.
    return G.template(G.node("OfflineGameSlot_My", {"sizeDelta": [860, 170]},
        [G.comp("LayoutElement", preferredWidth=860, preferredHeight=170), G.image("Menu/Panel", LIGHT),
         G.comp("Button", targetGraphic="."),
         G.comp("OfflineGameSlot", myButton=".", giverPlayer="Running/Giver", guesserPlayer="Running/Guesser",
                runningParent="Running", newgameParent="NewGame", deckGiver="Running/Deck",
                waitingPlay="WaitingPlay", guesserEmboss="Running/Emboss", guesserLabel="Running/GuesserLabel",
                gameName="NewGame/Name", playerNames="NewGame/Players")],
        [G.node("Band", G.stretch(0, 0, 0.02, 1), [G.image("", G.TEAL, False)]),
         G.node("NewGame", G.stretch(0.04, 0, 0.72, 1), None,
                [G.node("Name", G.at(0, 1, 280, -50, 560, 60), [G.text("", 40, G.INK, h=0)]),
                 G.node("Players", G.at(0, 0, 280, 50, 560, 60), [G.text("", 30, GREY, h=0)])]),
         G.node("Running", G.stretch(), None,
                [G.node("Giver", G.stretch(), None), G.node("Guesser", G.stretch(), None),
                 G.node("Deck", G.stretch(), None), G.node("Emboss", G.stretch(), None),
                 G.node("GuesserLabel", G.stretch(), None)], active=False),
         mark("WaitingPlay", G.at(1, 0.5, -120, 0, 190, 80), "GAMEDETAIL_BTN_PLAY", G.ORANGE, active=True)]))


def player_block(name, rect, active=True):
    return G.node(name, rect, None, [G.node("Name", G.stretch(), [G.text("", 30, G.INK, h=0)])], active=active)


def online_row(name, open_row):
    # Seat blocks, the state marks and the turn timer; the row's code decides which show.
    fields = {"myButton": ".", "giverPlayer": "Players/Giver", "guesserPlayer": "Players/Guesser",
              "runningParent": "Players", "newgameParent": "Info", "waitingPlay": "Marks/Waiting",
              "gameName": "Info/Name", "playerNames": "Info/Players",
              "stateDivider": "Marks/TurnDivider", "endGameDivider": "Marks/EndDivider",
              "gameEnded": "Marks/GameEnded", "itsYourTurn": "Marks/YourTurn",
              "giverInvitation": "Players/GiverInvitation", "guesserInvitation": "Players/GuesserInvitation",
              "friendInvited": "Invited", "friendInvitedRole": "Invited/Role", "friendInvitedName": "Invited/Name",
              "friendInvitedAvatar": "Invited/Avatar", "waitingSlot": "Marks/Waiting",
              "waitingSlotRole": "Marks/Waiting/Label", "runningTimerText": "Timer"}
    return G.template(G.node(name, {"sizeDelta": [860, 190]},
        [G.comp("LayoutElement", preferredWidth=860, preferredHeight=190), G.image("Menu/Panel", LIGHT),
         G.comp("Button", targetGraphic="."), G.comp("OnlineGameSlot", **fields)],
        [G.node("Band", G.stretch(0, 0, 0.02, 1), [G.image("", G.ORANGE if open_row else G.TEAL, False)]),
         G.node("Info", G.at(0, 1, 320, -55, 560, 60), None,
                [G.node("Name", G.stretch(), [G.text("", 38, G.INK, h=0)]),
                 G.node("Players", G.at(0.5, 0, 0, -50, 560, 44), [G.text("", 28, GREY, h=0)])]),
         G.node("Players", G.at(0, 0, 320, 40, 560, 40), None,
                [player_block("Giver", G.stretch(0, 0, 0.5, 1), active=False),
                 player_block("Guesser", G.stretch(0.5, 0, 1, 1), active=False),
                 G.node("GiverInvitation", G.stretch(0, 0, 0.5, 1), None, active=False),
                 mark("GuesserInvitation", G.stretch(0.5, 0, 1, 1), "ONLINE_LOBBY_INVITED", G.TEAL)]),
         G.node("Invited", G.at(1, 0.5, -150, 0, 260, 170), None,
                [G.node("Avatar", G.at(0.5, 1, 0, -40, 70, 70), [G.image("DIGITAL_AVATAR-00", G.WHITE, False)]),
                 G.node("Name", G.at(0.5, 0.5, 0, -20, 260, 40), [G.text("", 28, G.INK)]),
                 G.node("Role", G.at(0.5, 0, 0, 20, 260, 36), [G.text("", 22, GREY)])], active=False),
         G.node("Marks", G.at(1, 0.5, -150, 0, 260, 170), None,
                [mark("YourTurn", G.at(0.5, 1, 0, -40, 240, 64), "ONLINE_LOBBY_YOUR_TURN", G.ORANGE),
                 G.node("TurnDivider", G.at(0.5, 1, 0, -80, 200, 4), [G.image("", G.ORANGE, False)], active=False),
                 mark("GameEnded", G.at(0.5, 0, 0, 50, 240, 64), "ONLINE_LOBBY_GAME_ENDED", GREY),
                 G.node("EndDivider", G.at(0.5, 0, 0, 12, 200, 4), [G.image("", GREY, False)], active=False),
                 G.node("Waiting", G.at(0.5, 0.5, 0, 0, 250, 64), [G.image("Menu/Button", G.TEAL, False)],
                        [G.node("Label", G.stretch(inset=(10, 0)), [G.text("", 22, G.WHITE)])], active=False)]),
         G.node("Timer", G.at(1, 1, -60, -30, 110, 40), [G.text("", 26, GREY)])]))


# ---------------------------------------------------------------- details popups
def details_popup(name, component):
    online = component == "GameDetailsOnline"
    # The play button sits in a holder inside the play area, so that a forfeit can hide the area.
    fields = {"playButton": "Dialog/PlayArea/PlayHolder/Play", "playButtonLabel": "Dialog/PlayArea/PlayHolder/Play/Label",
              "deleteButton": "Dialog/DeleteHolder/Delete", "deleteButtonLabel": "Dialog/DeleteHolder/Delete/Label",
              "closeButton": "Dialog/Close", "velinaButton": "Background", "titleLabel": "Dialog/Header/Title",
              "description": "Dialog/Description", "slotParent": "Dialog/Slot"}
    return G.template(G.node(name, G.stretch(), [G.comp(component, **fields)],
        [G.node("Background", G.stretch(), [G.image("", G.SHADE), G.comp("Button", targetGraphic=".")]),
         G.node("Dialog", G.at(0.5, 0.5, 0, 0, 960, 900), [G.image("Menu/Panel", G.PANEL)],
                [G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -80],
                                   "sizeDelta": [-40, 120]}, [G.image("Menu/Panel", G.TEAL, False)],
                        [G.node("Title", G.stretch(inset=(60, 0)), [G.text("", 52, G.WHITE)])]),
                 lp.close(G),
                 G.node("Description", G.at(0.5, 1, 0, -230, 860, 120), [G.text("", 38, G.INK)]),
                 G.node("Slot", G.at(0.5, 1, 0, -410, 860, 190), None),
                 G.node("PlayArea", G.at(0.3, 0, 0, 120, 400, 120), None,
                        [G.node("PlayHolder", G.stretch(), None, [code_button("Play", G.ORANGE, 44)])]),
                 G.node("DeleteHolder", G.at(0.72, 0, 0, 120, 360, 120), None,
                        [code_button("Delete", lp.RED, 40) if online else
                         button("Delete", G.stretch(), "POPUP_DELETEGAME_BTN", lp.RED, 40)])])]))


def code_button(name, color, size):
    # Its label is the popup's to write.
    return G.node(name, G.stretch(), [G.image("Menu/Button", color), G.comp("Button", targetGraphic=".")],
                  [G.node("Label", G.stretch(inset=(24, 0)), [G.text("", size, G.WHITE)])])


# ---------------------------------------------------------------- the offline page
def offline_page():
    content = G.node("Content", G.stretch(), [G.comp("MenuElementIndex", identifier="OfflineContent")], [
        G.scroll_view("List", G.inset_rect(170, 430), [], spacing=20),
        G.node("NoGames", G.at(0.5, 1, 0, -400, 860, 160), [G.ltext("OFFLINE_LOBBY_NOGAMES", 44, GREY)],
               active=False),
        G.node("Buttons", G.at(0.5, 0, 0, 320, 900, 120),
               [G.comp("HorizontalLayoutGroup", spacing=40, childAlignment=4, childForceExpandWidth=False,
                       childForceExpandHeight=False)],
               [button("NewGame", {"sizeDelta": [430, 112]}, "MENU_BTN_NEWGAMEOFFLINE", G.ORANGE),
                button("Tutorial", {"sizeDelta": [430, 112]}, "MENU_BTN_TUTORIAL", G.TEAL)]),
        G.own_back_button()])
    return G.template(G.page_root("OfflineLobby", "MENU_TITLE_OFFLINE",
        [G.comp("OfflineLobby", mainParent="Content", newGameButton="Content/Buttons/NewGame",
                tutorialButton="Content/Buttons/Tutorial", rowsParent="Content/List/Viewport/Content",
                backButton="Content/BackButton",
                noGamesLabel="Content/NoGames")],
        [content]))


# ---------------------------------------------------------------- the online page: account area
def method(depth, name):
    return {"target": G.up(depth), "method": "OnlineLobby." + name}


def switch(name, rect, call=None):
    fields = {"targetGraphic": ".", "graphic": "On"}
    if call: fields["onValueChanged"] = {"calls": [call]}
    return G.node(name, rect, [G.image("Options/SwitchOff", G.WHITE), G.comp("Toggle", **fields)],
                  [G.node("On", G.stretch(), [G.image("Options/SwitchOn", G.WHITE, False)])])


def consent(name, y, text_key, call_depth=None, call=None):
    # A switch and its rich text with links; the page adds the release entry that opens them.
    c = method(call_depth, call) if call else None
    return G.node(name, G.at(0.5, 1, 0, y, 820, 96), None,
                  [switch("Switch", G.at(0, 0.5, 75, 0, 150, 66), c),
                   lp.link_text(G, "Text", G.stretch(0.21, 0, 1, 1), text_key)])


def dialog(name, height, title_key, children, active=True, top=-150, scale=1):
    # A panel of the account area: a box in the page, no backdrop of its own; landscape shrinks it to fit.
    rect = G.at(0.5, 1, 0, top - height * scale / 2, 920, height)
    if scale != 1: rect["localScale"] = [scale, scale, 1]
    return G.node(name, G.stretch(), None,
                  [G.node("Dialog", rect, [G.image("Menu/Panel", LIGHT)],
                          [lp.header(G, title_key), lp.close(G)] + children)], active=active)


def account_area(landscape):
    top = -150
    scale = 0.64 if landscape else 1
    login = dialog("Login", 1200, "LOGIN_TITLE", [
        lp.field(G, "Email", -230, "LOGIN_EMAIL_HINT", lp.EMAIL, 254),
        lp.field(G, "Password", -345, "LOGIN_PASSWORD_HINT", lp.PASSWORD, 100),
        lp.error_box(G, -445),
        lp.button(G, "LoginButton", -555, "LOGIN_BTN_LOGIN", G.ORANGE),
        lp.loading(G, -555),
        lp.link_button(G, "ForgotButton", -670, "LOGIN_BTN_FORGOT"),
        lp.button(G, "SignupButton", -780, "LOGIN_BTN_SIGNUP", G.TEAL, 760, 100, 40, method(5, "GoSignup")),
        lp.button(G, "GuestButton", -900, "ONLINE_LOBBY_GUEST", GREY, 760, 100, 40),
        G.node("GuestBox", G.at(0.5, 1, 0, -1070, 860, 220), [G.image("Menu/Panel", G.PANEL, False)],
               [consent("Terms", -60, "ONLINE_LOBBY_GUEST_TERMS", 7, "ManageGuestInteractability"),
                lp.button(G, "Confirm", -160, "ONLINE_LOBBY_GUEST_CONFIRM", G.ORANGE, 520, 90, 38)],
               active=False)], top=top, scale=scale)
    signup = dialog("Signup", 1060, "SIGNUP_TITLE", [
        lp.field(G, "Username", -215, "SIGNUP_USERNAME_HINT", lp.STANDARD, 15),
        lp.field(G, "Password", -320, "SIGNUP_PASSWORD_HINT", lp.PASSWORD, 100),
        lp.field(G, "Email", -425, "SIGNUP_EMAIL_HINT", lp.EMAIL, 254),
        consent("Privacy", -535, "SIGNUP_TERMS", 6, "ManageSignupInteractability"),
        consent("Mailing", -640, "SIGNUP_MAILING"),
        lp.error_box(G, -740),
        lp.button(G, "SignupButton", -860, "SIGNUP_BTN_SIGNUP", G.ORANGE),
        lp.loading(G, -860),
        lp.link_button(G, "BackButton", -970, "ONLINE_LOBBY_BACK_TO_LOGIN", method(5, "GoLogin"))], active=False, top=top, scale=scale)
    convert = dialog("Convert", 1160, "CONVERT_TITLE", [
        G.node("Hint", G.at(0.5, 1, 0, -195, 820, 60), [G.ltext("CONVERT_DESCR", 32, G.INK)]),
        lp.field(G, "Username", -280, "SIGNUP_USERNAME_HINT", lp.STANDARD, 15),
        lp.field(G, "Password", -385, "SIGNUP_PASSWORD_HINT", lp.PASSWORD, 100),
        lp.field(G, "Email", -490, "SIGNUP_EMAIL_HINT", lp.EMAIL, 254),
        consent("Privacy", -600, "SIGNUP_TERMS", 6, "ManageConvertInteractability"),
        consent("Mailing", -705, "SIGNUP_MAILING"),
        lp.error_box(G, -805),
        lp.button(G, "ConvertButton", -920, "CONVERT_BTN", G.ORANGE),
        lp.loading(G, -920),
        lp.button(G, "LogoutButton", -1050, "CONVERT_BTN_LOGOUT", GREY, 440, 90, 36)], active=False, top=top, scale=scale)
    phase1 = dialog("Phase1", 800, "RECOVERY_TITLE", [
        lp.description(G, "RECOVERY_PHASE1_DESCR", -240),
        lp.field(G, "Email", -385, "LOGIN_EMAIL_HINT", lp.EMAIL, 254),
        lp.error_box(G, -485),
        lp.button(G, "SendButton", -590, "RECOVERY_BTN_SEND", G.ORANGE),
        lp.loading(G, -590),
        lp.link_button(G, "HaveCodeButton", -700, "RECOVERY_BTN_HAVE_CODE", method(6, "GoPhase2"))], top=top, scale=scale)
    phase2 = dialog("Phase2", 800, "RECOVERY_TITLE", [
        lp.description(G, "RECOVERY_PHASE2_DESCR", -215, 100),
        lp.field(G, "Token", -330, "RECOVERY_TOKEN_HINT", lp.STANDARD, 128),
        lp.field(G, "NewPassword", -440, "RECOVERY_NEW_PASSWORD_HINT", lp.PASSWORD, 100),
        lp.error_box(G, -540),
        lp.button(G, "ChangeButton", -660, "RECOVERY_BTN_CHANGE", G.ORANGE),
        lp.loading(G, -660)], active=False, top=top, scale=scale)
    # Guest confirm and conversion wait for their consent switch (the page's Manage... operations).
    for panel, path in ((login, ["GuestBox", "Confirm"]), (convert, ["ConvertButton"])):
        n = panel["children"][0]
        for name in path:
            n = next(c for c in n["children"] if c["name"] == name)
        next(c for c in n["components"] if c["type"] == "Button")["fields"]["interactable"] = False
    # The second step's close goes back to the login panel; the page binds nothing on it.
    phase2["children"][0]["children"][1]["components"][1]["fields"]["onClick"] = {"calls": [method(6, "GoLogin")]}
    recovery = G.node("Recovery", G.stretch(), None, [phase1, phase2], active=False)
    return G.node("Account", G.stretch(), None, [login, signup, convert, recovery])


def account_fields():
    a = "Content/Account/"
    L, S, C = a + "Login/Dialog/", a + "Signup/Dialog/", a + "Convert/Dialog/"
    P1, P2 = a + "Recovery/Phase1/Dialog/", a + "Recovery/Phase2/Dialog/"
    return {
        "loginSignupParent": "Content/Account", "loginParent": a + "Login", "signupParent": a + "Signup",
        "convertParent": a + "Convert", "passwordRecoveryParent": a + "Recovery",
        "loginUsername": L + "Email", "loginPassword": L + "Password", "loginErrorText": L + "ErrorBox/ErrorText",
        "loginButton": L + "LoginButton", "loginAsGuest": L + "GuestButton", "guestConfirm": L + "GuestBox/Confirm",
        "guestPopup": L + "GuestBox", "guestPrivacyToggle": L + "GuestBox/Terms/Switch",
        "forgotPasswordButton": L + "ForgotButton", "quitLoginButton": L + "Close", "loadingLogin": L + "Loading",
        "termsAndConditionsTextGuest": L + "GuestBox/Terms/Text", "triggerGuest": L + "GuestBox/Terms/Text",
        "signupUsername": S + "Username", "signupPassword": S + "Password", "signupEmail": S + "Email",
        "signupErrorText": S + "ErrorBox/ErrorText", "signupButton": S + "SignupButton",
        "quitSignupButton": S + "Close", "velinaSignupButton": S + "BackButton",
        "privacyToggle": S + "Privacy/Switch", "loadingSignup": S + "Loading",
        "registrationMailingToggle": S + "Mailing/Switch",
        "termsAndConditionsText": S + "Privacy/Text", "trigger": S + "Privacy/Text",
        "mailingSignup": S + "Mailing/Text", "triggerMailing": S + "Mailing/Text",
        "convertUsername": C + "Username", "convertPassword": C + "Password", "convertEmail": C + "Email",
        "convertErrorText": C + "ErrorBox/ErrorText", "convertButton": C + "ConvertButton",
        "convertQuitButton": C + "Close", "convertPrivacyToggle": C + "Privacy/Switch",
        "convertLoading": C + "Loading", "convertLogoutButton": C + "LogoutButton",
        "convertMailingToggle": C + "Mailing/Switch",
        "termsAndConditionsTextConvert": C + "Privacy/Text", "triggerConvert": C + "Privacy/Text",
        "mailingConvert": C + "Mailing/Text", "triggerConvertMailing": C + "Mailing/Text",
        "phase1Parent": a + "Recovery/Phase1", "recoveryPhase1Email": P1 + "Email",
        "recoveryPhase1ErrorText": P1 + "ErrorBox/ErrorText", "sendEmailButton": P1 + "SendButton",
        "quitPhase1Button": P1 + "Close", "loadingPhase1": P1 + "Loading",
        "phase2Parent": a + "Recovery/Phase2", "recoveryPhase2Token": P2 + "Token",
        "recoveryPhase2Password": P2 + "NewPassword", "recoveryPhase2ErrorText": P2 + "ErrorBox/ErrorText",
        "changePasswordButton": P2 + "ChangeButton", "quitPhase2Button": P2 + "Close",
        "loadingPhase2": P2 + "Loading",
    }


# ---------------------------------------------------------------- the online page: lobby panel
def header(name, key):
    # A section's title; its child at index 1 is the separator line.
    return G.node(name, {"sizeDelta": [860, 70]}, [G.comp("LayoutElement", preferredWidth=860, preferredHeight=70)],
                  [G.node("Label", G.stretch(), [G.ltext(key, 36, G.TEAL, h=0)]),
                   G.node("Separator", G.at(0.5, 1, 0, 0, 860, 3), [G.image("", [0.8, 0.8, 0.8, 1], False)])],
                  active=False)


def tab(name, rect, key, selected):
    return G.node(name, rect, [G.image("", [1, 1, 1, 0]), G.comp("Button", targetGraphic=".")],
                  [G.node("Selected", G.stretch(), [G.image("Menu/Button", G.ORANGE, False)], active=selected),
                   G.node("NotSelected", G.stretch(), [G.image("Menu/Button", G.TEAL, False)], active=not selected),
                   G.node("Label", G.stretch(inset=(10, 0)), [G.ltext(key, 38, G.WHITE)])])


def loading(name, rect):
    return G.node(name, rect, [G.image("Loading/Wheel", G.ORANGE, False),
                               G.comp("Animator", controller={"asset": "Loading/WheelAnimator"})])


def lobby_panel(landscape):
    if landscape:
        # Below the tabs (300 from the top) and above the buttons (380 from the bottom).
        private_rect = {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "anchoredPosition": [0, 40], "sizeDelta": [-60, -680]}
        open_rect = {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 40], "sizeDelta": [-60, -680]}
        private_at, open_at = (0.25, 1), (0.75, 1)
    else:
        private_rect = open_rect = {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -10],
                                    "sizeDelta": [-60, -800]}
        private_at = open_at = (0.5, 1)
    tabs_y = -330 if not landscape else -240
    notice_y = -500 if not landscape else -380
    private_list = G.scroll_view("PrivateList", private_rect,
                                 [header("ToPlay", "ONLINE_LOBBY_SECTION_TOPLAY"),
                                  header("Completed", "ONLINE_LOBBY_SECTION_COMPLETED"),
                                  header("Received", "ONLINE_LOBBY_SECTION_RECEIVED"),
                                  header("Waiting", "ONLINE_LOBBY_SECTION_WAITING")], spacing=16)
    open_list = G.scroll_view("OpenList", open_rect, [], spacing=16)
    if not landscape: open_list["active"] = False
    children = [
        G.node("Player", G.at(0.5, 1, 0, -210, 860, 130), None,
               [G.node("Avatar", G.at(0, 0.5, 70, 0, 120, 120),
                       [G.image("UI/Circle", G.TEAL), G.comp("Button", targetGraphic="."),
                        # A guest's click goes to the page's conversion; the profile opens over the page.
                        G.comp("OnlineLobbyAvatar", playerAvatar="Face", myButton=".", notificationsGo="Badge",
                               profileParent="../../../..", lobbyRef="../../../..")],
                       [G.node("Face", G.stretch(inset=(8, 8)), [G.image("DIGITAL_AVATAR-00", G.WHITE, False)]),
                        G.node("Badge", G.at(1, 1, -10, -10, 36, 36), [G.image("UI/Circle", lp.RED, False)], active=False)]),
                G.node("Name", G.at(0, 0.5, 460, 0, 600, 80), [G.text("", 50, G.INK, h=0)])]),
        tab("PrivateTab", G.at(private_at[0], 1, 0 if landscape else -170, tabs_y, 320, 96), "ONLINE_LOBBY_TAB_PRIVATE", True),
        tab("OpenTab", G.at(open_at[0], 1, 0 if landscape else 170, tabs_y, 320, 96), "ONLINE_LOBBY_TAB_OPEN", False),
        G.node("OpenCounter", G.at(open_at[0], 1, (160 if landscape else 330), tabs_y + 40, 40, 40),
               [G.image("UI/Circle", lp.RED, False)], active=False),
        private_list, open_list,
        G.node("PrivateNoGames", G.at(private_at[0], 1, 0, notice_y, 820 if not landscape else 760, 120),
               [G.ltext("ONLINE_LOBBY_NOGAMES", 40, GREY)], active=False),
        G.node("OpenNoGames", G.at(open_at[0], 1, 0, notice_y, 760, 120),
               [G.ltext("ONLINE_LOBBY_OPEN_NOGAMES", 40, GREY)], active=False),
        G.node("OpenNoGamesPortrait", G.at(0.5, 1, 0, notice_y, 820, 120),
               [G.ltext("ONLINE_LOBBY_OPEN_NOGAMES", 40, GREY)], active=False),
        loading("PrivateLoading", G.at(private_at[0], 1, 0, notice_y - 120, 120, 120)),
        loading("OpenLoading", G.at(open_at[0], 1, 0, notice_y - 120, 120, 120)),
        G.node("Buttons", G.at(0.5, 0, 0, 300, 940, 110),
               [G.comp("HorizontalLayoutGroup", spacing=24, childAlignment=4, childForceExpandWidth=False,
                       childForceExpandHeight=False)],
               [button("NewGame", {"sizeDelta": [310, 104]}, "MENU_BTN_NEWGAMEONLINE", G.ORANGE, 34),
                button("Tutorial", {"sizeDelta": [250, 104]}, "MENU_BTN_TUTORIAL", G.TEAL, 34),
                button("Leaderboard", {"sizeDelta": [290, 104]}, "MENU_BTN_LEADERBOARD", G.TEAL, 34)]),
        ]
    return G.node("Lobby", G.stretch(), None, children, active=False)


def lobby_fields():
    l = "Content/Lobby/"
    pc = l + "PrivateList/Viewport/Content/"
    return {
        "lobbyParent": "Content/Lobby",
        "privateTab": l + "PrivateTab", "openTab": l + "OpenTab", "openCounterParent": l + "OpenCounter",
        "customGameButton": l + "Buttons/NewGame", "tutorialButton": l + "Buttons/Tutorial",
        "leaderboardButton": l + "Buttons/Leaderboard",
        "privateTabSelected": l + "PrivateTab/Selected", "privateTabNotSelected": l + "PrivateTab/NotSelected",
        "openTabSelected": l + "OpenTab/Selected", "openTabNotSelected": l + "OpenTab/NotSelected",
        "loggedName": l + "Player/Name", "loggedAvatar": l + "Player/Avatar/Face", "avatars": l + "Player/Avatar",
        "lobbyLoading": l + "PrivateLoading", "openLobbyLoading": l + "OpenLoading",
        "privateNoGames": l + "PrivateNoGames", "openNoGames": l + "OpenNoGames",
        "openNoGamesPortrait": l + "OpenNoGamesPortrait",
        "runningTransform": pc + "ToPlay", "completedTransform": pc + "Completed",
        "receivedTransform": pc + "Received", "waitingTransform": pc + "Waiting",
        "privateContent": l + "PrivateList/Viewport/Content", "openContent": l + "OpenList/Viewport/Content",
        "privateList": l + "PrivateList", "openList": l + "OpenList",
    }


def name_popup():
    # The embedded name entry (CustomLoginPopup), off until the page opens it.
    root = G.popup("CustomLoginPopup", G.TEAL, extra_children=[
        lp.field(G, "Input", -420, "SIGNUP_USERNAME_HINT", lp.STANDARD, 15),
        G.node("Feedback", G.at(0.5, 0, 0, 250, 800, 70), [G.text("", 34, lp.ERROR_INK)]),
        lp.loading(G, -420)])["root"]
    fields = dict(root["components"][0]["fields"], inputField="Dialog/Input", feedback="Dialog/Feedback",
                  addfriendLoading="Dialog/Loading")
    root["components"] = [G.comp("CustomLoginPopup", **fields)]
    root["active"] = False
    return root


def online_page(landscape):
    content = G.node("Content", G.stretch(), [G.comp("MenuElementIndex", identifier="OnlineContent")],
                     # The way back, under the panels; landscape keeps it beside the account dialogs.
                     [G.node("Back", G.stretch(0, 0, 0.3, 1) if landscape else G.stretch(), None,
                             [G.own_back_button()]),
                      account_area(landscape), lobby_panel(landscape)])
    fields = dict(account_fields(), **lobby_fields(), customLoginPopup="CustomLoginPopup",
                  backButton="Content/Back/BackButton")
    return G.template(G.page_root("OnlineLobby" + ("_landscape" if landscape else ""), "MENU_TITLE_ONLINE",
                                  [G.comp("OnlineLobby", **fields)], [content, name_popup()]))
