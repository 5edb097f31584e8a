"""The dice views' data: die boxes and their animator, die artwork per art name, the 3D die with its
materials, and the portrait and landscape dice trays, handed to the view generator (gen.py)."""
from common import art_names, comp, condition, curve, hold, image, node, ramp, stretch, template

BOX_ANIMATOR = "Animators/DieBox"
FACTORY_ROW_ANIMATOR = "Animators/TrayFactoryRow"
EXPANSION_PANEL_ANIMATOR = "Animators/TrayExpansionPanel"
ROTATION_SECONDS = 0.135


def at(x, y, w, h):
    return {"anchoredPosition": [x, y], "sizeDelta": [w, h]}


# Die box animator -------------------------------------------------------------------------------------

MARKS = ["Dim", "Empty", "UnavailableMark", "ConsumedMark"]
# Looks by "State" and the bools, exclusive of each other; what each shows.
LOOKS = [
    ("Idle", [("State", "Equals", 0), ("Disabled", "IfNot"), ("Consumed", "IfNot")], {}),
    ("Disabled", [("State", "Equals", 0), ("Disabled", "If"), ("Consumed", "IfNot")], {"Dim"}),
    ("Active", [("State", "Equals", 1), ("Consumed", "IfNot")], {}),
    ("Undo", [("State", "Equals", 3), ("Unavailable", "IfNot"), ("Consumed", "IfNot")], {"Dim"}),
    ("Unavailable", [("State", "Equals", 3), ("Unavailable", "If"), ("Consumed", "IfNot")],
     {"Dim", "UnavailableMark"}),
    ("UndoEmpty", [("State", "Equals", 4), ("Consumed", "IfNot")], {"Empty", "hide die"}),
    ("SpecialConsumed", [("Consumed", "If")], {"Dim", "ConsumedMark"}),
]


# The die art's pose at rest; every state that moves it holds the rest of it there.
REST = {"localEulerAngles.z": 0, "localScale.x": 1, "localScale.y": 1}


def look_tracks(shown):
    tracks = [hold("Die", "active", 0 if "hide die" in shown else 1)]
    tracks += [hold("Die", prop, value) for prop, value in REST.items()]
    tracks += [hold(mark, "active", 1 if mark in shown else 0) for mark in MARKS]
    # An empty undo slot is only its dashed outline.
    tracks.append(hold("BgUndo", "active", 0 if "Empty" in shown else 1))
    return tracks


def to_looks(exit_time=None, skip=None):
    out = []
    for name, conds, _ in LOOKS:
        if name == skip:
            continue
        t = {"to": name, "conditions": [condition(*c) for c in conds]}
        if exit_time is not None:
            t.update(hasExitTime=True, exitTime=exit_time)
        out.append(t)
    return out


# Refusals the interaction side shows on a box: the refused die shakes, the dice in its way pulse, a turn that
# may not be made starts and springs back. Each returns to the box's look.
REFUSALS = {
    "Blocked": [("localEulerAngles.z", [(0, 0), (0.06, 9), (0.12, -9), (0.18, 6), (0.24, -3), (0.3, 0)])],
    "Blocking": [("localScale.x", [(0, 1), (0.15, 1.14), (0.3, 1)]),
                 ("localScale.y", [(0, 1), (0.15, 1.14), (0.3, 1)])],
    "RotateBlocked": [("localEulerAngles.z", [(0, 0), (0.1, -20), (0.25, 0)])],
}


