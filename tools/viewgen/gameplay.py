#!/usr/bin/env python3
"""The match screen's data: the gameplay scene in its portrait and landscape layouts, the board's and the
top bar's backgrounds under "BGs/" (the shell's theme art brings the score popup's), the banner's trains and
bridges, and the animators of the scene. generate(out, root) hands every file
to out.write(path, obj) for the view generator.

Lengths are those of the reference layouts, 540 x 960 portrait and 960 x 540 landscape (the board and the
trays are drawn at that size); the canvas scaler fits them to the screen."""

import results_end
import results_hud
from common import at, comp, condition, curve, hold, image, node, ramp, stretch, template
from tutorial import layer as tutorial_layer

EXPANSIONS = ["None", "Classic", "Wood", "Desert"]
COLOURS = ["Blue", "Green", "Yellow"]

WHITE = [1, 1, 1, 1]
INK = [0.10, 0.11, 0.14, 1]
SHADE = [0.03, 0.04, 0.08, 0.62]
PANEL = [0.96, 0.93, 0.86, 1]
TEAL = [0.176, 0.525, 0.533, 1]
ORANGE = [0.878, 0.478, 0.184, 1]
MARKER = [0.93, 0.95, 0.98, 1]
SUN = [1.0, 0.78, 0.30, 1]
TURN_MARKERS = 10   # shown up to the match's turn count


def band(anchor_y, height, y=0):
    """Full width, height units tall, at anchor_y of the parent."""
    return {"anchorMin": [0, anchor_y], "anchorMax": [1, anchor_y], "pivot": [0.5, anchor_y],
            "anchoredPosition": [0, y], "sizeDelta": [0, height]}


def text(value, size, color=INK, h=1, v=1):
    return comp("Text", text=value, fontSize=size, color=list(color), horizontalAlignment=h, verticalAlignment=v,
                raycastTarget=False)


def label(key, size, color=INK, h=1, v=1):
    return comp("LocalizedTextMeshUI", localizationKey=key, fontSize=size, color=list(color),
                horizontalAlignment=h, verticalAlignment=v, raycastTarget=False)


def button(name, rect, caption_key, color, children=()):
    return node(name, rect, [image("Menu/Button", color, hits=True), comp("Button", targetGraphic=".")],
                [node("Label", stretch(6), [label(caption_key, 20, WHITE)])] + list(children))


# Animators -------------------------------------------------------------------------------------------

def key(t, v, slope=0):
    """A key of an easing curve field."""
    return {"time": t, "value": v, "inTangent": slope, "outTangent": slope}


def controller(default, parameters, states, any_state=()):
    c = {"assetType": "AnimatorController", "defaultState": default, "parameters": parameters, "states": states}
    if any_state:
        c["anyState"] = list(any_state)
    return c


def trigger_animator(name, seconds, tracks, rest_tracks=(), then_rest=True):
    """A resting state and one played on the trigger; back to rest when it is over, unless it stays."""
    played = {"name": name, "length": seconds, "tracks": tracks}
    if then_rest:
        played["transitions"] = [{"to": "Rest", "hasExitTime": True, "exitTime": 1}]
    return controller("Rest", [{"name": name, "type": "trigger"}],
                      [{"name": "Rest", "length": 1, "loop": True, "tracks": list(rest_tracks)}, played],
                      [{"to": name, "conditions": [condition(name, "If")]}])


