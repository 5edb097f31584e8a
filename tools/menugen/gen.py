"""Writes the menu's templates and configuration: scenes, pages, buttons, popups, the menu configuration,
the splash sheet, the remote configuration defaults, AppConfig and the "version" text.

    python3 tools/menugen/gen.py assets/resources

Edit this file, run it, and commit both. Lengths are those of the reference layouts, 1080 x 1920 portrait and
1920 x 1080 landscape; the canvas scaler fits them to the screen.
"""
import json
import os
import sys

ROOT = sys.argv[1]

def write(path, obj):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write('\n')

def template(root):
    return {"assetType": "Template", "root": root}

def node(name, rect=None, components=None, children=None, active=True):
    n = {"name": name}
    if not active: n["active"] = False
    if rect: n["rect"] = rect
    if components: n["components"] = components
    if children: n["children"] = children
    return n

def comp(type_, **fields):
    c = {"type": type_}
    if fields: c["fields"] = fields
    return c

def stretch(l=0, b=0, r=1, t=1, inset=(0, 0)):
    return {"anchorMin": [l, b], "anchorMax": [r, t], "sizeDelta": [-inset[0], -inset[1]]}

def at(ax, ay, x, y, w, h):
    return {"anchorMin": [ax, ay], "anchorMax": [ax, ay], "anchoredPosition": [x, y], "sizeDelta": [w, h]}

BACK = [0.118, 0.227, 0.298, 1]
PANEL = [0.957, 0.922, 0.851, 1]
ORANGE = [0.878, 0.478, 0.184, 1]
TEAL = [0.176, 0.525, 0.533, 1]
INK = [0.106, 0.106, 0.106, 1]
WHITE = [1, 1, 1, 1]
SHADE = [0, 0, 0, 0.6]

def text(value, size, color=INK, h=1, v=1, **more):
    f = {"text": value, "fontSize": size, "color": color, "horizontalAlignment": h, "verticalAlignment": v,
         "raycastTarget": False}
    f.update(more)
    return comp("Text", **f)

def image(sprite="", color=WHITE, raycast=True):
    f = {"color": color}
    if sprite: f["sprite"] = sprite
    if not raycast: f["raycastTarget"] = False
    return comp("Image", **f)

# ---------------------------------------------------------------- buttons
def button_template(name, w, h, color, font, icon=None, label=""):
    children = []
    if icon is not None:
        children.append(node("Icon", at(0, 0.5, h * 0.55, 0, h * 0.6, h * 0.6),
                             [image(icon, WHITE, False), comp("CustomButtonLink")]))
    children.append(node("Label", stretch(inset=(h * 1.2, 0)) if icon else stretch(inset=(24, 0)),
                         [text(label, font, WHITE)]))
    return template(node(name, {"sizeDelta": [w, h]},
                         [image("Menu/Button", color), comp("Button", targetGraphic="."),
                          comp("LayoutElement", preferredWidth=w, preferredHeight=h)], children))

write("Buttons/MenuButton.json", button_template("MenuButton", 800, 132, ORANGE, 54, "Menu/IconPlay"))
write("Buttons/SmallButton.json", button_template("SmallButton", 390, 112, TEAL, 44))
write("Buttons/IconButton.json", template(node("IconButton", {"sizeDelta": [132, 132]},
    [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")],
    [node("Icon", stretch(inset=(40, 40)), [image("Menu/IconGear", WHITE, False), comp("CustomButtonLink")]),
     node("Label", stretch(), [text("", 10, WHITE)])])))
# Goes straight under a page's root, at its bottom.
write("Buttons/BackButton.json", template(node("BackButton",
    {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 150], "sizeDelta": [420, 120]},
    [image("Menu/Button", TEAL), comp("Button", targetGraphic="."),
     comp("LayoutElement", ignoreLayout=True)],
    [node("Icon", at(0, 0.5, 70, 0, 64, 64), [image("Icon/ArrowLeft", WHITE, False)]),
     node("Label", stretch(inset=(120, 0)), [text("", 46, WHITE)])])))

