"""The daily challenge's widgets: the nine special-rule markers (also placed by the match's score popup), the
rows of today's and yesterday's challenge and the details popup. Called once from gen.py, which passes itself
for the node helpers."""
import create_game

MARKER_FOLDER = "LayoutElements/Proto/DailyModifiers/"
# Marker name to its caption, in slot order.
MARKERS = [("CustomTurns", "DAILY_RULE_TURNS"), ("CustomDice", "DAILY_RULE_DICE"), ("Exits", "HUD_ROW_EXITS"),
           ("CentreTiles", "HUD_ROW_CENTRE"), ("LongestRoad", "HUD_ROW_ROAD"), ("LongestRail", "HUD_ROW_RAIL"),
           ("Villages", "HUD_ROW_VILLAGES"), ("Expansion", "HUD_ROW_EXPANSION"), ("Errors", "HUD_ROW_ERRORS")]
TODAY_ROW = "LayoutElements/Proto/DailySlot"
YESTERDAY_ROW = "LayoutElements/Proto/YesterdaySlot"
DETAILS = "Popups/Proto/DailyDetailsPopup"
REDEEM = "Popups/Proto/RedeemPopup"
TYPE_TOGGLE = "Buttons/ZEVOT/Blueprints/LeaderboardTypeToggle"
TOGGLE_ANIMATOR = "Animators/ExpansionToggle"
SHINE_ANIMATOR = "Animators/DailyRedeemShine"
RED = [0.80, 0.25, 0.22, 1]
GREEN = [0.25, 0.62, 0.32, 1]
GREY = [0.5, 0.5, 0.5, 1]
MARKER_BG = [0.93, 0.95, 0.98, 1]
# A marker is authored at the size of the score popup's slots; the menus scale it up.
SLOT_W, SLOT_H, MENU_SCALE = 190, 24, 2.2


def write_all(g):
    global G
    G = g
    create_game.G = g
    for name, key in MARKERS:
        g.write(MARKER_FOLDER + name + ".json", marker(name, key))
    g.write(TODAY_ROW + ".json", today_row())
    g.write(YESTERDAY_ROW + ".json", yesterday_row())
    g.write(DETAILS + ".json", details_popup())
    g.write(REDEEM + ".json", redeem_popup())
    g.write(TYPE_TOGGLE + ".json", type_toggle())
    g.write(SHINE_ANIMATOR + ".json", shine_animator())


def shine_animator():
    # The halo of the leaderboard button breathes while reward points wait.
    def scale(keys):
        return [{"path": "", "property": axis, "keys": [{"time": t, "value": v} for t, v in keys]}
                for axis in ("localScale.x", "localScale.y")]
    return {"assetType": "AnimatorController", "defaultState": "Idle",
            "parameters": [{"name": "Shine", "type": "bool", "default": 0}],
            "states": [
                {"name": "Idle", "length": 0.1, "tracks": scale([(0, 1)]),
                 "transitions": [{"to": "Pulse", "conditions": [{"parameter": "Shine", "mode": "If", "threshold": 0}]}]},
                {"name": "Pulse", "length": 1.2, "loop": True, "tracks": scale([(0, 1), (0.6, 1.07), (1.2, 1)]),
                 "transitions": [{"to": "Idle", "duration": 0.1,
                                  "conditions": [{"parameter": "Shine", "mode": "IfNot", "threshold": 0}]}]}]}


def type_toggle():
    # One board type of the landscape boards page; the page sets its label by type.
    return G.template(G.node("LeaderboardTypeToggle", {"sizeDelta": [240, 110]},
        [G.image("Menu/Panel", G.WHITE), G.comp("Toggle", targetGraphic=".", graphic="On"),
         G.comp("Animator", controller={"asset": TOGGLE_ANIMATOR}),
         G.comp("ExpansionToggle", expansionName="Name", toggle=".", animator=".")],
        [G.node("On", G.stretch(inset=(-12, -12)), [G.image("Menu/Panel", G.TEAL, False), colour("Primary")]),
         G.node("Face", G.stretch(inset=(8, 8)), [G.image("Menu/Panel", G.WHITE, False)]),
         G.node("Name", G.stretch(inset=(16, 0)), [G.text("", 34, G.INK, richText=False)])]))


