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
ROW_STEP = 142
BOARD_W, BOARD_H = 960, 1240


def build(g, setup):
    global G
    G = g
    g.write(SWITCH_ANIMATOR + ".json", switch_animator())
    g.write(BOARD + ".json", leaderboard_page())
    g.write(BEST + ".json", best_page())
    g.write(SWITCH + ".json", expansion_switch())
    pages(setup)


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
    rows = [dict(G.node("Row%d" % i, G.at(0.5, 1, 0, -170 - i * ROW_STEP, 900, ROW_STEP - 8), None, None, active=False),
                 template=FRIEND_ROW) for i in range(ROWS)]
    footer_y = 70
    return G.template(G.node("LeaderboardPage", {"sizeDelta": [BOARD_W, BOARD_H]},
        [G.comp("LayoutElement", preferredWidth=BOARD_W, preferredHeight=BOARD_H), G.comp("CanvasGroup"),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Header", "First", "Previous", "Next", "Last"],
                dynamicTmpColors=["Counter"]),
         G.comp("LeaderBoard", dynamicColorsHelper=".", canvasGroup=".", pageSlots=["Rows/Row%d" % i for i in range(ROWS)],
                expansionNameLabel="Header/Name", pageCounter="Counter", goToNextPage="Next",
                goToPreviousPage="Previous", goToFirstPage="First", goToLastPage="Last", noContent="NoContent",
                loading="Loading")],
        [G.node("Panel", G.stretch(inset=(20, 0)), [G.image("Menu/Panel", G.PANEL, False)]),
         G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-20, 90]},
                [G.image("Menu/Panel", G.TEAL, False), colour("Primary")],
                [G.node("Name", G.stretch(inset=(40, 0)), [G.text("", 44, G.WHITE)])]),
         G.node("Rows", G.stretch(), None, rows),
         G.node("NoContent", G.at(0.5, 0.5, 0, 40, 820, 160), [G.ltext("LEADERBOARD_NOSCORES", 44, G.INK)], active=False),
         button("First", G.at(0.5, 0, -330, footer_y, 130, 100), "LEADERBOARD_FIRST", G.TEAL, 40, coloured=True),
         button("Previous", G.at(0.5, 0, -180, footer_y, 130, 100), "LEADERBOARD_PREVIOUS", G.TEAL, 40, coloured=True),
         G.node("Counter", G.at(0.5, 0, 0, footer_y, 200, 100), [G.text("-/-", 44, G.TEAL), tcolour("Primary")]),
         button("Next", G.at(0.5, 0, 180, footer_y, 130, 100), "LEADERBOARD_NEXT", G.TEAL, 40, coloured=True),
         button("Last", G.at(0.5, 0, 330, footer_y, 130, 100), "LEADERBOARD_LAST", G.TEAL, 40, coloured=True),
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
    return G.template(G.node("ExpansionToggle", {"sizeDelta": [240, 200]},
        [G.image("Menu/Panel", G.WHITE), G.comp("Toggle", targetGraphic=".", graphic="On"),
         G.comp("Animator", controller={"asset": SWITCH_ANIMATOR}),
         G.comp("ExpansionToggle", thumbParent="Thumb", expansionName="Name", toggle=".", animator=".")],
        [G.node("On", G.stretch(inset=(-12, -12)), [G.image("Menu/Panel", G.TEAL, False), colour("Primary")]),
         G.node("Face", G.stretch(inset=(8, 8)), [G.image("Menu/Panel", G.WHITE, False)]),
         G.node("Thumb", G.at(0.5, 1, 0, -70, 200, 110), None),
         G.node("Name", G.at(0.5, 0, 0, 36, 230, 56), [G.text("", 30, G.INK), tcolour("Primary")])]))


# ---------------------------------------------------------------- the setup page
def score_row(name, rect, local):
    # The own row shows the player (or "-" logged out); the other the best player of all time.
    title = "SCOREATTACK_MY_BEST" if local else "SCOREATTACK_TOP_SCORE"
    return G.node(name, rect, [G.image("Menu/Panel", G.WHITE, False), G.comp("CanvasGroup"),
        G.comp("ScoreUserSlot", isLocalPlayer=local, username="Name", score="Score", bestPlayerIcon="Crown",
               playerAvatar="Avatar", offlineLabel="Offline", localPlayerIcon="Me", canvasGroup=".")],
        [G.node("Title", G.at(0.5, 1, 0, -40, 400, 50), [G.ltext(title, 30, G.INK)]),
         G.node("Avatar", G.at(0.5, 1, 0, -140, 120, 120), [G.image("DIGITAL_AVATAR-00", G.WHITE, False)]),
         G.node("Crown", G.at(0.5, 1, 70, -95, 50, 50), [G.image("UI/Circle", [0.93, 0.76, 0.30, 1], False)], active=False),
         G.node("Me", G.at(0.5, 1, -70, -95, 50, 50), [G.image("UI/Circle", G.TEAL, False)], active=local),
         G.node("Name", G.at(0.5, 0, 0, 110, 400, 50), [G.text("-", 34, G.INK, richText=False)]),
         G.node("Score", G.at(0.5, 0, 0, 45, 400, 70), [G.text("--", 56, G.TEAL), tcolour("Primary")]),
         G.node("Offline", G.at(0.5, 0, 0, 45, 400, 70), None, active=False)])