# ---------------------------------------------------------------- popups
def popup(name, title_color, with_close=True, extra_children=()):
    buttons = node("Buttons", at(0.5, 0, 0, 110, 860, 130),
                   [comp("HorizontalLayoutGroup", spacing=40, childAlignment=4, childForceExpandWidth=False,
                         childForceExpandHeight=False)],
                   [node("CancelContainer", {"sizeDelta": [380, 120]}, [comp("LayoutElement", preferredWidth=380, preferredHeight=120)],
                         [node("CancelFrame", stretch(), None,
                               [node("CancelButton", stretch(), [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")],
                                     [node("Label", stretch(inset=(20, 0)), [text("", 44, WHITE)])])])]),
                    node("ConfirmContainer", {"sizeDelta": [380, 120]}, [comp("LayoutElement", preferredWidth=380, preferredHeight=120)],
                         [node("ConfirmFrame", stretch(), None,
                               [node("ConfirmButton", stretch(), [image("Menu/Button", ORANGE), comp("Button", targetGraphic=".")],
                                     [node("Label", stretch(inset=(20, 0)), [text("", 44, WHITE)])])])])])
    dialog_children = [
        node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -80], "sizeDelta": [-40, 120]},
             [image("Menu/Panel", title_color, False)],
             [node("Title", stretch(inset=(60, 0)), [text("", 56, WHITE)])]),
        node("PlayerNameFrame", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -190], "sizeDelta": [-80, 70]}, None,
             [node("PlayerName", stretch(), [text("", 42, TEAL, richText=False)])]),
        node("Description", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 10], "sizeDelta": [-100, -480]},
             [text("", 44, INK)]),
        buttons,
    ]
    if with_close:
        dialog_children.append(node("Close", at(1, 1, -40, -40, 100, 100),
                                    [image("UI/Circle", [0.85, 0.3, 0.25, 1]), comp("Button", targetGraphic=".")],
                                    [node("Icon", stretch(inset=(36, 36)), [image("Icon/Cross", WHITE, False)])]))
    dialog_children.extend(extra_children)
    fields = {"confirmButton": "Dialog/Buttons/ConfirmContainer/ConfirmFrame/ConfirmButton",
              "cancelButton": "Dialog/Buttons/CancelContainer/CancelFrame/CancelButton",
              "backgroundButton": "Background",
              "title": "Dialog/Header/Title", "description": "Dialog/Description",
              "playerName": "Dialog/PlayerNameFrame/PlayerName",
              "confirm": "Dialog/Buttons/ConfirmContainer/ConfirmFrame/ConfirmButton/Label",
              "cancel": "Dialog/Buttons/CancelContainer/CancelFrame/CancelButton/Label"}
    if with_close: fields["quitButton"] = "Dialog/Close"
    return template(node(name, stretch(), [comp("GenericPopup", **fields)],
        [node("Background", stretch(), [image("", SHADE), comp("Button", targetGraphic=".")]),
         node("Dialog", at(0.5, 0.5, 0, 0, 960, 820), [image("Menu/Panel", PANEL)], dialog_children)]))

write("Popups/GenericPopup.json", popup("GenericPopup", TEAL))
write("Popups/GenericPopup_News.json", popup("GenericPopup_News", ORANGE, with_close=False))

# The news item: the generic popup's parts, a picture box above the text, the NewsPopup component.
def news_popup():
    t = popup("NewsPopup", ORANGE)
    root = t["root"]
    fields = dict(root["components"][0]["fields"], img="Dialog/Picture")
    root["components"] = [comp("NewsPopup", **fields)]
    dialog = root["children"][1]
    dialog["rect"] = at(0.5, 0.5, 0, 0, 960, 1100)
    for child in dialog["children"]:
        if child["name"] == "Description":
            child["rect"] = at(0.5, 0.5, 0, -190, 860, 320)
    dialog["children"].insert(2, node("Picture", at(0.5, 1, 0, -360, 800, 400), [image("Menu/Logo", WHITE, False)]))
    return t

write("Popups/NewsPopup.json", news_popup())

# ---------------------------------------------------------------- options
def ltext(key, size, color=INK, h=1, v=1, **more):
    f = {"text": "", "localizationKey": key, "fontSize": size, "color": color, "horizontalAlignment": h,
         "verticalAlignment": v, "raycastTarget": False}
    f.update(more)
    return comp("LocalizedTextMeshUI", **f)

def up(depth):
    return "/".join([".."] * depth)

ROW_H = 80
GREY = [0.72, 0.72, 0.72, 1]

