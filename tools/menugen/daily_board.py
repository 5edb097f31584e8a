"""One daily-challenge board: today's, yesterday's or the all-time ranking, with its title, the expansion (or the
all-time star), seven player rows, the paging footer, the no-content and loading marks and the redeem veil.
The daily boards page makes its boards from this template by path. Called once from gen.py, which passes
itself for the node helpers."""

BOARD = "Pages/Proto/DailyLeaderboard"
FRIEND_ROW = "Slots/Final/FriendGraphicSlot"
ROWS = 7
ROW_STEP = 116
ROW_SCALE = 0.66  # 170 px rows in 116 px steps
BOARD_W, BOARD_H = 960, 1180
HEADER_H = 150
GOLD = [0.93, 0.70, 0.20, 1]
VEIL = [0.05, 0.07, 0.10, 0.55]


def write_all(g):
    global G
    G = g
    g.write(BOARD + ".json", board())


def colour(color_type):
    return G.comp("DynamicImageColorComponent", imageComponent=".", colorType=color_type)


def button(name, x, y, key):
    return G.node(name, G.at(0.5, 0, x, y, 130, 90),
                  [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic="."), colour("Primary")],
                  [G.node("Label", G.stretch(inset=(16, 0)), [G.ltext(key, 40, G.WHITE)])])


def board():
    rows = []
    for i in range(ROWS):
        rect = G.at(0.5, 1, 0, -HEADER_H - 20 - ROW_STEP / 2 - i * ROW_STEP, 900 / ROW_SCALE, 170)
        rect["localScale"] = [ROW_SCALE, ROW_SCALE, 1]
        rows.append(dict(G.node("Row%d" % i, rect, None, None, active=False), template=FRIEND_ROW))
    footer_y = 60
    fields = dict(dynamicColorsHelper=".", canvasGroup=".", pageSlots=["Rows/Row%d" % i for i in range(ROWS)],
                  expansionNameLabel="Header/Expansion", pageCounter="Counter", goToNextPage="Next",
                  goToPreviousPage="Previous", goToFirstPage="First", goToLastPage="Last", noContent="NoContent",
                  loading="Loading", leaderboardTypeLabel="Header/Title", redeemVelina="Veil", iconStar="Header/Star")
    header = G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-20, HEADER_H]},
                    [G.image("Menu/Panel", G.TEAL, False), colour("Primary")],
                    [G.node("Title", G.at(0.5, 1, 0, -45, 880, 70), [G.text("", 46, G.WHITE, richText=False)]),
                     G.node("Expansion", G.at(0.5, 0, 0, 35, 880, 50), [G.text("", 34, G.WHITE)]),
                     G.node("Star", G.at(0.5, 0, 0, 35, 56, 56), [G.image("Menu/IconStar", GOLD, False)], active=False)])
    # The veil covers the rows, not the footer: the board's own redraw may give the paging back under it.
    veil = G.node("Veil", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 60],
                          "sizeDelta": [-20, -120]},
                  [G.image("", VEIL)], active=False)
    return G.template(G.node("DailyLeaderboard", {"sizeDelta": [BOARD_W, BOARD_H]},
        [G.comp("LayoutElement", preferredWidth=BOARD_W, preferredHeight=BOARD_H), G.comp("CanvasGroup"),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Header", "First", "Previous", "Next", "Last"],
                dynamicTmpColors=["Counter"]),
         G.comp("DailyLeaderboard", **fields)],
        [G.node("Panel", G.stretch(inset=(20, 0)), [G.image("Menu/Panel", G.PANEL, False)]),
         header,
         G.node("Rows", G.stretch(), None, rows),
         G.node("NoContent", G.at(0.5, 0.5, 0, 40, 820, 160), [G.ltext("LEADERBOARD_NOSCORES", 44, G.INK)], active=False),
         button("First", -330, footer_y, "LEADERBOARD_FIRST"),
         button("Previous", -180, footer_y, "LEADERBOARD_PREVIOUS"),
         G.node("Counter", G.at(0.5, 0, 0, footer_y, 200, 90),
                [G.text("-/-", 44, G.TEAL), G.comp("DynamicTextColorComponent", textComponent=".", colorType="Primary")]),
         button("Next", 180, footer_y, "LEADERBOARD_NEXT"),
         button("Last", 330, footer_y, "LEADERBOARD_LAST"),
         veil,
         G.node("Loading", G.at(0.5, 0.5, 0, 0, 200, 200), [G.image("Loading/Wheel", G.ORANGE, False),
                G.comp("Animator", controller={"asset": "Loading/WheelAnimator"})], active=False)]))
