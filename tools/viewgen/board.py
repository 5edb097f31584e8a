"""The board view's data: the four boards, the per-cell border and props templates, tile and bed
templates for every art name of the data set, the cacti's animator, the buildings' material and the
palette."""
from common import art_names, condition, hold, node, template

CELL = 64                 # one cell, in interface units
SIDE = 2 * CELL           # side marks are drawn in a square two cells across
EXPANSIONS = ["None", "Classic", "Wood", "Desert"]
SIDE_ANGLE = [0, 180, 90, 270]          # side order E, W, N, S, turned from the east
ERROR_ANGLE = [90, 180, 0, 270]         # error marks N, W, E, S
COUNTRY_ANGLE = [0, 180, 270, 90]       # edge marks E, W, S, N
EXIT_LABEL_AT = [(40, 0), (-40, 0), (0, -40), (0, 40)]   # exit labels E, W, S, N
ERROR_LABEL_AT = [(0, 20), (-20, 0), (20, 0), (0, -20)]  # error labels N, W, E, S
CLEAR = [1, 1, 1, 0]


# --- nodes ------------------------------------------------------------------------------------------

def rect(size=None, at=None, angle=None, fill=False, scale=None):
    r = {}
    if fill:
        r.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    elif size is not None:
        r["sizeDelta"] = [size, size] if isinstance(size, (int, float)) else list(size)
    if at is not None:
        r["anchoredPosition"] = list(at)
    if angle:
        r["localEulerAngles"] = [0, 0, angle]
    if scale is not None:
        r["localScale"] = scale
    return r


def image(sprite, color=None, material=None):
    fields = {"sprite": sprite, "raycastTarget": False}
    if color is not None:
        fields["color"] = color
    if material:
        fields["material"] = material
    return {"type": "Image", "fields": fields}


def text(size=20, color=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"text": "", "fontSize": size, "color": list(color), "raycastTarget": False,
                                       "horizontalAlignment": 1, "verticalAlignment": 1,
                                       "wordWrap": False}}


def sides(prefix, sprite, angles, active=False, child=None, color=None):
    out = []
    for k, angle in enumerate(angles):
        kids = [child(k)] if child else None
        out.append(node("%s%d" % (prefix, k), rect(SIDE, angle=angle), [image(sprite, color)], kids, active))
    return out


# --- per-cell templates -----------------------------------------------------------------------------

def cell_border():
    def wire_open(k):
        return node("Open", rect(SIDE), [image("Board/WireOpen")], active=False)

    dashed = node("Dashed", rect(fill=True), children=sides("Side", "Board/DashedLine", SIDE_ANGLE), active=False)
    glows = [node("Glow%d" % k, rect(SIDE, angle=a), [dict(image("Board/BorderGlow"), enabled=False)])
             for k, a in enumerate(SIDE_ANGLE)]
    placed = node("Placed", rect(fill=True), children=glows + sides("Side", "Board/BorderLine", SIDE_ANGLE) +
                  [node("Corner", rect(SIDE, angle=SIDE_ANGLE[3]), [image("Board/BorderCorner")], active=False)],
                  active=False)
    exits = node("Exits", rect(fill=True), active=False, children=[
        node("RailWires", rect(fill=True), children=sides("Side", "Board/WireRail", SIDE_ANGLE, child=wire_open),
             active=False),
        node("RoadWires", rect(fill=True), children=sides("Side", "Board/WireRoad", SIDE_ANGLE, child=wire_open),
             active=False),
        node("Rails", rect(fill=True), children=sides("Side", "Board/ExitRail", SIDE_ANGLE), active=False),
        node("Roads", rect(fill=True), children=sides("Side", "Board/ExitRoad", SIDE_ANGLE), active=False),
    ])
    bleeds = [node(name, rect(fill=True), children=sides("Side", sprite, SIDE_ANGLE), active=False)
              for name, sprite in (("BleedRails", "Board/BleedRail"), ("BleedRoads", "Board/BleedRoad"),
                                   ("BleedRailsMountain", "Board/BleedRailMountain"),
                                   ("BleedRoadsMountain", "Board/BleedRoadMountain"))]

    def each(parent, prefix="Side", n=4):
        return ["%s/%s%d" % (parent, prefix, k) for k in range(n)]

    fields = {
        "dashedBordersParent": "Dashed", "dashedBorders": each("Dashed"),
        "placedBordersParent": "Placed", "placedBorders": each("Placed") + ["Placed/Corner"],
        "placedBordersShadows": each("Placed", "Glow"),
        "exitRailsWireParent": "Exits/RailWires", "exitRailsWires": each("Exits/RailWires"),
        "exitRoadWireParent": "Exits/RoadWires", "exitRoadsWires": each("Exits/RoadWires"),
        "exitRailsParent": "Exits/Rails", "exitRails": each("Exits/Rails"),
        "exitRoadsParent": "Exits/Roads", "exitRoads": each("Exits/Roads"),
        "bleedRailsParent": "BleedRails", "bleedRails": each("BleedRails"),
        "bleedRoadsParent": "BleedRoads", "bleedRoads": each("BleedRoads"),
        "bleedRailsParentMountain": "BleedRailsMountain", "bleedRailsMountain": each("BleedRailsMountain"),
        "bleedRoadsParentMountain": "BleedRoadsMountain", "bleedRoadsMountain": each("BleedRoadsMountain"),
    }
    return template(node("Border", rect(CELL), [{"type": "ZEVGraphicCellBorder", "fields": fields}],
                         [dashed, placed, exits] + bleeds))


