"""The game details popup, the replace question of the creation pages (the same popup on its own template),
and the rows they show: the solo and the large resume row. The online game's row is the lobby's own, the
participant row the results popup's.
Called once from gen.py, which passes itself for the node helpers."""

DETAILS_POPUP = "Popups/Proto/GameDetailsPopup"
REPLACE_POPUP = "Popups/Proto/ResumeDetailsPopup"
SOLO_ROW = "Slots/Proto/SoloGameSlot"
LARGE_ROW = "Slots/Proto/ResumeSlot_Large"

ROW_W = 860

def build(g):
    global G
    G = g
    g.write(SOLO_ROW + ".json", resume_row("SoloGameSlot", 240))
    g.write(LARGE_ROW + ".json", resume_row("ResumeSlot_Large", 300))
    g.write(DETAILS_POPUP + ".json", popup("GameDetailsPopup", "GAMEDETAIL_RESUME_TITLE", "POPUP_DELETEGAME_BTN"))
    g.write(REPLACE_POPUP + ".json", popup("ResumeDetailsPopup", "POPUP_BTN_CONFIRM", "POPUP_BTN_CANCEL",
                                           title="POPUP_REPLACE_SOLO_TITLE", description="POPUP_REPLACE_SOLO_DESCR"))

def colour(color_type):
    return G.comp("DynamicImageColorComponent", imageComponent=".", colorType=color_type)

# ---------------------------------------------------------------- rows
def resume_row(name, h):
    # A saved game as its record shows it: the expansion's thumbnail and the three goals.
    goals = [G.node("Goal%d" % i, G.at(0, 0.5, 400 + i * 170, 0, 140, 140), [G.image("Menu/Panel", G.WHITE, False),
                    colour("SecondaryBright")],
                    [G.node("Thumb", G.stretch(inset=(14, 14)), [G.image("", G.WHITE, False)])]) for i in range(3)]
    fields = dict(myButton=".", dynamicColors=".", goalsParent="Goals",
                  goalThumbs=["Goals/Goal%d/Thumb" % i for i in range(3)], expansionParent="Expansion")
    return G.template(G.node(name, {"sizeDelta": [ROW_W, h]},
        [G.image("Menu/Panel", G.WHITE), G.comp("Button", targetGraphic="."),
         G.comp("LayoutElement", preferredWidth=ROW_W, preferredHeight=h),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Band", "Goals/Goal0", "Goals/Goal1", "Goals/Goal2"],
                dynamicTmpColors=[]),
         G.comp("ScoreAttackResumeSlot", **fields)],
        [G.node("Band", {"anchorMin": [0, 0], "anchorMax": [0, 1], "anchoredPosition": [10, 0], "sizeDelta": [20, -24]},
                [G.image("", G.TEAL, False), colour("Primary")]),
         G.node("Expansion", G.at(0, 0.5, 160, 0, h - 60, h - 60), None),
         G.node("Goals", G.stretch(), None, goals)]))

# ---------------------------------------------------------------- popups
def button(name, rect, key, color, size=44):
    return G.node(name, rect, [G.image("Menu/Button", color), G.comp("Button", targetGraphic=".")],
                  [G.node("Label", G.stretch(inset=(24, 0)), [G.ltext(key, size, G.WHITE)])])

def popup(name, play_key, delete_key, title="", description=""):
    w, h = 960, 1320
    fields = dict(playButton="Panel/Buttons/PlayRow/PlayButton", playButtonLabel="Panel/Buttons/PlayRow/PlayButton/Label",
                  deleteButton="Panel/Buttons/DeleteRow/DeleteButton",
                  deleteButtonLabel="Panel/Buttons/DeleteRow/DeleteButton/Label",
                  debugLoadToggle="Panel/DebugLoad", dynamicColors=".", closeButton="Panel/Close",
                  velinaButton="Velina", titleLabel="Panel/Header/Title", expansionLabel="Panel/Expansion",
                  description="Panel/Description", canvasGroup=".", slotParent="Panel/Slot",
                  leaderboard="Panel/Leaderboard", leaderboardContent="Panel/Leaderboard/Viewport/Content")
    buttons = G.node("Buttons", G.at(0.5, 0, 0, 110, 880, 130),
        [G.comp("HorizontalLayoutGroup", spacing=40, childAlignment=4, childForceExpandWidth=False, childForceExpandHeight=False)],
        [G.node("DeleteRow", {"sizeDelta": [400, 120]}, [G.comp("LayoutElement", preferredWidth=400, preferredHeight=120)],
                [button("DeleteButton", G.stretch(), delete_key, [0.75, 0.27, 0.22, 1], 40)]),
         G.node("PlayRow", {"sizeDelta": [400, 120]}, [G.comp("LayoutElement", preferredWidth=400, preferredHeight=120)],
                [button("PlayButton", G.stretch(), play_key, G.ORANGE, 44)])])
    panel = G.node("Panel", G.at(0.5, 0.5, 0, 0, w, h), [G.image("Menu/Panel", G.PANEL)],
        [G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -80], "sizeDelta": [-40, 120]},
                [G.image("Menu/Panel", G.TEAL, False), colour("Primary")],
                [G.node("Title", G.stretch(inset=(160, 0)), [G.ltext(title, 54, G.WHITE)])]),
         G.node("Close", G.at(1, 1, -40, -40, 100, 100), [G.image("UI/Circle", [0.85, 0.3, 0.25, 1]), G.comp("Button", targetGraphic=".")],
                [G.node("Icon", G.stretch(inset=(36, 36)), [G.image("Icon/Cross", G.WHITE, False)])]),
         G.node("Expansion", G.at(0.5, 1, 0, -190, 800, 60), [G.ltext("", 40, G.TEAL)], active=False),
         G.node("Description", G.at(0.5, 1, 0, -300, 840, 140), [G.ltext(description, 40, G.INK)]),
         G.node("Slot", G.at(0.5, 1, 0, -560, ROW_W, 320),
                [G.comp("VerticalLayoutGroup", spacing=0, childAlignment=4, childForceExpandWidth=False,
                        childForceExpandHeight=False)]),
         dict(G.scroll_view("Leaderboard", G.inset_rect(400, 260), [], spacing=14, padding=10), active=False),
         G.node("DebugLoad", G.at(0, 0, 90, 60, 90, 60), [G.image("Options/SwitchOff", G.WHITE),
                G.comp("Toggle", targetGraphic=".", graphic="On",
                       onValueChanged={"calls": [{"target": "../..", "method": "CustomGameDetails.OnDebugToggleClick"}]})],
                [G.node("On", G.stretch(), [G.image("Options/SwitchOn", G.WHITE, False)])], active=False),
         buttons])
    return G.template(G.node(name, G.stretch(),
        [G.comp("CanvasGroup"),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Panel/Header"], dynamicTmpColors=[]),
         G.comp("CustomGameDetails", **fields)],
        [G.node("Velina", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [2400, 2400]},
                [G.image("", G.SHADE), G.comp("Button", targetGraphic=".")]),
         panel]))
