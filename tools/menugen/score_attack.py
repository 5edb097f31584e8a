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
