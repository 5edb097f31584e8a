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
# Opens the profile by name: the menu's callbacks cannot reach the friends screens. The guest's avatar, its
# label under it.
write("Buttons/ProfileButton.json", template(node("ProfileButton", {"sizeDelta": [132, 132]},
    [image("Menu/Button", TEAL), comp("Button", targetGraphic="."), comp("ScreenLink", button=".", screen="Profile")],
    [node("Icon", stretch(inset=(14, 14)), [image("DIGITAL_AVATAR-00", WHITE, False)]),
     node("Label", at(0.5, 0, 0, -30, 260, 44), [text("", 30, WHITE)])])))
write("Buttons/IconButton.json", template(node("IconButton", {"sizeDelta": [132, 132]},
    [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")],
    [node("Icon", stretch(inset=(40, 40)), [image("Menu/IconGear", WHITE, False), comp("CustomButtonLink")]),
     node("Label", stretch(), [text("", 10, WHITE)])])))
# The bug report's button, for a page's button column. The report stays on the root, so it keeps running
# while its wrapper (the visible button) is hidden.
def report_face(rect, h, font):
    return node("Button", rect, [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")],
        [node("Icon", at(0, 0.5, round(h * 0.55, 1), 0, round(h * 0.6, 1), round(h * 0.6, 1)),
              [image("Menu/IconBug", WHITE, False)]),
         node("Label", stretch(inset=(round(h * 1.2, 1), 0)),
              [comp("LocalizedTextMeshUI", localizationKey="REPORT_BTN", fontSize=font, color=WHITE,
                    horizontalAlignment=1, verticalAlignment=1, raycastTarget=False)])])

def report_button(name, w, h, font):
    return node(name, {"sizeDelta": [w, h]},
        [comp("Report", wrapper="Wrapper", confirmButton="Wrapper/Button"),
         comp("LayoutElement", preferredWidth=w, preferredHeight=h)],
        [node("Wrapper", stretch(), None, [report_face(stretch(), h, font)])])

write("Buttons/ReportButton.json", template(report_button("ReportButton", 800, 132, 54)))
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
    fields = dict(root["components"][0]["fields"], img="Dialog/PictureBox/Picture")
    root["components"] = [comp("NewsPopup", **fields)]
    dialog = root["children"][1]
    dialog["rect"] = at(0.5, 0.5, 0, 0, 960, 1100)
    for child in dialog["children"]:
        if child["name"] == "Description":
            child["rect"] = at(0.5, 0.5, 0, -190, 860, 320)
    dialog["children"].insert(2, node("PictureBox", at(0.5, 1, 0, -360, 800, 400), None,
                                      [node("Picture", at(0.5, 0.5, 0, 0, 400, 400), [image("Menu/Logo", WHITE, False)])]))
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

def switch_row(name, key, handler, depth):
    # depth: how far the row sits below the panel's root; the switch is one more.
    return node(name, {"sizeDelta": [860, ROW_H]}, [comp("LayoutElement", preferredHeight=ROW_H)],
        [node("Label", stretch(0, 0, 0.75, 1), [ltext(key, 40, INK, h=0)]),
         node("Switch", at(1, 0.5, -75, 0, 150, 66),
              [image("Options/SwitchOff", WHITE), comp("Toggle", targetGraphic=".", graphic="On",
                   onValueChanged={"calls": [{"target": up(depth + 1), "method": "Options." + handler}]})],
              [node("On", stretch(), [image("Options/SwitchOn", WHITE, False)])])])

def cycle_row(prefix, key, handler, depth):
    # Label and button are separate groups, so that a scene can hide the whole row.
    return node(prefix + "Row", None,
        [comp("HorizontalLayoutGroup", spacing=20, childAlignment=3, childForceExpandWidth=False,
              childForceExpandHeight=False)],
        [node(prefix + "Label", {"sizeDelta": [520, ROW_H]}, [ltext(key, 40, INK, h=0)]),
         node(prefix + "Button", {"sizeDelta": [320, 70]},
              [image("Menu/Button", TEAL), comp("Button", targetGraphic=".",
                   onClick={"calls": [{"target": up(depth + 1), "method": "Options." + handler}]}),
               comp("ImageColorComponent", imageComponent=".", colorType="Secondary")],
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
    rows_components = [comp("VerticalLayoutGroup", spacing=10, childControlHeight=True, childForceExpandHeight=False,
                            childForceExpandWidth=False)]
    if gameplay:
        # The report sits on the rows, so that with nowhere to send a report its row hides and leaves no gap.
        children.append(node("ReportRow", {"sizeDelta": [860, 100]}, [comp("LayoutElement", preferredHeight=100)],
                             [report_face(at(0.5, 0.5, 0, -5, 560, 86), 86, 42)]))
        rows_components.append(comp("Report", wrapper="ReportRow", confirmButton="ReportRow/Button"))
    children.append(node("QuitGame", {"sizeDelta": [860, 100]}, [comp("LayoutElement", preferredHeight=100)],
        [node("QuitButton", at(0.5, 0.5, 0, -5, 560, 86), [image("Menu/Button", ORANGE), comp("Button", targetGraphic=".")],
              [node("Label", stretch(inset=(30, 0)), [text("", 42, WHITE)])])]))
    dialog = node("Dialog", at(0.5, 0.5, 0, 0, 960, 980), [image("Menu/Panel", PANEL)], [
        node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -75], "sizeDelta": [-40, 110]},
             [image("Menu/Panel", TEAL, False), comp("ImageColorComponent", imageComponent=".", colorType="Primary")],
             [node("Title", stretch(inset=(60, 0)), [ltext("OPTIONS_TITLE", 54, WHITE)])]),
        node("Close", at(1, 1, -40, -40, 96, 96), [image("UI/Circle", [0.85, 0.3, 0.25, 1]), comp("Button", targetGraphic=".")],
             [node("Icon", stretch(inset=(34, 34)), [image("Icon/Cross", WHITE, False)])]),
        node("Rows", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -150],
                      "sizeDelta": [860, 800]}, rows_components, children)])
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
        profile = node("ProfileCorner", at(0, 1, 110, -110, 140, 140), [comp("MenuElementIndex", identifier="MainProfileCorner")])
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
        profile = node("ProfileCorner", at(0, 1, 100, -100, 140, 140), [comp("MenuElementIndex", identifier="MainProfileCorner")])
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
                    footer, corner, profile, version])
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