def box_animator():
    params = [{"name": "State", "type": "int", "default": 0}]
    # "IsPlaced" marks a selected box that stands on the board; the looks are the same on and off it.
    params += [{"name": b, "type": "bool"} for b in ("Unavailable", "Consumed", "Disabled", "IsPlaced")]
    triggers = ["Consolidate", "Destroy", "RotateClockwise", "Rotate180", "RotateCounterClockwise", "FlipVertical"]
    params += [{"name": t, "type": "trigger"} for t in triggers + list(REFUSALS)]
    states = [{"name": name, "length": 1, "loop": True, "tracks": look_tracks(shown), "transitions": to_looks(skip=name)}
              for name, _, shown in LOOKS]
    turns = {"RotateClockwise": ("localEulerAngles.z", -90), "RotateCounterClockwise": ("localEulerAngles.z", 90),
             "Rotate180": ("localEulerAngles.z", -180), "FlipVertical": ("localScale.x", -1)}
    for trigger, (prop, end) in turns.items():
        tracks = [ramp("Die", prop, REST[prop], end, ROTATION_SECONDS)]
        tracks += [hold("Die", other, value) for other, value in REST.items() if other != prop]
        states.append({"name": trigger, "length": ROTATION_SECONDS, "tracks": tracks,
                       "transitions": to_looks(exit_time=1)})
    # The board destroys a consolidated box after a second and a taken-back factory copy after half of one.
    states.append({"name": "Consolidated", "length": 0.6, "tracks": [ramp("", "CanvasGroup.alpha", 1, 0, 0.6)]})
    states.append({"name": "Destroyed", "length": 0.4,
                   "tracks": [ramp("Die", "localScale.x", 1, 0.2, 0.4), ramp("Die", "localScale.y", 1, 0.2, 0.4),
                              ramp("", "CanvasGroup.alpha", 1, 0, 0.4)]})
    for trigger, moves in REFUSALS.items():
        tracks = [curve("Die", prop, points) for prop, points in moves]
        tracks += [hold("Die", prop, value) for prop, value in REST.items() if prop not in dict(moves)]
        states.append({"name": trigger, "length": moves[0][1][-1][0], "tracks": tracks,
                       "transitions": to_looks(exit_time=1)})
    any_state = [{"to": "Consolidated", "conditions": [condition("Consolidate", "If")]},
                 {"to": "Destroyed", "conditions": [condition("Destroy", "If")]}]
    any_state += [{"to": t, "canTransitionToSelf": True, "conditions": [condition(t, "If")]}
                  for t in list(turns) + list(REFUSALS)]
    return {"assetType": "AnimatorController", "defaultState": "Idle", "parameters": params,
            "anyState": any_state, "states": states}


def bool_animator(parameter, default, on_state, off_state, path):
    return {"assetType": "AnimatorController", "defaultState": on_state if default else off_state,
            "parameters": [{"name": parameter, "type": "bool", "default": 1 if default else 0}],
            "states": [
                {"name": on_state, "tracks": [hold(path, "active", 0)],
                 "transitions": [{"to": off_state, "conditions": [condition(parameter, "IfNot")]}]},
                {"name": off_state, "tracks": [hold(path, "active", 1)],
                 "transitions": [{"to": on_state, "conditions": [condition(parameter, "If")]}]}]}


# Die boxes --------------------------------------------------------------------------------------------

DARK = (0.13, 0.14, 0.18, 1)
SELECTIONS = [("SelectedUniversity", "DieBox/University", (0.25, 0.45, 0.85, 1)),
              ("SelectedFactory", "DieBox/Factory", (0.90, 0.50, 0.15, 1)),
              ("SelectedVillage", "DieBox/Village", (0.30, 0.65, 0.35, 1)),
              ("SelectedResearch", "DieBox/Research", (0.60, 0.35, 0.75, 1))]


def die_box(name, plate=(1, 1, 1, 1), badge=None, extra=()):
    children = [
        node("BgUndo", stretch(), [image("DieBox/Plate", (0.8, 0.82, 0.88, 1))]),
        node("Bg", stretch(), [image("DieBox/Plate", plate)]),
        node("Die", stretch(6)),
        node("Dim", stretch(), [image("DieBox/Plate", (0.08, 0.09, 0.14, 0.45))], active=False),
        node("Empty", stretch(), [image("DieBox/Dashed", (0.55, 0.57, 0.63, 0.9))], active=False),
        node("UnavailableMark", stretch(10), [image("DieBox/Unavailable", (0.80, 0.22, 0.20, 0.9))], active=False),
        node("ConsumedMark", stretch(8), [image("DieBox/Consumed", (0.55, 0.10, 0.10, 0.9))], active=False),
        node("Stroke", stretch(-3), [comp("CanvasGroup", alpha=0), image("DieBox/Outline", (1, 0.85, 0.2, 1))]),
    ]
    if badge:
        children.append(node("Badge", {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [11, 11],
                                       "sizeDelta": [20, 20]}, [image(badge[0], badge[1])]))
    children += list(extra)
    for mark, sprite, color in SELECTIONS:
        children.append(node(mark, {"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-10, -10],
                                    "sizeDelta": [22, 22]}, [image(sprite, color)], active=False))
    children.append(node("TutorialArrowSlot", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                               "anchoredPosition": [0, 20], "sizeDelta": [10, 10]}))
    fields = {"dieParent": "Die", "animmyAnimator": "", "bgGameobject": "Bg", "bgUndoGameobject": "BgUndo",
              "currentContainedDice": None, "strokeCanvasGroup": "Stroke", "currentRotation": 0,
              "factoryCounter": None, "tutorialArrowSlot": "TutorialArrowSlot", "canvasGroup": ""}
    for mark, _, _ in SELECTIONS:
        fields[mark[0].lower() + mark[1:]] = mark
    if any(c["name"] == "Counter" for c in extra):
        fields["factoryCounter"] = "Counter/FactoryCounter"
    components = [image("", (1, 1, 1, 0), hits=True), comp("CanvasGroup"),
                  comp("Animator", controller=BOX_ANIMATOR, keepStateOnDisable=True),
                  comp("Button"), comp("ZEVGraphicDieBox", **fields)]
    return template(node(name, stretch(), components, children))