ANIMATORS = {
    # The banner comes in, then leaves on "Out"; once it leaves, its shade no longer holds the taps back, though
    # the banner stays until its dice are put back.
    "Animators/MatchBanner": controller("In", [{"name": "Out", "type": "trigger"}], [
        {"name": "In", "length": 0.3, "tracks": [ramp("", "CanvasGroup.alpha", 0, 1, 0.3),
                                                 hold("Shade", "active", 1)],
         "transitions": [{"to": "Shown", "hasExitTime": True, "exitTime": 1}]},
        {"name": "Shown", "length": 1, "loop": True, "tracks": [hold("", "CanvasGroup.alpha", 1),
                                                                 hold("Shade", "active", 1)]},
        {"name": "Out", "length": 0.5, "tracks": [ramp("", "CanvasGroup.alpha", 1, 0, 0.5),
                                                   ramp("Band", "localPosition.y", 0, 60, 0.5),
                                                   hold("Shade", "active", 0)]}],
        [{"to": "Out", "conditions": [condition("Out", "If")]}]),
    # The dice tumble, and settle on their faces before the roll is over; the first and the last roll glow.
    "Animators/MatchDiceRoll": controller("Roll", [{"name": "FirstLast", "type": "bool"}], [
        {"name": "Roll", "length": 3.5, "tracks": [ramp("", "localScale.x", 0.6, 1, 0.4),
                                                   ramp("", "localScale.y", 0.6, 1, 0.4),
                                                   hold("Glow", "active", 0)],
         "transitions": [{"to": "RollFirstLast", "conditions": [condition("FirstLast", "If")]}]},
        {"name": "RollFirstLast", "length": 3.5, "tracks": [ramp("", "localScale.x", 0.6, 1, 0.4),
                                                            ramp("", "localScale.y", 0.6, 1, 0.4),
                                                            hold("Glow", "active", 1)],
         "transitions": [{"to": "Roll", "conditions": [condition("FirstLast", "IfNot")]}]}]),
    # A landed die pops before it flies.
    "Animators/MatchDieSlot": trigger_animator("Ok", 0.25, [
        curve("", "localScale.x", [(0, 1), (0.12, 1.18), (0.25, 1)]),
        curve("", "localScale.y", [(0, 1), (0.12, 1.18), (0.25, 1)])]),
    # The board settles in when a turn's dice arrive.
    "Animators/MatchBoardSlot": trigger_animator("Start", 0.3, [ramp("", "localScale.x", 0.97, 1, 0.3),
                                                                 ramp("", "localScale.y", 0.97, 1, 0.3)]),
    # At the end the tray slides off its edge and stays there.
    "Animators/MatchTraySlidePortrait": trigger_animator("Out", 0.5, [ramp("", "localPosition.y", 0, -420, 0.5)],
                                                         then_rest=False),
    "Animators/MatchTraySlideLandscape": trigger_animator("Out", 0.5, [ramp("", "localPosition.x", 0, 440, 0.5)],
                                                          then_rest=False),
    # Score display parts leave at the end; the top band flashes when a turn goes by.
    "Animators/MatchHudPart": trigger_animator("Out", 0.4, [ramp("", "CanvasGroup.alpha", 1, 0, 0.4),
                                                            ramp("", "localPosition.y", 0, 30, 0.4)],
                                               then_rest=False),
    "Animators/MatchHudBand": trigger_animator("Next", 0.5, [
        curve("", "CanvasGroup.alpha", [(0, 1), (0.2, 0.45), (0.5, 1)])]),
    # A turn marker fills when its turn is over, and stays filled.
    "Animators/MatchTurnMarker": trigger_animator("Pass", 0.3, [
        hold("Fill", "active", 1),
        ramp("Fill", "localScale.x", 1.6, 1, 0.3),
        ramp("Fill", "localScale.y", 1.6, 1, 0.3)],
        rest_tracks=[hold("Fill", "active", 0)], then_rest=False),
    # The aridity overlay fades in with the object and out on "On" false.
    "Animators/MatchAridity": controller("On", [{"name": "On", "type": "bool", "default": 1}], [
        {"name": "On", "length": 0.4, "tracks": [ramp("", "CanvasGroup.alpha", 0, 1, 0.4)],
         "transitions": [{"to": "Off", "conditions": [condition("On", "IfNot")]}]},
        {"name": "Off", "length": 0.8, "tracks": [ramp("", "CanvasGroup.alpha", 1, 0, 0.8)],
         "transitions": [{"to": "On", "conditions": [condition("On", "If")]}]}]),
    # The backdrop's light drifts slowly.
    "Animators/MatchBackdrop": controller("Drift", [], [
        {"name": "Drift", "length": 12, "loop": True, "tracks": [
            curve("", "localPosition.x", [(0, -20), (6, 20), (12, -20)]),
            curve("", "localPosition.y", [(0, 0), (6, -30), (12, 0)])]}]),
}


# Artwork templates -----------------------------------------------------------------------------------

def backgrounds():
    files = {}
    for e in EXPANSIONS:
        files["BGs/%sBg" % e] = template(node("%sBg" % e, stretch(), [image("Match/Bg" + e)]))
        files["BGs/%sBgTop" % e] = template(node("%sBgTop" % e, stretch(), [image("Match/BgTop" + e)]))
    return files