# ---------------------------------------------------------------- reading and promotion pages
def page_root(name, title_key, components, children):
    # A panel page with its title on top; "Title" is what a test reads to tell the page.
    return node(name, stretch(0.05, 0.05, 0.95, 0.95), [comp("MenuElementIndex"), image("Menu/Panel", PANEL)] + components,
                [node("Title", at(0.5, 1, 0, -80, 880, 120), [ltext(title_key, 64, TEAL)])] + children)

def own_back_button():
    # The look of Buttons/BackButton, for pages whose code binds their back button.
    return node("BackButton", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 150], "sizeDelta": [420, 120]},
                [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")],
                [node("Icon", at(0, 0.5, 70, 0, 64, 64), [image("Icon/ArrowLeft", WHITE, False)]),
                 node("Label", stretch(inset=(120, 0)), [ltext("MENU_BTN_BACK", 46, WHITE)])])

def scroll_view(name, rect, content_children, content_components=None, extra=None, spacing=30, padding=20):
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                   (content_components or []) + [
                       comp("VerticalLayoutGroup", spacing=spacing, childAlignment=1,
                            padding={"left": 0, "right": 0, "top": padding, "bottom": padding},
                            childForceExpandWidth=False, childForceExpandHeight=False),
                       comp("ContentSizeFitter", verticalFit=2)], content_children)
    return node(name, rect, [image("", [1, 1, 1, 0]),
                             comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False,
                                  movementType=2)] + (extra or []),
                [node("Viewport", stretch(), [comp("RectMask2D")], [content])])

