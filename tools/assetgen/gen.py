#!/usr/bin/env python3
"""Writes the game's configuration assets as JSON under assets/resources."""
import json, os, random, sys

ROOT = sys.argv[1]
ROT = ["Base", "Ninety", "OneHundredEighty", "TwoHundredSeventy",
       "BaseFlipped", "NinetyFlipped", "OneHundredEightyFlipped", "TwoHundredSeventyFlipped"]
atlas = [0]

def write(path, obj):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=2)
        f.write("\n")

def grid(n="", w="", e="", s=""):
    return ["." + (n or ".") + ".", (w or ".") + "." + (e or "."), "." + (s or ".") + "."]

faces = {}
def face(path, ftype, links, rotations, picture, second=None, station=False, custom=-1, cstation=None):
    i = atlas[0]; atlas[0] += 1
    graphics = []
    for r in range(rotations):
        cs = "Normal"
        if cstation == "overpass":
            cs = "OverpassVertical" if r % 2 == 0 else "OverpassHorizontal"
        elif cstation == "simple":
            cs = "OverpassSimpleVertical" if r % 2 == 0 else "OverpassSimpleHorizontal"
        elif cstation:
            cs = cstation
        # Each quarter turn has its own art; a mirrored orientation is drawn as the turn it mirrors, flipped.
        graphics.append({"rotation": ROT[r], "prefabName": "%s_%d" % (picture, r % 4), "XFlipped": r >= 4,
                         "customStation": cs})
    obj = {"type": ftype}
    if station: obj["isStation"] = True
    if second: obj["multiLink"] = True
    obj["faceLinks"] = links
    if second: obj["secondLinks"] = second
    if custom != -1: obj["customDataInt"] = custom
    obj["coordinatesInAtlas"] = [i % 8, i // 8]
    obj["possibleRotations"] = ROT[:rotations]
    obj["prefabNameDictionary"] = graphics
    assert path not in faces
    faces[path] = obj
    write(path, obj)
    return path

R = "DiceFaces/Route/"
# Main route die: straight, curve and T-junction of each road kind.
for kind, L in (("Highway", "H"), ("Railway", "R")):
    face(R + kind + "Straight", "Base", grid(n=L, s=L), 2, kind + "Straight")
    face(R + kind + "Curve", "Base", grid(n=L, e=L), 4, kind + "Curve")
    face(R + kind + "T", "Base", grid(n=L, w=L, e=L), 4, kind + "T")
# Second route die: overpasses (two separate lines) and stations joining highway to railway.
for suffix in ("", "Alt"):
    face(R + "OverpassRoadRail" + suffix, "Base", grid(n="H", s="H"), 2, "OverpassRoadRail",
         second=grid(w="R", e="R"), cstation="simple")
    face(R + "StationStraight" + suffix, "Base", grid(n="H", s="R"), 4, "StationStraight", station=True)
    face(R + "StationCurve" + suffix, "Base", grid(n="H", e="R"), 8, "StationCurve", station=True)
face(R + "OverpassRoadRoad", "Base", grid(n="H", s="H"), 2, "OverpassRoadRoad", second=grid(w="H", e="H"),
     cstation="simple")
face(R + "OverpassRailRail", "Base", grid(n="R", s="R"), 2, "OverpassRailRail", second=grid(w="R", e="R"),
     cstation="simple")
face(R + "RoadStation", "Base", grid(n="H", s="H"), 2, "RoadStation", station=True)
face(R + "RailStation", "Base", grid(n="R", s="R"), 2, "RailStation", station=True)

S = "DiceFaces/Base/"
# Special faces: crossings and stations with three or four sides.
face(S + "Special0", "Special", grid(n="H", w="H", e="H", s="H"), 1, "HighwayCross")
face(S + "Special1", "Special", grid(n="R", w="R", e="R", s="R"), 1, "RailwayCross")
face(S + "Special2", "Special", grid(n="H", e="R", s="H"), 4, "StationRoadT", station=True)
face(S + "Special3", "Special", grid(n="R", e="H", s="R"), 4, "StationRailT", station=True)
face(S + "Special4", "Special", grid(n="H", w="R", e="R", s="H"), 2, "StationCross", station=True,
     cstation="DoubleStation")
face(S + "Special5", "Special", grid(n="H", w="R", e="H", s="R"), 4, "StationCorner", station=True)

W = "DiceFaces/Wood/"
for i in range(6):
    face(W + "Forest%d" % i, "Forest", grid(), 1, "Forest%d" % (i % 3))

D = "DiceFaces/Desert/"
# Cacti score their number unless they dry; oases carry a highway; the arid face starts the pre-turn choice.
cacti = {"Cactus1": 1, "Cactus2": 2, "Cactus3": 3, "Cactus1B": 1, "Cactus2B": 2, "Cactus4": 4}
for name, points in cacti.items():
    face(D + name, "Desert_Cactus", grid(), 1, "Cactus%d" % points, custom=points)
face(D + "OasisStraight", "Desert_Oasi", grid(n="H", s="H"), 2, "OasisStraight")
face(D + "OasisCurve", "Desert_Oasi", grid(n="H", e="H"), 4, "OasisCurve")
face(D + "OasisStraightB", "Desert_Oasi", grid(n="H", s="H"), 2, "OasisStraight")
face(D + "OasisT", "Desert_Oasi", grid(n="H", w="H", e="H"), 4, "OasisT")
face(D + "Arid", "Desert_Arid", grid(), 1, "Arid")
face(D + "AridB", "Desert_Arid", grid(), 1, "Arid")

M = "DiceFaces/Mountain/"
for i in range(6):
    face(M + "Mountain%d" % i, "Mountain", grid(), 8, "Mountain%d" % (i % 3))
for i in range(6):
    face(M + "Rock%d" % i, "Mountain", grid(), 8, "Rock%d" % (i % 2))

def die(name, paths):
    assert len(paths) == 6 and all(p in faces for p in paths)
    write("Dice/" + name, {"faces": paths})
    return [p.split("/")[-1] for p in paths]

dice = {}
dice["Base0"] = die("Base0", [R + n for n in ("HighwayStraight", "HighwayCurve", "HighwayT",
                                              "RailwayStraight", "RailwayCurve", "RailwayT")])
dice["Base1"] = die("Base1", [R + n for n in ("OverpassRoadRail", "StationStraight", "StationCurve",
                                              "OverpassRoadRailAlt", "StationStraightAlt", "StationCurveAlt")])
dice["Challenge0"] = die("Challenge0", [R + n for n in ("HighwayStraight", "RailwayStraight", "HighwayCurve",
                                                        "RailwayCurve", "OverpassRoadRoad", "OverpassRailRail")])
dice["Challenge1"] = die("Challenge1", [R + n for n in ("OverpassRoadRail", "StationStraight", "StationCurve",
                                                        "RoadStation", "RailStation", "StationCurveAlt")])
dice["Wood0"] = die("Wood0", [W + "Forest%d" % i for i in range(6)])
dice["Desert0"] = die("Desert0", [D + n for n in ("Cactus1", "Cactus2", "Cactus3", "OasisStraight", "OasisCurve", "Arid")])
dice["Desert1"] = die("Desert1", [D + n for n in ("Cactus1B", "Cactus2B", "Cactus4", "OasisStraightB", "OasisT", "AridB")])
dice["Mountains0"] = die("Mountains0", [M + "Mountain%d" % i for i in range(6)])
dice["Mountains1"] = die("Mountains1", [M + "Rock%d" % i for i in range(6)])

def layout(name, rows):
    assert len(rows) == 9 and all(len(r) == 9 for r in rows), name
    write("BoardLayout/" + name, {"boardLayout": rows})
    return rows

CLASSIC_RING = ("##H#R#H##", "R", "H", "R")
def ringed(inner, top="##H#R#H##", sides=("R", "H", "R"), bottom=None):
    bottom = bottom or top
    rows = [top]
    for y, row in enumerate(inner, start=1):
        edge = sides[(y - 2) // 2] if y in (2, 4, 6) else "#"
        rows.append(edge + row + edge)
    rows.append(bottom)
    return rows

layout("Classic", ringed(["......."] * 7))
layout("Challenge", ringed(["V.....F",
                            "..U....",
                            "....V..",
                            ".L.....",
                            ".V...U.",
                            "..V.L..",
                            "F.U...V"], top="##R#H#R##", sides=("H", "R", "H")))

def preset(number, name, inner, hidden, top="##H#R#H##", sides=("R", "H", "R")):
    rows = layout(name, ringed(inner, top=top, sides=sides))
    layout(name + "NoMountains", [r.replace("M", ".") for r in rows])
    rng = random.Random(name)
    placed = []
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "M":
                placed.append({"cell": [x, y], "faceIndex": len(placed) % 6, "rotation": ROT[rng.randrange(8)]})
    assert len(placed) >= 3
    write("BoardLayout/PresetConfig/Preset_%d" % number,
          {"layout": name, "noMountainsLayout": name + "NoMountains", "hasPrePlacedDices": True,
           "hiddenDice": hidden, "prePlacedDict": placed})
    return name

presets = [
    preset(1, "Ridge", ["......V",
                        ".M.....",
                        "..M....",
                        "...V...",
                        "....M..",
                        ".....M.",
                        "V......"], "Mountains0"),
    preset(2, "Valley", ["M.....M",
                         "...V...",
                         ".......",
                         ".V...V.",
                         ".......",
                         "...V...",
                         "M.....M"], "Mountains1", top="##R#H#R##", sides=("H", "R", "H")),
    preset(3, "Peaks", [".......",
                        ".M.U.M.",
                        "..V....",
                        ".U.M.U.",
                        "....V..",
                        ".M...M.",
                        "F......"], "Mountains0"),
]

# A scripted first level: the four route faces of every turn are fixed.
script = [
    ("HighwayStraight", "HighwayCurve", "RailwayStraight", "StationStraight"),
    ("HighwayT", "RailwayCurve", "HighwayStraight", "OverpassRoadRail"),
    ("RailwayT", "HighwayCurve", "RailwayStraight", "StationCurve"),
    ("HighwayStraight", "RailwayCurve", "HighwayCurve", "StationStraightAlt"),
    ("RailwayStraight", "HighwayT", "RailwayCurve", "OverpassRoadRailAlt"),
    ("HighwayCurve", "RailwayT", "HighwayStraight", "StationCurveAlt"),
    ("RailwayCurve", "HighwayStraight", "RailwayT", "StationStraight"),
]
write("FixedDices/FirstSteps", {"faces": [[R + n for n in turn] for turn in script]})

SPECIALS = ["Special0", "Special1", "Special2", "Special3", "Special4", "Special5"]
BASIC_GOALS = ["FiveCentralSpaces", "ThreeVillagesWithStations", "FullRowOrColumn", "AtLeastThreeCornerDrawn",
               "FullCentralSpaces", "CircularPath", "ThreeConnectedExits", "FourStationsSameNetwork",
               "HighwaySixLength", "RailwaySixLength", "OppositeExitNetwork", "MiddleExitNetwork"]
DAILY_GOALS = ["NineCentralSpaces", "FiveVillagesWithStations", "AtLeastFourCornerDrawn", "SixStationsSameNetwork",
               "HighwayTwelveLength", "RailwayTwelveLength", "SixConnectedExits", "NineConnectedExits",
               "TwelveConnectedExits"]
WOOD_GOALS = ["Forest5Times", "ForestDiagonal4", "ForestNearExits4"]
DESERT_GOALS = ["Cactus2x2", "CactusRowOrColumn4", "OasisSameNetwork3"]
VILLAGE_GOALS = {"ThreeVillagesWithStations", "FiveVillagesWithStations"}
MULTIPLIERS = ["networkScoreMultiplier", "centralScoreMultiplier", "highwayScoreMultiplier", "railwayScoreMultiplier",
               "villagesScoreMultiplier", "expansionScoreMultiplier", "goalScoreMultiplier", "erroreScoreMultiplier"]

def level(world, number, rng):
    expansion = ["None", "None", "Wood", "Desert"][(world + number) % 4]
    board = rng.choice(["Classic", "Challenge", "Challenge"] + presets)
    villages = sum(row.count("V") for row in json.load(open(os.path.join(ROOT, "BoardLayout/%s.json" % board)))["boardLayout"])
    pool = [g for g in BASIC_GOALS + DAILY_GOALS
            if not (g == "ThreeVillagesWithStations" and villages < 3) and not (g == "FiveVillagesWithStations" and villages < 5)]
    goals = rng.sample(pool, 2) + [rng.choice({"Wood": WOOD_GOALS, "Desert": DESERT_GOALS}.get(expansion, pool))]
    while len(set(goals)) < 3:
        goals[2] = rng.choice(pool)
    config = {"useCustomBaseDices": False, "useCustomSpecialDices": False,
              "hasRandomSeed": False, "fixedSeed": rng.randrange(1, 2**31 - 1),
              "layout": board, "baseDices": ["Base0", "Base0", "Challenge0", "Challenge1"] if board == "Challenge"
              else ["Base0", "Base0", "Base0", "Base1"],
              "specialDiceFaces": SPECIALS,
              "expansionDices": {"Wood": ["Wood0", "Wood0"], "Desert": ["Desert0", "Desert1"]}.get(expansion, []),
              "activeExpansion": expansion, "goals": goals,
              "turnCount": 7, "earlyGoalValue": 4, "lateGoalValue": 1}
    for m in MULTIPLIERS:
        config[m] = 1
    # One modifier per level makes each day a little different.
    config[rng.choice(MULTIPLIERS[:6])] = 2
    if board in presets:
        src = json.load(open(os.path.join(ROOT, "BoardLayout/PresetConfig/Preset_%d.json" % (presets.index(board) + 1))))
        config.update(hasPrePlacedDices=True, hiddenDice=src["hiddenDice"], prePlacedDict=src["prePlacedDict"])
    if world == 1 and number == 1:
        config.update(hasFixedDices=True, fixedDicesSO="FirstSteps", layout="Classic",
                      baseDices=["Base0", "Base0", "Base0", "Base1"], activeExpansion="None", expansionDices=[],
                      goals=["ThreeConnectedExits", "HighwaySixLength", "FourStationsSameNetwork"])
        for k in ("hasPrePlacedDices", "hiddenDice", "prePlacedDict"):
            config.pop(k, None)
    write("GameConfig/Levels/%d-%d_Config" % (world, number), config)

rng = random.Random(20240611)
for world in range(1, 27):
    for number in range(1, 4):
        level(world, number, rng)

# A board whose mountains cannot be taken away (no mountain-free layout): the chooser hides it when mountains
# are switched off. Numbered 10 so that the list is ordered by number, not by name. Kept out of `presets`,
# which the levels draw from.
summit = layout("Summit", ringed([".......",
                                  "..M.M..",
                                  ".V...V.",
                                  "...M...",
                                  ".U...F.",
                                  "..M.M..",
                                  "......."]))
write("BoardLayout/PresetConfig/Preset_10", {"layout": "Summit", "hasPrePlacedDices": True, "hiddenDice": "Mountains1",
      "prePlacedDict": [{"cell": [x, y], "faceIndex": i % 6, "rotation": ROT[(3 * i) % 8]}
                        for i, (x, y) in enumerate([(x, y) for y, row in enumerate(summit) for x, c in enumerate(row) if c == "M"])]})

# With an expansion a preset's hidden die is named with the expansion after it ("Mountains0_Wood").
for hidden in ("Mountains0", "Mountains1"):
    for suffix in ("_Wood", "_Desert"):
        write("Dice/" + hidden + suffix, {"faces": [M + ("Mountain%d" if hidden == "Mountains0" else "Rock%d") % i for i in range(6)]})

# Game-over decoration per expansion.
def props(center, outer):
    return {"centerWeights": [5, 4, 3, 2, 1], "centerPropsGroups": [{"baseName": b, "weigth": w, "variantCount": v} for b, w, v in center],
            "outerWeigths": [1, 2, 3, 4, 5], "outerPropsGroups": [{"baseName": b, "weigth": w, "variantCount": v} for b, w, v in outer]}
write("PropsConfig/MainPropsSO", {"propsDict": [
    dict(expansion="None", **props([("House", 3, 3), ("Tree", 2, 2)], [("Field", 2, 3), ("Tree", 3, 2)])),
    dict(expansion="Classic", **props([("House", 3, 3), ("Tree", 2, 2)], [("Field", 2, 3), ("Tree", 3, 2)])),
    dict(expansion="Wood", **props([("Cabin", 2, 2), ("Pine", 4, 3)], [("Pine", 4, 3), ("Rock", 1, 2)])),
    dict(expansion="Desert", **props([("Tent", 2, 2), ("Cactus", 3, 3)], [("Dune", 3, 2), ("Rock", 2, 2)])),
]})
print("faces", len(faces), "dice", len(dice))