def setup_page(landscape):
    if landscape:
        left, carousel_y, right, settings_y, scores_y, board_y = 0.27, -430, 0.73, -330, -830, -1020
        play_x, play_y = 0.73, 250
    else:
        left, carousel_y, right, settings_y, scores_y, board_y = 0.5, -420, 0.5, -1020, -1380, -1590
        play_x, play_y = 0.5, 300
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
    scores = G.node("Scores", G.at(right, 1, 0, scores_y, 860, 330), None,
        [score_row("Own", G.at(0.25, 0.5, 0, 0, 410, 320), True),
         score_row("Middle", G.at(0.5, 0.5, 0, 0, 10, 10), False),
         score_row("Best", G.at(0.75, 0.5, 0, 0, 410, 320), False),
         G.node("Loading", G.stretch(), [G.image("Menu/Panel", G.PANEL, False)],
                [wheel("Wheel", G.at(0.5, 0.5, 0, 0, 160, 160))], active=False)])
    scores["children"][1]["active"] = False
    scores["children"][3]["children"][0]["active"] = True
    footer = G.node("Footer", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 420]},
        [G.comp("CanvasGroup")],
        [G.node("PlayRow", G.at(play_x, 0, 0, play_y, 600, 130), None,
                [button("PlayButton", G.stretch(), "MENU_BTN_PLAY", G.ORANGE, 56)]),
         button("TutorialButton", G.at(0.85, 0, 0, 110, 260, 110), "MENU_BTN_TUTORIAL", G.TEAL, 36),
         G.node("BackButton", G.at(0.15, 0, 0, 110, 260, 110), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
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
         button("LeaderboardButton", G.at(right, 1, 0, board_y, 600, 110), "MENU_BTN_LEADERBOARD", G.TEAL, 40),
         G.node("OfflineWarning", G.at(right, 1, 0, board_y - 110, 900, 80), [G.ltext("SCOREATTACK_OFFLINE_WARNING", 30, G.INK)], active=False),
         footer])
    user = G.node("User", G.at(1, 1, -200, -250, 360, 80), None,
                  [G.node("Avatar", G.at(0, 0.5, 40, 0, 70, 70), [G.image("", G.WHITE, False)],
                          [G.node("Badge", G.at(1, 1, 0, 0, 26, 26), [G.image("UI/Circle", [0.85, 0.2, 0.2, 1], False)], active=False)]),
                   G.node("Name", G.at(0, 0.5, 210, 0, 260, 70), [G.text("", 34, G.INK, h=0)])], active=False)
    guest = G.node("Guest", G.at(1, 1, -200, -250, 360, 80), None,
                   [G.node("Avatar", G.at(0, 0.5, 40, 0, 70, 70), [G.image("DIGITAL_AVATAR-00", G.WHITE, False)]),
                    G.node("Name", G.at(0, 0.5, 210, 0, 260, 70), [G.ltext("SCOREATTACK_GUEST", 34, G.INK, h=0)])], active=False)
    fields = dict(username="User", usernameText="User/Name", lobbyAvatar="User/Avatar", avatarImage="User/Avatar",
                  notificationsGo="User/Avatar/Badge", footerCanvasGroup="Creation/Footer",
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
    return G.template(G.node("CreateScoreAttack", G.stretch(),
        [G.comp("MenuElementIndex"), G.comp("DynamicColorsHelper", dynamicImageColors=colours, dynamicTmpColors=[]),
         G.comp("CreateScoreAttack", **fields)],
        [G.node("Background", G.stretch(), [G.image("", [0.91, 0.93, 0.95, 1]), colour("Background")]),
         creation, user, guest]))


def pages(setup):
    G.write(SETUP + ".json", setup_page(False))
    G.write(SETUP + "_landscape.json", setup_page(True))
    setup["CreateScoreAttack"] = {"defaultPrefabAsString": SETUP, "landscapePrefabAsString": SETUP + "_landscape",
                                  "parentIdentifier": "Pages", "androidCancelCallback": G.nav("ScoreAttack")}