def inset_rect(top, bottom, side=30):
    # Stretched over the parent less top and bottom bands.
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, (bottom - top) / 2],
            "sizeDelta": [-2 * side, -(top + bottom)]}

write("Prefabs/Entries/_GameEntry.json", template(node("_GameEntry", {"sizeDelta": [900, 300]},
    [image("Menu/Panel", [0.3, 0.3, 0.3, 1]), comp("Button", targetGraphic="."),
     comp("LayoutElement", preferredWidth=900, preferredHeight=300),
     comp("CrossPromoGraphicSlot", button=".", bgImage="Picture", iconImage="Icon", bgToColorImage="Face",
          pressedColorImage=".", titleText="GameTitle")],
    [node("Face", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 6], "sizeDelta": [-16, -28]},
          [image("Menu/Panel", WHITE, False)]),
     node("Picture", at(0, 0.5, 240, 4, 420, 250), [image("", WHITE, False)]),
     node("Icon", at(0, 0.5, 400, -66, 120, 120), [image("", WHITE, False)]),
     node("GameTitle", at(1, 0.5, -215, 4, 400, 240), [text("", 52, WHITE, richText=False)])])))

write("Pages/CrossPromotion.json", template(page_root("CrossPromotion", "MENU_TITLE_CROSSPROMOTION",
    [comp("CrossPromoManager", scrollParent="List/Viewport/Content", discoveryTransform="List/Viewport/Content/Discovery",
          discoverButton="List/Viewport/Content/Discovery/DiscoverButton", backButton="BackButton", loadingGo="Loading")],
    [scroll_view("List", inset_rect(160, 270), [
        node("Discovery", {"sizeDelta": [800, 150]}, [comp("LayoutElement", preferredWidth=800, preferredHeight=150)],
             [node("DiscoverButton", at(0.5, 0.5, 0, 0, 620, 120), [image("Menu/Button", ORANGE), comp("Button", targetGraphic=".")],
                   [node("Label", stretch(inset=(30, 0)), [ltext("CROSSPROMO_DISCOVER", 46, WHITE)])])])]),
     node("Loading", at(0.5, 0.5, 0, 0, 200, 200),
          [image("Loading/Wheel", ORANGE, False), comp("Animator", controller={"asset": "Loading/WheelAnimator"})]),
     own_back_button()])))

# ---- texts whose boxes are sized from their English length
import csv as _csv
import math as _math
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "localization", "English.csv"),
          newline="") as _f:
    ENGLISH = {row[0]: row[1] for row in _csv.reader(_f) if len(row) > 1}

def text_height(key, size, width):
    per_line = max(1, int(width / (size * 0.55)))
    lines = sum(max(1, _math.ceil(len(part) / per_line)) for part in ENGLISH[key].split("\n"))
    return int(lines * size * 1.25 + size)

def trigger(entries):
    # eventID: 2 press, 3 release, 4 click.
    return comp("EventTrigger", triggers=[{"eventID": e, "callback": {"calls": [{"target": t, "method": m}]}}
                                          for e, t, m in entries])

