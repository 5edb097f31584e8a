"""The score-attack pages: the lobby (portrait and landscape) with its leaderboard page, best-score page and
expansion switch, the setup page with its two score rows, and the leaderboards overlay. Called once from
gen.py, which passes itself for the node helpers and the menu configuration to enter the pages in."""

LOBBY = "Pages/ScoreAttack"
SETUP = "Pages/CreateScoreAttack"
OVERLAY = "Pages/Leaderboard"
BOARD = "Prefabs/ScoreAttack/LeaderboardPage"
BEST = "Prefabs/ScoreAttack/BestScorePage"
SWITCH = "Prefabs/ScoreAttack/ExpansionToggle"
SWITCH_ANIMATOR = "Animators/ExpansionToggle"
FRIEND_ROW = "Slots/Final/FriendGraphicSlot"
ENTRY = "Prefabs/CreateGame/ExpansionEntry"
ROWS = 7
ROW_STEP = 116
ROW_SCALE = 0.8
BOARD_W, BOARD_H = 960, 1040


def build(g, setup):
    global G
    G = g
    g.write(SWITCH_ANIMATOR + ".json", switch_animator())
    g.write(BOARD + ".json", leaderboard_page())
    g.write(BEST + ".json", best_page())
    g.write(SWITCH + ".json", expansion_switch())
    pages(setup)
    lobby_pages(setup)


def colour(color_type):
    return G.comp("DynamicImageColorComponent", imageComponent=".", colorType=color_type)


def tcolour(color_type):
    return G.comp("DynamicTextColorComponent", textComponent=".", colorType=color_type)


def button(name, rect, key, color, size=44, active=True, raw=None, coloured=False):
    label = G.text(raw, size, G.WHITE) if raw is not None else G.ltext(key, size, G.WHITE)
    parts = [G.image("Menu/Button", color), G.comp("Button", targetGraphic=".")] + ([colour("Primary")] if coloured else [])
    return G.node(name, rect, parts, [G.node("Label", G.stretch(inset=(16, 0)), [label])], active=active)


def wheel(name, rect):
    return G.node(name, rect, [G.image("Loading/Wheel", G.ORANGE, False),
                               G.comp("Animator", controller={"asset": "Loading/WheelAnimator"})], active=False)


def hold(path, prop, value):
    return {"path": path, "property": prop, "keys": [{"time": 0, "value": value}, {"time": 0.15, "value": value}]}


def switch_animator():
    # A selected switch stands out a little; the others rest at their size.
    states = []
    for name, scale in (("Normal", 1.0), ("Selected", 1.12)):
        states.append({"name": name, "length": 0.15,
                       "tracks": [hold("", "localScale.x", scale), hold("", "localScale.y", scale)]})
    return {"assetType": "AnimatorController", "defaultState": "Normal", "parameters": [], "states": states}


