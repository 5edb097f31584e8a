"""The custom-game creation page (portrait and landscape), its carousel entry, the board preset chooser with
its 49-cell miniature, and the goal picker with its card. Called once from gen.py, which passes itself for
the node helpers and the menu configuration to enter the page in."""

PAGE = "Pages/CreateCustomGame"
ENTRY = "Prefabs/CreateGame/ExpansionEntry"
BOARD_SLOT = "Prefabs/CreateGame/BoardSlot"
GOAL_SLOT = "Prefabs/CreateGame/GoalSlot"
INVITE_POPUP = "Popups/Proto/InvitePopup"
FRIEND_ROW = "Slots/Final/FriendGraphicSlot"

def build(g, setup):
    global G
    G = g
    g.write(ENTRY + ".json", expansion_entry())
    g.write(BOARD_SLOT + ".json", board_slot())
    g.write(GOAL_SLOT + ".json", goal_slot())
    g.write(PAGE + ".json", page(False))
    g.write(PAGE + "_landscape.json", page(True))
    setup["CreateCustomGame"] = {"defaultPrefabAsString": PAGE, "landscapePrefabAsString": PAGE + "_landscape",
                                 "parentIdentifier": "Pages", "androidCancelCallback": g.nav("CustomGames")}

def colour(name, color_type):
    return G.comp("DynamicImageColorComponent", imageComponent=".", colorType=color_type)

def button(name, rect, key, color, size=44, active=True):
    return G.node(name, rect, [G.image("Menu/Button", color), G.comp("Button", targetGraphic=".")],
                  [G.node("Label", G.stretch(inset=(24, 0)), [G.ltext(key, size, G.WHITE)])], active=active)

def expansion_entry():
    # The thumbnail comes from ExpansionButton.Init; the entry is one carousel page.
    return G.template(G.node("ExpansionEntry", {"sizeDelta": [760, 400]},
        [G.comp("LayoutElement", preferredWidth=760, preferredHeight=400)],
        [G.node("Card", G.at(0.5, 0.5, 0, 0, 700, 380), [G.image("Menu/Panel", G.WHITE), G.comp("Button", targetGraphic="."),
                 G.comp("ExpansionButton", expansionSlot="Thumb", button=".")],
                [G.node("Thumb", G.stretch(inset=(40, 40)), None)])]))

# ---------------------------------------------------------------- board miniature
CELL = 36
def preview(name, rect):
    cells, refs = [], []
    icons = [("Mountain", "mountainGo", [0.45, 0.40, 0.36, 1]), ("Factory", "factoryGo", [0.55, 0.29, 0.24, 1]),
             ("University", "universityGo", [0.24, 0.37, 0.66, 1]), ("Village", "villageGo", [0.78, 0.54, 0.16, 1]),
             ("Research", "researchGo", [0.18, 0.55, 0.55, 1])]
    exits = [("North", "northExitGo", G.at(0.5, 1, 0, 4, 14, 8)), ("South", "southExitGo", G.at(0.5, 0, 0, -4, 14, 8)),
             ("East", "eastExitGo", G.at(1, 0.5, 4, 0, 8, 14)), ("West", "westExitGo", G.at(0, 0.5, -4, 0, 8, 14))]
    for y in range(1, 8):
        for x in range(1, 8):
            fields = {"preplacedGo": "Preplaced"}
            children = [G.node("Preplaced", G.stretch(inset=(6, 6)), [G.image("UI/Circle", [0.1, 0.1, 0.1, 0.55], False)], active=False)]
            for icon, field, col in icons:
                fields[field] = icon
                children.append(G.node(icon, G.stretch(inset=(10, 10)), [G.image("UI/RoundedBox", col, False)], active=False))
            for ex, field, rect_ in exits:
                fields[field] = ex
                children.append(G.node(ex, rect_, [G.image("", [0.2, 0.2, 0.2, 1], False)], active=False))
            cname = "Cell%d%d" % (x, y)
            refs.append(cname)
            cells.append(G.node(cname, G.at(0, 1, CELL * (x - 0.5) + 6, -CELL * (y - 0.5) - 6, CELL - 3, CELL - 3),
                                [G.image("", [0.96, 0.94, 0.89, 1], False), G.comp("BoardPreviewCell", **fields)], children))
    side = CELL * 7 + 12
    return G.node(name, rect or G.at(0.5, 0.5, 0, 0, side, side),
                  [G.image("", [0.36, 0.42, 0.46, 1], False), G.comp("BoardPreviewGraphic", cells=refs)], cells)