def switch_row(name, key, handler, depth):
    # depth: how far the row sits below the panel's root; the switch is one more.
    return node(name, {"sizeDelta": [860, ROW_H]}, [comp("LayoutElement", preferredHeight=ROW_H)],
        [node("Label", stretch(0, 0, 0.75, 1), [ltext(key, 40, INK, h=0)]),
         node("Switch", at(1, 0.5, -75, 0, 150, 66),
              [image("UI/RoundedBox", GREY), comp("Toggle", targetGraphic=".", graphic="On",
                   onValueChanged={"calls": [{"target": up(depth + 1), "method": "Options." + handler}]})],
              [node("Knob", at(0, 0.5, 33, 0, 54, 54), [image("UI/Circle", WHITE, False)]),
               node("On", stretch(), [image("UI/RoundedBox", ORANGE, False)],
                    [node("Knob", at(1, 0.5, -33, 0, 54, 54), [image("UI/Circle", WHITE, False)])])])])

def cycle_row(prefix, key, handler, depth):
    # Label and button are separate groups, so that a scene can hide the whole row.
    return node(prefix + "Row", None,
        [comp("HorizontalLayoutGroup", spacing=20, childAlignment=3, childForceExpandWidth=False,
              childForceExpandHeight=False)],
        [node(prefix + "Label", {"sizeDelta": [520, ROW_H]}, [ltext(key, 40, INK, h=0)]),
         node(prefix + "Button", {"sizeDelta": [320, 70]},
              [image("Menu/Button", TEAL), comp("Button", targetGraphic=".",
                   onClick={"calls": [{"target": up(depth + 1), "method": "Options." + handler}]})],
              [node("Value", stretch(inset=(20, 0)), [text("", 38, WHITE)])])])

def options_panel(name, gameplay):
    rows = "Dialog/Rows/"
    children = [
        node("MobileAudio", None,
             [comp("VerticalLayoutGroup", spacing=10, childControlHeight=True, childForceExpandHeight=False,
                   childForceExpandWidth=False)],
             [switch_row("SoundRow", "OPTIONS_SOUND", "OnSoundFXToggleSwitchValue", 4),
              switch_row("MusicRow", "OPTIONS_MUSIC", "OnMusicToggleSwitchValue", 4)]),
        switch_row("SpeedRow", "OPTIONS_SPEED", "OnSpeedToggleSwitchValue", 3),
        switch_row("BatteryGo", "OPTIONS_BATTERY", "OnBatteryToggleSwitchValue", 3),
        switch_row("DiceRow", "OPTIONS_DICE", "OnDiceToggleSwitchValue", 3),
        switch_row("ZoomGo", "OPTIONS_ZOOM", "OnZoomToggleSwitchValue", 3),
        switch_row("ReplayGo", "OPTIONS_REPLAY", "OnReplayToggleSwitchValue", 3),
        cycle_row("Language", "OPTIONS_LANGUAGE", "ChangeLanguage", 3),
    ]
    ui = {"closeButton": "Dialog/Close", "velinaButton": "Background", "panelRect": "Dialog",
          "mobileAudio": rows + "MobileAudio",
          "soundToggle": rows + "MobileAudio/SoundRow/Switch", "musicToggle": rows + "MobileAudio/MusicRow/Switch",
          "speedToggle": rows + "SpeedRow/Switch", "batteryToggle": rows + "BatteryGo/Switch",
          "batteryGo": rows + "BatteryGo", "diceToggle": rows + "DiceRow/Switch",
          "zoomToggle": rows + "ZoomGo/Switch", "zoomGo": rows + "ZoomGo",
          "replayToggle": rows + "ReplayGo/Switch", "replayGo": rows + "ReplayGo",
          "languageText": rows + "LanguageRow/LanguageButton/Value",
          "languageParent": rows + "LanguageRow/LanguageButton",
          "languageLabelParent": rows + "LanguageRow/LanguageLabel",
          "quitGameButton": rows + "QuitGame/QuitButton", "quitGameParent": rows + "QuitGame",
          "quitButtonLabel": rows + "QuitGame/QuitButton/Label"}
    if not gameplay:
        # The menu's theme is the menu's own: the match has no background choice.
        children.append(cycle_row("Background", "OPTIONS_BACKGROUND", "ChangeBackground", 3))
        ui.update({"backgroundText": rows + "BackgroundRow/BackgroundButton/Value",
                   "backgroundParent": rows + "BackgroundRow/BackgroundButton",
                   "backgroundLabelParent": rows + "BackgroundRow/BackgroundLabel"})
    children.append(node("QuitGame", {"sizeDelta": [860, 100]}, [comp("LayoutElement", preferredHeight=100)],
        [node("QuitButton", at(0.5, 0.5, 0, -5, 560, 86), [image("Menu/Button", ORANGE), comp("Button", targetGraphic=".")],
              [node("Label", stretch(inset=(30, 0)), [text("", 42, WHITE)])])]))
    dialog = node("Dialog", at(0.5, 0.5, 0, 0, 960, 980), [image("Menu/Panel", PANEL)], [
        node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -75], "sizeDelta": [-40, 110]},
             [image("Menu/Panel", TEAL, False)],
             [node("Title", stretch(inset=(60, 0)), [ltext("OPTIONS_TITLE", 54, WHITE)])]),
        node("Close", at(1, 1, -40, -40, 96, 96), [image("UI/Circle", [0.85, 0.3, 0.25, 1]), comp("Button", targetGraphic=".")],
             [node("Icon", stretch(inset=(34, 34)), [image("Icon/Cross", WHITE, False)])]),
        node("Rows", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -150],
                      "sizeDelta": [860, 800]},
             [comp("VerticalLayoutGroup", spacing=10, childControlHeight=True, childForceExpandHeight=False,
                   childForceExpandWidth=False)], children)])
    return template(node(name, stretch(), [comp("Options", ui=ui)],
        [node("Background", stretch(), [image("", SHADE), comp("Button", targetGraphic=".")]), dialog],
        active=not gameplay))

