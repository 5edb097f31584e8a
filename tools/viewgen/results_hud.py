"""The score views of the match screen: the score line in its base and detailed views (both layouts), the score
breakdown popup, the count-up panel, the goal cards under "GoalCards/", and the end-of-match props under "Props/"
(the daily rule markers it places come from the menus' generator).

hud(layout, markers) gives the score line's node; score_popup(layout) and count_up_panel(layout) the two panels;
generate(out, root) writes the templates the views load by path."""
import json
import os

from common import at, comp, condition, hold, image, node, ramp, stretch, template

WHITE = [1, 1, 1, 1]
INK = [0.10, 0.11, 0.14, 1]
DIM = [1, 1, 1, 0.75]
SHADE = [0.03, 0.04, 0.08, 0.62]
PANEL = [0.96, 0.93, 0.86, 1]
TEAL = [0.176, 0.525, 0.533, 1]
ORANGE = [0.878, 0.478, 0.184, 1]
SUN = [1.0, 0.78, 0.30, 1]
MARKER = [0.93, 0.95, 0.98, 1]
RED = [0.80, 0.25, 0.22, 1]
GREEN = [0.25, 0.62, 0.32, 1]

GOAL_KINDS = 27
# Category rows in the views' order; the count-up adds the goals before the errors.
ROWS = [("Exit", "HUD_ROW_EXITS"), ("Center", "HUD_ROW_CENTRE"), ("Highway", "HUD_ROW_ROAD"),
        ("Railway", "HUD_ROW_RAIL"), ("Villages", "HUD_ROW_VILLAGES"), ("Expansion", "HUD_ROW_EXPANSION"),
        ("Goals", "HUD_ROW_GOALS"), ("Errors", "HUD_ROW_ERRORS")]


def text(value, size, color=INK, h=1, v=1):
    return comp("Text", text=value, fontSize=size, color=list(color), horizontalAlignment=h, verticalAlignment=v,
                raycastTarget=False)


def label(key, size, color=INK, h=1, v=1):
    return comp("LocalizedTextMeshUI", localizationKey=key, fontSize=size, color=list(color),
                horizontalAlignment=h, verticalAlignment=v, raycastTarget=False)


# The columns are too narrow for the breakdown's longer row names.
SHORT_CAPTIONS = {"HUD_ROW_ROAD": "HUD_CAP_ROAD", "HUD_ROW_RAIL": "HUD_CAP_RAIL"}


def caption(key, size):
    """A column's caption on one line: the columns are narrow."""
    c = label(SHORT_CAPTIONS.get(key, key), size, DIM)
    c["fields"]["wordWrap"] = False
    return c


def marks(rect, size=8):
    """The three multiplier marks of a row: below zero, zero, above one; all hidden until set."""
    return node("Marks", rect, children=[
        node("Negative", at(-size - 1, 0, size, size), [image("UI/Circle", RED)], active=False),
        node("Zero", at(0, 0, size, size), [image("UI/Circle", [0.5, 0.5, 0.5, 1])], active=False),
        node("Positive", at(size + 1, 0, size, size), [image("UI/Circle", GREEN)], active=False)])


def mark_paths(prefix):
    return [prefix + "/Marks/" + m for m in ("Negative", "Zero", "Positive")]


ANIMATORS = {
    # A gain slides in while the turn changed the row, and out again.
    "Animators/HudGain": {"assetType": "AnimatorController", "defaultState": "Hidden",
                          "parameters": [{"name": "In", "type": "bool"}], "states": [
        {"name": "Hidden", "length": 0.2, "tracks": [ramp("", "CanvasGroup.alpha", 1, 0, 0.2)],
         "transitions": [{"to": "Shown", "conditions": [condition("In", "If")]}]},
        {"name": "Shown", "length": 0.2, "tracks": [ramp("", "CanvasGroup.alpha", 0, 1, 0.2)],
         "transitions": [{"to": "Hidden", "conditions": [condition("In", "IfNot")]}]}]},
    # A goal card or a count-up row leaves on "Out" and stays away.
    "Animators/HudLeave": {"assetType": "AnimatorController", "defaultState": "Rest",
                           "parameters": [{"name": "Out", "type": "trigger"}], "states": [
        {"name": "Rest", "length": 1, "loop": True, "tracks": [hold("", "CanvasGroup.alpha", 1)]},
        {"name": "Out", "length": 0.3, "tracks": [ramp("", "CanvasGroup.alpha", 1, 0.25, 0.3)]}],
        "anyState": [{"to": "Out", "conditions": [condition("Out", "If")]}]},
}