BUILDING_MATERIAL = "Materials/Buildings"


def cell_props():
    def icon(name, glyph, at):
        return node(name, rect(30, at=at), [image("Board/IconSlot")],
                    [node("Glyph", rect(30), [image(glyph)])], active=False)

    def marks(name, n=4):
        return [node("%s%d" % (name, k), rect(16), [image("Board/LabelBack")], active=False) for k in range(n)]

    def label(name, at=(0, 0), size=24, active=False):
        return node(name, rect(size, at=at), [image("Board/LabelBack")], [node("Text", rect(size), [text(16)])],
                    active=active)

    children = [
        node("Icons", rect(fill=True), children=[
            icon("IconAcademy", "Board/IconUniversity", (0, 0)), icon("IconFactory", "Board/IconFactory", (0, 0)),
            icon("IconVillage", "Board/IconVillage", (0, 0)), icon("IconResearch", "Board/IconResearch", (0, 0))]),
        node("PropTopDx", rect(8, at=(24, 24))), node("PropTopSx", rect(8, at=(-24, 24))),
        node("PropBottomDx", rect(8, at=(24, -24))), node("PropBottomSx", rect(8, at=(-24, -24))),
        node("Buildings", rect(fill=True), children=[
            node("Village1", rect(56), [image("Board/Village", material=BUILDING_MATERIAL)], active=False),
            node("Village2", rect(56), [image("Board/Village", material=BUILDING_MATERIAL)], active=False),
            node("Academy", rect(56), [image("Board/Academy", material=BUILDING_MATERIAL)], active=False),
            node("Factory", rect(56), [image("Board/Factory", material=BUILDING_MATERIAL)], active=False),
            node("Research", rect(56), [image("Board/Research", material=BUILDING_MATERIAL)], active=False)]),
        node("Stations", rect(fill=True), children=[
            node("Station", rect(CELL), [image("Board/Station", material=BUILDING_MATERIAL)], active=False),
            node("DoubleStation", rect(CELL), children=[
                node("Image", rect(CELL), [image("Board/DoubleStation", material=BUILDING_MATERIAL)]),
                node("Image2", rect(CELL), [image("Board/DoubleStation", material=BUILDING_MATERIAL)],
                     active=False)], active=False),
            node("OverpassVertical", rect(CELL), [image("Board/OverpassVertical", material=BUILDING_MATERIAL)],
                 active=False),
            node("OverpassHorizontal", rect(CELL),
                 [image("Board/OverpassHorizontal", material=BUILDING_MATERIAL)], active=False),
            node("OverpassSimpleVertical", rect(CELL), [image("Board/OverpassSimpleVertical")], active=False),
            node("OverpassSimpleHorizontal", rect(CELL), [image("Board/OverpassSimpleHorizontal")], active=False)]),
        node("Errors", rect(CELL), None,
             sides("Mark", "Board/ErrorMark", ERROR_ANGLE), active=False),
        node("CountryExits", rect(fill=True), children=sides("Exit", "Board/CountryExit", COUNTRY_ANGLE) +
             sides("Line", "Board/CountryExitLine", COUNTRY_ANGLE, active=True), active=False),
        node("ExitScore", rect(fill=True), children=[label("Dir%d" % k, at) for k, at in enumerate(EXIT_LABEL_AT)],
             active=False),
        label("MainScore"),
        label("LongestRail", at=(-16, -16)),
        label("LongestRoad", at=(16, 16)),
        node("ErrorScore", rect(fill=True), children=[label("Dir%d" % k, at, 18) for k, at in enumerate(ERROR_LABEL_AT)],
             active=False),
        node("VillageScore", rect(fill=True), children=[
            node("Village1Score", rect(20, at=(0, 20)), [image("Board/VillageMark")], active=False),
            node("Village2Score", rect(20, at=(0, -20)), [image("Board/VillageMark")], active=False)], active=False),
        node("Letters", rect(fill=True), children=marks("Letter")),
        node("ArrowsHighway", rect(fill=True), children=marks("Arrow")),
        node("ArrowsRailway", rect(fill=True), children=marks("Arrow")),
        node("LongestHighwayEnds", rect(fill=True), children=marks("End")),
        node("LongestRailwayEnds", rect(fill=True), children=marks("End")),
    ]

    def each(parent, prefix, n=4):
        return ["%s/%s%d" % (parent, prefix, k) for k in range(n)]

    fields = {
        "iconAcademySlot": "Icons/IconAcademy", "iconFactorySlot": "Icons/IconFactory",
        "iconVillageSlot": "Icons/IconVillage", "iconResearchSlot": "Icons/IconResearch",
        "propTopDxSlotParent": "PropTopDx", "propTopSxSlotParent": "PropTopSx",
        "propBottomDxSlotParent": "PropBottomDx", "propBottomSxSlotParent": "PropBottomSx",
        "village1Image": "Buildings/Village1", "village2Image": "Buildings/Village2",
        "academyImage": "Buildings/Academy", "factoryImage": "Buildings/Factory", "researchImage": "Buildings/Research",
        "stationImage": "Stations/Station", "doubleStationImage": "Stations/DoubleStation/Image",
        "doubleStationImage2": "Stations/DoubleStation/Image2",
        "overpassVerticalStation": "Stations/OverpassVertical",
        "overpassHorizontalStation": "Stations/OverpassHorizontal",
        "overpassSimpleVertical": "Stations/OverpassSimpleVertical",
        "overpassSimpleHorizontal": "Stations/OverpassSimpleHorizontal",
        "errorParent": "Errors", "errorsGos": each("Errors", "Mark"),
        "exitScoreParent": "ExitScore", "mainScoreParent": "MainScore", "longestRailParent": "LongestRail",
        "longestRoadParent": "LongestRoad", "errorScoreParent": "ErrorScore", "villageScoreParent": "VillageScore",
        "village1Score": "VillageScore/Village1Score", "village2Score": "VillageScore/Village2Score",
        "mainScoreText": "MainScore/Text", "longestRailText": "LongestRail/Text", "longestRoadText": "LongestRoad/Text",
        "exitScoreText": ["ExitScore/Dir%d/Text" % k for k in range(4)],
        "errorScoreText": ["ErrorScore/Dir%d/Text" % k for k in range(4)],
        "exitScoreDirection": each("ExitScore", "Dir"), "errorScoreDirection": each("ErrorScore", "Dir"),
        "countryExitParent": "CountryExits", "countryExits": each("CountryExits", "Exit"),
        "countryExitLines": each("CountryExits", "Line"),
        "exitLettersDirection": each("Letters", "Letter"),
        "exitArrowsHighwayDirection": each("ArrowsHighway", "Arrow"),
        "exitArrowsRailwayDirection": each("ArrowsRailway", "Arrow"),
        "longestHighwayDirection": each("LongestHighwayEnds", "End"),
        "longestRailwayDirection": each("LongestRailwayEnds", "End"),
    }
    return template(node("Props", rect(CELL), [{"type": "ZEVGraphicBuildingProps", "fields": fields}], children))