# ---------------------------------------------------------------- one leaderboard page
def leaderboard_page():
    # The shared player row, scaled down so that seven fit one page.
    rows = []
    for i in range(ROWS):
        rect = G.at(0.5, 1, 0, -100 - ROW_STEP / 2 - i * ROW_STEP, 900 / ROW_SCALE, 170)
        rect["localScale"] = [ROW_SCALE, ROW_SCALE, 1]
        rows.append(dict(G.node("Row%d" % i, rect, None, None, active=False), template=FRIEND_ROW))
    footer_y = 60
    return G.template(G.node("LeaderboardPage", {"sizeDelta": [BOARD_W, BOARD_H]},
        [G.comp("LayoutElement", preferredWidth=BOARD_W, preferredHeight=BOARD_H), G.comp("CanvasGroup"),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Header", "First", "Previous", "Next", "Last"],
                dynamicTmpColors=["Counter"]),
         G.comp("LeaderBoard", dynamicColorsHelper=".", canvasGroup=".", pageSlots=["Rows/Row%d" % i for i in range(ROWS)],
                expansionNameLabel="Header/Name", pageCounter="Counter", goToNextPage="Next",
                goToPreviousPage="Previous", goToFirstPage="First", goToLastPage="Last", noContent="NoContent",
                loading="Loading")],
        [G.node("Panel", G.stretch(inset=(20, 0)), [G.image("Menu/Panel", G.PANEL, False)]),
         G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-20, 80]},
                [G.image("Menu/Panel", G.TEAL, False), colour("Primary")],
                [G.node("Name", G.stretch(inset=(40, 0)), [G.text("", 40, G.WHITE)])]),
         G.node("Rows", G.stretch(), None, rows),
         G.node("NoContent", G.at(0.5, 0.5, 0, 40, 820, 160), [G.ltext("LEADERBOARD_NOSCORES", 44, G.INK)], active=False),
         button("First", G.at(0.5, 0, -330, footer_y, 130, 90), "LEADERBOARD_FIRST", G.TEAL, 40, coloured=True),
         button("Previous", G.at(0.5, 0, -180, footer_y, 130, 90), "LEADERBOARD_PREVIOUS", G.TEAL, 40, coloured=True),
         G.node("Counter", G.at(0.5, 0, 0, footer_y, 200, 90), [G.text("-/-", 44, G.TEAL), tcolour("Primary")]),
         button("Next", G.at(0.5, 0, 180, footer_y, 130, 90), "LEADERBOARD_NEXT", G.TEAL, 40, coloured=True),
         button("Last", G.at(0.5, 0, 330, footer_y, 130, 90), "LEADERBOARD_LAST", G.TEAL, 40, coloured=True),
         wheel("Loading", G.at(0.5, 0.5, 0, 0, 200, 200))]))


# ---------------------------------------------------------------- one best-score page (logged out)
def best_page():
    return G.template(G.node("BestScorePage", {"sizeDelta": [BOARD_W, 700]},
        [G.comp("LayoutElement", preferredWidth=BOARD_W, preferredHeight=700),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Header", "Medal"], dynamicTmpColors=["Score"]),
         G.comp("OfflineLeaderboard", dynamicColorsHelper=".", score="Score")],
        [G.node("Panel", G.stretch(inset=(20, 0)), [G.image("Menu/Panel", G.PANEL, False)]),
         G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-20, 110]},
                [G.image("Menu/Panel", G.TEAL, False), colour("Primary")],
                [G.node("Label", G.stretch(inset=(40, 0)), [G.ltext("SCOREATTACK_BEST_TITLE", 46, G.WHITE)])]),
         G.node("Medal", G.at(0.5, 0.5, 0, 60, 220, 220), [G.image("UI/Circle", G.TEAL, False), colour("Primary")]),
         # The initial text stays while this device has no finished game of the expansion.
         G.node("Score", G.at(0.5, 0.5, 0, -140, 700, 140), [G.text("--", 96, G.TEAL), tcolour("Primary")]),
         G.node("Hint", G.at(0.5, 0, 0, 90, 860, 100), [G.ltext("SCOREATTACK_BEST_HINT", 32, G.INK)])]))


# ---------------------------------------------------------------- the expansion switch (landscape)
def expansion_switch():
    return G.template(G.node("ExpansionToggle", {"sizeDelta": [200, 170]},
        [G.image("Menu/Panel", G.WHITE), G.comp("Toggle", targetGraphic=".", graphic="On"),
         G.comp("Animator", controller={"asset": SWITCH_ANIMATOR}),
         G.comp("ExpansionToggle", thumbParent="Thumb", expansionName="Name", toggle=".", animator=".")],
        [G.node("On", G.stretch(inset=(-12, -12)), [G.image("Menu/Panel", G.TEAL, False), colour("Primary")]),
         G.node("Face", G.stretch(inset=(8, 8)), [G.image("Menu/Panel", G.WHITE, False)]),
         G.node("Thumb", G.at(0.5, 1, 0, -60, 170, 94), None),
         G.node("Name", G.at(0.5, 0, 0, 30, 196, 48), [G.text("", 28, G.INK), tcolour("Primary")])]))