def board_slot():
    side = CELL * 7 + 12
    return G.template(G.node("BoardSlot", {"sizeDelta": [820, side + 40]},
        [G.comp("LayoutElement", preferredWidth=820, preferredHeight=side + 40), G.image("Menu/Panel", G.WHITE),
         G.comp("Button", targetGraphic="."), G.comp("CanvasGroup"),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Band"], dynamicTmpColors=[]),
         G.comp("BoardSlot", boardPreview="Preview", dynamicColors=".", presetName="Name", canvasGroup=".",
                selectionGroup="Selection", selectionMark="Selection/Mark", noMountains="NoMountains", myButton=".")],
        [G.node("Band", G.stretch(0, 0, 0.03, 1), [G.image("", G.TEAL, False), colour("Band", "Primary")]),
         G.node("Name", G.at(0, 0.5, 520, 30, 380, 90), [G.text("", 56, G.INK)]),
         G.node("NoMountains", G.at(0, 0.5, 520, -50, 380, 60), [G.ltext("BOARDPRESET_NOMOUNTAINS", 30, G.ORANGE)], active=False),
         preview("Preview", G.at(0, 0.5, 40 + side / 2, 0, side, side)),
         G.node("Selection", G.at(1, 0.5, -70, 0, 80, 80), [G.image("UI/Circle", [0.8, 0.8, 0.8, 1], False)],
                [G.node("Mark", G.stretch(inset=(20, 20)), [G.image("Icon/Check", G.ORANGE, False)], active=False)], active=False)]))

def velina(name="Velina"):
    return G.node(name, {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [2400, 2400]},
                  [G.image("", G.SHADE), G.comp("Button", targetGraphic=".")])

def preset_popup(landscape):
    w, h = (1100, 980) if landscape else (960, 1600)
    return G.node("BoardPresetPopup", G.stretch(),
        [G.comp("BoardPresetPopup", boardSlotPrefab=BOARD_SLOT, loadingPatch="Panel/Loading", boardSlotParent="Panel/List/Viewport/Content",
                scrollRect="Panel/List", mountainsToggle="Panel/Mountains", velinaButton="Velina", closeButton="Panel/Close",
                confirmButton="Panel/Confirm", defaultButton="Panel/Default", warning="Panel/Warning")],
        [velina(),
         G.node("Panel", G.at(0.5, 0.5, 0, 0, w, h), [G.image("Menu/Panel", G.PANEL)],
            [G.node("Title", G.at(0.5, 1, 0, -70, w - 200, 100), [G.ltext("BOARDPRESET_TITLE", 54, G.TEAL)]),
             G.node("Close", G.at(1, 1, -70, -70, 90, 90), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                    [G.node("Icon", G.stretch(inset=(30, 30)), [G.image("Icon/Cross", G.WHITE, False)])]),
             G.node("Mountains", G.at(0, 1, 90, -170, 70, 70), [G.image("Menu/Button", [0.8, 0.8, 0.8, 1]),
                    G.comp("Toggle", targetGraphic=".", graphic="Check", isOn=True)],
                    [G.node("Check", G.stretch(inset=(14, 14)), [G.image("Icon/Check", G.ORANGE, False)]),
                     G.node("Label", G.at(0, 0.5, 300, 0, 440, 70), [G.ltext("BOARDPRESET_MOUNTAINS", 38, G.INK, h=0)])]),
             G.node("Warning", G.at(0.5, 1, 0, -240, w - 120, 60), [G.text("", 28, [0.7, 0.2, 0.2, 1])], active=False),
             G.scroll_view("List", G.inset_rect(280, 190), [], spacing=20),
             button("Default", G.at(0.3, 0, 0, 100, 360, 110), "BOARDPRESET_DEFAULT", G.TEAL, 40),
             button("Confirm", G.at(0.7, 0, 0, 100, 360, 110), "POPUP_BTN_CONFIRM", G.ORANGE, 40),
             G.node("Loading", G.stretch(), [G.image("Menu/Panel", G.PANEL)],
                    [G.node("Wheel", G.at(0.5, 0.5, 0, 0, 200, 200), [G.image("Loading/Wheel", G.ORANGE, False),
                      G.comp("Animator", controller={"asset": "Loading/WheelAnimator"})])], active=False)])],
        active=False)

