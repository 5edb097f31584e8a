#!/usr/bin/env python3
"""The tutorial's artwork: its six text boxes ("Tutorial/tutPopup_<Top|Middle|Bottom>" and the "_Lens_" ones,
which carry a lens badge for steps that point the player at something to look at), the arrow put on the control
a step is about ("TutorialArrow") and the tutorial's layer of the gameplay scene: the anchors of the boxes, the
focus overlays, the outro's menu and replay buttons and the fade. generate(out, root) writes the templates;
layer(layout) is the scene's node.

The boxes' anchors by position: in portrait Top is over the board's top and Bottom over the tray; in landscape
Top and MidTop are over the board, MidBottom and Bottom over the tray, so that a step about the tray puts its box
at the top and one about the board at the bottom in either layout."""

from common import at, comp, image, node, stretch, template

WHITE = [1, 1, 1, 1]
INK = [0.10, 0.11, 0.14, 1]
PAPER = [0.99, 0.97, 0.92, 1]
TEAL = [0.176, 0.525, 0.533, 1]
ORANGE = [0.878, 0.478, 0.184, 1]
SUN = [1.0, 0.78, 0.30, 1]
SHADE = [0.03, 0.04, 0.08, 0.62]

BOXES = {"Top": "Top", "Middle": "Mid", "Bottom": "Bottom"}
POSITIONS = ["Top", "MidTop", "Mid", "MidBottom", "Bottom"]
# Centre of each position's anchor in reference units.
PORTRAIT_ANCHORS = [(0, 318), (0, 170), (0, 0), (0, -170), (0, -352)]
LANDSCAPE_ANCHORS = [(-196, 150), (-196, -110), (0, 0), (250, -150), (250, 140)]


def text(size, color=INK, h=0, v=0):
    return comp("Text", text="", fontSize=size, color=list(color), horizontalAlignment=h, verticalAlignment=v,
                raycastTarget=False)


def box(edge, lens):
    """A paper box with an accent band on the edge it faces (none in the middle), its title, description and
    the button that leaves the step."""
    w, h = 440, 178
    left = 58 if lens else 16
    children = [node("Paper", stretch(), [image("Match/BannerBand", PAPER)])]
    if edge != "Middle":
        y = h / 2 - 5 if edge == "Top" else -h / 2 + 5
        children.append(node("Band", at(0, y, w - 24, 6), [image("UI/RoundedBox", TEAL)]))
    if lens:
        children.append(node("Lens", at(-w / 2 + 30, h / 2 - 34, 40, 40), [image("UI/Circle", TEAL)], [
            node("Glass", at(-3, 3, 26, 26), [image("UI/Circle", PAPER)]),
            node("Handle", at(12, -12, 12, 12), [image("UI/Circle", TEAL)])]))
    children += [
        node("Title", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                       "anchoredPosition": [(left - 16) / 2, -14], "sizeDelta": [-left - 16, 30]},
             [text(22, TEAL, h=0, v=1)]),
        node("Description", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [(left - 16) / 2, -4],
                             "sizeDelta": [-left - 16, -88]}, [text(17, INK, h=0, v=0)]),
        node("Next", at(w / 2 - 74, -h / 2 + 32, 124, 38),
             [image("Menu/Button", ORANGE, hits=True), comp("Button", targetGraphic=".")],
             [node("Label", stretch(4), [comp("LocalizedTextMeshUI", localizationKey="Tutorial_Button_Next",
                                              fontSize=17, color=WHITE, horizontalAlignment=1,
                                              verticalAlignment=1, raycastTarget=False)])], active=False),
    ]
    name = "tutPopup_" + ("Lens_" if lens else "") + edge
    # The box itself takes the taps that land on it, so a tap on its paper reaches nothing below.
    return template(node(name, at(0, 0, w, h), [image("", [0, 0, 0, 0], hits=True),
                                                 comp("TutorialTextBox", title="Title", description="Description",
                                                      button="Next")], children))


def arrow():
    """Points down at the control, above it."""
    return template(node("TutorialArrow", at(0, 26, 36, 52), children=[
        node("Rim", stretch(), [image("Match/Arrow", [0.35, 0.22, 0.05, 0.55])]),
        node("Fill", at(0, 1, 30, 44), [image("Match/Arrow", SUN)])]))


def caption_button(name, rect, key, color, method):
    return node(name, rect, [image("Menu/Button", color, hits=True),
                             comp("Button", targetGraphic=".",
                                  onClick={"calls": [{"target": "../../..", "method": method}]})],
                [node("Label", stretch(6), [comp("LocalizedTextMeshUI", localizationKey="Tutorial_Button_" + key,
                                                 fontSize=22, color=WHITE, horizontalAlignment=1,
                                                 verticalAlignment=1, raycastTarget=False)])])


def board_focus(layout):
    """A shade around the board: four bands leave the board itself clear."""
    w, h = layout.size
    bx, by, scale = layout.board
    half = 512 * scale / 2
    left, right, bottom, top = bx - half, bx + half, by - half, by + half
    bands = [("Above", 0, (top + h / 2) / 2, w, h / 2 - top),
             ("Below", 0, (bottom - h / 2) / 2, w, bottom + h / 2),
             ("Left", (left - w / 2) / 2, by, left + w / 2, 2 * half),
             ("Right", (right + w / 2) / 2, by, w / 2 - right, 2 * half)]
    return node("Board", stretch(), children=[node(n, at(x, y, bw, bh), [image("", SHADE, hits=True)])
                                              for n, x, y, bw, bh in bands if bw > 0 and bh > 0], active=False)


def layer(layout):
    """The tutorial's part of the gameplay scene; its manager does nothing outside the tutorial."""
    anchors = LANDSCAPE_ANCHORS if layout.landscape else PORTRAIT_ANCHORS
    boxes = [node(p, at(x, y, 0, 0)) for p, (x, y) in zip(POSITIONS, anchors)]
    w, h = layout.size
    outro = node("Outro", stretch(), children=[
        node("Buttons", at(0, -h / 2 + 90, 420, 70), children=[
            caption_button("Menu", at(-108, 0, 196, 64), "Menu", TEAL, "TutorialManager.GotoMenu"),
            caption_button("Replay", at(108, 0, 196, 64), "Replay", ORANGE, "TutorialManager.ReloadScene")])],
        active=False)
    fields = {"textBoxParents": ["Boxes/" + p for p in POSITIONS], "focusParents": ["Focus/FullScreen", "Focus/Board"],
              "customOutro": "Outro", "fadeToBlackImage": "Fade"}
    return node("Tutorial", stretch(), [comp("TutorialManager", **fields)], [
        node("Focus", stretch(), children=[
            node("FullScreen", stretch(), [image("", SHADE, hits=True)], active=False), board_focus(layout)]),
        node("Boxes", stretch(), children=boxes),
        outro,
        node("Fade", stretch(), [image("", [0, 0, 0, 0])], active=False)])


def generate(out, root):
    for edge in BOXES:
        out.write("Tutorial/tutPopup_" + edge, box(edge, False))
        out.write("Tutorial/tutPopup_Lens_" + edge, box(edge, True))
    out.write("TutorialArrow", arrow())