# ---------------------------------------------------------------- the setup page
def score_row(name, rect, local):
    # The own row shows the player (or "-" logged out); the other the best player of all time.
    title = "SCOREATTACK_MY_BEST" if local else "SCOREATTACK_TOP_SCORE"
    return G.node(name, rect, [G.image("Menu/Panel", G.WHITE, False), G.comp("CanvasGroup"),
        G.comp("ScoreUserSlot", isLocalPlayer=local, username="Name", score="Score", bestPlayerIcon="Crown",
               playerAvatar="Avatar", offlineLabel="Offline", localPlayerIcon="Me", canvasGroup=".")],
        [G.node("Title", G.at(0.5, 1, 0, -32, 400, 44), [G.ltext(title, 28, G.INK)]),
         G.node("Avatar", G.at(0.5, 1, 0, -105, 90, 90), [G.image("DIGITAL_AVATAR-00", G.WHITE, False)]),
         G.node("Crown", G.at(0.5, 1, 60, -70, 40, 40), [G.image("UI/Circle", [0.93, 0.76, 0.30, 1], False)], active=False),
         G.node("Me", G.at(0.5, 1, -60, -70, 40, 40), [G.image("UI/Circle", G.TEAL, False)], active=local),
         G.node("Name", G.at(0.5, 0, 0, 80, 400, 44), [G.text("-", 30, G.INK, richText=False)]),
         G.node("Score", G.at(0.5, 0, 0, 32, 400, 56), [G.text("--", 48, G.TEAL), tcolour("Primary")]),
         G.node("Offline", G.at(0.5, 0, 0, 32, 400, 56), None, active=False)])