def trains_and_bridges():
    files = {}
    for c in COLOURS:
        files["Train" + c] = template(node("Train" + c, stretch(), [image("Match/Train" + c)]))
        files["Bridge" + c] = template(node("Bridge" + c, stretch(), [image("Match/Bridge" + c)]))
    return files


# The scene -------------------------------------------------------------------------------------------

class Layout:
    """Where the parts of the screen go, in reference units with the origin at the centre."""

    def __init__(self, landscape):
        self.landscape = landscape
        if landscape:
            self.size = (960, 540)
            self.tray = "DiceTrayLandscape"
            self.tray_animator = "Animators/MatchTraySlideLandscape"
            self.board = (-196, -18, 0.86)       # centre and scale of the 512-unit board
            self.hud = (-196, 246)               # centre of the score line
            self.menu = at(40, -34, 64, 48, anchor=(0, 1))
            # The landscape tray: 404 x 524 at the right edge; its expansion places and special row.
            tray_centre = (480 - 8 - 202, 0)
            self.expansion_places = [(tray_centre[0] + 150, tray_centre[1] + 172),
                                     (tray_centre[0] + 150, tray_centre[1] + 20)]
            self.specials = (tray_centre[0] - 40, tray_centre[1] - 30)
            self.arrow_offset = (-70, 0, 90)     # arrows left of the places, turned to point right
            self.drawer = at(tray_centre[0] + 150, -84, 96, 34)  # under the expansion places
        else:
            self.size = (540, 960)
            self.tray = "DiceTrayPortrait"
            self.tray_animator = "Animators/MatchTraySlidePortrait"
            self.board = (0, 140, 0.9)
            self.hud = (36, 440)
            self.menu = at(40, -34, 64, 48, anchor=(0, 1))
            tray_centre = (0, -480 + 8 + 190)
            self.expansion_places = [(tray_centre[0] + 118, tray_centre[1] + 92),
                                     (tray_centre[0] + 190, tray_centre[1] + 92)]
            self.specials = (tray_centre[0] - 40, tray_centre[1] - 40)
            self.arrow_offset = (0, 72, 0)       # arrows above the places, pointing down
            self.drawer = at(tray_centre[0] + 154, tray_centre[1] + 190, 140, 32)  # on the tray's top edge


def hud(layout):
    return results_hud.hud(layout, TURN_MARKERS)


def banner(layout):
    w, h = layout.size
    base = [node("BaseSlot%d" % i, at(-150 + 100 * i, 0, 84, 84),
                 [comp("Animator", controller="Animators/MatchDieSlot")], [node("Holder", stretch())])
            for i in range(4)]
    expansion = [node("ExpansionSlot%d" % i, at(-50 + 100 * i, 0, 84, 84),
                      [comp("Animator", controller="Animators/MatchDieSlot")], [node("Holder", stretch())])
                 for i in range(2)]
    roll = node("Roll", at(0, -20, 440, 240), [comp("Animator", controller="Animators/MatchDiceRoll")], [
        node("Glow", at(0, 0, 460, 250), [image("UI/RoundedBox", [1, 0.92, 0.6, 0.35])], active=False),
        node("Base", at(0, 50, 400, 90), children=base),
        node("Expansion", at(0, -55, 200, 90), children=expansion, active=False)])
    band_height = 360
    shown = node("Banner", stretch(), [comp("CanvasGroup"), comp("Animator", controller="Animators/MatchBanner")], [
        node("Shade", stretch(), [image("", SHADE, hits=True)]),
        node("Band", at(0, 0, min(w, 520), band_height), children=[
            node("BgSlot", stretch()),
            node("Plate", stretch(8), [image("Match/BannerBand", [0.10, 0.12, 0.17, 0.78])]),
            # A viaduct along the band's foot, the train on it.
            node("BridgeSlot", at(0, -band_height / 2 + 40, 440, 48), [comp("CanvasGroup", alpha=0.7)]),
            node("TrainSlot", at(-170, -band_height / 2 + 84, 100, 50)),
            node("Text", at(0, 125, 460, 60), [text("", 40, WHITE)]),
            node("Logo", at(0, -40, 120, 120), [image("Match/LastRoundFlag")], active=False),
            roll]),
        node("Sparkles", at(0, 0, 10, 10), [comp("ParticleSystem", playOnAwake=False, loop=False, duration=1,
                                                 rateOverTime=20, startLifetime=0.6)])], active=False)
    fields = {
        "expansionConsolidatePS": ["Banner/Sparkles"],
        "trainSlot": "Banner/Band/TrainSlot", "bridgeSlot": "Banner/Band/BridgeSlot",
        "positionCurve": {"keys": [key(0, 0, 0), key(1, 1, 0)]},
        "rotationCurve": {"keys": [key(0, 0, 1), key(1, 1, 1)]},
        "mainAnimator": "Banner", "diceRollAnimator": "Banner/Band/Roll", "turnText": "Banner/Band/Text",
        "baseDicesSlots": ["Banner/Band/Roll/Base/BaseSlot%d" % i for i in range(4)],
        "expansionDicesSlots": ["Banner/Band/Roll/Expansion/ExpansionSlot%d" % i for i in range(2)],
        "baseDicesParents": ["Banner/Band/Roll/Base/BaseSlot%d/Holder" % i for i in range(4)],
        "expansionDicesParents": ["Banner/Band/Roll/Expansion/ExpansionSlot%d/Holder" % i for i in range(2)],
        "expansionDicesGos": "Banner/Band/Roll/Expansion",
        "lastRoundLogo": "Banner/Band/Logo", "bgSlot": "Banner/Band/BgSlot",
    }
    return node("TurnTransition", stretch(), [comp("ZEVGraphicTurnTransition", **fields)], [shown])