def goal_slot():
    return G.template(G.node("GoalSlot", {"sizeDelta": [820, 220]},
        [G.comp("LayoutElement", preferredWidth=820, preferredHeight=220), G.image("Menu/Panel", G.WHITE),
         G.comp("Button", targetGraphic="."),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Band"], dynamicTmpColors=[]),
         G.comp("GoalSlot", goalPreview="Preview", dynamicColors=".", title="Title", description="Description",
                selectionGroup="Selection", selectionMark="Selection/Mark", negativeScoreMultiplier="Negative", myButton=".")],
        [G.node("Band", G.stretch(0, 0, 0.03, 1), [G.image("", G.TEAL, False), colour("Band", "Primary")]),
         G.node("Preview", G.at(0, 0.5, 130, 0, 170, 170), [G.image("", G.WHITE, False)]),
         G.node("Title", G.at(0, 1, 470, -50, 460, 70), [G.text("", 40, G.INK, h=0)]),
         G.node("Description", G.at(0, 0, 470, 75, 460, 120), [G.text("", 28, G.INK, h=0, v=0)]),
         G.node("Negative", G.at(1, 1, -160, -40, 60, 60), [G.image("Icon/Minus", [0.7, 0.2, 0.2, 1], False)], active=False),
         G.node("Selection", G.at(1, 0.5, -70, 0, 80, 80), [G.image("UI/Circle", [0.8, 0.8, 0.8, 1], False)],
                [G.node("Mark", G.stretch(inset=(20, 20)), [G.image("Icon/Check", G.ORANGE, False)], active=False)], active=False)]))