def setup_page(landscape):
    # Distances from the top of a 1080 x 1920 (portrait) or 1920 x 1080 (landscape) canvas.
    if landscape:
        left, carousel_y, right, settings_y, scores_y = 0.27, -430, 0.73, -350, -660
        warning_y, board_y, play_y, tutorial_x, user_rect = -815, -880, 85, 0.4, G.at(1, 1, -200, -90, 360, 80)
    else:
        left, carousel_y, right, settings_y, scores_y = 0.5, -480, 0.5, -1030, -1335
        warning_y, board_y, play_y, tutorial_x, user_rect = -1490, -1565, 230, 0.85, G.at(1, 1, -200, -215, 360, 70)
    play_x = right
    marks = [G.node("Slot%d" % i, G.at(0.5, 0.5, (i - 1.5) * 70, 0, 44, 44), [G.image("UI/Circle", [0.8, 0.8, 0.8, 1], False)],
                    [G.node("Dot", G.stretch(inset=(8, 8)), [G.image("UI/Circle", G.TEAL, False), colour("Primary")], active=False)])
             for i in range(4)]
    thumbs = [G.node("Goal%d" % i, G.at(0, 0.5, 110 + i * 170, 0, 150, 150),
                     [G.image("Menu/Panel", G.WHITE, False), G.comp("DynamicImageColorComponent", imageComponent=".", colorType="SecondaryBright")],
                     [G.node("Thumb", G.stretch(inset=(16, 16)), [G.image("", G.WHITE, False)])]) for i in range(3)]
    carousel = G.node("Carousel", G.at(left, 1, 0, carousel_y, 760, 400), [G.image("", [1, 1, 1, 0]),
        G.comp("ScrollSnap", content="Viewport/Content", viewport="Viewport", horizontal=True, vertical=False, movementType=2)],
        [G.node("Viewport", G.stretch(), [G.comp("RectMask2D")],
                [G.node("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                        [G.comp("HorizontalLayoutGroup", childControlWidth=True, childForceExpandWidth=False),
                         G.comp("ContentSizeFitter", horizontalFit=2)])])])
    settings = G.node("Settings", G.at(right, 1, 0, settings_y, 860, 330), [G.image("Menu/Panel", G.WHITE, False)],
        [G.node("BoardLabel", G.at(0, 1, 170, -60, 280, 70), [G.ltext("CREATEGAME_LABEL_BOARD", 40, G.INK, h=0)]),
         G.node("BoardType", G.at(0, 1, 470, -60, 300, 70), [G.text("Challenge", 44, G.TEAL, h=0)]),
         G.node("GoalsLabel", G.at(0, 1, 170, -150, 280, 70), [G.ltext("CREATEGAME_LABEL_GOALS", 40, G.INK, h=0)]),
         G.node("Goals", G.at(0, 1, 340, -250, 600, 170), None, thumbs),
         G.node("GoalsNotAvailable", G.at(0.5, 0, 0, 50, 820, 80), [G.ltext("CREATEGAME_LABEL_NOGOALS", 32, G.INK)], active=False)])
    scores = G.node("Scores", G.at(right, 1, 0, scores_y, 860, 250), None,
        [score_row("Own", G.at(0.25, 0.5, 0, 0, 410, 250), True),
         score_row("Middle", G.at(0.5, 0.5, 0, 0, 10, 10), False),
         score_row("Best", G.at(0.75, 0.5, 0, 0, 410, 250), False),
         G.node("Loading", G.stretch(), [G.image("Menu/Panel", G.PANEL, False)],
                [wheel("Wheel", G.at(0.5, 0.5, 0, 0, 160, 160))], active=False)])
    scores["children"][1]["active"] = False
    scores["children"][3]["children"][0]["active"] = True
    footer = G.node("Footer", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 420]},
        [G.comp("CanvasGroup")],
        [G.node("PlayRow", G.at(play_x, 0, 0, play_y, 600, 120), None,
                [button("PlayButton", G.stretch(), "MENU_BTN_PLAY", G.ORANGE, 56)]),
         button("TutorialButton", G.at(tutorial_x, 0, 0, 100, 260, 110), "MENU_BTN_TUTORIAL", G.TEAL, 36),
         G.node("BackButton", G.at(0.15, 0, 0, 100, 260, 110), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                [G.node("Icon", G.at(0, 0.5, 50, 0, 54, 54), [G.image("Icon/ArrowLeft", G.WHITE, False)]),
                 G.node("Label", G.stretch(inset=(90, 0)), [G.ltext("MENU_BTN_BACK", 40, G.WHITE)])])])
    creation = G.node("Creation", G.stretch(), [G.comp("CanvasGroup")],
        [G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 180]},
                [G.image("", G.TEAL, False), colour("Primary")]),
         G.node("Title", G.at(0.5, 1, 0, -90, 900, 120), [G.ltext("MENU_TITLE_CREATESCOREATTACK", 64, G.WHITE)]),
         carousel,
         G.node("Marks", G.at(left, 1, 0, carousel_y - 240, 320, 60), None, marks),
         G.node("ExpansionName", G.at(left, 1, 0, carousel_y - 320, 760, 90), [G.text("", 56, G.INK)]),
         G.node("ExpansionInfo", G.at(left, 1, 0, carousel_y - 410, 600, 90), None,
                [button("InfoButton", G.stretch(), "CREATEGAME_BTN_RULES", G.TEAL, 36)], active=False),
         settings, scores,
         button("LeaderboardButton", G.at(right, 1, 0, board_y, 520, 84), "MENU_BTN_LEADERBOARD", G.TEAL, 38),
         G.node("OfflineWarning", G.at(right, 1, 0, warning_y, 900, 46), [G.ltext("SCOREATTACK_OFFLINE_WARNING", 26, G.INK)], active=False),
         footer])
    user = G.node("User", user_rect, None,
                  [G.node("Avatar", G.at(0, 0.5, 40, 0, 70, 70), [G.image("", G.WHITE), G.comp("Button", targetGraphic="."),
                          G.comp("OnlineLobbyAvatar", playerAvatar=".", myButton=".", notificationsGo="Badge",
                                 profileParent="../../ProfileSlot")],
                          [G.node("Badge", G.at(1, 1, 0, 0, 26, 26), [G.image("UI/Circle", [0.85, 0.2, 0.2, 1], False)], active=False)]),
                   G.node("Name", G.at(0, 0.5, 210, 0, 260, 70), [G.text("", 34, G.INK, h=0)])], active=False)
    guest = G.node("Guest", user_rect, None,
                   [G.node("Avatar", G.at(0, 0.5, 40, 0, 70, 70), [G.image("DIGITAL_AVATAR-00", G.WHITE, False)]),
                    G.node("Name", G.at(0, 0.5, 210, 0, 260, 70), [G.ltext("SCOREATTACK_GUEST", 34, G.INK, h=0)])], active=False)
    fields = dict(username="User", usernameText="User/Name", lobbyAvatar="User/Avatar", avatar="User/Avatar",
                  footerCanvasGroup="Creation/Footer",
                  expansionScrollSnap="Creation/Carousel", expansionName="Creation/ExpansionName",
                  expansionCounter=["Creation/Marks/Slot%d/Dot" % i for i in range(4)], expansionButtonPrefab=ENTRY,
                  dynamicColorsHelper=".", expansionInfoParent="Creation/ExpansionInfo",
                  goalsThumbs=["Creation/Settings/Goals/Goal%d/Thumb" % i for i in range(3)],
                  boardType="Creation/Settings/BoardType", goalsNotAvailable="Creation/Settings/GoalsNotAvailable",
                  settingsParent="Creation/Settings", playButton="Creation/Footer/PlayRow/PlayButton",
                  tutorialButton="Creation/Footer/TutorialButton", backButton="Creation/Footer/BackButton",
                  expansionInfoButton="Creation/ExpansionInfo/InfoButton", creationCanvas="Creation",
                  playerParent="Guest", offlineWarning="Creation/OfflineWarning",
                  scores=["Creation/Scores/Own", "Creation/Scores/Middle", "Creation/Scores/Best"],
                  scoreLoadingPatch="Creation/Scores/Loading", leftScoreHide="Creation/Scores/Own",
                  rightScoreHide="Creation/Scores/Best", leaderboardButton="Creation/LeaderboardButton")
    colours = ["Background", "Creation/Header"] + ["Creation/Marks/Slot%d/Dot" % i for i in range(4)]
    content = G.node("CreateScoreAttackContent", G.stretch(), [G.comp("MenuElementIndex", identifier="CreateScoreAttackContent")],
                     [G.node("Background", G.stretch(), [G.image("", [0.91, 0.93, 0.95, 1]), colour("Background")]),
                      creation, user, guest, G.node("ProfileSlot", G.stretch(), None)])
    fields = {k: (["CreateScoreAttackContent/" + p for p in v] if isinstance(v, list) else
                  ("CreateScoreAttackContent/" + v if isinstance(v, str) and v != "." and v != ENTRY else v))
              for k, v in fields.items()}
    colours = ["CreateScoreAttackContent/" + c for c in colours]
    return G.template(G.node("CreateScoreAttack", G.stretch(),
        [G.comp("MenuElementIndex"), G.comp("DynamicColorsHelper", dynamicImageColors=colours, dynamicTmpColors=[]),
         G.comp("CreateScoreAttack", **fields)], [content]))