def arrow_button(name, rect, icon):
    return node(name, rect, [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")],
                [node("Icon", stretch(inset=(30, 24)), [image(icon, WHITE, False)])])

# ---- the rulebook: pages per chapter, whole or for one expansion
CHAPTERS = [("Base", 3), ("Dice", 2), ("Forest", 1), ("Desert", 2)]

def rulebook(name, landscape):
    width = 1500 if landscape else 800
    pages, books = [], {}
    for chapter, count in CHAPTERS:
        books[chapter] = []
        for n in range(1, count + 1):
            key = "RULEBOOK_%s_%d" % (chapter.upper(), n)
            body_h = text_height(key + "_TEXT", 42, width)
            page = chapter + str(n)
            books[chapter].append("Panel/Pages/" + page)
            pages.append(node(page, stretch(), None, [scroll_view("Scroll", stretch(), [
                node("Heading", {"sizeDelta": [width, 90]}, [ltext(key + "_TITLE", 54, TEAL, h=0)]),
                node("Body", {"sizeDelta": [width, body_h]}, [ltext(key + "_TEXT", 42, INK, h=0, v=0)])],
                spacing=20)]))
    header_y = -80
    panel = node("Panel", stretch(), [image("Menu/Panel", PANEL)], [
        node("Chapters", at(0.5, 1, -60, header_y, 600, 96),
             [image("Menu/Button", TEAL), comp("Dropdown", targetGraphic=".", captionText="Caption", itemHeight=90,
                  onValueChanged={"calls": [{"target": "../..", "method": "SimpleRulebook.GoToChapter"}]})],
             [node("Caption", stretch(inset=(40, 0)), [text("", 44, WHITE)])]),
        node("ExpansionTitle", at(0.5, 1, -60, header_y, 700, 96), [text("", 54, TEAL)], active=False),
        node("Close", at(1, 1, -70, -70, 100, 100), [image("UI/Circle", [0.85, 0.3, 0.25, 1]), comp("Button", targetGraphic=".")],
             [node("Icon", stretch(inset=(36, 36)), [image("Icon/Cross", WHITE, False)])]),
        node("Pages", inset_rect(150, 170), None, pages),
        arrow_button("Previous", at(0.5, 0, -260, 90, 160, 100), "Icon/ArrowLeft"),
        node("Counter", at(0.5, 0, 0, 90, 260, 100), [text("", 48, INK)]),
        arrow_button("Next", at(0.5, 0, 260, 90, 160, 100), "Icon/ArrowRight")])
    return template(node(name, stretch(),
        [comp("SimpleRulebook", currentPageText="Panel/Counter", expansionTitle="Panel/ExpansionTitle",
              chapterDropdown="Panel/Chapters", nextPageButton="Panel/Next", previousPageButton="Panel/Previous",
              closeButton="Panel/Close", rulebooks=books)],
        [node("Shade", stretch(), [image("", SHADE)]), panel]))

write("Pages/Final/Rulebook.json", rulebook("Rulebook", False))
write("Pages/Final/Rulebook_landscape.json", rulebook("Rulebook_landscape", True))

# ---- the more page: configured links, its own buttons, a slot for the bug report, the version
def own_button(name, key, rect=None):
    return node(name, rect or {"sizeDelta": [390, 112]}, [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")],
                [node("Label", stretch(inset=(24, 0)), [ltext(key, 44, WHITE)])])

def more_page(landscape):
    if landscape:
        links = at(0.28, 1, 0, -460, 820, 600)
        grid_rect, cell, slot = at(0.75, 1, 0, -290, 764, 244), [370, 112], at(0.75, 1, 0, -510, 800, 132)
    else:
        links = at(0.5, 1, 0, -520, 820, 600)
        grid_rect, cell, slot = at(0.5, 1, 0, -1000, 804, 244), [390, 112], at(0.5, 1, 0, -1220, 800, 132)
    content = node("MoreContent", stretch(), [comp("MenuElementIndex", identifier="MoreContent")], [
        node("Links", links, [comp("MenuElementIndex", identifier="MoreLinks"),
                              comp("VerticalLayoutGroup", spacing=24, childAlignment=1, childForceExpandWidth=False,
                                   childForceExpandHeight=False)]),
        node("Own", grid_rect, [comp("GridLayoutGroup", cellSize=cell, spacing=[24, 20], childAlignment=1,
                                     constraint=1, constraintCount=2)],
             [own_button("Rulebook", "MENU_BTN_RULEBOOK"), own_button("Achievements", "MENU_BTN_ACHIEVEMENTS"),
              own_button("Shop", "MENU_BTN_SHOP"), own_button("Community", "MENU_BTN_COMMUNITY")]),
        # The bug report's button (800 x 132) goes here.
        node("ReportSlot", slot, [comp("MenuElementIndex", identifier="MoreReportSlot"),
                                  comp("HorizontalLayoutGroup", childAlignment=4, childForceExpandWidth=False,
                                       childForceExpandHeight=False)]),
        node("Version", at(0, 0, 200, 40, 360, 50), [text("", 30, [0.3, 0.3, 0.3, 1], h=0)]),
        own_back_button()])
    c = "MoreContent/"
    return template(page_root("More" + ("_landscape" if landscape else ""), "MENU_TITLE_MORE",
        [comp("More", rulebookButton=c + "Own/Rulebook", achievementsButton=c + "Own/Achievements",
              promoButton=c + "Own/Shop", discordButton=c + "Own/Community", backButton=c + "BackButton",
              rulebookParent="RulebookParent", versionNumber=c + "Version")],
        [content, node("RulebookParent", stretch())]))

write("Pages/More.json", more_page(False))
write("Pages/More_landscape.json", more_page(True))

# ---- the credits, scrolling by themselves
credits_h = text_height("CREDITS_BODY", 44, 860)
write("Pages/Credits.json", template(page_root("Credits", "MENU_TITLE_CREDITS", [comp("Credits", scrollRect="List")],
    [scroll_view("List", inset_rect(160, 270),
                 [node("Body", {"sizeDelta": [860, credits_h]}, [ltext("CREDITS_BODY", 44, INK, v=0)])],
                 extra=[trigger([(2, "..", "Credits.PauseScrolling"), (3, "..", "Credits.ResumeScroling")])],
                 padding=400)])))

# ---- the handbook: pages from the text table, a chapter list, links between pages
write("Prefabs/Entries/_HandbookChapter.json", template(node("_HandbookChapter", {"sizeDelta": [440, 64]},
    [image("Menu/Button", [0.9, 0.86, 0.78, 1]), comp("Button", targetGraphic=".")],
    [node("Label", stretch(inset=(24, 0)), [text("", 30, INK, h=0)])])))

def handbook(landscape):
    if landscape:
        chapters_rect, cell, columns = at(0, 1, 290, -450, 520, 600), [480, 56], 1
        back = at(0, 0.5, 290, 0, 520, 972)
        x, anchor, font = 1140, 0, 32
        title_y, picture, description, hint = -170, (-350, 1100, 260), (-675, 1100, 370), (-910, 1100, 80)
        prev_x, next_x = 640, 1640
    else:
        chapters_rect, cell, columns = at(0.5, 1, 0, -290, 912, 260), [440, 64], 2
        back = stretch()
        x, anchor, font = 0, 0.5, 34
        title_y, picture, description, hint = -470, (-690, 860, 340), (-1110, 860, 480), (-1425, 860, 130)
        prev_x, next_x = -400, 400
    chapters = node("Chapters", chapters_rect,
                    [image("", [1, 1, 1, 0]), comp("ScrollRect", content="Viewport/Content", viewport="Viewport",
                                                   horizontal=False, movementType=2)],
                    [node("Viewport", stretch(), [comp("RectMask2D")],
                          [node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                                [comp("GridLayoutGroup", cellSize=cell, spacing=[16, 8], childAlignment=1,
                                      constraint=1, constraintCount=columns),
                                 comp("ContentSizeFitter", verticalFit=2)])])])
    children = [
        chapters,
        arrow_button("Previous", at(anchor, 1, prev_x, title_y, 100, 80), "Icon/ArrowLeft"),
        node("PageTitle", at(anchor, 1, x, title_y, 680 if not landscape else 800, 80), [text("", 50, TEAL)]),
        arrow_button("Next", at(anchor, 1, next_x, title_y, 100, 80), "Icon/ArrowRight"),
        node("PictureFrame", at(anchor, 1, x, picture[0], picture[1], picture[2]), None,
             [node("Picture", at(0.5, 0.5, 0, 0, 1024, 1024), [image("", WHITE, False)])]),
        node("Description", at(anchor, 1, x, description[0], description[1], description[2]),
             [text("", font, INK, h=0, v=0, raycastTarget=True), comp("EventTrigger")]),
        node("HintBox", at(anchor, 1, x, hint[0], hint[1], hint[2]), [image("Menu/Panel", [1.0, 0.85, 0.62, 1], False)],
             [node("Hint", stretch(inset=(50, 16)), [text("", font, INK, h=0)])]),
        node("HandbookBack", back, [comp("MenuElementIndex", identifier="HandbookBack")]),
    ]
    return template(page_root("Handbook" + ("_landscape" if landscape else ""), "MENU_TITLE_HANDBOOK",
        [comp("MenuRulebook", pageTitle="PageTitle", pageDescription="Description", pageDragonHint="HintBox/Hint",
              pageImage="PictureFrame/Picture", chapterParent="Chapters/Viewport/Content",
              chapterEntry={"asset": "Prefabs/Entries/_HandbookChapter"}, trigger="Description",
              previousPageButton="Previous", nextPageButton="Next",
              linkColor=[1, 0.5, 0, 1], linkPressedColor=[0.6, 0.25, 0.05, 1], linkHoverColor=[1, 0.7, 0.3, 1])],
        children))

write("Pages/Handbook.json", handbook(False))
write("Pages/Handbook_landscape.json", handbook(True))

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
            btn("Buttons/ProfileButton", "MENU_BTN_PROFILE", "MainProfileCorner"),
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
    "More": {"defaultPrefabAsString": "Pages/More", "landscapePrefabAsString": "Pages/More_landscape",
             "parentIdentifier": "Pages", "disabledChildWhileBackground": "MoreContent",
             "navConf": {"buttonsConfig": [
                 btn("Buttons/MenuButton", "MENU_BTN_CREDITS", "MoreLinks", nav("Credits")),
                 btn("Buttons/MenuButton", "MENU_BTN_HANDBOOK", "MoreLinks", nav("Handbook")),
                 btn("Buttons/MenuButton", "MENU_BTN_CROSSPROMOTION", "MoreLinks", nav("#CrossPromotion")),
                 btn("Buttons/MenuButton", "MENU_BTN_PRIVACY", "MoreLinks",
                     {"callbackType": "Http", "callbackParameter": "https://example.org/junction/privacy"}),
                 # Wires itself and keeps its own label.
                 btn("Buttons/ReportButton", "BLANK_EMPTY_VUOTA", "MoreReportSlot")]},
             "androidCancelCallback": nav("MainScreen")},
    "Credits": {"defaultPrefabAsString": "Pages/Credits", "parentIdentifier": "Pages",
                "navConf": {"buttonsConfig": [btn("Buttons/BackButton", "MENU_BTN_BACK", "Credits", nav("More"))]},
                "androidCancelCallback": nav("More")},
    "Handbook": {"defaultPrefabAsString": "Pages/Handbook", "landscapePrefabAsString": "Pages/Handbook_landscape",
                 "parentIdentifier": "Pages",
                 "navConf": {"buttonsConfig": [btn("Buttons/BackButton", "MENU_BTN_BACK", "HandbookBack", nav("More"))]},
                 "androidCancelCallback": nav("More")},
    "CrossPromotion": {"defaultPrefabAsString": "Pages/CrossPromotion", "parentIdentifier": "Pages",
                       "androidCancelCallback": nav("More")},
    "DailyChallenge": placeholder("DailyChallenge", "MainScreen"),
    "Adventure": placeholder("Adventure", "MainScreen"),
    "LevelTest": placeholder("LevelTest", "MainScreen"),
}
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__))); __import__("create_game").build(sys.modules[__name__], setup)
__import__("custom_games").build(sys.modules[__name__], setup)
__import__("score_attack").build(sys.modules[__name__], setup)
__import__("older_lobbies").build(sys.modules[__name__], setup)
__import__("dev_pages").build(sys.modules[__name__], setup)
__import__("daily").build_page(sys.modules[__name__], setup)
__import__("achievements_page").build(sys.modules[__name__], setup)
write("Menu/MenuConfiguration.json", {"assetType": "MenuConfiguration", "setup": setup})