def aridity(layout):
    dx, dy, turn = layout.arrow_offset
    arrows = [node("Arrow%d" % i, at(x + dx, y + dy, 36, 54), [image("Match/Arrow", SUN)], active=False)
              for i, (x, y) in enumerate(layout.expansion_places)]
    for a in arrows:
        a["rect"]["localEulerAngles"] = [0, 0, turn]
    sx, sy = layout.specials
    specials = node("SpecialArrows", at(sx, sy + 60, 36, 54), [image("Match/Arrow", SUN)], active=False)
    overlay = node("Aridity", stretch(), [comp("CanvasGroup"), comp("Animator", controller="Animators/MatchAridity")], [
        node("Shade", stretch(), [image("", [0.45, 0.22, 0.05, 0.25])]),
        node("Sun", at(0, 120, 180, 180), [image("Match/AridSun", SUN)]),
        node("Hint", at(0, 10, 460, 70), [label("ARIDITY_HINT", 22, WHITE)])], active=False)
    return overlay, arrows, specials


def end_views(landscape):
    """The result popup (portrait only) and the share card of results_end."""
    return None if landscape else results_end.result_popup(), results_end.share_card(landscape)


def player_details():
    seats = []
    for i in range(4):
        seats.append(node("Seat%d" % i, at(-165 + 110 * i, 0, 100, 40), [image("Menu/Button", [0, 0, 0, 0.3], hits=True),
                                                                       comp("Button", targetGraphic=".")], [
            node("Avatar", at(-32, 0, 32, 32), [image("DIGITAL_AVATAR-00")]),
            node("Name", at(16, 0, 60, 30), [text("", 14, WHITE, h=0)]),
            node("Turn", at(0, -22, 60, 4), [image("UI/RoundedBox", SUN)], active=False)]))
    fields = {"playerAvatars": ["Seat%d/Avatar" % i for i in range(4)],
              "playerButtons": ["Seat%d" % i for i in range(4)],
              "playerNames": ["Seat%d/Name" % i for i in range(4)],
              "playerTurns": ["Seat%d/Turn" % i for i in range(4)]}
    return node("PlayerDetails", at(0, -64, 460, 48, anchor=(0.5, 1)), [comp("PlayerDetails", **fields)], seats,
                active=False)


def loading():
    return node("Loading", stretch(), [image("", SHADE, hits=True),
                                       comp("LoadingGraphic", failure="Failure", backToMenu="Failure/BackToMenu",
                                            errorText="Failure/Error")], [
        node("Failure", at(0, 0, 440, 220), [image("Menu/Panel", PANEL)], [
            node("Error", at(0, 40, 400, 100), [text("", 20, INK)]),
            button("BackToMenu", at(0, -60, 220, 60), "MATCH_BTN_MENU", TEAL)])], active=False)