write("Popups/Options.json", options_panel("Options", False))
# The match's panel: the match screen places it and shows it with OpenCloseGameplay.
write("Prefabs/Gameplay/OptionsPanel.json", options_panel("OptionsPanel", True))

# ---------------------------------------------------------------- pages
PLACEHOLDER_BODY = "MENU_PLACEHOLDER_BODY"
write("Pages/Placeholder.json", template(node("Placeholder", stretch(0.05, 0.05, 0.95, 0.95),
    [comp("MenuElementIndex"), image("Menu/Panel", PANEL),
     comp("VerticalLayoutGroup", padding={"left": 0, "right": 0, "top": 90, "bottom": 0}, spacing=36,
          childAlignment=1, childForceExpandWidth=False, childForceExpandHeight=False),
     comp("PlaceholderPage", title="Title", body="Body")],
    [node("Title", {"sizeDelta": [880, 130]}, [text("", 68, TEAL), comp("LayoutElement", preferredWidth=880, preferredHeight=130)]),
     node("Body", {"sizeDelta": [860, 220]}, [text("", 44, INK), comp("LayoutElement", preferredWidth=860, preferredHeight=220)])])))

def main_screen(landscape):
    if not landscape:
        logo = node("Logo", at(0.5, 1, 0, -300, 1000, 420), None,
                    [node("Emblem", at(0.5, 0.5, 0, 40, 300, 300), [image("Menu/Logo", WHITE, False)]),
                     node("Name", at(0.5, 0, 0, 20, 1000, 110), [text("Junction", 96, WHITE, bold=False)])])
        modes = node("Modes", at(0.5, 1, 0, -1020, 820, 630),
                     [comp("CanvasGroup"), comp("MenuElementIndex", identifier="MainModes"),
                      comp("VerticalLayoutGroup", spacing=24, childAlignment=1, childForceExpandWidth=False, childForceExpandHeight=False)])
        slots_y = -1450
        footer = node("Footer", at(0.5, 0, 0, 140, 1000, 120),
                      [comp("MenuElementIndex", identifier="MainFooter"),
                       comp("HorizontalLayoutGroup", spacing=24, childAlignment=4, childForceExpandWidth=False, childForceExpandHeight=False)])
        slot_w = 820
        slot_at = lambda dy, h: at(0.5, 1, 0, slots_y + dy, slot_w, h)
        corner = node("Corner", at(1, 1, -110, -110, 140, 140), [comp("MenuElementIndex", identifier="MainCorner")])
        version = node("Version", at(0, 0, 170, 50, 300, 50), [text("", 30, [1, 1, 1, 0.7], h=0), comp("TextVersion")])
    else:
        logo = node("Logo", at(0.27, 1, 0, -420, 900, 700), None,
                    [node("Emblem", at(0.5, 0.5, 0, 80, 380, 380), [image("Menu/Logo", WHITE, False)]),
                     node("Name", at(0.5, 0, 0, 105, 900, 130), [text("Junction", 110, WHITE)])])
        modes = node("Modes", at(0.68, 1, 0, -375, 820, 630),
                     [comp("CanvasGroup"), comp("MenuElementIndex", identifier="MainModes"),
                      comp("VerticalLayoutGroup", spacing=20, childAlignment=1, childForceExpandWidth=False, childForceExpandHeight=False)])
        slots_y = -756
        footer = node("Footer", at(0.27, 0, 0, 170, 744, 244),
                      [comp("MenuElementIndex", identifier="MainFooter"),
                       comp("GridLayoutGroup", cellSize=[360, 112], spacing=[24, 20], childAlignment=1,
                            constraint=1, constraintCount=2)])
        slot_w = 820
        slot_at = lambda dy, h: at(0.68, 1, 0, slots_y + dy, slot_w, h)
        corner = node("Corner", at(1, 1, -100, -100, 140, 140), [comp("MenuElementIndex", identifier="MainCorner")])
        version = node("Version", at(0, 0, 170, 40, 300, 50), [text("", 30, [1, 1, 1, 0.7], h=0), comp("TextVersion")])
    row = lambda: comp("HorizontalLayoutGroup", spacing=30, childAlignment=4, childForceExpandWidth=False, childForceExpandHeight=False)
    content = node("Content", stretch(),
                   [comp("MenuElementIndex", identifier="MainScreenContent"), comp("CanvasGroup")],
                   [logo,
                    node("LogoPatch", at(logo["rect"]["anchorMin"][0], logo["rect"]["anchorMin"][1],
                                         logo["rect"]["anchoredPosition"][0], logo["rect"]["anchoredPosition"][1],
                                         logo["rect"]["sizeDelta"][0], logo["rect"]["sizeDelta"][1]), None),
                    modes,
                    node("DailyLarge", slot_at(0, 132), [comp("MenuElementIndex", identifier="DailyLargeSlot"), row()]),
                    node("DailySmall", slot_at(0, 112), [comp("MenuElementIndex", identifier="DailySmallSlot"), row()]),
                    node("TestLevels", slot_at(-140, 112), [comp("MenuElementIndex", identifier="TestLevelsSlot"), row()]),
                    footer, corner, version])
    return template(node("MainScreen" + ("_landscape" if landscape else ""), stretch(),
        [comp("MenuElementIndex"),
         comp("MainScreen", testLevelsSlot="Content/TestLevels", dailyChallengeSlotSmall="Content/DailySmall",
              dailyChallengeSlotLarge="Content/DailyLarge", modes="Content/Modes", showTestLevels=True,
              animator=".", logoPatch="Content/LogoPatch"),
         comp("Animator", controller={"asset": "Menu/MainScreenAnimator"})],
        [content]))