# ---------------------------------------------------------------- expansion themes
# Backgrounds by expansion (ExpansionBGComponent), the expansions' thumbnails and the battery saver's still
# loading page. Lengths are reference units of a 1080 x 1920 canvas; the art is drawn by code (app/art/ThemeArt).
EXPANSIONS = ["None", "Classic", "Wood", "Desert"]
BG_HOME, BG_LOBBY, BG_PATTERN, BG_NONE, BG_POPUPSCORE, BG_LOADING = range(6)
TRAIN = {"None": ORANGE, "Classic": [0.72, 0.27, 0.20, 1], "Wood": [0.55, 0.36, 0.20, 1], "Desert": [0.18, 0.44, 0.62, 1]}

def theme(e, what): return "Theme/%s/%s" % (e, what)

def band(name, sprite, y, h):
    return node(name, {"anchorMin": [0, y], "anchorMax": [1, y], "sizeDelta": [0, h]}, [image(sprite, WHITE, False)])

# Decorations standing on a line at height y (a share of the screen), at shares x across, each (x, size).
def decor_row(e, y, items):
    return [node("Decor%d" % i, {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [0.5, 0], "sizeDelta": [size * 0.75, size]},
                 [image(theme(e, "Decor"), WHITE, False)]) for i, (x, size) in enumerate(items)]