def start_panel():
    """Over the board until the match starts; the button opens the controller's start gate."""
    return node("StartPanel", stretch(), [comp("MatchStartPanel", bridge="../..")], [
        node("Shade", stretch(), [image("", [0.03, 0.04, 0.08, 0.35], hits=True)]),
        node("StartButton", at(0, 0, 260, 84),
             [image("Menu/Button", ORANGE, hits=True),
              comp("Button", targetGraphic=".",
                   onClick={"calls": [{"target": "../../..", "method": "ZEVBridge.TriggerGameStart"}]})],
             [node("Label", stretch(6), [label("MATCH_BTN_START", 28, WHITE)])])])


def drawer_buttons(layout):
    """Close and open the expansion dice drawer; the input side shows one of them."""
    size = 13 if layout.landscape else 16

    def small(name, key):
        return node(name, layout.drawer, [image("Menu/Button", TEAL, hits=True), comp("Button", targetGraphic=".")],
                    [node("Label", stretch(4), [label(key, size, WHITE)])], active=False)
    return [small("DrawerClose", "MATCH_BTN_DRAWER_CLOSE"), small("DrawerOpen", "MATCH_BTN_DRAWER_OPEN")]


def slider(name, rect, track, caption=None, arrow=False):
    """A slide-to-confirm control: the handle starts at the left, the track's end is marked on the right."""
    w, h = rect["sizeDelta"]
    children = [
        node("Fill Area", stretch(4), children=[node("Fill", stretch(), [image("", [1, 1, 1, 0.28])])]),
        # The slider anchors the handle at its value along the area, which is inset by half a handle.
        node("Handle Slide Area", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-h, 0]}, children=[
            node("Handle", at(0, 0, h - 6, h - 6), [image("UI/Circle", WHITE)])]),
        node("RightSide", at(w / 2 - h / 2, 0, 2, 2), [comp("QuickRef")]),
    ]
    if caption is not None:
        children.append(node("Label", stretch(6), [label(caption, 17 if h > 40 else 14, WHITE)] if caption
                             else [text("", 17 if h > 40 else 14, WHITE)]))
    if arrow:
        children.append(node("Arrow", at(w / 2 - h / 2 - 4, 0, h - 16, h - 16), [image("UI/Circle", SUN)]))
    return node(name, rect, [image("Menu/Button", track, hits=True),
                             comp("DraggableConfirmButton", handleRect="Handle Slide Area/Handle",
                                  fillRect="Fill Area/Fill")], children, active=False)


OPEN_SCORE_POPUP = {"calls": [{"target": "../ScorePopup", "method": "ScorePopup.Open"}]}