# --- boards ---------------------------------------------------------------------------------------

GROUND = {"None": [0.80, 0.86, 0.76, 1], "Classic": [0.80, 0.86, 0.76, 1], "Wood": [0.72, 0.80, 0.66, 1],
          "Desert": [0.94, 0.87, 0.70, 1]}


def cell_at(x, y):
    return [(x - 4) * CELL, (4 - y) * CELL]


def board(expansion):
    cells = [(x, y) for x in range(1, 8) for y in range(1, 8)]

    def layer(name, make):
        return node(name, rect(fill=True), children=[make(x, y) for x, y in cells])

    def matrix(path):
        return [[path % (x, y) for y in range(1, 8)] for x in range(1, 8)]

    button = {"type": "Button", "fields": {"targetGraphic": ".", "colors": {
        "normalColor": CLEAR, "highlightedColor": CLEAR, "selectedColor": CLEAR, "disabledColor": CLEAR,
        "pressedColor": [1, 1, 1, 0.2078431]}}}
    children = [
        node("Background", rect(fill=True), [image("Board/Background", GROUND[expansion])]),
        layer("Masks", lambda x, y: node("Mask_%d_%d" % (x, y), rect(CELL, cell_at(x, y)),
                                          [{"type": "CanvasGroup", "fields": {"alpha": 1}}], [
            node("White", rect(CELL - 4), [image("Board/Cell", [1, 1, 1, 1])]),
            node("Highlight", rect(CELL - 4), [image("Board/Highlight", [0.3, 0.3, 0.35, 0.45]),
                                               {"type": "ImageColorComponent",
                                                "fields": {"imageComponent": ".", "colorType": "SecondaryDimm"}},
                                               {"type": "CanvasGroup", "fields": {"alpha": 0}}], active=False)])),
        layer("Beds", lambda x, y: node("Bed_%d_%d" % (x, y), rect(CELL - 4, cell_at(x, y)))),
        layer("Stripes", lambda x, y: node("Stripe_%d_%d" % (x, y), rect(CELL - 4, cell_at(x, y)))),
        node("Center", rect(3 * CELL + 8), [image("Board/CenterFrame", [1, 1, 1, 1])]),
        layer("Borders", lambda x, y: node("Border_%d_%d" % (x, y), rect(CELL, cell_at(x, y)),
                                            template="Board/CellBorder")),
        layer("Props", lambda x, y: node("Link_%d_%d" % (x, y), rect(CELL, cell_at(x, y)),
                                          [{"type": "ZEVBuildingPropsLink"}],
                                          [node("Props", template="Board/CellProps")])),
        layer("Dice", lambda x, y: node("Die_%d_%d" % (x, y), rect(CELL - 4, cell_at(x, y)))),
        layer("Buttons", lambda x, y: node("Button_%d_%d" % (x, y), rect(CELL, cell_at(x, y)),
                                            [{"type": "Image", "fields": {"sprite": "Board/Cell"}}, button])),
    ]
    fields = {
        "boardCenterGO": "Center",
        "backgroundSprite": "Background",
        "maskingCanvasGroupsMatrix": matrix("Masks/Mask_%d_%d"),
        "bedParentMatrix": matrix("Beds/Bed_%d_%d"),
        "stripeParentMatrix": matrix("Stripes/Stripe_%d_%d"),
        "diceParentMatrix": matrix("Dice/Die_%d_%d"),
        "borderMatrix": matrix("Borders/Border_%d_%d"),
        "buildingPropsLinkMatrix": matrix("Props/Link_%d_%d"),
        "buttonMatrix": matrix("Buttons/Button_%d_%d"),
    }
    size = 7 * CELL + CELL
    return template(node("Board" + expansion, rect(size), [{"type": "ZEVGraphicBoardManager", "fields": fields}],
                         children))