def goals_popup(landscape):
    w, h = (1200, 1000) if landscape else (960, 1640)
    counters = [G.node("Counter%d" % i, G.at(0.5, 0.5, (i - 1) * 60, 0, 44, 44), [G.image("UI/Circle", [0.8, 0.8, 0.8, 1], False)],
                       [G.node("On", G.stretch(inset=(6, 6)), [G.image("UI/Circle", G.ORANGE, False)], active=False)]) for i in range(3)]
    header = lambda name, key: G.node(name, {"sizeDelta": [820, 70]}, [G.comp("LayoutElement", preferredWidth=820, preferredHeight=70)],
                                      [G.node("Text", G.stretch(), [G.ltext(key, 40, G.TEAL, h=0), G.comp("DynamicTextColorComponent", textComponent=".", colorType="Primary")])])
    content = [G.node("Subtitle", {"sizeDelta": [820, 60]}, [G.comp("LayoutElement", preferredWidth=820, preferredHeight=60)],
                      [G.node("Text", G.stretch(), [G.ltext("GOALSPICKER_SUBTITLE", 30, G.INK)])], active=False),
               header("ExpansionHeader", "GOALSPICKER_HEADER_EXPANSION"),
               G.node("Divider", {"sizeDelta": [820, 12]}, [G.comp("LayoutElement", preferredWidth=820, preferredHeight=12), G.image("", [0.7, 0.7, 0.7, 1], False)], active=False),
               header("BaseHeader", "GOALSPICKER_HEADER_BASE")]
    content[1]["active"] = False
    content[3]["active"] = False
    return G.node("GoalsPopup", G.stretch(),
        [G.comp("GoalsPopup", goalSlotPrefab=GOAL_SLOT, goalSlotParent="Panel/List/Viewport/Content", scrollRect="Panel/List",
                selectedCounters=["Panel/Counters/Counter%d/On" % i for i in range(3)], subtitle="Panel/List/Viewport/Content/Subtitle",
                expansionHeader="Panel/List/Viewport/Content/ExpansionHeader", baseHeader="Panel/List/Viewport/Content/BaseHeader",
                divider="Panel/List/Viewport/Content/Divider", velinaButton="Velina", closeButton="Panel/Close",
                confirmButton="Panel/Confirm", unselectButton="Panel/Unselect", randomizeButton="Panel/Randomize")],
        [velina(),
         G.node("Panel", G.at(0.5, 0.5, 0, 0, w, h), [G.image("Menu/Panel", G.PANEL)],
            [G.node("Title", G.at(0.5, 1, 0, -70, w - 200, 100), [G.ltext("GOALSPICKER_TITLE", 54, G.TEAL)]),
             G.node("Close", G.at(1, 1, -70, -70, 90, 90), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                    [G.node("Icon", G.stretch(inset=(30, 30)), [G.image("Icon/Cross", G.WHITE, False)])]),
             G.node("Counters", G.at(0.5, 1, 0, -160, 300, 60), None, counters),
             G.scroll_view("List", G.inset_rect(210, 190), content, spacing=16),
             button("Unselect", G.at(0.18, 0, 0, 100, 280, 110), "GOALSPICKER_BTN_UNSELECT", G.TEAL, 36),
             button("Randomize", G.at(0.5, 0, 0, 100, 280, 110), "GOALSPICKER_BTN_RANDOM", G.TEAL, 36),
             button("Confirm", G.at(0.82, 0, 0, 100, 280, 110), "POPUP_BTN_CONFIRM", G.ORANGE, 36)])],
        active=False)

# ---------------------------------------------------------------- invitations
# Written by the profile screens' generator, which builds the add-friend panel the popup embeds.
def write_invite_popup(add_friend_panel):
    G.write(INVITE_POPUP + ".json", invite_popup(add_friend_panel))

def invite_popup(add_friend_panel):
    w, h = 960, 1400
    return G.template(G.node("InvitePopup", G.stretch(),
        [G.comp("InvitePopup", confirmButton="Panel/Confirm", closeButton="Panel/Close", velinaButton="Velina",
                timerButton="Panel/Timer", timerText="Panel/Timer/Value", addFriendSlot="Panel/AddFriend",
                loadingGo="Panel/Loading", noFriendsGo="Panel/NoFriends", errorText="Panel/Error",
                friendSlotPrefab=FRIEND_ROW, slotParent="Panel/List/Viewport/Content",
                addFriendButton="Panel/AddFriend/Button", addFriendPopup="AddFriendPopup")],
        [velina(),
         G.node("Panel", G.at(0.5, 0.5, 0, 0, w, h), [G.image("Menu/Panel", G.PANEL)],
            [G.node("Title", G.at(0.5, 1, 0, -70, w - 200, 100), [G.ltext("INVITE_TITLE", 54, G.TEAL)]),
             G.node("Close", G.at(1, 1, -70, -70, 90, 90), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                    [G.node("Icon", G.stretch(inset=(30, 30)), [G.image("Icon/Cross", G.WHITE, False)])]),
             G.node("Timer", G.at(0.5, 1, 0, -190, 600, 100), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                    [G.node("Label", G.at(0, 0.5, 150, 0, 260, 80), [G.ltext("INVITE_TIMER", 38, G.WHITE)]),
                     G.node("Value", G.at(1, 0.5, -150, 0, 260, 80), [G.text("", 40, G.WHITE)])]),
             G.scroll_view("List", G.inset_rect(260, 200), [], spacing=16),
             G.node("NoFriends", G.at(0.5, 0.5, 0, 0, 800, 200), [G.ltext("INVITE_NOFRIENDS", 40, G.INK)], active=False),
             G.node("Error", G.at(0.5, 0, 0, 230, 860, 90), [G.text("", 30, [0.78, 0.20, 0.18, 1])], active=False),
             G.node("AddFriend", G.at(0.5, 0, -250, 100, 380, 110), None,
                    [button("Button", G.stretch(), "FRIENDSLIST_BTN_ADD", G.TEAL, 36)], active=False),
             button("Confirm", G.at(0.5, 0, 220, 100, 420, 110), "POPUP_BTN_CONFIRM", G.ORANGE, 40),
             G.node("Loading", G.at(0.5, 0.5, 0, 0, 200, 200), [G.image("Loading/Wheel", G.ORANGE, False),
                    G.comp("Animator", controller={"asset": "Loading/WheelAnimator"})], active=False)]),
         dict(add_friend_panel, active=False)]))