def input_controls(layout):
    """The input side's controls over the tray and the score line: the pass slider on the tray's bottom line
    between the special counters and the university marks, the reset slider in the free corner beside the
    special undo boxes, the pre-turn slider in the pass slider's place during the desert's choice, each plain
    button over its own slider; the hint on the tray's top edge; the score line's switch, goal and score
    buttons. The route dice's row stays clear: blocked dice stay there and the factory builds its copies
    there while a pass is possible."""
    if layout.landscape:
        tx, ty = 480 - 8 - 202, 0
        top, hint_w = 254, 380
        # The marks of a board with more than two universities lie under the pass slider's right half.
        confirm = (105, -232, 190, 46)
        reset = (152, -175, 90, 30)
    else:
        tx, ty = 0, -480 + 8 + 190
        top, hint_w = 180, 500
        confirm = (-12, -161, 168, 46)
        reset = (211, -105, 100, 30)
    cx, cy, cw, ch = confirm
    rx, ry, rw, rh = reset

    def confirm_at():
        return at(tx + cx, ty + cy, cw, ch)

    def reset_at():
        return at(tx + rx, ty + ry, rw, rh)
    hx, hy = layout.hud
    width = 380 if layout.landscape else 420
    nodes = [
        node("Hint", at(tx, ty + top, hint_w, 18), [text("", 14, WHITE)], active=False),
        slider("PassSlider", confirm_at(), TEAL, caption="", arrow=True),
        button("PassButton2", confirm_at(), "PASS_TURN", ORANGE),
        slider("PreTurnSlider", confirm_at(), ORANGE, caption="", arrow=True),
        button("PreTurnButton2", confirm_at(), "POPUP_BTN_CONFIRM", ORANGE),
        slider("ResetSlider", reset_at(), [0.45, 0.30, 0.30, 1], caption="MATCH_RESET_TURN"),
        button("ResetButton2", reset_at(), "MATCH_RESET_TURN", ORANGE),
        node("SwitchToBase", at(hx + width / 2 - 14, hy - 36, 26, 26),
             [image("UI/Circle", [1, 1, 1, 0.5], hits=True), comp("Button", targetGraphic=".")]),
        node("SwitchToDetails", at(hx + width / 2 - 14, hy - 36, 26, 26),
             [image("UI/Circle", [1, 1, 1, 0.5], hits=True), comp("Button", targetGraphic=".")]),
        node("ScoreButton", at(hx + width * 0.275, hy, width * 0.45, 40),
             [image("", [0, 0, 0, 0], hits=True), comp("Button", targetGraphic=".", onClick=OPEN_SCORE_POPUP)]),
    ]
    for button_node in nodes:
        if button_node["name"].endswith("Button2"):
            button_node["active"] = False
    gx = hx + width / 2 - 70  # clear of the view switch at the line's end
    nodes += [node("GoalButton%d" % i, at(gx - 24 + 24 * i, hy - 30, 22, 22),
                   [image("", [0, 0, 0, 0], hits=True), comp("Button", targetGraphic=".", onClick=OPEN_SCORE_POPUP)])
              for i in range(3)]
    fields = {
        "passTurnButton": "PassSlider", "passTurnButton2": "PassButton2",
        "resetTurnButton": "ResetSlider", "resetTurnButton2": "ResetButton2",
        "preTurnButton": "PreTurnSlider", "preTurnButton2": "PreTurnButton2",
        "confirmText": "PassSlider/Label", "confirmArrow": "PassSlider/Arrow",
        "preTurnText": "PreTurnSlider/Label", "preTurnArrow": "PreTurnSlider/Arrow",
        "hintText": "Hint", "switchUIButton": ["SwitchToBase", "SwitchToDetails"],
        "goalButtons": ["GoalButton%d" % i for i in range(3)], "scoreButtons": ["ScoreButton"],
    }
    return nodes, fields


def options_slot(layout):
    """The options code owns the panel, drawn in the menu's units (twice ours); the menu button shows and
    hides it."""
    w, h = layout.size
    rect = at(0, 0, 2 * w, 2 * h)
    rect["localScale"] = [0.5, 0.5, 1]
    return node("OptionsSlot", rect, children=[node("OptionsPanel", template="Prefabs/Gameplay/OptionsPanel")])