# The score line ------------------------------------------------------------------------------------------

def goal_slot(name, x, size):
    """A goal card: the card's slot, the running-turn mark, the achieved mark, the turn's gain and the badge."""
    return node(name, at(x, 0, size, size), children=[
        node("Card", stretch(), [comp("CanvasGroup"), comp("Animator", controller="Animators/HudLeave")],
             [node("Slot", stretch())]),
        node("Current", stretch(-2), [image("UI/RoundedBox", [1, 0.78, 0.3, 0.55])], active=False),
        node("Check", at(size / 2 - 3, size / 2 - 3, 10, 10), [image("Icon/Check", GREEN)], active=False),
        node("Gain", at(0, -size / 2 - 6, size + 10, 10), [text("", 9, WHITE)]),
        node("Badge", at(0, size / 2 + 10, 22, 16), children=[
            node("Bg", stretch(), [image("UI/RoundedBox", WHITE)]),
            node("Text", stretch(), [text("", 12, INK)])], active=False)])


def hud(layout, markers):
    """The score line: the counter, the turn markers and the goals on its second line; the base view's score of
    the turn, or the detailed view's category columns."""
    hx, hy = layout.hud
    width = 380 if layout.landscape else 420
    left = hx - width / 2
    turn_markers = []
    for i in range(markers):
        x = (i - (markers - 1) / 2) * 22
        turn_markers.append(node("Turn%d" % i, at(x, 0, 16, 16),
                                 [image("UI/Circle", [1, 1, 1, 0.35]),
                                  comp("Animator", controller="Animators/MatchTurnMarker", keepStateOnDisable=True)],
                                 [node("Fill", stretch(), [image("UI/Circle", MARKER)], active=False),
                                  node("Check", stretch(3), [image("Icon/Check", TEAL)], active=False)]))
    goals_x = width / 2 - 70  # where the input side puts the goal buttons
    counter = [node("Counter", at(left + 36, hy, 72, 40), [text("", 22, WHITE)])]
    if layout.landscape:
        counter = [node("Counter", at(left + 40, hy - 11, 90, 16), [text("", 12, DIM)]),
                   node("TurnLabel", at(left + 40, hy + 7, 90, 22), [text("", 15, WHITE)])]
    base = node("Base", at(hx + 36, hy, width - 72, 40),
                [comp("CanvasGroup"), comp("Animator", controller="Animators/MatchHudPart")], [
        node("Before", at(-60, 0, 90, 40), [text("", 26, WHITE, h=2)]),
        node("GainBox", at(20, 0, 60, 30), [image("UI/RoundedBox", [1, 1, 1, 0.18])],
             [node("Gain", stretch(), [text("", 20, SUN)])]),
        node("Errors", at(100, 0, 70, 30), [image("UI/RoundedBox", [0.8, 0.25, 0.22, 0.35])],
             [node("Text", stretch(), [text("", 18, WHITE)]), marks(at(0, -18, 30, 8))])])
    columns = []
    cw = (width - 72 - 80) / 7
    for k, (name, key) in enumerate(ROWS[:6] + ROWS[7:]):
        x = -(width - 72) / 2 + cw * (k + 0.5)
        columns.append(node(name, at(x, 0, cw, 40), children=[
            node("Caption", at(0, 13, cw + 6, 12), [caption(key, 7 if layout.landscape else 9)]),
            node("Before", at(0, -2, cw, 18), [text("", 16, WHITE)]),
            node("Slide", at(0, -15, cw, 12), [comp("CanvasGroup", alpha=0),
                                               comp("Animator", controller="Animators/HudGain", keepStateOnDisable=True)],
                 [node("Box", stretch(), children=[node("Gain", stretch(), [text("", 10, SUN)])])]),
            marks(at(0, 21, 30, 6), 6)]))
    total = node("Total", at((width - 72) / 2 - 40, 0, 80, 40), children=[
        node("Before", at(-14, 4, 50, 24), [text("", 20, WHITE, h=2)]),
        node("Gain", at(24, 4, 30, 16), [text("", 12, SUN)]),
        node("Errors", at(0, -13, 70, 12), [text("", 10, [1, 0.7, 0.7, 1])])])
    pro_goals = node("Goals", at(goals_x - 36, -36, 80, 24),
                     children=[goal_slot("Goal%d" % i, -24 + 24 * i, 20) for i in range(3)] +
                     [node("Values", at(0, -20, 80, 10), children=[
                         node("Value%d" % i, at(-24 + 24 * i, 0, 24, 10),
                              [text("", 8, WHITE)], [node("Slide", stretch(), [comp("CanvasGroup", alpha=0),
                                                                                comp("Animator", controller="Animators/HudGain", keepStateOnDisable=True)],
                                                          [node("Box", stretch(), children=[
                                                              node("Gain", at(0, -9, 24, 8), [text("", 8, SUN)])])])])
                         for i in range(3)])])
    proview = node("Proview", at(hx + 36, hy, width - 72, 40),
                   [comp("CanvasGroup"), comp("Animator", controller="Animators/MatchHudPart")],
                   columns + [total, pro_goals], active=False)
    base_goals = node("BaseGoals", at(hx + goals_x, hy - 36, 80, 24),
                      children=[goal_slot("Goal%d" % i, -24 + 24 * i, 20) for i in range(3)])
    children = [
        node("Band", {"anchorMin": [0, 1], "anchorMax": [0.57 if layout.landscape else 1, 1], "pivot": [0.5, 1],
                      "anchoredPosition": [0, 0], "sizeDelta": [0, 120]},
             [comp("CanvasGroup"), comp("Animator", controller="Animators/MatchHudBand")], [node("BgTop", stretch())]),
        *counter,
        node("Turns", at(hx - 70, hy - 36, 240, 16), children=turn_markers),
        base_goals, base, proview,
    ]
    pro = "Proview/"
    column_names = [n for n, _ in ROWS[:6] + ROWS[7:]]
    multiplier = [mark_paths(pro + n) for n in column_names[:6]] + [[]] + [mark_paths(pro + "Errors")]
    simple = [[] for _ in ROWS]
    simple[7] = mark_paths("Base/Errors")
    fields = {
        "proviewParent": "Proview", "baseParent": "Base", "bgAnimator": "Band",
        "turnParents": ["Turns/Turn%d" % i for i in range(markers)],
        "turnCheckMarks": ["Turns/Turn%d/Check" % i for i in range(markers)],
        "goalAnimatorProview": [pro + "Goals/Goal%d/Card" % i for i in range(3)],
        "challengeGos": ["BaseGoals/Goal%d/Card" % i for i in range(3)],
        "challengeCurrentGos": ["BaseGoals/Goal%d/Current" % i for i in range(3)],
        "challengeChecks": ["BaseGoals/Goal%d/Check" % i for i in range(3)],
        "currentTexts": ["BaseGoals/Goal%d/Gain" % i for i in range(3)],
        "previousTurnScoreText": "Base/GainBox/Gain", "currentTurnDiffScoreText": "Base/Before",
        "currentTurnErrorsText": "Base/Errors/Text",
        "goalSuperParent": ["BaseGoals/Goal%d" % i for i in range(3)],
        "goalParents": ["BaseGoals/Goal%d/Card/Slot" % i for i in range(3)],
        "goalScoresParent": ["BaseGoals/Goal%d/Badge" % i for i in range(3)],
        "goalScoresText": ["BaseGoals/Goal%d/Badge/Text" % i for i in range(3)],
        "goalScoresBg": ["BaseGoals/Goal%d/Badge/Bg" % i for i in range(3)],
        "goalParentsProview": [pro + "Goals/Goal%d/Card/Slot" % i for i in range(3)],
        "scoreTextsProview": [pro + n + "/Before" for n in column_names],
        "scoreTextsProviewDiff": [pro + n + "/Slide/Box/Gain" for n in column_names],
        "goalsScoreTextProview": [pro + "Goals/Values/Value%d" % i for i in range(3)],
        "goalsScoreTextProviewDiff": [pro + "Goals/Values/Value%d/Slide/Box/Gain" % i for i in range(3)],
        "previousTurnScoreTextProview": pro + "Total/Gain", "currentTurnDiffScoreTextProview": pro + "Total/Before",
        "currentTurnErrorsTextProview": pro + "Total/Errors",
        "currentTurnText": "Counter", "landscapeCurrentTurnText": "TurnLabel" if layout.landscape else None,
        "goalScoresParentProview": [pro + "Goals/Goal%d/Badge" % i for i in range(3)],
        "goalScoresTextProview": [pro + "Goals/Goal%d/Badge/Text" % i for i in range(3)],
        "multiplierMarks": multiplier, "multiplierMarksSimple": simple,
        "villageParent": pro + "Villages", "expansionParent": pro + "Expansion",
    }
    for name in ("Villages", "Expansion"):
        columns[column_names.index(name)]["components"] = [comp("CanvasGroup")]
    return node("Hud", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                [comp("ScoreHud", **{k: v for k, v in fields.items() if v is not None})], children)