def marker(name, key):
    fields = {}
    children = [G.node("Back", G.stretch(), [G.image("Menu/Panel", MARKER_BG, False)]),
                G.node("Caption", G.stretch(0, 0, 0.7, 1, inset=(8, 0)), [G.ltext(key, 13, G.INK, h=0)])]
    if name == "CustomTurns":
        fields["diceText"] = "Text"
        children.append(G.node("Text", G.stretch(0.7, 0, 1, 1), [G.text("", 15, G.TEAL)]))
    elif name != "CustomDice":
        fields.update(negativeGo="Marks/Negative", zeroGo="Marks/Zero", positiveGo="Marks/Positive")
        children.append(G.node("Marks", G.stretch(0.7, 0, 1, 1), None, [
            G.node("Negative", G.at(0.5, 0.5, 0, 0, 16, 16), [G.image("UI/Circle", RED, False)],
                   [G.node("Sign", G.stretch(), [G.text("-", 13, G.WHITE)])], active=False),
            G.node("Zero", G.at(0.5, 0.5, 0, 0, 16, 16), [G.image("UI/Circle", GREY, False)],
                   [G.node("Sign", G.stretch(), [G.text("0", 11, G.WHITE)])], active=False),
            G.node("Positive", G.at(0.5, 0.5, 0, 0, 16, 16), [G.image("UI/Circle", GREEN, False)],
                   [G.node("Sign", G.stretch(), [G.text("+", 13, G.WHITE)])], active=False)]))
    return G.template(G.node(name, G.stretch(), [G.comp("DailyModifier", **fields)], children))


def colour(color_type):
    return G.comp("DynamicImageColorComponent", imageComponent=".", colorType=color_type)