def die_art(art):
    face = node("Face", stretch(), [image("Tiles/" + art, DARK[:3] + (1,))])
    return template(node(art + "_die", stretch(), children=[node("Art", stretch(), children=[face])]))


# The 3D die -------------------------------------------------------------------------------------------

MATERIALS = {"Die3D_BAS": [1, 1, 1, 1], "Die3D_WOO": [0.80, 0.93, 0.74, 1], "Die3D_DES": [1, 0.88, 0.68, 1]}


def die_3d():
    faces = [node("Face%d" % i, stretch(), [comp("Renderer", material="Die3D_BAS")]) for i in range(6)]
    return template(node("Die3D", at(0, 0, 84, 84),
                         [image("", hits=False), comp("Renderer", material="Die3D_BAS"),
                          comp("ZEVGraphicDie3D", body="", faces=["Face%d" % i for i in range(6)], image="")],
                         faces))


# Trays ------------------------------------------------------------------------------------------------

def ease_curve(seconds=1.0):
    return {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                     {"time": seconds, "value": 1, "inTangent": 0, "outTangent": 0}]}


def slot(name, x, y, size):
    return node(name, at(x, y, size, size))


def tray(name, rect, base, undo_dy, special, special_undo_dy, expansion, factory, counters, university,
         landscape_frame=None):
    """base, special: lists of (x, y); expansion: (x, y) of the two places; sizes in pixels."""
    box, small = 64, 56
    children, fields = [], {}
    well = (0.16, 0.18, 0.24, 1)

    def wells(name, points, size):
        return [node(name + "Well%d" % i, at(x, y, size + 8, size + 8), [image("UI/RoundedBox", well)])
                for i, (x, y) in enumerate(points)]

    children += wells("Base", base, box)
    children += wells("Special", special, small)
    base_slots = [slot("BaseDie%d" % i, x, y, box) for i, (x, y) in enumerate(base)]
    base_undo = [slot("BaseUndo%d" % i, x, y + undo_dy, box) for i, (x, y) in enumerate(base)]
    special_slots = [slot("SpecialDie%d" % i, x, y, small) for i, (x, y) in enumerate(special)]
    special_undo = [slot("SpecialUndo%d" % i, x, y + special_undo_dy, small) for i, (x, y) in enumerate(special)]
    children += base_undo + base_slots + special_undo + special_slots
    places = []
    for j, (x, y) in enumerate(expansion):
        places.append(node("ExpansionPlace%d" % j, at(x, y, box + 8, box - undo_dy + 8), children=[
            node("Well", stretch(), [image("UI/RoundedBox", well)]),
            node("ExpansionUndo%d" % j, {"anchoredPosition": [0, undo_dy / 2], "sizeDelta": [box, box]}),
            node("ExpansionDie%d" % j, {"anchoredPosition": [0, -undo_dy / 2], "sizeDelta": [box, box]})]))
    panel = node("ExpansionPanel", stretch(), [comp("Animator", controller=EXPANSION_PANEL_ANIMATOR)],
                 [node("Content", stretch(), children=places)])
    if landscape_frame:
        frame = node("LandscapeExpansionFrame", at(*landscape_frame), [image("UI/RoundedBox", (0.22, 0.25, 0.32, 1))],
                     active=False)
        children.append(frame)
    children.append(panel)
    fx, fy = factory
    children.append(node("FactoryRow", stretch(), [comp("Animator", controller=FACTORY_ROW_ANIMATOR)],
                         [node("Row", stretch(), children=[node("FactoryButton", at(fx, fy, box, box))])]))
    cx, cy = counters
    marks = [node("SpecialCounter%d" % j, at(cx + 26 * j, cy, 18, 18), [image("UI/Circle", (0.95, 0.75, 0.25, 1))])
             for j in range(3)]
    marks.append(node("SpecialCounter3", at(cx + 26 * 3 + 8, cy, 24, 24),
                      [image("DieBox/University", (0.35, 0.55, 0.95, 1))]))
    ux, uy = university
    uni_marks = [node("UniversityMark%d" % j, at(22 * j - 55, 0, 18, 18),
                      [image("DieBox/University", (0.35, 0.55, 0.95, 1))]) for j in range(6)]
    children += marks
    children.append(node("UniversityCounter", at(ux, uy, 150, 24), children=uni_marks))

    fields.update(
        expansionAnimator="ExpansionPanel",
        positionCurve=ease_curve(),
        baseDiceParents=["BaseDie%d" % i for i in range(len(base))],
        specialDiceParents=["SpecialDie%d" % i for i in range(len(special))],
        expansionDiceParents=["ExpansionPanel/Content/ExpansionPlace%d/ExpansionDie%d" % (j, j) for j in range(2)],
        undoBaseDiceParents=["BaseUndo%d" % i for i in range(len(base))],
        undoSpecialDiceParents=["SpecialUndo%d" % i for i in range(len(special))],
        undoExpansionDiceParents=["ExpansionPanel/Content/ExpansionPlace%d/ExpansionUndo%d" % (j, j)
                                  for j in range(2)],
        expansionDiceGameobjects=["ExpansionPanel/Content/ExpansionPlace%d" % j for j in range(2)],
        specialCounters=["SpecialCounter%d" % j for j in range(4)],
        universityCounterParent="UniversityCounter",
        universityCounter=["UniversityCounter/UniversityMark%d" % j for j in range(6)],
        factoryDiceParent="FactoryRow/Row/FactoryButton",
        factoryDiceSuperParent="FactoryRow",
        factoryCounterAsSprites=["Digit/%d" % d for d in range(10)],
        rotationSwitchDelay=0.035,
        landscapeExpansionParent="LandscapeExpansionFrame" if landscape_frame else None)
    components = [image("UI/RoundedBox", (0.10, 0.12, 0.17, 0.96)), comp("ZEVGraphicDiceManager", **fields)]
    return template(node(name, rect, components, children))