# --- tiles and beds -------------------------------------------------------------------------------

def stripe(art, face_type, count):
    tinted = face_type in ("Base", "Special")
    children = []
    fields = {"stripeToColors": [], "cactusXs": [], "cactusAnimators": []}
    if tinted:
        # A faint plate in the expansion's secondary colour under the lines.
        children.append(node("Plate", rect(fill=True), [image("Board/Cell", [1, 1, 1, 0.35])]))
        fields["stripeToColors"].append("Plate")
    children.append(node("Art", rect(fill=True), [image("Tiles/" + art)]))
    if face_type == "Desert_Cactus":
        for i in range(count):
            name = "Cactus%d" % i
            suffix = "%d_%d" % (count, i)
            children.append(node(name, rect(fill=True),
                                 [{"type": "Animator", "fields": {"controller": "Animators/Cactus"}}],
                                 [node("Burnt", rect(fill=True), [image("Board/CactusBurnt_" + suffix)], active=False),
                                  node("X", rect(fill=True), [image("Board/CactusX_" + suffix)], active=False)]))
            fields["cactusXs"].append(name + "/X")
            fields["cactusAnimators"].append(name)
    return template(node(art + "_stripe", rect(fill=True), [{"type": "ZEVGraphicStripe", "fields": fields}], children))


BEDS = {"Desert_Cactus": "Board/BedSand", "Desert_Oasi": "Board/BedSand", "Desert_Arid": "Board/BedSand",
        "Mountain": "Board/BedStone"}


def bed(art, sprite):
    return template(node(art + "_bed", rect(fill=True), [{"type": "ZEVGraphicBed"}, image(sprite)]))


# --- animators ------------------------------------------------------------------------------------