def slots(prefix, x0, y0, columns, count, active=False, scale=MENU_SCALE):
    """Marker slots, `columns` to a line, scaled up from the score popup's size."""
    w, h = SLOT_W * scale, SLOT_H * scale
    out = []
    for k in range(count):
        rect = G.at(0, 1, x0 + (k % columns) * (w + 14) + w / 2, y0 - (k // columns) * (h + 10) - h / 2,
                    SLOT_W, SLOT_H)
        rect["localScale"] = [scale, scale, 1]
        out.append(G.node("%s%d" % (prefix, k), rect, active=active))
    return out


def avatar(name, rect):
    return G.node(name, rect, [G.image("UI/Circle", [0.85, 0.85, 0.85, 1], False)],
                  [G.node("Picture", G.stretch(inset=(8, 8)), [G.image("", G.WHITE, False)])])


def goal_thumb(i, y):
    # Each goal: its frame, then its visible part (the thumbnail and the multiplier mark).
    return G.node("Goal%d" % i, G.at(1, 1, -100, y, 120, 120), [G.image("", [0, 0, 0, 0], False)], [
        G.node("Frame", G.stretch(), [G.image("Menu/Panel", [0.85, 0.85, 0.85, 1], False)]),
        G.node("Shown", G.stretch(), None, [
            G.node("Thumb", G.stretch(inset=(12, 12)), [G.image("", G.WHITE, False)]),
            G.node("Multiplier", G.at(1, 1, -14, -14, 36, 36), [G.image("UI/Circle", RED, False)],
                   [G.node("Sign", G.stretch(), [G.text("-", 28, G.WHITE)])], active=False)])])


def today_row():
    """The board at the left, the first five markers beside it, the goals at the right; the second line of
    markers under the board."""
    side = create_game.CELL * 7 + 12
    goals = [goal_thumb(i, -150 - 135 * i) for i in range(3)]
    marker_slots = slots("Slot", 320, -90, 1, 5)
    second = G.node("SecondRow", G.stretch(), None, [], active=False)
    # Slots 5 to 8 make the second line; they sit in it so it hides them together.
    second["children"] = slots("Slot", 30, -410, 2, 9)[5:]
    return G.template(G.node("DailySlot", {"sizeDelta": [1000, 680]}, [
        G.comp("LayoutElement", preferredWidth=1000, preferredHeight=680), G.image("Menu/Panel", G.WHITE),
        G.comp("Button", targetGraphic="."),
        G.comp("DynamicColorsHelper", dynamicImageColors=["Band"], dynamicTmpColors=[]),
        G.comp("DailySlot", myButton=".", myAvatar="Avatar/Picture", board="Preview",
               goalImages=["Goals/Goal%d/Shown/Thumb" % i for i in range(3)],
               goalGos=["Goals/Goal%d" % i for i in range(3)],
               goalMultipliers=["Goals/Goal%d/Shown/Multiplier" % i for i in range(3)],
               specialRulesSlots=["Rules/Slot%d" % k for k in range(5)] +
                                 ["Rules/SecondRow/Slot%d" % k for k in range(5, 9)],
               specialRulesSecondRow="Rules/SecondRow", todayLeaderboard="Leaderboard", colorsHelper=".")], [
        G.node("Band", G.stretch(0, 0.91, 1, 1), [G.image("Menu/Panel", G.TEAL, False), colour("Primary")],
               [G.node("Title", G.stretch(inset=(40, 0)), [G.ltext("LABEL_TODAY_CHALLENGE", 40, G.WHITE, h=0)])]),
        create_game.preview("Preview", G.at(0, 1, 30 + side / 2, -90 - side / 2, side, side)),
        G.node("Rules", G.stretch(), None, marker_slots + [second]),
        G.node("Goals", G.stretch(), None, goals),
        avatar("Avatar", G.at(1, 1, -80, -30, 56, 56)),
        G.node("Leaderboard", G.at(1, 0, -100, 60, 160, 80),
               [G.image("Menu/Button", G.ORANGE), G.comp("Button", targetGraphic=".")],
               [G.node("Icon", G.stretch(inset=(44, 16)), [G.image("Menu/IconStar", G.WHITE, False)])])]))


def yesterday_row():
    side = create_game.CELL * 7 + 12
    return G.template(G.node("YesterdaySlot", {"sizeDelta": [1000, 420]}, [
        G.comp("LayoutElement", preferredWidth=1000, preferredHeight=420), G.image("Menu/Panel", G.WHITE),
        G.comp("DynamicColorsHelper", dynamicImageColors=["Band"], dynamicTmpColors=[]),
        G.comp("YesterdaySlot", dynamicColors=".", winnerScore="Winner/Score", winnerUsername="Winner/Name",
               winnerAvatar="Winner/Avatar/Picture", myAvatar="Mine/Avatar/Picture", personalScore="Mine/Score",
               personalRank="Mine/Rank", leaderboardButton="Leaderboard", detailsButton="Details",
               board="Preview", didntPlayGo="Mine/DidntPlay", didPlayGo="Mine/DidPlay")], [
        G.node("Band", G.stretch(0, 0.86, 1, 1), [G.image("Menu/Panel", G.TEAL, False), colour("Primary")],
               [G.node("Title", G.stretch(inset=(40, 0)), [G.ltext("LABEL_YESTERDAY_CHALLENGE", 40, G.WHITE, h=0)])]),
        create_game.preview("Preview", G.at(0, 0, 30 + side / 2, 20 + side / 2, side, side)),
        G.node("Winner", G.at(0, 1, 560, -150, 380, 110), None, [
            avatar("Avatar", G.at(0, 0.5, 50, 0, 90, 90)),
            G.node("Name", G.at(0, 0.5, 240, 22, 280, 50), [G.text("", 34, G.INK, h=0, richText=False)]),
            G.node("Score", G.at(0, 0.5, 240, -28, 280, 50), [G.text("", 38, G.TEAL, h=0)])]),
        G.node("Mine", G.at(0, 1, 560, -280, 380, 110), None, [
            avatar("Avatar", G.at(0, 0.5, 50, 0, 90, 90)),
            G.node("Rank", G.at(0, 0.5, 170, 0, 100, 60), [G.text("", 38, G.ORANGE)]),
            G.node("Score", G.at(0, 0.5, 300, 0, 140, 60), [G.text("", 38, G.INK)]),
            G.node("DidPlay", G.at(1, 0.5, -10, 0, 20, 20), [G.image("UI/Circle", GREEN, False)], active=False),
            G.node("DidntPlay", G.at(1, 0.5, -10, 0, 20, 20), [G.image("UI/Circle", GREY, False)], active=False)]),
        G.node("Details", G.at(1, 0, -230, 56, 160, 76),
               [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
               [G.node("Label", G.stretch(inset=(12, 0)), [G.text("i", 40, G.WHITE)])]),
        G.node("Leaderboard", G.at(1, 0, -60, 56, 100, 76),
               [G.image("Menu/Button", G.ORANGE), G.comp("Button", targetGraphic=".")],
               [G.node("Icon", G.stretch(inset=(22, 14)), [G.image("Menu/IconStar", G.WHITE, False)])])]))


def details_popup():
    side = create_game.CELL * 7 + 12
    w, h = 980, 1800
    goal = create_game.GOAL_SLOT
    goals = []
    for i in range(3):
        card = {"template": goal, "name": "Goal%d" % i, "rect": G.at(0.5, 1, 0, -570 - 230 * i, 820, 220)}
        goals.append(card)
    dice = [G.node("Die%d" % d, G.at(0, 1, 40 + 440 * (d % 2) + 210, -30 - 64 * (d // 2), 420, 56),
                   [G.image("Menu/Panel", MARKER_BG, False)], [
                       G.node("Faces", G.stretch(inset=(12, 6)), [G.text("", 40, G.INK, h=0)])], active=False)
            for d in range(4)]
    scores = G.node("Scores", G.at(0.5, 1, 0, -1450, w - 80, 150), [G.image("Menu/Panel", MARKER_BG, False)], [
        avatar("BestAvatar", G.at(0, 0.5, 70, 0, 100, 100)),
        G.node("BestName", G.at(0, 0.5, 280, 26, 300, 50), [G.text("", 34, G.INK, h=0, richText=False)]),
        G.node("BestScore", G.at(0, 0.5, 280, -28, 300, 50), [G.text("", 38, G.TEAL, h=0)]),
        avatar("MyAvatar", G.at(1, 0.5, -300, 0, 100, 100)),
        G.node("MyScore", G.at(1, 0.5, -130, 0, 200, 60), [G.text("", 44, G.ORANGE)])])
    dialog = G.node("Dialog", G.at(0.5, 0.5, 0, 0, w, h), [G.image("Menu/Panel", G.PANEL)], [
        G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -75],
                          "sizeDelta": [-40, 110]}, [G.image("Menu/Panel", G.TEAL, False), colour("Primary")],
               [G.node("Title", G.stretch(inset=(200, 0)), [G.text("", 54, G.WHITE)])]),
        G.node("Close", G.at(1, 1, -70, -75, 90, 90),
               [G.image("UI/Circle", [0.85, 0.3, 0.25, 1]), G.comp("Button", targetGraphic=".")],
               [G.node("Icon", G.stretch(inset=(30, 30)), [G.image("Icon/Cross", G.WHITE, False)])]),
        G.node("Info", G.at(0, 1, 70, -75, 90, 90),
               [G.image("UI/Circle", G.ORANGE), G.comp("Button", targetGraphic=".")],
               [G.node("Label", G.stretch(), [G.text("i", 54, G.WHITE)])]),
        create_game.preview("Board", G.at(0, 1, 40 + side / 2, -160 - side / 2, side, side)),
        G.node("SpecialRules", G.stretch(), None, slots("Slot", 40 + side + 20, -160, 2, 9, scale=1.6)),
        G.node("Goals", G.stretch(), None, goals),
        G.node("CustomDice", G.at(0.5, 1, 0, -1250, w, 200), None, [
            G.node("Base", G.stretch(), None, dice, active=False),
            G.node("Special", G.stretch(), None, [
                G.node("Faces", G.at(0.5, 1, 0, -160, 860, 56), [G.image("Menu/Panel", MARKER_BG, False)], [
                    G.node("Text", G.stretch(inset=(12, 6)), [G.text("", 40, G.INK, h=0)])], active=False)],
                active=False)]),
        scores,
        G.node("Play", G.at(0.5, 1, 0, -1650, 520, 140),
               [G.image("Menu/Button", G.ORANGE), G.comp("Button", targetGraphic=".")],
               [G.node("Label", G.stretch(inset=(24, 0)), [G.ltext("GAMEDETAIL_BTN_PLAY", 56, G.WHITE)])])])
    fields = dict(dynamicColors=".", expansionTitle="Dialog/Header/Title", closeButton="Dialog/Close",
                  playButton="Dialog/Play", infoButton="Dialog/Info", scoresPanel="Dialog/Scores",
                  overallBestText="Dialog/Scores/BestScore", overallBestAvatar="Dialog/Scores/BestAvatar/Picture",
                  overallBestUsername="Dialog/Scores/BestName", personalAvatar="Dialog/Scores/MyAvatar/Picture",
                  personalRank="Dialog/Scores/MyScore",
                  challengeGoals=["Dialog/Goals/Goal%d" % i for i in range(3)], boardPreview="Dialog/Board",
                  specialRulesSlots=["Dialog/SpecialRules/Slot%d" % k for k in range(9)],
                  specialRulesParent="Dialog/SpecialRules",
                  customBaseDicesTexts=["Dialog/CustomDice/Base/Die%d/Faces" % d for d in range(4)],
                  customBaseDicesParent="Dialog/CustomDice/Base",
                  customSpecialDicesTexts="Dialog/CustomDice/Special/Faces/Text",
                  customSpecialDicesParent="Dialog/CustomDice/Special")
    return G.template(G.node("DailyDetailsPopup", G.stretch(), [
        G.comp("DynamicColorsHelper", dynamicImageColors=["Dialog/Header"], dynamicTmpColors=[]),
        G.comp("DailyDetailsPopup", **fields)], [
        G.node("Velina", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [2400, 2400]},
               [G.image("", G.SHADE)]), dialog]))