def scene(landscape):
    layout = Layout(landscape)
    w, h = layout.size
    bx, by, scale = layout.board
    board_rect = at(bx, by, 512, 512)
    board_rect["localScale"] = [scale, scale, 1]
    overlay, arrows, specials = aridity(layout)
    result, share = end_views(landscape)
    count_up = results_hud.count_up_panel(layout)
    side = "Landscape" if landscape else "Portrait"
    input_nodes, input_fields = input_controls(layout)
    children = [
        node("Backdrop", stretch(), [image("BgAcquerelloBAS")]),
        node("BackdropLight", at(0, 0, w * 1.4, h * 1.4), [image("UI/Circle", [1, 1, 1, 0.12]),
                                                            comp("Animator", controller="Animators/MatchBackdrop")]),
        node("Bg", stretch()),
        node("BoardSlot", board_rect, children=[
            node("Settle", stretch(), [comp("Animator", controller="Animators/MatchBoardSlot")], [
                node("BoardBg", stretch(-14)),
                node("BoardParent", stretch())])]),
        node("Tray", template=layout.tray, components=[comp("Animator", controller=layout.tray_animator)]),
        *drawer_buttons(layout),
        hud(layout),
        *input_nodes,
        results_hud.score_popup(layout),
        # Shown while an action plays: taps go nowhere.
        node("Veil", stretch(), [image("", [0, 0, 0, 0], hits=True)], active=False),
        # Under the menu button, which stays at hand before the start too.
        start_panel(),
        node("MenuButton", layout.menu, [image("Menu/Button", TEAL, hits=True),
                                         comp("Button", targetGraphic=".", onClick={"calls": [
                                             {"target": "../..", "method": "ZEVGraphicManager.OpenOptions"}]})],
             [node("Label", stretch(4), [label("MATCH_BTN_MENU", 14, WHITE)])]),
        player_details(),
        overlay,
        node("AridityArrows", stretch(), children=arrows + [specials]),
        banner(layout),
        # The result popup lies over the share card.
        *[view for view in (count_up, share, result) if view],
        node("DailyLeaderboardParent", stretch()),
        tutorial_layer(layout),
        options_slot(layout),
        node("PopupParent", stretch()),
        loading(),
    ]
    arrow_paths = ["AridityArrows/Arrow%d" % i for i in range(len(arrows))]
    fields = {
        "bgAcquerelloImage": "Backdrop", "popupParent": "PopupParent",
        "portraitDiceManager": None if landscape else "Tray",
        "landscapeDiceManager": "Tray" if landscape else None,
        "scoreManager": "Hud", "scorePopupManager": "ScorePopup", "turnTransitionManager": "TurnTransition",
        "gameOverManager": "CountUp", "gameOverPopupManager": None if landscape else "ResultPopup",
        "shareManager": None if landscape else "Share", "landscapeShareManager": "Share" if landscape else None,
        "dailyLeaderboardParent": "DailyLeaderboardParent", "boardSlotAnimator": "BoardSlot/Settle",
        "loadingGraphic": "Loading", "options": "OptionsSlot/OptionsPanel", "menuButton": "MenuButton",
        "bgParents": ["Bg", "BoardSlot/Settle/BoardBg"], "bgTopParents": ["Hud/Band/BgTop"], "bgPopupParents": results_end.POPUP_BACKGROUNDS[landscape],
        "boardParent": "BoardSlot/Settle/BoardParent", "classicOnlyDeactivate": "Hud/Proview/Goals",
        "aridityAnimationGo": "Aridity", "aridityAnimationAnimator": "Aridity",
        "ariditySpecialArrowsPortrait": None if landscape else "AridityArrows/SpecialArrows",
        "ariditySpecialArrowsLandscape": "AridityArrows/SpecialArrows" if landscape else None,
        "aridityArrowsPortrait": [] if landscape else arrow_paths,
        "aridityArrowsLandscape": arrow_paths if landscape else [],
    }
    # References are relative to the root; the layout's parts sit one level down.
    prefix = side + "/"
    for f, value in list(fields.items()):
        if value in (None, "."):
            continue
        fields[f] = [prefix + v for v in value] if isinstance(value, list) else prefix + value
    bridge = {"graphic": ".", "interactions": ".", "tutorialManager": prefix + "Tutorial"}
    controls = {"mainVelinaGo": prefix + "Veil", "startGameButton": prefix + "StartPanel/StartButton",
                "closeButton": prefix + "DrawerClose", "openButton": prefix + "DrawerOpen", "bridge": "."}
    for f, value in input_fields.items():
        controls[f] = [prefix + v for v in value] if isinstance(value, list) else prefix + value
    reference = [960, 540] if landscape else [540, 960]
    root = node("Gameplay", stretch(), [
        comp("Canvas"), comp("CanvasScaler", referenceResolution=reference, matchWidthOrHeight=0.5),
        comp("ZEVGraphicManager", **fields),
        comp("ZEVBridge", **bridge), comp("ZEVInteractionManager", **controls),
        comp("AnimatorManager", backgroundAnimators=[prefix + "BackdropLight"], particleSystems=[])],
        [node(side, stretch(), children=children)])
    return template(node("@Scene", children=[node("EventSystem", components=[comp("EventSystem")]), root]))


def generate(out, root):
    for path, obj in ANIMATORS.items():
        out.write(path, obj)
    for path, obj in backgrounds().items():
        out.write(path, obj)
    for path, obj in trains_and_bridges().items():
        out.write(path, obj)
    results_hud.generate(out, root)
    results_end.generate(out)
    out.write("Scenes/GameplayPortrait", scene(False))
    out.write("Scenes/GameplayLandscape", scene(True))