def portrait_tray():
    xs = [-210 + 72 * i for i in range(4)]
    specials = [(-205 + 66 * i, -40) for i in range(6)]
    return tray("DiceTrayPortrait", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                     "anchoredPosition": [0, 8], "sizeDelta": [524, 380]},
                base=[(x, 130) for x in xs], undo_dy=-76, special=specials, special_undo_dy=-66,
                expansion=[(118, 92), (190, 92)], factory=(205, -40), counters=(-200, -160), university=(150, -160))


def landscape_tray():
    specials = [(-120 + 80 * (i % 3), 40 - 140 * (i // 3)) for i in range(6)]
    return tray("DiceTrayLandscape", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                                      "anchoredPosition": [-8, 0], "sizeDelta": [404, 524]},
                base=[(-150 + 74 * i, 210) for i in range(4)], undo_dy=-76, special=specials, special_undo_dy=-62,
                expansion=[(150, 172), (150, 20)], factory=(150, -110), counters=(-150, -230),
                university=(90, -230), landscape_frame=(150, 96, 88, 324))


def generate(out, root):
    """Every dice view file; the art names come from the faces under root."""
    out.write(BOX_ANIMATOR, box_animator())
    out.write(FACTORY_ROW_ANIMATOR, bool_animator("Out", True, "Out", "In", "Row"))
    out.write(EXPANSION_PANEL_ANIMATOR, bool_animator("Closed", False, "Closed", "Open", "Content"))
    out.write("DieBox", die_box("DieBox"))
    out.write("DieBox_academy", die_box("DieBox_academy", plate=(0.80, 0.87, 1, 1),
                                        badge=("DieBox/University", (0.25, 0.45, 0.85, 1))))
    out.write("DieBox_factory", die_box("DieBox_factory", plate=(0.95, 0.62, 0.30, 1),
                                        badge=("DieBox/Factory", (0.55, 0.25, 0.05, 1))))
    out.write("DieBox_factoryButton", die_box("DieBox_factoryButton", plate=(0.95, 0.62, 0.30, 1), extra=[
        node("Icon", stretch(12), [image("DieBox/Factory", (0.35, 0.15, 0.02, 1))]),
        # The controls hide the counter by its parent: a holder of its own, never the box.
        node("Counter", {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-11, 11],
                         "sizeDelta": [20, 20]},
             children=[node("FactoryCounter", stretch(), [image("Digit/2", (1, 1, 1, 1))])])]))
    for art in sorted(art_names(root)):
        out.write("Dice/%s_die" % art, die_art(art))
    for name, color in MATERIALS.items():
        out.write(name, {"assetType": "Material", "vectors": {"_BaseMap_ST": [1, 1, 0, 0], "_Color": color}})
    out.write("Die3D", die_3d())
    out.write("DiceTrayPortrait", portrait_tray())
    out.write("DiceTrayLandscape", landscape_tray())