# ---------------------------------------------------------------- the page
def friends_list():
    """Landscape: the friends to invite, over the carousel's column beside the settings, shown by Invite."""
    w, h = 940, 700
    fields = dict(slotParent="Panel/List/Viewport/Content", friendSlotPrefab={"asset": FRIEND_ROW},
                  loadingGo="Panel/Loading", noFriendsGo="Panel/NoFriends", closeProfileButton="Panel/Close",
                  timerButton="Panel/Timer", timerText="Panel/Timer/Value", confirmInviteButton="Panel/Confirm")
    return G.node("Friends", G.at(0.25, 1, 0, -550, w, h), [G.comp("FriendList", **fields)],
        [G.node("Panel", G.stretch(), [G.image("Menu/Panel", G.PANEL)],
            [G.node("Title", G.at(0.5, 1, 0, -50, w - 200, 80), [G.ltext("INVITE_TITLE", 48, G.TEAL)]),
             G.node("Close", G.at(1, 1, -55, -55, 80, 80), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                    [G.node("Icon", G.stretch(inset=(26, 26)), [G.image("Icon/Cross", G.WHITE, False)])]),
             G.node("Timer", G.at(0.5, 1, 0, -145, 560, 80), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                    [G.node("Label", G.at(0, 0.5, 140, 0, 240, 70), [G.ltext("INVITE_TIMER", 34, G.WHITE)]),
                     G.node("Value", G.at(1, 0.5, -140, 0, 240, 70), [G.text("", 36, G.WHITE)])]),
             G.scroll_view("List", G.inset_rect(200, 130, side=20), [], spacing=12, padding=10),
             G.node("NoFriends", G.at(0.5, 0.5, 0, 0, 800, 160), [G.ltext("INVITE_NOFRIENDS", 36, G.INK)], active=False),
             button("Confirm", G.at(0.5, 0, 0, 65, 380, 96), "POPUP_BTN_CONFIRM", G.ORANGE, 38),
             G.node("Loading", G.at(0.5, 0.5, 0, 0, 160, 160), [G.image("Loading/Wheel", G.ORANGE, False),
                    G.comp("Animator", controller={"asset": "Loading/WheelAnimator"})], active=False)])],
        active=False)