write("Pages/MainScreen.json", main_screen(False))
write("Pages/MainScreen_landscape.json", main_screen(True))

write("Menu/MainScreenAnimator.json", {
    "assetType": "AnimatorController", "defaultState": "Idle",
    "parameters": [{"name": "In", "type": "trigger"}],
    "states": [
        {"name": "Idle", "length": 0.01,
         "transitions": [{"to": "In", "conditions": [{"parameter": "In", "mode": "If"}]}]},
        {"name": "In", "length": 0.5,
         "tracks": [{"path": "Content", "property": "CanvasGroup.alpha",
                     "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
                    {"path": "Content/Modes", "property": "anchoredPosition.x",
                     "keys": [{"time": 0, "value": 60}, {"time": 0.5, "value": 0}]}],
         "transitions": [{"to": "Shown", "hasExitTime": True, "exitTime": 1}]},
        {"name": "Shown", "length": 0.01}]})

# ---------------------------------------------------------------- menu configuration
def nav(page): return {"callbackType": "Navigation", "callbackParameter": page}
def btn(template_, label, parent, cb=None, popup=None, platforms=None):
    b = {"buttonPrefabAsString": template_, "buttonLabel": label, "parentIdentifier": parent}
    if cb: b["navigationCallback"] = cb
    if popup: b["popupCallback"] = popup
    if platforms is not None: b["platformIncluded"] = platforms
    return b

def placeholder(page_id, back, forward=()):
    buttons = [btn("Buttons/MenuButton", label, page_id, nav(target)) for label, target in forward]
    buttons.append(btn("Buttons/BackButton", "MENU_BTN_BACK", page_id, nav(back)))
    return {"defaultPrefabAsString": "Pages/Placeholder", "parentIdentifier": "Pages",
            "navConf": {"buttonsConfig": buttons}, "androidCancelCallback": nav(back)}

quit_popup = {"callbackParameterAsString": "Popups/GenericPopup",
              "setup": {"title": "POPUP_QUIT_TITLE", "description": "POPUP_QUIT_DESCR",
                        "confirm": "POPUP_BTN_CONFIRM", "cancel": "POPUP_BTN_CANCEL"},
              "confirmCallbackType": "Quit", "cancelCallbackType": "ClosePopup"}
options_popup = {"callbackParameterAsString": "Popups/Options",
                 "setup": {"title": "OPTIONS_TITLE"},
                 "confirmCallbackType": "ClosePopup", "cancelCallbackType": "ClosePopup"}
setup = {
    "MainScreen": {
        "defaultPrefabAsString": "Pages/MainScreen", "landscapePrefabAsString": "Pages/MainScreen_landscape",
        "parentIdentifier": "Pages", "disabledChildWhileBackground": "MainScreenContent",
        "navConf": {"buttonsConfig": [
            btn("Buttons/MenuButton", "MENU_BTN_ONLINE", "MainModes", nav("Online")),
            btn("Buttons/MenuButton", "MENU_BTN_OFFLINE", "MainModes", nav("Offline")),
            btn("Buttons/MenuButton", "MENU_BTN_CUSTOMGAMES", "MainModes", nav("CustomGames")),
            btn("Buttons/MenuButton", "MENU_BTN_SCOREATTACK", "MainModes", nav("ScoreAttack")),
            btn("Buttons/MenuButton", "MENU_BTN_DAILYCHALLENGE", "DailyLargeSlot", nav("DailyChallenge")),
            btn("Buttons/SmallButton", "MENU_BTN_DAILYCHALLENGE", "DailySmallSlot", nav("DailyChallenge")),
            btn("Buttons/SmallButton", "MENU_BTN_LEVELTEST", "TestLevelsSlot", nav("LevelTest")),
            btn("Buttons/SmallButton", "MENU_BTN_ADVENTURE", "TestLevelsSlot", nav("Adventure")),
            btn("Buttons/SmallButton", "MENU_BTN_TUTORIAL", "MainFooter", {"callbackType": "StartTutorial"}),
            btn("Buttons/SmallButton", "MENU_BTN_MORE", "MainFooter", nav("More")),
            btn("Buttons/IconButton", "BLANK_EMPTY_VUOTA", "MainCorner", popup=options_popup),
            btn("Buttons/SmallButton", "MENU_BTN_QUIT", "MainFooter", popup=quit_popup,
                platforms=["Steam", "LandscapeIOs", "LandscapeAndroid"]),
        ]},
        "androidCancelCallback": {"callbackType": "OpenPopup"}},
    "Online": placeholder("Online", "MainScreen", [("MENU_BTN_NEWGAMEONLINE", "#NewGameOnline")]),
    "Offline": placeholder("Offline", "MainScreen", [("MENU_BTN_NEWGAMEOFFLINE", "#NewGameOffline")]),
    "CustomGames": placeholder("CustomGames", "MainScreen", [("MENU_BTN_CREATECUSTOMGAME", "#CreateCustomGame")]),
    "ScoreAttack": placeholder("ScoreAttack", "MainScreen", [("MENU_BTN_CREATESCOREATTACK", "#CreateScoreAttack"),
                                                               ("MENU_BTN_LEADERBOARD", "#Leaderboard")]),
    "CreateCustomGame": placeholder("CreateCustomGame", "CustomGames"),
    "CreateScoreAttack": placeholder("CreateScoreAttack", "ScoreAttack"),
    "Leaderboard": placeholder("Leaderboard", "ScoreAttack"),
    "NewGameOffline": placeholder("NewGameOffline", "Offline"),
    "NewGameOnline": placeholder("NewGameOnline", "Online"),
    "More": placeholder("More", "MainScreen", [("MENU_BTN_CREDITS", "Credits"), ("MENU_BTN_HANDBOOK", "Handbook"),
                                                ("MENU_BTN_CROSSPROMOTION", "CrossPromotion")]),
    "Credits": placeholder("Credits", "More"),
    "Handbook": placeholder("Handbook", "More"),
    "CrossPromotion": placeholder("CrossPromotion", "More"),
    "Achievements": placeholder("Achievements", "More"),
    "DailyChallenge": placeholder("DailyChallenge", "MainScreen"),
    "Adventure": placeholder("Adventure", "MainScreen"),
    "LevelTest": placeholder("LevelTest", "MainScreen"),
}
more = setup["More"]["navConf"]["buttonsConfig"]
more.insert(3, btn("Buttons/MenuButton", "MENU_BTN_ACHIEVEMENTS", "More", {"callbackType": "Achievements"}))
more.insert(4, btn("Buttons/MenuButton", "MENU_BTN_PRIVACY", "More",
                   {"callbackType": "Http", "callbackParameter": "https://example.org/junction/privacy"}))
write("Menu/MenuConfiguration.json", {"assetType": "MenuConfiguration", "setup": setup})

# ---------------------------------------------------------------- scenes
def canvas(name, identifier, landscape, children, order=0):
    ref = [1920, 1080] if landscape else [1080, 1920]
    index = {"identifier": identifier}
    if landscape: index["isSteam"] = True
    return node(name, None, [comp("Canvas", sortingOrder=order), comp("CanvasScaler", referenceResolution=ref,
                                                                      matchWidthOrHeight=1 if landscape else 0),
                             comp("MenuElementIndex", **index)], children)

pages_portrait = node("Pages", stretch(), [comp("MenuElementIndex", identifier="Pages")])
pages_landscape = node("Pages", stretch(), [comp("MenuElementIndex", identifier="Pages", isSteam=True)])
avatars = ["DIGITAL_AVATAR-%02d" % i for i in range(31)]
write("Scenes/MainMenuScene.json", template(node("@Scene", None, None, [
    node("MenuCamera", stretch(), [comp("Canvas", sortingOrder=-10), image("Menu/Backdrop", WHITE, False)], active=False),
    node("EventSystem", None, [comp("EventSystem")]),
    node("CursorChange", None, [comp("CursorChange")]),
    node("MenuLogic", None, [comp("MenuLogic", menuCamera="../MenuCamera", menuConfig={"asset": "Menu/MenuConfiguration"},
                                  menuHelper="."),
                             comp("MenuHelper"),
                             comp("FaMenuAtlasManager", onlinePlayerAvatars=avatars,
                                  menuButtonSprites={"MainScreen0": "Menu/IconGlobe", "MainScreen1": "Menu/IconPeople",
                                                     "MainScreen2": "Menu/IconDice", "MainScreen3": "Menu/IconStar",
                                                     "More0": "Menu/IconStar", "More1": "Menu/IconBook",
                                                     "More2": "Menu/IconGlobe", "More3": "Menu/IconStar",
                                                     "More4": "Menu/IconBook"})]),
    canvas("DefaultCanvas", "DefaultCanvas", False, [pages_portrait]),
    canvas("LandscapeCanvas", "DefaultCanvas", True, [pages_landscape]),
])))

splash_frames = ["Splash/Logo_%02d" % i for i in range(12)]
write("Splash/Logo.json", {"assetType": "SpriteSheet", "sprites": splash_frames})
write("Scenes/InitScene.json", template(node("@Scene", None, None, [
    node("Main Camera", None, None),
    node("EventSystem", None, [comp("EventSystem")]),
    node("Splash", None, [comp("Canvas", sortingOrder=10), comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5),
                          comp("CanvasGroup")],
         [node("Background", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [2000, 2000]}, [image("", PANEL, False)]),
          node("Animation", at(0.5, 0.5, 0, 80, 560, 560),
               [image(splash_frames[0], WHITE, False), comp("AudioSource"),
                comp("ISpriteAnimation", animations=[{"sprite": "Logo", "ResourceFolder": "Splash", "fps": 30, "extra": 3,
                                                     "sound": {"asset": "Audio/Splash/Splash"}}])]),
          node("Studio", at(0.5, 0.5, 0, -300, 1000, 120), [text("Junction", 84, TEAL)])]),
    node("SplashScript", None, [comp("SplashScreenScript", animations="../Splash/Animation", splashCanvas="../Splash",
                                     cam="../Main Camera")]),
])))

