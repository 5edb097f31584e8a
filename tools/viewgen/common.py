"""What the view modules share: template nodes, animator tracks and conditions, the data set's art names."""
import glob
import json
import os


def template(root):
    return {"assetType": "Template", "root": root}


def node(name, rect=None, components=(), children=(), active=True, template=None):
    n = {}
    if template:
        n["template"] = template
    n["name"] = name
    if not active:
        n["active"] = False
    if rect:
        n["rect"] = rect
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


# --- animators ------------------------------------------------------------------------------------

def condition(parameter, mode, threshold=0):
    return {"parameter": parameter, "mode": mode, "threshold": threshold}


def hold(path, prop, value):
    return {"path": path, "property": prop, "step": True, "keys": [{"time": 0, "value": value}]}


def curve(path, prop, points):
    """Straight lines through (time, value) points."""
    keys = []
    for i, (t, v) in enumerate(points):
        key = {"time": t, "value": v}
        if i > 0:
            key["inTangent"] = (v - points[i - 1][1]) / (t - points[i - 1][0])
        if i + 1 < len(points):
            key["outTangent"] = (points[i + 1][1] - v) / (points[i + 1][0] - t)
        keys.append(key)
    return {"path": path, "property": prop, "keys": keys}


def ramp(path, prop, start, end, seconds):
    return curve(path, prop, [(0, start), (seconds, end)])


# --- the data set ---------------------------------------------------------------------------------

def art_names(root):
    """Every art name of the faces under root, with its face type and, for cacti, their count."""
    arts = {}
    for path in sorted(glob.glob(os.path.join(root, "DiceFaces", "*", "*.json"))):
        with open(path) as f:
            face = json.load(f)
        if "assetType" in face:
            continue
        for graphic in face.get("prefabNameDictionary", []):
            arts.setdefault(graphic["prefabName"], (face.get("type", "Empty"), face.get("customDataInt", -1)))
    return arts


WHITE = [1, 1, 1, 1]


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def stretch(inset=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]}


def at(x, y, w, h, anchor=(0.5, 0.5), pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": [x, y], "sizeDelta": [w, h]}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def image(sprite, color=WHITE, hits=False):
    return comp("Image", sprite=sprite, color=list(color), raycastTarget=hits)