# The breakdown popup ---------------------------------------------------------------------------------------

def row(name, height, children, components=()):
    return node(name, None, [comp("LayoutElement", preferredHeight=height, minHeight=height)] + list(components),
                children)


def score_row(name, key):
    return row(name, 34, [
        node("Caption", at(-120, 0, 180, 30), [label(key, 17, INK, h=0)]),
        marks(at(-20, 0, 30, 10), 9),
        node("Before", at(60, 0, 70, 30), [text("", 20, INK, h=2)]),
        node("GainBox", at(140, 0, 60, 26), [image("UI/RoundedBox", [0.176, 0.525, 0.533, 0.2])],
             [node("Gain", stretch(), [text("", 17, TEAL)])], active=False)])


def score_popup(layout):
    """Over the whole screen, under the banner: a panel whose content scrolls; the dimmer closes it."""
    w, h = layout.size
    pw, ph = (440, 500) if layout.landscape else (500, 820)
    goals = row("GoalCards", 120, [node("Goal%d" % i, at(-150 + 150 * i, 0, 140, 116), children=[
        node("Card", at(0, 30, 50, 50), children=[node("Placeholder", stretch(), [image("UI/RoundedBox", [0.8, 0.8, 0.8, 1])])]),
        node("Title", at(0, -8, 140, 18), [text("", 13, INK)]),
        node("Description", at(0, -30, 140, 28), [text("", 9, [0.3, 0.3, 0.3, 1])]),
        node("Score", at(0, -52, 80, 16), [text("", 14, TEAL)])]) for i in range(3)])
    totals = row("Totals", 50, [
        node("Total", at(-120, 0, 120, 46), [text("", 34, INK)]),
        node("Before", at(40, 0, 80, 30), [text("", 20, [0.3, 0.3, 0.3, 1])]),
        node("GainBox", at(130, 0, 70, 30), [image("UI/RoundedBox", [1, 0.78, 0.3, 0.5])],
             [node("Gain", stretch(), [text("", 20, INK)])])])
    rows = [score_row(n, k) for n, k in ROWS[:7]]
    errors = row("Errors", 58, [
        node("Caption", at(-120, 12, 180, 26), [label("HUD_ROW_ERRORS", 17, INK, h=0)]),
        marks(at(-20, 12, 30, 10), 9),
        node("Total", at(60, 12, 70, 26), [text("", 20, RED, h=2)]),
        node("NormalCaption", at(-110, -14, 160, 20), [label("POPUP_ERRORS_TURN", 12, [0.3, 0.3, 0.3, 1], h=0)]),
        node("Normal", at(-10, -14, 40, 20), [text("", 14, RED)]),
        node("PermanentCaption", at(80, -14, 100, 20), [label("POPUP_ERRORS_PERMANENT", 12, [0.3, 0.3, 0.3, 1], h=0)]),
        node("Permanent", at(160, -14, 40, 20), [text("", 14, RED)])])

    def strips(name, info):
        # Each face is an inline sprite one font size wide: a row of six is 6 × 26 units.
        return row(name, 190, [
            node("Caption", at(0, 80, 400, 20), [label("POPUP_DICE", 15, INK)]),
            *[node("Die%d" % d, at(0, 48 - 30 * d, 400, 28), children=[
                node("Text", stretch(), [text("", 26, INK)])]) for d in range(4)],
            node("Special", at(0, -76, 400, 28), children=[node("Text", stretch(), [text("", 26, ORANGE)])]),
            info])
    info_regular = node("InfoParent", at(190, 80, 28, 28), children=[
        node("Info", stretch(), [image("UI/Circle", TEAL, hits=True), comp("Button", targetGraphic=".")],
             [node("Label", stretch(), [text("i", 16, WHITE)])])], active=False)
    info_daily = node("Info", at(190, 80, 28, 28), [image("UI/Circle", TEAL, hits=True),
                                                   comp("Button", targetGraphic=".")],
                      [node("Label", stretch(), [text("i", 16, WHITE)])])
    regular = strips("RegularDice", info_regular)
    daily = strips("DailyDice", info_daily)
    daily["active"] = False
    rules = row("SpecialRules", 130, [
        node("Caption", at(0, 52, 400, 20), [label("POPUP_DAILY_RULES", 15, INK)]),
        *[node("Slot%d" % k, at(-100 + 200 * (k % 2), 26 - 26 * (k // 2), 190, 24), active=False) for k in range(9)]])
    rules["active"] = False
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                   [comp("VerticalLayoutGroup", spacing=6, childAlignment=1,
                         padding={"left": 10, "right": 10, "top": -3, "bottom": 594},
                         childForceExpandWidth=True, childForceExpandHeight=False, childControlHeight=True),
                    comp("ContentSizeFitter", verticalFit=2)],
                   [goals, totals] + rows + [errors, regular, daily, rules])
    scroll = node("Scroll", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -70],
                             "anchoredPosition": [0, -25]},
                  [image("", [1, 1, 1, 0], hits=True),
                   comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, movementType=2)],
                  [node("Viewport", stretch(), [comp("RectMask2D")], [content])])
    panel = node("Panel", at(0, 0, pw, ph), [image("Menu/Panel", PANEL, hits=True)], [
        node("Title", at(0, ph / 2 - 26, pw - 100, 36), [label("POPUP_SCORE_TITLE", 24, INK)]),
        node("ProView", at(pw / 2 - 40, ph / 2 - 26, 40, 30), [image("UI/RoundedBox", [0, 0, 0, 0.08])]),
        scroll])
    c = "Panel/Scroll/Viewport/Content/"
    names = [n for n, _ in ROWS[:7]]
    fields = {
        "scrollRect": "Panel/Scroll", "scrollContentVerticalLayout": c[:-1], "buttonProViewParent": "Panel/ProView",
        "goalSuperParent": c + "GoalCards", "goalParents": [c + "GoalCards/Goal%d/Card" % i for i in range(3)],
        "goalTitles": [c + "GoalCards/Goal%d/Title" % i for i in range(3)],
        "goalDescriptions": [c + "GoalCards/Goal%d/Description" % i for i in range(3)],
        "goalCardsScores": [c + "GoalCards/Goal%d/Score" % i for i in range(3)],
        "floatingTotalText": c + "Totals/Total", "previousTurnScoreText": c + "Totals/Before",
        "currentTurnDiffScoreText": c + "Totals/GainBox/Gain", "normalErrorsText": c + "Errors/Normal",
        "previousScoreTexts": [c + n + "/Before" for n in names],
        "currentDiffScoreTexts": [c + n + "/GainBox/Gain" for n in names],
        "permanentErrorsScoreText": c + "Errors/Permanent", "errorsTotalText": c + "Errors/Total",
        "multiplierMarks": [mark_paths(c + n) for n in names] + [mark_paths(c + "Errors")],
        "expansionParent": c + "Expansion", "villageParent": c + "Villages", "goalParent": c + "Goals",
        "baseDicesTexts": [c + "RegularDice/Die%d/Text" % d for d in range(4)],
        "specialDicesTexts": c + "RegularDice/Special/Text", "regularDiceParent": c + "RegularDice",
        "nonDailyInfoButtonParent": c + "RegularDice/InfoParent", "nonDailyInfoButton": c + "RegularDice/InfoParent/Info",
        "specialRulesSlots": [c + "SpecialRules/Slot%d" % k for k in range(9)],
        "customBaseDicesTexts": [c + "DailyDice/Die%d/Text" % d for d in range(4)],
        "customSpecialDicesTexts": c + "DailyDice/Special/Text", "infoButton": c + "DailyDice/Info",
        "specialRulesParent": c + "SpecialRules", "dailyChallengeParent": c + "DailyDice", "velinaButton": "Shade",
    }
    return node("ScorePopup", stretch(), [comp("ScorePopup", **fields)], [
        node("Shade", stretch(), [image("", SHADE, hits=True), comp("Button", targetGraphic=".")]),
        panel], active=False)


# The count-up panel ----------------------------------------------------------------------------------------

def count_up_panel(layout):
    """A column of the category rows, each shown at its step, over the total."""
    x, y = (300, 0) if layout.landscape else (0, -300)
    rows = []
    for k, (name, key) in enumerate(ROWS):
        rows.append(node(name, at(0, 110 - 26 * k, 260, 24),
                         [comp("CanvasGroup"), comp("Animator", controller="Animators/HudLeave")], [
            node("Caption", at(-60, 0, 140, 22), [label(key, 16, INK, h=0)]),
            marks(at(40, 0, 30, 8)),
            node("Value", at(100, 0, 60, 22), [text("", 18, TEAL, h=2)])], active=False))
    panel = node("Panel", at(x, y, 300, 300), [image("Menu/Panel", PANEL)], rows + [
        node("TotalCaption", at(-60, -118, 140, 30), [label("COUNT_UP_TOTAL", 20, INK, h=0)]),
        node("Total", at(90, -118, 90, 40), [text("0", 32, ORANGE, h=2)])])
    fields = {"totalText": "Panel/Total",
              "rowTexts": ["Panel/%s/Value" % n for n, _ in ROWS],
              "rowParents": ["Panel/%s" % n for n, _ in ROWS],
              "rowAnimators": ["Panel/%s" % n for n, _ in ROWS],
              "multiplierMarks": [mark_paths("Panel/" + n) for n, _ in ROWS]}
    return node("CountUp", stretch(), [comp("CountUpPanel", **fields)], [panel], active=False)


# Templates loaded by path ----------------------------------------------------------------------------------

def goal_cards():
    files = {}
    hues = [TEAL, ORANGE, [0.45, 0.35, 0.65, 1], GREEN]
    for k in range(GOAL_KINDS):
        files["GoalCards/GoalPrefab%d" % k] = template(node("GoalPrefab%d" % k, stretch(), [
            image("UI/RoundedBox", hues[k % len(hues)])], [
            node("Number", stretch(), [text(str(k + 1), 11, WHITE)])]))
    files["GoalCards/GoalPrefabPlaceHolder"] = template(node("GoalPrefabPlaceHolder", stretch(), [
        image("UI/RoundedBox", [0.6, 0.6, 0.6, 1])], [node("Mark", stretch(), [text("?", 11, WHITE)])]))
    return files


def props(root):
    """One template per name the props configuration can draw: a small shape tinted by its kind."""
    with open(os.path.join(root, "PropsConfig", "MainPropsSO.json")) as f:
        config = json.load(f)
    folders = {"Wood": "Woods", "Desert": "Desert"}
    tints = {"House": [0.85, 0.45, 0.35, 1], "Tree": [0.25, 0.55, 0.30, 1], "Field": [0.85, 0.75, 0.35, 1]}
    files = {}
    for entry in config["propsDict"]:
        folder = folders.get(entry["expansion"], "Base")
        for prefix, groups in (("PropCity_", entry["centerPropsGroups"]), ("PropCountry_", entry["outerPropsGroups"])):
            for group in groups:
                for v in range(max(1, group["variantCount"] - 1)):
                    for slot in ("BottomDx", "BottomSx", "TopDx", "TopSx"):
                        name = prefix + group["baseName"] + str(v)
                        tint = tints.get(group["baseName"], [0.55, 0.45, 0.35, 1])
                        shape = "UI/Circle" if group["baseName"] != "House" else "UI/RoundedBox"
                        files["Props/%s/%s/%s" % (folder, slot, name)] = template(
                            node(name, stretch(2 + v), [image(shape, tint)]))
    return files


def generate(out, root):
    for path, obj in ANIMATORS.items():
        out.write(path, obj)
    for files in (goal_cards(), props(root)):
        for path, obj in files.items():
            out.write(path, obj)