def pages(setup):
    G.write(SETUP + ".json", setup_page(False))
    G.write(SETUP + "_landscape.json", setup_page(True))
    setup["CreateScoreAttack"] = {"defaultPrefabAsString": SETUP, "landscapePrefabAsString": SETUP + "_landscape",
                                  "parentIdentifier": "Pages", "disabledChildWhileBackground": "CreateScoreAttackContent",
                                  "androidCancelCallback": G.nav("ScoreAttack")}


# ---------------------------------------------------------------- the lobby
def snap_view(name, rect, active=True):
    return G.node(name, rect, [G.image("", [1, 1, 1, 0]),
        G.comp("ScrollSnap", content="Viewport/Content", viewport="Viewport", horizontal=True, vertical=False, movementType=2)],
        [G.node("Viewport", G.stretch(), [G.comp("RectMask2D")],
                [G.node("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                        [G.comp("HorizontalLayoutGroup", childControlWidth=True, childForceExpandWidth=False),
                         G.comp("ContentSizeFitter", horizontalFit=2)])])], active=active)


def lobby_page(landscape, overlay=False):
    # Centres as (x anchor, y from the top) of a 1920 x 1080 (landscape) or 1080 x 1920 (portrait) canvas.
    if landscape:
        # Left: the player, the resume rows, the period switch, the switches and the own score; right: the page.
        scale, top = 0.8, -200
        views = G.at(0.72, 1, 0, top - BOARD_H * scale / 2, BOARD_W, BOARD_H)
        views["localScale"] = [scale, scale, 1]
        best_views = G.at(0.72, 1, 0, top - 350, BOARD_W, 700)
        at = dict(player=(0, 300), account=(0, 760), resume=0.25, switch=(0.14, -600), name=(0.37, -600, 500),
                  own=(0.25, -870), back=0.11, new=(0.32, 380), tutorial=(0.46, 160), toggles=(0.25, -760))
    else:
        views = G.at(0.5, 1, 0, -600 - BOARD_H / 2, BOARD_W, BOARD_H)
        best_views = G.at(0.5, 1, 0, -620 - 350, BOARD_W, 700)
        at = dict(player=(0, 300), account=(1, -170), resume=0.5, switch=(0.22, -555), name=(0.68, -555, 560),
                  own=(0.5, -1725), back=0.2, new=(0.6, 400), tutorial=(0.89, 200), marks=-1660)
    col = at["resume"]
    resume_y = -310
    fields = dict(loginPopupSlot="LoginPopupSlot", friendListSlot="FriendListSlot",
                  newGameButton="Footer/NewGameButton", tutorialButton="Footer/TutorialButton",
                  profileButton="Account/ProfileRow/ProfileButton", onlineButton="Account/LoginRow/LoginButton",
                  infoButton="InfoButton", playerParent="Player", loggedName="Player/Name", avatar="Player/Avatar",
                  lobbyAvatar="Account/ProfileRow/ProfileButton/Icon", lobbyOffline="Offline",
                  resumeSlotParent="Resume", offlineLeaderboardsScroll="BestScores", onlineLeaderboardsScroll="Leaderboards",
                  leaderboardPrefab=BOARD, offlinePrefab=BEST, togglePrefab=SWITCH,
                  expansionName="ExpansionName", dynamicColorsHelper=".",
                  switchLeaderboard="SwitchLeaderboard", switchLeaderboardLabel="SwitchLeaderboard/Label",
                  myButton="MyScore", myScore="MyScore/Score", myAvatar="MyScore/Avatar")
    children = [
        G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 180]},
               [G.image("", G.TEAL, False), colour("Primary")]),
        G.node("Title", G.at(0.5, 1, 0, -90, 800, 120), [G.ltext("MENU_TITLE_SCOREATTACK", 64, G.WHITE)]),
        G.node("InfoButton", G.at(1, 1, -90, -90, 100, 100), [G.image("UI/Circle", G.WHITE), G.comp("Button", targetGraphic=".")],
               [G.node("Label", G.stretch(), [G.text("?", 60, G.TEAL)])]),
        G.node("Player", G.at(at["player"][0], 1, at["player"][1], -250, 540, 110), None,
               [G.node("Avatar", G.at(0, 0.5, 55, 0, 100, 100), [G.image("DIGITAL_AVATAR-01", G.WHITE), G.comp("Button", targetGraphic="."),
                       G.comp("OnlineLobbyAvatar", playerAvatar=".", myButton=".", notificationsGo="Badge", profileParent="../../FriendListSlot")],
                       [G.node("Badge", G.at(1, 1, -8, -8, 34, 34), [G.image("UI/Circle", [0.85, 0.2, 0.2, 1], False)], active=False)]),
                G.node("Name", G.at(0, 0.5, 290, 0, 360, 60), [G.text("", 40, G.INK, h=0, richText=False)])], active=False),
        G.node("Account", G.at(at["account"][0], 1, at["account"][1], -250, 260, 110), None,
               [G.node("ProfileRow", G.stretch(), None,
                       [G.node("ProfileButton", G.stretch(), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                               [G.node("Icon", G.at(0, 0.5, 55, 0, 80, 80), [G.image("DIGITAL_AVATAR-01", G.WHITE, False)]),
                                G.node("Label", G.stretch(inset=(110, 0)), [G.ltext("MENU_BTN_PROFILE", 34, G.WHITE)])])], active=False),
                G.node("LoginRow", G.stretch(), None, [button("LoginButton", G.stretch(), "LOGIN_BTN_LOGIN", G.ORANGE, 38)])]),
        G.node("Offline", G.at(at["player"][0], 1, at["player"][1], -250, 560, 110), None,
               [G.node("Label", G.stretch(), [G.ltext("SCOREATTACK_GUEST", 36, G.INK, h=0)])]),
        G.node("Resume", {"anchorMin": [col, 1], "anchorMax": [col, 1], "pivot": [0.5, 1], "anchoredPosition": [0, resume_y],
                          "sizeDelta": [960, 220]},
               [G.comp("VerticalLayoutGroup", childAlignment=1, childForceExpandWidth=False, childForceExpandHeight=False),
                G.comp("ContentSizeFitter", verticalFit=2)], active=False),
        G.node("SwitchLeaderboard", G.at(at["switch"][0], 1, 0, at["switch"][1], 300, 90),
               [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic="."), colour("Primary")],
               [G.node("Label", G.stretch(inset=(20, 0)), [G.ltext("LEADERBOARD_DAILY", 40, G.WHITE)])], active=False),
        G.node("ExpansionName", G.at(at["name"][0], 1, 0, at["name"][1], at["name"][2], 90), [G.text("", 52, G.INK), tcolour("Primary")]),
        snap_view("Leaderboards", views, active=False),
        snap_view("BestScores", best_views),
        G.node("MyScore", G.at(at["own"][0], 1, 0, at["own"][1], 700, 90),
               [G.image("Menu/Panel", G.WHITE), G.comp("Button", targetGraphic=".")],
               [G.node("Band", {"anchorMin": [0, 0], "anchorMax": [0, 1], "anchoredPosition": [8, 0], "sizeDelta": [16, -16]},
                       [G.image("", G.TEAL, False), colour("Primary")]),
                G.node("Avatar", G.at(0, 0.5, 80, 0, 80, 80), [G.image("DIGITAL_AVATAR-01", G.WHITE, False)]),
                G.node("Label", G.at(0, 0.5, 300, 0, 300, 70), [G.ltext("LEADERBOARD_MY_SCORE", 38, G.INK, h=0)]),
                G.node("Score", G.at(1, 0.5, -110, 0, 180, 80), [G.text("--", 52, G.TEAL), tcolour("Primary")])], active=False),
        G.node("Footer", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 160]}, None,
               [button("NewGameButton", G.at(at["new"][0], 0, 0, 90, at["new"][1], 110), "MENU_BTN_CREATESCOREATTACK", G.ORANGE, 36),
                button("TutorialButton", G.at(at["tutorial"][0], 0, 0, 90, at["tutorial"][1], 100), "MENU_BTN_TUTORIAL", G.TEAL, 32)]),
        # The menu's back button goes here, beside the footer.
        G.node("BackSlot", {"anchorMin": [at["back"], 0], "anchorMax": [at["back"], 0], "pivot": [0.5, 0],
                            "anchoredPosition": [0, -60], "sizeDelta": [0, 0]},
               [G.comp("MenuElementIndex", identifier=("Leaderboard" if overlay else "ScoreAttack") + "BackSlot")]),
        G.node("FriendListSlot", G.stretch(), None),
        G.node("LoginPopupSlot", G.stretch(), None)]
    colours = ["Header", "SwitchLeaderboard", "MyScore/Band"]
    if landscape:
        fields["togglesParents"] = ["Switches/Slot%d" % i for i in range(4)]
        fields["toggleGroup"] = "Switches"
        children.insert(9, G.node("Switches", G.at(at["toggles"][0], 1, 0, at["toggles"][1], 840, 200), [G.comp("ToggleGroup")],
                                  [G.node("Slot%d" % i, G.at(0.5, 0.5, (i - 1.5) * 210, 0, 200, 170), None) for i in range(4)]))
    else:
        marks = [G.node("Slot%d" % i, G.at(0.5, 0.5, (i - 1.5) * 70, 0, 44, 44), [G.image("UI/Circle", [0.8, 0.8, 0.8, 1], False)],
                        [G.node("Dot", G.stretch(inset=(8, 8)), [G.image("UI/Circle", G.TEAL, False), colour("Primary")], active=False)])
                 for i in range(4)]
        fields["expansionCounter"] = ["Marks/Slot%d/Dot" % i for i in range(4)]
        colours += ["Marks/Slot%d/Dot" % i for i in range(4)]
        children.insert(9, G.node("Marks", G.at(0.5, 1, 0, at["marks"], 320, 60), None, marks))
    if overlay:
        # The leaderboards alone, over the setup page: no resume rows and no new game.
        children = [c for c in children if c["name"] not in ("Resume", "Footer")]
        children.append(G.node("Title", G.at(0.5, 1, 0, -90, 800, 120), [G.ltext("MENU_TITLE_LEADERBOARD", 64, G.WHITE)]))
        children = [c for i, c in enumerate(children) if not (c["name"] == "Title" and i == 1)]
        for key in ("resumeSlotParent", "newGameButton", "tutorialButton"):
            fields.pop(key)
    name = "LeaderboardContent" if overlay else "ScoreAttackContent"
    content = G.node(name, G.stretch(),
        [G.comp("MenuElementIndex", identifier=name),
         G.comp("DynamicColorsHelper", dynamicImageColors=["../Background"] + colours, dynamicTmpColors=["ExpansionName", "MyScore/Score"]),
         G.comp("ScoreAttackLobby", **fields)], children)
    return G.template(G.node("Leaderboard" if overlay else "ScoreAttack", G.stretch(), [G.comp("MenuElementIndex")],
        [G.node("Background", G.stretch(), [G.image("", [0.91, 0.93, 0.95, 1]), colour("Background")]), content]))


