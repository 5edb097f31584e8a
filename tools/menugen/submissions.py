"""The templates of the rules and modifiers popup (its special-rule markers drawn inside it). Called from gen.py with gen's own helpers (write, node, comp, text, ltext, image, at, stretch).
"""

# The rows by marker name, in slot order, with their text keys.
MARKERS = [("CustomTurns", "MODIFIER_ROW_TURNS"), ("CustomDice", "MODIFIER_ROW_DICE"),
           ("Exits", "MODIFIER_ROW_EXITS"), ("CentreTiles", "MODIFIER_ROW_CENTRE"),
           ("LongestRoad", "MODIFIER_ROW_HIGHWAY"), ("LongestRail", "MODIFIER_ROW_RAILWAY"),
           ("Villages", "MODIFIER_ROW_VILLAGES"), ("Expansion", "MODIFIER_ROW_EXPANSION"),
           ("Errors", "MODIFIER_ROW_ERRORS")]
RED = [0.80, 0.25, 0.22, 1]
GREEN = [0.27, 0.62, 0.32, 1]
GREY = [0.45, 0.45, 0.45, 1]


def write_all(g):
    def marker(name, rect):
        # The number sits on the marker; the three marks are hidden until a multiplier shows one.
        def mark(node_name, color, label):
            return g.node(node_name, g.at(1, 0, -14, 14, 36, 36), [g.image("UI/Circle", color, False)],
                          [g.node("Sign", g.stretch(), [g.text(label, 26, g.WHITE)])], active=False)
        return g.node(name, rect,
                      [g.comp("DailyModifier", negativeGo="Negative", positiveGo="Positive", zeroGo="Zero",
                              diceText="Number")],
                      [g.node("Icon", g.stretch(), [g.image("UI/Circle", g.TEAL, False)]),
                       g.node("Number", g.stretch(), [g.text("", 38, g.WHITE)]),
                       mark("Negative", RED, "-"), mark("Positive", GREEN, "+"), mark("Zero", GREY, "0")])

    # Every optional part starts hidden: the openings that only explain the expansion rely on it.
    def row(index, name, key):
        children = [marker("Marker", g.at(0, 0.5, 60, 0, 96, 96)),
                    g.node("Label", {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [-140, 0],
                                     "anchoredPosition": [60, 0]}, [g.ltext(key, 36, g.INK, h=0)])]
        if index >= 2:
            children.append(g.node("Description", {"anchorMin": [0, 0], "anchorMax": [1, 0.5],
                                                   "sizeDelta": [-140, 0], "anchoredPosition": [60, 0]},
                                   [g.text("", 30, g.INK, h=0)]))
        return g.node("Slot%d_%s" % (index, name), {"sizeDelta": [860, 110]},
                      [g.comp("LayoutElement", preferredHeight=110)], children, active=False)

    def note(name, key):
        return g.node(name, {"sizeDelta": [860, 90]}, [g.comp("LayoutElement", preferredHeight=90)],
                      [g.node("Label", g.stretch(inset=(40, 0)), [g.ltext(key, 32, g.INK, h=0)])], active=False)

    def divider(name):
        return g.node(name, {"sizeDelta": [860, 8]}, [g.comp("LayoutElement", preferredHeight=8),
                                                     g.image("", g.TEAL, False)], active=False)

    def expansion_panel(e):
        return g.node(e + "Rules", {"sizeDelta": [860, 200]}, [g.comp("LayoutElement", preferredHeight=200)],
                      [g.node("Label", g.stretch(0, 0.45, 1, 1, inset=(40, 0)),
                              [g.ltext("MODIFIER_EXPANSION_RULES_" + e.upper(), 32, g.INK, h=0)]),
                       g.node("RulebookButton", g.at(0.5, 0, 0, 50, 420, 90),
                              [g.image("Menu/Button", g.TEAL), g.comp("Button", targetGraphic=".")],
                              [g.node("Label", g.stretch(inset=(20, 0)),
                                      [g.ltext("MODIFIER_BTN_RULEBOOK", 36, g.WHITE)])])], active=False)

    rows = [row(i, name, key) for i, (name, key) in enumerate(MARKERS)]
    list_children = ([divider("ExpansionRulesDivider"), expansion_panel("Wood"), expansion_panel("Desert"),
                      rows[0], rows[1], divider("ScoreModifiersDivider")] + rows[2:] +
                     [note("MountainsSlot", "MODIFIER_MOUNTAINS"), note("GoalsSlot", "MODIFIER_NEGATIVE_GOALS")])
    rows_path = "Dialog/Rows/"
    slot_paths = [rows_path + "Slot%d_%s" % (i, name) for i, (name, _) in enumerate(MARKERS)]
    fields = {
        "closeButton": "Dialog/Close", "okButton": "Dialog/OkRow/OkButton", "velina": "Velina",
        "okRow": "Dialog/OkRow",
        "expansionRules": [rows_path + "WoodRules", rows_path + "DesertRules"],
        "dynamicColors": ".",
        "expansionRulesDivider": rows_path + "ExpansionRulesDivider",
        "scoreModifiresDivider": rows_path + "ScoreModifiersDivider",
        "specialRulesSlots": slot_paths,
        "descriptions": [p + "/Description" for p in slot_paths[2:]],
        "mountainsSlot": rows_path + "MountainsSlot", "goalsSlot": rows_path + "GoalsSlot",
    }
    dialog = g.node("Dialog", g.at(0.5, 0.5, 0, 0, 960, 1500), [g.image("Menu/Panel", g.PANEL)], [
        g.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -75],
                          "sizeDelta": [-40, 110]},
               [g.image("Menu/Panel", g.TEAL, False)],
               [g.node("Title", g.stretch(inset=(60, 0)), [g.ltext("MODIFIER_POPUP_TITLE", 54, g.WHITE)])]),
        g.node("Close", g.at(1, 1, -40, -40, 96, 96),
               [g.image("UI/Circle", [0.85, 0.3, 0.25, 1]), g.comp("Button", targetGraphic=".")],
               [g.node("Icon", g.stretch(inset=(34, 34)), [g.image("Icon/Cross", g.WHITE, False)])]),
        g.node("Rows", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                        "anchoredPosition": [0, -150], "sizeDelta": [860, 1180]},
               [g.comp("VerticalLayoutGroup", spacing=8, childControlHeight=True, childForceExpandHeight=False,
                       childForceExpandWidth=False)], list_children),
        g.node("OkRow", g.at(0.5, 0, 0, 90, 860, 120), None,
               [g.node("OkButton", g.at(0.5, 0.5, 0, 0, 380, 110),
                       [g.image("Menu/Button", g.ORANGE), g.comp("Button", targetGraphic=".")],
                       [g.node("Label", g.stretch(inset=(20, 0)), [g.ltext("POPUP_BTN_OK", 44, g.WHITE)])])],
               active=False)])
    g.write("Popups/Proto/Modifiers_InfoPopup.json", g.template(g.node(
        "Modifiers_InfoPopup", g.stretch(),
        [g.comp("ModifiersInfoPopup", **fields), g.comp("DynamicColorsHelper")],
        [g.node("Velina", g.stretch(), [g.image("", g.SHADE), g.comp("Button", targetGraphic=".")]), dialog])))