def countryside(name, e, horizon, extra):
    return template(node(name, stretch(), None,
        [node("Sky", stretch(), [image(theme(e, "Sky"), WHITE, False)]),
         node("Ground", stretch(0, 0, 1, horizon), [image(theme(e, "Ground"), WHITE, False)])] + extra))

for e in EXPANSIONS:
    write("Menu/%sBg_MenuHome.json" % e, countryside("%sBg_MenuHome" % e, e, 0.3,
        [band("Rail", "Theme/Rail", 0.21, 70), band("Road", "Theme/Road", 0.1, 70)] +
        decor_row(e, 0.3, [(0.08, 210), (0.27, 150), (0.5, 120), (0.73, 170), (0.93, 230)])))
    write("Menu/%sBg_MenuLobby.json" % e, countryside("%sBg_MenuLobby" % e, e, 0.14,
        [band("Road", "Theme/Road", 0.06, 60)] + decor_row(e, 0.14, [(0.12, 130), (0.86, 150)])))
    write("Menu/%sBg_PatternMain.json" % e, template(node("%sBg_PatternMain" % e, stretch(), None,
        [node("Sky", stretch(), [image(theme(e, "Sky"), WHITE, False)]),
         node("Pattern", stretch(), [image("Theme/Pattern", [1, 1, 1, 0.4], False)])])))
    write("BGs/%sBg_PopupScore.json" % e, template(node("%sBg_PopupScore" % e, stretch(), [image(theme(e, "Popup"), WHITE, False)])))
    write("Loading%s.json" % e, countryside("Loading%s" % e, e, 0.4,
        [band("Rail", "Theme/Rail", 0.3, 80),
         node("Train", {"anchorMin": [0.5, 0.3], "anchorMax": [0.5, 0.3], "pivot": [0.5, 0], "anchoredPosition": [0, 18], "sizeDelta": [560, 140]},
              [image("Theme/Train", TRAIN[e], False), comp("Animator", controller={"asset": "Loading/TrainAnimator"})])] +
        decor_row(e, 0.4, [(0.1, 170), (0.35, 120), (0.66, 140), (0.9, 190)])))
    write("ExpansionsThumbs/Proto/expansionThumb_%s.json" % e, template(node("expansionThumb_" + e, stretch(),
        [image(theme(e, "Thumb"), WHITE, False)])))
    write("ExpansionsThumbs/expansionThumb_noStickers_%s.json" % e, template(node("expansionThumb_noStickers_" + e, stretch(),
        [image(theme(e, "ThumbPlain"), WHITE, False)])))