def cactus_controller():
    return {"assetType": "AnimatorController", "defaultState": "Alive",
            "parameters": [{"name": "burn", "type": "trigger"}, {"name": "reset", "type": "trigger"}],
            "states": [
                {"name": "Alive", "length": 0.1, "tracks": [hold("Burnt", "active", 0)],
                 "transitions": [{"to": "Burnt", "conditions": [condition("burn", "If")]}]},
                {"name": "Burnt", "length": 0.1, "tracks": [hold("Burnt", "active", 1)],
                 "transitions": [{"to": "Alive", "conditions": [condition("reset", "If")]}]}]}


# --- palette --------------------------------------------------------------------------------------

def rgb(hex_color, alpha=1):
    return [round(int(hex_color[i:i + 2], 16) / 255, 4) for i in (1, 3, 5)] + [alpha]


UI_KEYS = ["Primary", "PrimaryBright", "PrimaryDimm", "Secondary", "SecondaryBright", "SecondaryDimm", "Dice",
           "Background", "Text", "TextBright", "Highlight"]
THEMES = {
    # base, secondary, then the interface colours in UI_KEYS order
    "None": ("#2F6F9F", "#B9D8A0", ["#2F6F9F", "#5C9BCB", "#1E4C6E", "#7DAA5C", "#B9D8A0", "#4F7339", "#F4EFE3",
                                    "#E8EEF2", "#1D2733", "#FFFFFF", "#F2C14E"]),
    "Classic": ("#2F6F9F", "#B9D8A0", ["#2F6F9F", "#5C9BCB", "#1E4C6E", "#7DAA5C", "#B9D8A0", "#4F7339", "#F4EFE3",
                                       "#E8EEF2", "#1D2733", "#FFFFFF", "#F2C14E"]),
    "Wood": ("#3E6B35", "#A9C98A", ["#3E6B35", "#6E9E5E", "#27451F", "#8A6B43", "#C9AF86", "#5C462A", "#F1EBDD",
                                    "#E4ECDD", "#1F2A1C", "#FFFFFF", "#E8B84A"]),
    "Desert": ("#B5652D", "#EBC98F", ["#B5652D", "#DB8F56", "#7C431C", "#C9A15E", "#EBC98F", "#8E6B33", "#FBF3E4",
                                      "#F6EBD8", "#3A2514", "#FFFFFF", "#E46B3C"]),
}
CONTENT_COLORS = {"University": "#3D5FA8", "Factory": "#8C4A3C", "Village": "#C7892A", "Research": "#2D8C8C"}
NETWORKS = ["#E4572E", "#2E86AB", "#F3A712", "#76B041", "#9B5DE5", "#00A6A6", "#D1495B", "#5C5C5C"]


def palette():
    ui = {e: dict(zip(UI_KEYS, (rgb(c) for c in THEMES[e][2]))) for e in EXPANSIONS}
    return {
        "assetType": "ColorMap",
        "expansionBaseColor": {e: rgb(THEMES[e][0]) for e in EXPANSIONS},
        "expansionSecondaryColor": {e: rgb(THEMES[e][1]) for e in EXPANSIONS},
        "specialContentColors": {e: {k: rgb(v) for k, v in CONTENT_COLORS.items()} for e in EXPANSIONS},
        "expansionUiColor": ui,
        "scoreColors": {"White": rgb("#FFFFFF"), "Yellow": rgb("#F5C518"), "Red": rgb("#D7263D")},
        "expansionGroupColors": {e: {"Primary": rgb("#4E9A3E"), "Secondary": rgb("#9CCB6B"), "Tertiary": rgb("#D8EAB0")}
                                 for e in EXPANSIONS},
        "networkColors": {e: [rgb(c) for c in NETWORKS] for e in EXPANSIONS},
    }


# --- everything -----------------------------------------------------------------------------------

def generate(out, root):
    out.write("Board/CellBorder", cell_border())
    out.write("Board/CellProps", cell_props())
    for e in EXPANSIONS:
        out.write("Board" + e, board(e))
    for art, (face_type, count) in sorted(art_names(root).items()):
        out.write("Stripe/%s_stripe" % art, stripe(art, face_type, count))
        if face_type in BEDS:
            out.write("Bed/%s_bed" % art, bed(art, BEDS[face_type]))
    out.write("Animators/Cactus", cactus_controller())
    out.write(BUILDING_MATERIAL, {"assetType": "Material", "floats": {"Transition": 0}})
    out.write("ScriptableObjects/ColorMap", palette())