def page(landscape):
    # Portrait: one column. Landscape: the carousel on the left, the settings on the right.
    if landscape:
        carousel_rect = G.at(0.27, 1, 0, -430, 760, 400)
        marks_y, name_y, info_y = -680, -760, -850
        left = 0.27
        settings_rect = G.at(0.73, 1, 0, -470, 860, 560)
        footer_y, play_x, play_y = 90, 0.73, 240
    else:
        carousel_rect = G.at(0.5, 1, 0, -420, 760, 400)
        marks_y, name_y, info_y = -660, -740, -830
        left = 0.5
        settings_rect = G.at(0.5, 1, 0, -1180, 900, 560)
        footer_y, play_x, play_y = 140, 0.5, 300
    marks = []
    for i in range(4):
        kids = [G.node("Dot", G.stretch(inset=(8, 8)), [G.image("UI/Circle", G.TEAL, False), colour("Dot", "Primary")], active=False)]
        if i == 1:
            kids.append(G.node("New", G.at(1, 1, 10, 10, 30, 30), [G.comp("NewNotificationGraphic", notification="Badge")],
                               [G.node("Badge", G.stretch(), [G.image("UI/Circle", [0.85, 0.2, 0.2, 1], False)])]))
        marks.append(G.node("Slot%d" % i, G.at(0.5, 0.5, (i - 1.5) * 70, 0, 44, 44), [G.image("UI/Circle", [0.8, 0.8, 0.8, 1], False)], kids))
    thumbs = [G.node("Goal%d" % i, G.at(0, 0.5, 110 + i * 170, 0, 150, 150),
                     [G.image("Menu/Panel", G.WHITE, False), G.comp("DynamicImageColorComponent", imageComponent=".", colorType="SecondaryBright")],
                     [G.node("Thumb", G.stretch(inset=(16, 16)), [G.image("", G.WHITE, False)])]) for i in range(3)]
    settings = G.node("Settings", settings_rect, [G.image("Menu/Panel", G.WHITE, False)],
        [G.node("BoardLabel", G.at(0, 1, 170, -70, 280, 70), [G.ltext("CREATEGAME_LABEL_BOARD", 40, G.INK, h=0)]),
         G.node("BoardType", G.at(0, 1, 470, -70, 300, 70), [G.text("Challenge", 44, G.TEAL, h=0)]),
         button("BoardButton", G.at(1, 1, -150, -70, 240, 90), "CREATEGAME_BTN_CHANGE", G.TEAL, 36),
         G.node("GoalsLabel", G.at(0, 1, 170, -190, 280, 70), [G.ltext("CREATEGAME_LABEL_GOALS", 40, G.INK, h=0)]),
         G.node("Goals", G.at(0, 1, 340, -330, 600, 170), None, thumbs),
         button("GoalsButton", G.at(1, 1, -150, -330, 240, 90), "CREATEGAME_BTN_CHANGE", G.TEAL, 36),
         G.node("GoalsNotAvailable", G.at(0.5, 1, 0, -480, 820, 80), [G.ltext("CREATEGAME_LABEL_NOGOALS", 32, G.INK)], active=False)])
    footer = G.node("Footer", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 420]},
        [G.comp("CanvasGroup")],
        [G.node("PlayRow", G.at(play_x, 0, 0, play_y, 600, 130), None,
                [button("PlayButton", G.stretch(), "MENU_BTN_PLAY", G.ORANGE, 56)]),
         G.node("CreateRow", G.at(play_x, 0, 0, play_y, 600, 130), None,
                [button("CreateButton", G.stretch(), "CREATEGAME_BTN_CREATE", G.ORANGE, 56)], active=False),
         G.node("InviteButton", G.at(0.5, 0, 0, footer_y, 360, 110), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                [G.node("Label", G.stretch(inset=(90, 0)), [G.ltext("CREATEGAME_BTN_INVITE", 40, G.WHITE)]),
                 G.node("Counter", G.at(1, 0.5, -50, 0, 70, 70), [G.text("0", 40, G.WHITE)])]),
         button("TutorialButton", G.at(0.85, 0, 0, footer_y, 260, 110), "MENU_BTN_TUTORIAL", G.TEAL, 36),
         G.node("BackButton", G.at(0.15, 0, 0, footer_y, 260, 110), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                [G.node("Icon", G.at(0, 0.5, 50, 0, 54, 54), [G.image("Icon/ArrowLeft", G.WHITE, False)]),
                 G.node("Label", G.stretch(inset=(90, 0)), [G.ltext("MENU_BTN_BACK", 40, G.WHITE)])])])
    carousel = G.node("Carousel", carousel_rect, [G.image("", [1, 1, 1, 0]),
        G.comp("ScrollSnap", content="Viewport/Content", viewport="Viewport", horizontal=True, vertical=False, movementType=2)],
        [G.node("Viewport", G.stretch(), [G.comp("RectMask2D")],
                [G.node("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                        [G.comp("HorizontalLayoutGroup", childControlWidth=True, childForceExpandWidth=False),
                         G.comp("ContentSizeFitter", horizontalFit=2)])])])
    root_name = "CreateCustomGame"
    fields = dict(goalsPopup="GoalsPopup", boardPresetPopup="BoardPresetPopup", username="User", usernameText="User/Name",
                  lobbyAvatar="User/Avatar", invitedCounter="Creation/Footer/InviteButton/Counter",
                  footerCanvasGroup="Creation/Footer", expansionScrollSnap="Creation/Carousel",
                  expansionName="Creation/ExpansionName", expansionCounter=["Creation/Marks/Slot%d/Dot" % i for i in range(4)],
                  expansionButtonPrefab=ENTRY, dynamicColorsHelper=".", expansionInfoParent="Creation/ExpansionInfo",
                  goalsThumbs=["Creation/Settings/Goals/Goal%d/Thumb" % i for i in range(3)], boardType="Creation/Settings/BoardType",
                  goalsNotAvailable="Creation/Settings/GoalsNotAvailable", settingsParent="Creation/Settings",
                  playButton="Creation/Footer/PlayRow/PlayButton", tutorialButton="Creation/Footer/TutorialButton",
                  createGameButton="Creation/Footer/CreateRow/CreateButton", inviteButton="Creation/Footer/InviteButton",
                  goalsButton="Creation/Settings/GoalsButton", boardPresetButton="Creation/Settings/BoardButton",
                  backButton="Creation/Footer/BackButton", expansionInfoButton="Creation/ExpansionInfo/InfoButton",
                  creationCanvas="Creation")
    if landscape:
        fields["friendsList"] = "Creation/Friends"
    creation = G.node("Creation", G.stretch(), [G.comp("CanvasGroup")],
        [G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 180]},
                [G.image("", G.TEAL, False), colour("Header", "Primary")]),
         G.node("Title", G.at(0.5, 1, 0, -90, 900, 120), [G.ltext("MENU_TITLE_CREATECUSTOMGAME", 64, G.WHITE)]),
         carousel,
         G.node("Marks", G.at(left, 1, 0, marks_y, 320, 60), None, marks),
         G.node("ExpansionName", G.at(left, 1, 0, name_y, 760, 90), [G.text("", 56, G.INK)]),
         G.node("ExpansionInfo", G.at(left, 1, 0, info_y, 600, 90), None,
                [button("InfoButton", G.stretch(), "CREATEGAME_BTN_RULES", G.TEAL, 36)], active=False),
         settings, footer] + ([friends_list()] if landscape else []))
    user = G.node("User", G.at(1, 1, -200, -250, 360, 80), None,
                  [G.node("Avatar", G.at(0, 0.5, 40, 0, 70, 70), [G.image("", G.WHITE, False)]),
                   G.node("Name", G.at(0, 0.5, 210, 0, 260, 70), [G.text("", 34, G.INK, h=0)])], active=False)
    return G.template(G.node(root_name, G.stretch(),
        [G.comp("MenuElementIndex"),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Background", "Creation/Header", "Creation/Marks/Slot%d/Dot" % 0,
                                                           "Creation/Marks/Slot1/Dot", "Creation/Marks/Slot2/Dot", "Creation/Marks/Slot3/Dot"],
                dynamicTmpColors=[]),
         G.comp("CreateGame", **fields)],
        [G.node("Background", G.stretch(), [G.image("", [0.91, 0.93, 0.95, 1]), colour("Background", "Background")]),
         creation, user, preset_popup(landscape), goals_popup(landscape)]))