write("Scenes/LoadingScene.json", template(node("@Scene", None, None, [
    node("EventSystem", None, [comp("EventSystem")]),
    node("Loading", None, [comp("Canvas"), comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5),
                           comp("LoadingGraphic", animator="Wheel", failure="Failure", backToMenu="Failure/BackToMenu",
                                errorText="Failure/Error")],
         [node("Background", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [2000, 2000]}, [image("Menu/Backdrop", WHITE, False)]),
          node("Wheel", at(0.5, 0.5, 0, 0, 240, 240),
               [image("Loading/Wheel", ORANGE, False), comp("Animator", controller={"asset": "Loading/WheelAnimator"})]),
          node("Failure", at(0.5, 0.5, 0, -300, 900, 300), None,
               [node("Error", stretch(0, 0.5, 1, 1), [text("", 40, WHITE)]),
                node("BackToMenu", stretch(0.2, 0, 0.8, 0.45), [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")])],
               active=False)]),
])))
write("Loading/WheelAnimator.json", {
    "assetType": "AnimatorController", "defaultState": "Spin",
    "states": [{"name": "Spin", "length": 1, "loop": True,
                "tracks": [{"path": "", "property": "localEulerAngles.z",
                            "keys": [{"time": 0, "value": 0, "inTangent": -360, "outTangent": -360},
                                     {"time": 1, "value": -360, "inTangent": -360, "outTangent": -360}]}]}]})

write("Scenes/Gameplay.json", template(node("@Scene", None, None, [
    node("EventSystem", None, [comp("EventSystem")]),
    node("Gameplay", None, [comp("Canvas"), comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5),
                            comp("GameplayPlaceholder", backButton="Panel/Back", title="Panel/Title", body="Panel/Body")],
         [node("Background", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [2000, 2000]}, [image("Menu/Backdrop", WHITE, False)]),
          node("Panel", at(0.5, 0.5, 0, 0, 940, 900), [image("Menu/Panel", PANEL, False)],
               [node("Emblem", at(0.5, 1, 0, -190, 240, 240), [image("Menu/Logo", WHITE, False)]),
                node("Title", at(0.5, 1, 0, -390, 880, 110), [text("", 64, TEAL)]),
                node("Body", at(0.5, 0.5, 0, -60, 820, 260), [text("", 44, INK)]),
                node("Back", at(0.5, 0, 0, 120, 420, 120), [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")],
                     [node("Icon", at(0, 0.5, 70, 0, 64, 64), [image("Icon/ArrowLeft", WHITE, False)]),
                      node("Label", stretch(inset=(120, 0)), [text("", 46, WHITE)])])])]),
])))

write("RemoteConfig/production.json", {"CurrentIndex": 0, "NeedButton": False, "LatestVersion": 1,
    **{lang + suffix: "" for lang in ["English", "Italian", "French", "German", "Spanish"] for suffix in ["Description", "Link"]}})
write("Config/AppConfig.json", {"assetType": "AppConfig", "BuildVersion": "0.1.0", "BuildNumber": 1,
    "ComapatibleVersion": "0.1.0",
    "Urls": {"Verdax": "https://example.org/junction/backend", "Quarnell": "https://example.org/junction",
             "Privacy": "https://example.org/junction/privacy", "Terms": "https://example.org/junction/terms",
             "Promo": "https://example.org/junction/promo", "Avatars": "https://example.org/junction/avatars/",
             "Trophies": "https://example.org/junction/trophies/"}})
# The game the match screen builds when it starts without one (a test run of the gameplay scene).
write("Config/DebugConfig.json", {"assetType": "DebugConfig",
    "players": [{"playerName": "Player#1", "playerType": "Human", "avatarIndex": 1}],
    "config": "GameConfig/Levels/1-1_Config"})
with open(os.path.join(ROOT, "version.txt"), "w") as f:
    f.write("0.1.0b1\n")