def bar(name, rect, colour):
    return G.node(name, rect, [G.image("Menu/Button", [0.85, 0.85, 0.85, 1], False),
                               G.comp("Slider", fillRect="Fill", interactable=False)],
                  [G.node("Fill", G.stretch(), [G.image("Menu/Button", colour, False)])])


def redeem_popup():
    """Kept hidden on the daily page; the lobby shows it when points wait."""
    w, h = 960, 1300
    yesterday = G.node("Yesterday", G.at(0.5, 1, 0, -260, w - 80, 190), [G.image("Menu/Panel", MARKER_BG, False)], [
        G.node("Rank", G.at(0.5, 1, 0, -50, w - 140, 70), [G.text("", 44, G.INK)]),
        G.node("Gain", G.at(0.5, 0, 0, 50, w - 140, 70), [G.text("", 44, G.TEAL)])])
    points = G.node("Points", G.at(0.5, 1, 0, -560, w - 80, 330), [G.image("Menu/Panel", MARKER_BG, False)], [
        avatar("Avatar", G.at(0, 1, 110, -90, 130, 130)),
        G.node("Total", G.at(0, 1, 560, -60, 560, 80), [G.text("", 64, G.ORANGE)]),
        G.node("ToGo", G.at(0, 1, 560, -140, 560, 60), [G.text("", 44, G.INK)]),
        bar("Bar", G.at(0.5, 0, 0, 60, w - 200, 34), G.ORANGE),
        G.node("Sparkles", G.at(0.5, 0.5, 0, 0, 10, 10),
               [G.comp("ParticleSystem", playOnAwake=False, loop=True, duration=1, rateOverTime=30,
                       startLifetime=0.6)]),
        G.node("Warning", G.at(1, 1, -50, -40, 50, 50), [G.image("UI/Circle", G.ORANGE, False)],
               [G.node("Sign", G.stretch(), [G.text("!", 40, G.WHITE)])], active=False)])
    experience = G.node("Experience", G.at(0.5, 0, 0, 340, w - 80, 260), [G.image("Menu/Panel", MARKER_BG, False)], [
        avatar("Avatar", G.at(0, 1, 110, -90, 130, 130)),
        G.node("Medal", G.at(0, 1, 290, -90, 110, 110),
               [G.comp("Animator")],
               [G.node("Image", G.stretch(), [G.image("MedalsNew/0 medal", G.WHITE, False)])]),
        G.node("Level", G.at(1, 1, -110, -90, 160, 100), [G.text("", 64, G.TEAL)]),
        G.node("Exp", G.at(0.5, 0, 0, 100, w - 200, 50), [G.text("", 36, G.INK)]),
        bar("Bar", G.at(0.5, 0, 0, 44, w - 200, 34), [1, 0.83, 0, 1])])
    dialog = G.node("Dialog", G.at(0.5, 0.5, 0, 0, w, h), [G.image("Menu/Panel", G.PANEL)], [
        G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -75],
                          "sizeDelta": [-40, 110]}, [G.image("Menu/Panel", G.TEAL, False)],
               [G.node("Title", G.stretch(inset=(60, 0)), [G.ltext("LEADERBOARD_REDEEM", 54, G.WHITE)])]),
        yesterday, points, experience,
        G.node("Skip", G.at(0.5, 0, -240, 150, 400, 120),
               [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
               [G.node("Label", G.stretch(inset=(20, 0)), [G.ltext("SCOREATTACK_RESULTS_SKIP", 44, G.WHITE)])]),
        G.node("Acknowledge", G.at(0.5, 0, 240, 150, 400, 120),
               [G.image("Menu/Button", G.ORANGE), G.comp("Button", targetGraphic=".")],
               [G.node("Label", G.stretch(inset=(20, 0)), [G.ltext("POPUP_BTN_OK", 44, G.WHITE)])]),
        G.node("Loading", G.stretch(), [G.image("Menu/Panel", G.PANEL)],
               [G.node("Wheel", G.at(0.5, 0.5, 0, 0, 200, 200), [G.image("Loading/Wheel", G.ORANGE, False),
                G.comp("Animator", controller={"asset": "Loading/WheelAnimator"})])], active=False)])
    fields = dict(leaderboardLoadingPatch="Dialog/Loading", acknowledgeButton="Dialog/Acknowledge",
                  skipRewardButton="Dialog/Skip", playerExperienceSlider="Dialog/Experience/Bar",
                  avatarImage="Dialog/Experience/Avatar/Picture", playerLevelLabel="Dialog/Experience/Level",
                  playerExperienceLabel="Dialog/Experience/Exp", medalImage="Dialog/Experience/Medal/Image",
                  playerRedeemSlider="Dialog/Points/Bar", avatarImage2="Dialog/Points/Avatar/Picture",
                  playerTotalRedeemedText="Dialog/Points/Total", playerYesterdayRankText="Dialog/Yesterday/Rank",
                  playerTotalRedeemingText="Dialog/Points/ToGo", playerYesterdayGainLabel="Dialog/Yesterday/Gain",
                  oldReedemWarningGo="Dialog/Points/Warning", yesterdayHeaderGo="Dialog/Yesterday",
                  redeemParticles="Dialog/Points/Sparkles")
    return G.template(G.node("RedeemPopup", G.stretch(), [G.comp("RedeemPopup", **fields)], [
        G.node("Velina", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [2400, 2400]},
               [G.image("", G.SHADE)]), dialog], active=False))