def lobby_pages(setup):
    G.write(LOBBY + ".json", lobby_page(False))
    G.write(LOBBY + "_landscape.json", lobby_page(True))
    setup["ScoreAttack"] = {"defaultPrefabAsString": LOBBY, "landscapePrefabAsString": LOBBY + "_landscape",
                            "parentIdentifier": "Pages", "disabledChildWhileBackground": "ScoreAttackContent",
                            "navConf": {"buttonsConfig": [G.btn("Buttons/BackButton", "MENU_BTN_BACK", "ScoreAttackBackSlot",
                                                                G.nav("MainScreen"))]},
                            "androidCancelCallback": G.nav("MainScreen")}
    # Opened over the setup page, whose content it hides; its back leaves it for the setup page as it was.
    G.write(OVERLAY + ".json", lobby_page(False, True))
    G.write(OVERLAY + "_landscape.json", lobby_page(True, True))
    setup["Leaderboard"] = {"defaultPrefabAsString": OVERLAY, "landscapePrefabAsString": OVERLAY + "_landscape",
                            "parentIdentifier": "Pages",
                            "navConf": {"buttonsConfig": [G.btn("Buttons/BackButton", "MENU_BTN_BACK", "LeaderboardBackSlot",
                                                                G.nav("CreateScoreAttack"))]},
                            "androidCancelCallback": G.nav("CreateScoreAttack")}