# The train crosses the screen once every six seconds.
write("Loading/TrainAnimator.json", {
    "assetType": "AnimatorController", "defaultState": "Run",
    "states": [{"name": "Run", "length": 6, "loop": True,
                "tracks": [{"path": "", "property": "anchoredPosition.x",
                            "keys": [{"time": 0, "value": -1000, "inTangent": 2000 / 6, "outTangent": 2000 / 6},
                                     {"time": 6, "value": 1000, "inTangent": 2000 / 6, "outTangent": 2000 / 6}]}]}]})

# With the battery saver: a still page whose colours the loading screen sets for the expansion it loads.
write("Pages/LoadingScreen.json", template(node("LoadingScreen", stretch(),
    [comp("DynamicColorsHelper", dynamicImageColors=["Background", "Band"], dynamicTmpColors=[])],
    [node("Background", stretch(), [image("", WHITE, False), comp("DynamicImageColorComponent", imageComponent=".", colorType="Background")]),
     node("Band", stretch(0, 0.27, 1, 0.33), [image("", WHITE, False), comp("DynamicImageColorComponent", imageComponent=".", colorType="Primary")]),
     band("Rail", "Theme/Rail", 0.3, 80)])))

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
    # The menu's backdrop, and over it the theme's home background.
    node("MenuCamera", stretch(), [comp("Canvas", sortingOrder=-10), comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5),
                                   image("Menu/Backdrop", WHITE, False)],
         [node("ThemeBackground", stretch(), [comp("ExpansionBGComponent", backgroundType=BG_HOME)])], active=False),
    node("EventSystem", None, [comp("EventSystem")]),
    node("CursorChange", None, [comp("CursorChange")]),
    node("MenuLogic", None, [comp("MenuLogic", menuCamera="../MenuCamera", menuConfig={"asset": "Menu/MenuConfiguration"},
                                  menuHelper="."),
                             comp("MenuHelper"),
                             comp("FaMenuAtlasManager", onlinePlayerAvatars=avatars,
                                  menuButtonSprites={"MainScreen0": "Menu/IconGlobe", "MainScreen1": "Menu/IconPeople",
                                                     "MainScreen2": "Menu/IconDice", "MainScreen3": "Menu/IconStar",
                                                     "More0": "Menu/IconStar", "More1": "Menu/IconBook",
                                                     "More2": "Menu/IconGlobe", "More3": "Menu/IconBook"})]),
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
         [node("Background", stretch(), [image("Menu/Backdrop", WHITE, False),
                                         comp("ExpansionBGComponent", backgroundType=BG_LOADING, autoInstantiate=False),
                                         comp("LoadingTrainColor", expansionBackground=".")]),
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
             "Trophies": "https://example.org/junction/trophies/",
             "Community": "https://example.org/junction/community"},
    # Paths on the backend server given with --server; the built-in backend takes no reports.
    "Report": {"Upload": "/report/upload", "Files": "/report/files/", "Form": "/report/form?"}})
# The game the match screen builds when it starts without one (a test run of the gameplay scene).
write("Config/DebugConfig.json", {"assetType": "DebugConfig",
    "players": [{"playerName": "Player#1", "playerType": "Human", "avatarIndex": 1}],
    "config": "GameConfig/Levels/1-1_Config", "developerPages": True})
with open(os.path.join(ROOT, "version.txt"), "w") as f:
    f.write("0.1.0b1\n")

# ---------------------------------------------------------------- screens kept in their own files
import login_popup
login_popup.write_all(sys.modules[__name__])
# The profile screens, with the helpers above.
exec(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "profile.py")).read())
# The rules popup.
import submissions
submissions.write_all(sys.modules[__name__])
import daily; daily.write_all(sys.modules[__name__])  # the daily challenge's markers, rows and details popup
import daily_board; daily_board.write_all(sys.modules[__name__])  # one daily leaderboard page
import results_popups; results_popups.write_all(sys.modules[__name__])
import game_details; game_details.build(sys.modules[__name__])  # the game details popup and its rows