# ---------------------------------------------------------------- the lobby page
PAGE = "Pages/DailyChallenge"


def build_page(g, setup):
    """The daily page; entered in the menu configuration in place of its placeholder."""
    global G
    G = g
    create_game.G = g
    g.write(PAGE + ".json", page())
    g.write(PAGE + "_landscape.json", page(True))
    setup["DailyChallenge"] = {"defaultPrefabAsString": PAGE, "landscapePrefabAsString": PAGE + "_landscape", "parentIdentifier": "Pages",
                               "disabledChildWhileBackground": "DailyContent",
                               "navConf": {"buttonsConfig": [g.btn("Buttons/BackButton", "MENU_BTN_BACK", "DailyContent",
                                                                   g.nav("MainScreen"))]},
                               "androidCancelCallback": g.nav("MainScreen")}


def embedded(path, rect):
    # A reference, not a copy: the page stays small, and the start-up's menu check reads it quickly.
    return {"template": path, "rect": rect}


def scaled(rect, scale):
    rect["localScale"] = [scale, scale, 1]
    return rect


def label(name, rect, key, size, color, h=1):
    return G.node(name, rect, [G.ltext(key, size, color, h=h)])


def boards(landscape):
    """The daily boards page over the lobby: phones page through three boards in a snapping scroll view with
    dots; landscape layouts show one board beside three type toggles. The boards come from their template."""
    if landscape:
        view, view_scale = G.at(0.5, 0.5, -330, -40, 1000, 1180), 0.75
        side_x = 560
        toggles_rect, own_rect = G.at(0.5, 0.5, side_x, 190, 780, 140), G.at(0.5, 0.5, side_x, 20, 700, 100)
        player_rect, close_rect = G.at(1, 1, -330, -70, 560, 76), G.at(0.5, 0, side_x, 100, 360, 100)
        dots_rect = G.at(0.5, 0.5, -330, -500, 260, 50)
    else:
        view, view_scale = G.at(0.5, 1, 0, -830, 1080, 1180), 1
        toggles_rect, own_rect = G.at(0.5, 1, 0, -1455, 780, 140), G.at(0.5, 1, 0, -1532, 900, 90)
        player_rect, close_rect = G.at(0, 1, 320, -200, 560, 76), G.at(0.5, 0, 0, 120, 420, 100)
        dots_rect = G.at(0.5, 1, 0, -1455, 260, 50)
    view["localScale"] = [view_scale, view_scale, 1]
    fields = dict(dynamicColorsHelper=".", myButton="Own", myScore="Own/Score", myAvatar="Own/Avatar",
                  toggleGroupParent="Toggles", togglesParents=["Toggles/Slot%d" % i for i in range(3)],
                  toggleGroup="Toggles", lobbyAvatar="Player/Avatar", loggedName="Player/Name",
                  leaderboardsScroll="Boards", counterDotsParent="Dots",
                  counterDots=["Dots/Dot%d/On" % i for i in range(3)], leaderboardParent="Boards/Viewport/Content",
                  closeButton="Close")
    dots = [G.node("Dot%d" % i, G.at(0.5, 0.5, (i - 1) * 80, 0, 44, 44), [G.image("UI/Circle", [0.8, 0.8, 0.8, 1], False)],
                   [G.node("On", G.stretch(inset=(10, 10)), [G.image("UI/Circle", G.TEAL, False), colour("Primary")],
                           active=False)]) for i in range(3)]
    scroll = G.node("Boards", view, [G.image("", [1, 1, 1, 0]),
        G.comp("ScrollSnap", content="Viewport/Content", viewport="Viewport", horizontal=True, vertical=False, movementType=2)],
        [G.node("Viewport", G.stretch(), [G.comp("RectMask2D")],
                [G.node("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                        [G.comp("HorizontalLayoutGroup", childControlWidth=True, childForceExpandWidth=False,
                                padding={"left": 60, "right": 60}, spacing=120),
                         G.comp("ContentSizeFitter", horizontalFit=2)])])])
    own = G.node("Own", own_rect, [G.image("Menu/Panel", G.WHITE), G.comp("Button", targetGraphic=".")], [
        G.node("Avatar", G.at(0, 0.5, 60, 0, 76, 76), [G.image("DIGITAL_AVATAR-01", G.WHITE, False)]),
        G.node("Caption", G.at(0, 0.5, 330, 0, 400, 60), [G.ltext("LEADERBOARD_MY_SCORE", 36, G.INK, h=0)]),
        G.node("Score", G.at(1, 0.5, -130, 0, 220, 70), [G.text("--", 44, G.TEAL, h=2), tcolour("Primary")])])
    return G.node("Leaderboards", G.stretch(), [
        G.comp("DynamicColorsHelper", dynamicImageColors=["Header"] + ["Dots/Dot%d/On" % i for i in range(3)],
               dynamicTmpColors=["Own/Score"]),
        G.comp("DailyChallengeLeaderboards", **fields)], [
        G.node("Shade", G.stretch(), [G.image("", [0.91, 0.93, 0.95, 1])]),
        # The lobby's `panel` and `loading`, which its leaderboard button swaps: a caption under the boards
        # until the button has been pressed once; the rows open the page without it.
        G.node("Panel", G.stretch(), None),
        G.node("Loading", G.at(view["anchorMin"][0], view["anchorMin"][1], view["anchoredPosition"][0],
                               view["anchoredPosition"][1], 700, 80), [G.ltext("CUSTOMGAMES_LOADING", 38, G.INK)]),
        G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 140 if landscape else 160]},
               [G.image("", G.TEAL, False), colour("Primary")],
               [G.node("Title", G.stretch(inset=(40, 0)), [G.ltext("LEADERBOARD_TEXT_TITLE", 60, G.WHITE)])]),
        G.node("Player", player_rect, None, [
            G.node("Avatar", G.at(0, 0.5, 38, 0, 70, 70), [G.image("DIGITAL_AVATAR-01", G.WHITE, False)]),
            G.node("Name", G.at(0, 0.5, 300, 0, 440, 60),
                   [G.text("", 38, G.WHITE if landscape else G.INK, h=0, richText=False)])]),
        scroll,
        G.node("Dots", dots_rect, None, dots),
        G.node("Toggles", toggles_rect, [G.comp("ToggleGroup")],
               [G.node("Slot%d" % i, G.at(0.5, 0.5, (i - 1) * 260, 0, 240, 110), None) for i in range(3)], active=False),
        own,
        G.node("Close", close_rect, [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
               [G.node("Label", G.stretch(inset=(20, 0)), [G.ltext("MENU_BTN_BACK", 44, G.WHITE)])]),
        G.node("Info", G.at(0.5, 0.5, 0, 0, 900, 500), [G.image("Menu/Panel", G.WHITE)],
               [G.node("Label", G.stretch(inset=(40, 40)), [G.ltext("POPUP_INFO_DAILYCHALLENGE", 34, G.INK)])], active=False)],
        active=False)


def tcolour(color_type):
    return G.comp("DynamicTextColorComponent", textComponent=".", colorType=color_type)


def page(landscape=False):
    fields = dict(loginPopupSlot="LoginPopupSlot", friendListSlot="../FriendListSlot", lobbyLoading="Loading",
                  tutorialButton="LobbyPanel/TutorialButton", profileButton="Account/ProfileButton",
                  onlineButton="Account/LoginButton", infoButton="InfoButton", playerParent="Player",
                  loggedName="Player/Name", avatar="Player/Avatar", lobbyAvatar="Account/ProfileButton/Icon",
                  redeemPopup="../RedeemPopup", leaderboards="../Leaderboards", lobbyCanvasGroup="LobbyPanel",
                  lobbyPanel="LobbyPanel", dynamicColors=".", redeemableAnimator="../Boards/Button/Shine",
                  redeemableAnimatorGo="../Boards/Button/Shine",
                  redeemableArrow="../Boards/Arrow", dailyDetailsSlot="../DetailsSlot",
                  noResultsText="NoResults", leaderboardsInfoPopup="../Leaderboards/Info", panel="../Leaderboards/Panel",
                  loading="../Leaderboards/Loading", expansionText="LobbyPanel/Today/Expansion",
                  todayScoreText="LobbyPanel/Today/Own/Score", todayRankText="LobbyPanel/Today/Own/Rank",
                  todayScoreParent="LobbyPanel/Today/Own", timerText="LobbyPanel/Today/Timer",
                  redeemButtonLabel="../Boards/Button/Label", todayDailySlot="LobbyPanel/Today/DailySlot",
                  yesterdayDailySlot="LobbyPanel/Yesterday/YesterdaySlot", newGo="LobbyPanel/Today/New",
                  leaderboardButton="../Boards/Button")
    header = G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 160]},
                    [G.image("", G.TEAL, False), colour("Primary")])
    player = G.node("Player", G.at(0, 1, 290, -200, 540, 76), None,
        [G.node("Avatar", G.at(0, 0.5, 38, 0, 70, 70), [G.image("DIGITAL_AVATAR-01", G.WHITE), G.comp("Button", targetGraphic="."),
                G.comp("OnlineLobbyAvatar", playerAvatar=".", myButton=".", notificationsGo="Badge", profileParent="../../../FriendListSlot")],
                [G.node("Badge", G.at(1, 1, -8, -8, 30, 30), [G.image("UI/Circle", [0.85, 0.2, 0.2, 1], False)], active=False)]),
         G.node("Name", G.at(0, 0.5, 290, 0, 360, 60), [G.text("", 38, G.INK, h=0, richText=False)])], active=False)
    account = G.node("Account", G.at(1, 1, -170, -215, 260, 90), None,
        [G.node("ProfileButton", G.stretch(), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                [G.node("Icon", G.at(0, 0.5, 45, 0, 70, 70), [G.image("DIGITAL_AVATAR-01", G.WHITE, False)]),
                 G.node("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [45, 0], "sizeDelta": [-100, 0]},
                        [G.ltext("MENU_BTN_PROFILE", 32, G.WHITE)])], active=False),
         G.node("LoginButton", G.stretch(), [G.image("Menu/Button", G.ORANGE), G.comp("Button", targetGraphic=".")],
                [G.node("Label", G.stretch(inset=(20, 0)), [G.ltext("LOGIN_BTN_LOGIN", 36, G.WHITE)])], active=False)])
    if landscape:
        # Side by side, scaled down, clear of the navigation's Back in the bottom middle: today at the left,
        # yesterday at the right above the board button.
        scale, today_x, yesterday_x = 0.72, -570, 520
        timer_rect = G.at(0.5, 1, today_x + 360 - 200, -290, 400, 80)
        today_rect = scaled(G.at(0.5, 1, today_x, -340 - 680 * scale / 2, 1000, 680), scale)
        own_rect, new_rect = G.at(0.5, 1, today_x, -875, 720, 70), G.at(0.5, 1, today_x, -875, 160, 60)
        yesterday_label = G.at(0.5, 1, yesterday_x - 360 + 210, -265, 420, 60)
        yesterday_rect = scaled(G.at(0.5, 1, yesterday_x, -340 - 420 * scale / 2, 1000, 420), scale)
    else:
        timer_rect, today_rect = G.at(1, 1, -230, -290, 400, 80), G.at(0.5, 1, 0, -690, 1000, 680)
        own_rect, new_rect = G.at(0.5, 1, 0, -1065, 1000, 70), G.at(0.5, 1, 0, -1065, 160, 60)
        yesterday_label, yesterday_rect = G.at(0, 1, 250, -1130, 420, 60), G.at(0.5, 1, 0, -1375, 1000, 420)
    today = G.node("Today", G.stretch(), None, [
        label("Label", G.at(0, 1, 250, -265, 420, 60), "LABEL_TODAY_CHALLENGE", 50, G.TEAL, h=0),
        G.node("Expansion", G.at(0, 1, 250, -318, 420, 40), [G.text("", 34, G.INK, h=0)]),
        G.node("Timer", timer_rect, [G.text("", 52, G.ORANGE, h=2)]),
        embedded(TODAY_ROW, today_rect),
        G.node("Own", own_rect, None, [
            G.node("Rank", G.at(0, 0.5, 130, 0, 240, 70), [G.text("", 46, G.TEAL, h=0)]),
            G.node("Score", G.at(1, 0.5, -150, 0, 280, 70), [G.text("", 46, G.INK, h=2)])], active=False),
        G.node("New", new_rect, [G.image("Menu/Button", G.ORANGE, False)],
               [G.node("Label", G.stretch(), [G.text("NEW", 34, G.WHITE)])], active=False)])
    yesterday = G.node("Yesterday", G.stretch(), None, [
        label("Label", yesterday_label, "LABEL_YESTERDAY_CHALLENGE", 44, G.TEAL, h=0),
        embedded(YESTERDAY_ROW, yesterday_rect)])
    # Over the boards page too, where it offers the redeem; shown with the page's content once it has loaded.
    board_button = G.node("Boards", G.at(0.5, 0, 560 if landscape else 0, 272, 600, 100), None, [
        G.node("Button", G.stretch(), [G.image("Menu/Button", G.ORANGE), G.comp("Button", targetGraphic=".")], [
            G.node("Shine", G.stretch(inset=(-16, -16)), [G.image("Menu/Button", [1, 0.85, 0.3, 0.6], False),
                                                                  G.comp("Animator", controller={"asset": SHINE_ANIMATOR}, keepStateOnDisable=True)],
                   active=False),
            G.node("Label", G.stretch(inset=(30, 0)), [G.text("", 46, G.WHITE)])]),  # set by the page
        G.node("Arrow", G.at(1, 0.5, 60, 0, 60, 60), [G.image("UI/Circle", G.ORANGE, False)],
               [G.node("Sign", G.stretch(), [G.text(">", 40, G.WHITE)])], active=False)], active=False)
    tutorial = G.node("TutorialButton", G.at(1, 0, -130, 150, 200, 90), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                      [G.node("Label", G.stretch(inset=(16, 0)), [G.ltext("MENU_BTN_TUTORIAL", 30, G.WHITE)])])
    lobby_panel = G.node("LobbyPanel", G.stretch(), [G.comp("CanvasGroup")], [today, yesterday, tutorial])
    content = G.node("DailyContent", G.stretch(),
        [G.comp("MenuElementIndex", identifier="DailyContent"),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Header"], dynamicTmpColors=[]),
         G.comp("DailyChallengeLobby", **fields)],
        [header,
         G.node("Title", G.at(0.5, 1, 0, -80, 800, 110), [G.ltext("MENU_TITLE_DAILYCHALLENGE", 60, G.WHITE)]),
         G.node("InfoButton", G.at(1, 1, -80, -80, 96, 96), [G.image("UI/Circle", G.WHITE), G.comp("Button", targetGraphic=".")],
                [G.node("Label", G.stretch(), [G.text("?", 58, G.TEAL)])]),
         player, account, lobby_panel,
         G.node("Loading", G.at(0.5, 0.5, 0, 0, 700, 80), None, [G.node("Label", G.stretch(), [G.ltext("CUSTOMGAMES_LOADING", 38, G.INK)])]),
         G.node("NoResults", G.at(0.5, 0.5, 0, -100, 860, 80), None, active=False),
         # Under the navigation, so that Back still leaves while the login waits.
         G.node("LoginPopupSlot", G.stretch(), None)])
    # Over the page's navigation buttons, which the menu adds to the content.
    overlays = [boards(landscape), board_button, embedded(REDEEM, G.stretch()), G.node("DetailsSlot", G.stretch(), None),
                G.node("FriendListSlot", G.stretch(), None)]
    return G.template(G.node("DailyChallenge", G.stretch(), [G.comp("MenuElementIndex")],
        [G.node("Background", G.stretch(), [G.image("", [0.91, 0.93, 0.95, 1])]), content] + overlays))
