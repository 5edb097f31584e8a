"""The profile screens' templates: the profile page, player rows, trophy tiles, user cards, the trophy
picker and details, the account popups and the deck-level rows. Run by gen.py, with its helpers in scope.
"""

GOLD = [0.93, 0.76, 0.30, 1]
RED = [0.85, 0.3, 0.25, 1]
GREY = [0.55, 0.55, 0.55, 1]
LIGHT = [1, 1, 1, 0.9]

def cross_button(name, rect):
    return node(name, rect, [image("UI/Circle", RED), comp("Button", targetGraphic=".")],
                [node("Icon", stretch(inset=(34, 34)), [image("Icon/Cross", WHITE, False)])])

def key_button(name, rect, key, color=TEAL, size=40, **button):
    return node(name, rect, [image("Menu/Button", color), comp("Button", targetGraphic=".", **button)],
                [node("Label", stretch(inset=(20, 0)), [ltext(key, size, WHITE)])])

def veil(name="Background"):
    return node(name, stretch(), [image("", SHADE), comp("Button", targetGraphic=".")])

def showcase(prefix, x0, y, size, gap, anchor=(0, 1), with_thumbs=False):
    # Three places: a thumb button (the empty frame) under a holder with the icon.
    places = []
    for k in range(3):
        kids = []
        if with_thumbs:
            kids.append(node("Thumb", stretch(), [image("UI/Circle", [1, 1, 1, 0.35]), comp("Button", targetGraphic=".")],
                             [node("Plus", stretch(inset=(size * 0.6, size * 0.6)), [image("Icon/Plus", TEAL, False)])]))
        kids.append(node("Holder", stretch(), None, [node("Icon", stretch(), [image("", WHITE, False)])], active=False))
        places.append(node("%s%d" % (prefix, k), at(anchor[0], anchor[1], x0 + k * (size + gap), y, size, size), None, kids))
    return places

def place_paths(root, prefix):
    return (["%s/%s%d/Holder" % (root, prefix, k) for k in range(3)],
            ["%s/%s%d/Holder/Icon" % (root, prefix, k) for k in range(3)])

# ---------------------------------------------------------------- player row
def friend_row():
    parents, icons = place_paths("Trophies", "Trophy")
    return template(node("FriendGraphicSlot", {"sizeDelta": [900, 170]},
        [image("Menu/Panel", WHITE), comp("Button", targetGraphic="."),
         comp("LayoutElement", preferredWidth=900, preferredHeight=170),
         comp("DynamicColorsHelper", dynamicImageColors=["Band"], dynamicTmpColors=[]),
         comp("FriendGraphicSlot", myButton=".", displayName="Name", avatar="Avatar", playerMedal="Medal",
              trophyIcons=icons, trophyIconParents=parents, dynamicColors=".", addMe="AddMe/Label",
              requestSent="RequestSent/Label", expansionsParent="Decks", inviteSelection="Selection",
              selectedMark="Selection/Mark", selectedToColour=".", scoreText="Score", rankText="Rank",
              withdrawn="Withdrawn", pointsGained="Points", pointsGainedText="Points/Label")],
        [node("Band", {"anchorMin": [0, 0], "anchorMax": [0, 1], "anchoredPosition": [8, 0], "sizeDelta": [16, -20]},
              [image("", TEAL, False), comp("DynamicImageColorComponent", imageComponent=".", colorType="Primary")]),
         node("Avatar", at(0, 0.5, 105, 0, 130, 130), [image("DIGITAL_AVATAR-01", WHITE, False)]),
         node("Medal", at(0, 0.5, 215, -30, 70, 70), [image("MedalsNew/0 medal", WHITE, False)]),
         node("Rank", at(0, 0.5, 215, 40, 90, 50), [text("", 34, TEAL)]),
         node("Name", at(0, 0.5, 430, 30, 330, 60), [text("", 42, INK, h=0, richText=False)]),
         node("Trophies", at(0, 0.5, 270, -35, 300, 70), None, showcase("Trophy", 0, 0, 64, 12, anchor=(0, 0.5))),
         node("AddMe", at(1, 0.5, -190, 40, 320, 50), None, [node("Label", stretch(), [text("", 30, ORANGE)])], active=False),
         node("RequestSent", at(1, 0.5, -190, 40, 320, 50), None, [node("Label", stretch(), [text("", 30, TEAL)])], active=False),
         node("Decks", at(1, 0.5, -190, -40, 320, 50), [comp("HorizontalLayoutGroup", spacing=8)]),
         node("Score", at(1, 0.5, -110, 0, 160, 80), [text("", 52, INK)]),
         node("Withdrawn", at(1, 0.5, -220, 0, 56, 56), [image("Icon/Cross", RED, False)], active=False),
         node("Points", at(1, 0.5, -110, -55, 160, 44), [image("Menu/Button", GOLD, False)],
              [node("Label", stretch(), [text("", 30, WHITE)])], active=False),
         node("Selection", at(1, 0.5, -60, 0, 80, 80), [image("UI/Circle", [1, 1, 1, 0.6], False)],
              [node("Mark", stretch(inset=(16, 16)), [image("Icon/Check", TEAL, False)], active=False)], active=False)]))

write("Slots/Final/FriendGraphicSlot.json", friend_row())

# ---------------------------------------------------------------- trophy tile
def trophy_tile(w, h):
    return template(node("TrophySlot", {"sizeDelta": [w, h]},
        [image("Menu/Panel", WHITE), comp("Button", targetGraphic="."),
         comp("LayoutElement", preferredWidth=w, preferredHeight=h),
         comp("DynamicColorsHelper", dynamicImageColors=["Face"], dynamicTmpColors=[]),
         comp("TrophySlot", dynamicColors=".", trophyIcon="Icon", title="Title", description="Description",
              locked="Locked", selectionGroup="Selection", selectionMark="Selection/Mark", myButton=".")],
        [node("Face", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -h * 0.3], "sizeDelta": [-16, h * 0.56]},
              [image("Menu/Panel", [0.83, 0.76, 0.60, 1], False),
               comp("DynamicImageColorComponent", imageComponent=".", colorType="Secondary")]),
         node("Icon", at(0.5, 1, 0, -h * 0.3, h * 0.46, h * 0.46), [image("", WHITE, False)]),
         node("Locked", at(1, 1, -34, -34, 48, 48), [image("UI/Circle", GREY, False)],
              [node("Bar", stretch(inset=(14, 30)), [image("", WHITE, False)])], active=False),
         node("Title", at(0.5, 0, 0, h * 0.32, w - 20, h * 0.14), [text("", 28, INK, richText=False)]),
         node("Description", at(0.5, 0, 0, h * 0.13, w - 20, h * 0.22), [text("", 20, [0.3, 0.3, 0.3, 1])]),
         node("Selection", at(0, 1, 34, -34, 52, 52), [image("UI/Circle", [1, 1, 1, 0.85], False)],
              [node("Mark", stretch(inset=(10, 10)), [image("Icon/Check", TEAL, False)], active=False)], active=False)]))

write("Slots/Proto/TrophySlot.json", trophy_tile(300, 330))

# ---------------------------------------------------------------- deck-level rows
def stats_exp_slot(e):
    return template(node("StatsExpSlot" + e, {"sizeDelta": [900, 150]},
        [image("Menu/Panel", WHITE), comp("LayoutElement", preferredWidth=900, preferredHeight=150),
         comp("ExpansionExpSlot", expansionNameText="Name", currentLevelText="Level", currentExpText="Exp",
              currentLevelImage="Bar", gameOverLevelUp="LevelUp")],
        [node("Thumb", at(0, 0.5, 90, 0, 120, 120), [image(theme(e, "Thumb"), WHITE, False)]),
         node("Name", at(0, 1, 430, -40, 420, 50), [text("", 38, INK, h=0)]),
         node("Level", at(1, 0.5, -80, 0, 110, 90), [text("", 56, TEAL)]),
         node("Exp", at(0, 0, 430, 30, 420, 40), [text("", 28, INK, h=0)]),
         node("Bar", at(0, 0.5, 470, 0, 500, 26),
              [image("Menu/Button", [0.85, 0.85, 0.85, 1], False), comp("Slider", fillRect="Fill", interactable=False)],
              [node("Fill", stretch(), [image("Menu/Button", ORANGE, False)])]),
         # Shown by the result screens when the deck reaches a new level.
         node("LevelUp", at(1, 1, -80, -22, 150, 40), [image("Menu/Button", GOLD, False)],
              [node("Label", stretch(), [ltext("RESULTS_LEVEL_UP", 26, WHITE)])], active=False)]))

for e in ["None", "Classic", "Wood", "Desert"]:
    write("Slots/Final/StatsExpSlot%s.json" % e, stats_exp_slot(e))

# ---------------------------------------------------------------- user cards
def user_card(name, leaderboard):
    parents, icons = place_paths("Dialog/Trophies", "Trophy")
    fields = dict(closeButton="Dialog/Close", velinaButton="Background",
                  confirmButton="Dialog/Buttons/ConfirmContainer/ConfirmButton",
                  cancelButton="Dialog/Buttons/CancelContainer/CancelButton",
                  confirmButtonLabel="Dialog/Buttons/ConfirmContainer/ConfirmButton/Label",
                  cancelButtonLabel="Dialog/Buttons/CancelContainer/CancelButton/Label",
                  viewBoardButton="Dialog/ViewBoard/Button", playerName="Dialog/Name", playerLevel="Dialog/Level",
                  playerAvatar="Dialog/Avatar", playerMedal="Dialog/Medal", scrollContent="Dialog/Decks",
                  trophyDetailsButton="Dialog/TrophyDetails/Button", trophyIcons=icons, trophyIconParents=parents,
                  scoreLabel="Dialog/ScoreLine/Label")
    dialog = node("Dialog", at(0.5, 0.5, 0, 0, 960, 1320), [image("Menu/Panel", PANEL)], [
        node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -80], "sizeDelta": [-40, 120]},
             [image("Menu/Panel", TEAL, False)]),
        node("Avatar", at(0, 1, 150, -170, 200, 200), [image("DIGITAL_AVATAR-01", WHITE, False)]),
        node("Name", at(0, 1, 560, -100, 560, 80), [text("", 50, WHITE, h=0, richText=False)]),
        node("Medal", at(0, 1, 330, -250, 110, 110), [image("MedalsNew/0 medal", WHITE, False)]),
        node("Level", at(0, 1, 470, -250, 120, 80), [text("", 60, TEAL)]),
        node("Trophies", at(0.5, 1, 0, -430, 560, 150), None, showcase("Trophy", 30, 0, 150, 40, anchor=(0, 0.5))),
        node("TrophyDetails", at(0.5, 1, 0, -545, 420, 70), None,
             [key_button("Button", stretch(), "PROFILE_TROPHY_DETAILS", TEAL, 34)]),
        node("ScoreLine", at(0.5, 1, 0, -625, 860, 70), None, [node("Label", stretch(), [text("", 40, INK)])]),
        node("Decks", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -670],
                       "sizeDelta": [900, 470]},
             [comp("VerticalLayoutGroup", spacing=8, childAlignment=1, childForceExpandWidth=False, childForceExpandHeight=False)]),
        node("ViewBoard", at(0.5, 0, 0, 220, 560, 100), None,
             [key_button("Button", stretch(), "PROFILE_VIEW_BOARD", ORANGE, 40)], active=False),
        node("Buttons", at(0.5, 0, 0, 100, 860, 120),
             [comp("HorizontalLayoutGroup", spacing=40, childAlignment=4, childForceExpandWidth=False, childForceExpandHeight=False)],
             [node("CancelContainer", {"sizeDelta": [400, 110]}, [comp("LayoutElement", preferredWidth=400, preferredHeight=110)],
                   [key_button("CancelButton", stretch(), "POPUP_BTN_CANCEL", TEAL, 38)]),
              node("ConfirmContainer", {"sizeDelta": [400, 110]}, [comp("LayoutElement", preferredWidth=400, preferredHeight=110)],
                   [key_button("ConfirmButton", stretch(), "FRIENDSLIST_BTN_ADD", ORANGE, 38)])]),
        cross_button("Close", at(1, 1, -40, -40, 96, 96))])
    return template(node(name, stretch(), [comp("UserCard", **fields)], [veil(), dialog]))

write("Popups/UserCard.json", user_card("UserCard", False))
write("Popups/LeaderboardUserCard.json", user_card("LeaderboardUserCard", True))

# ---------------------------------------------------------------- trophy details and picker
write("Popups/Proto/UserTrophiesDetails.json", template(node("UserTrophiesDetails", stretch(),
    [comp("UserTrophiesDetails", trophySlots=["Dialog/Slots/Slot%d" % k for k in range(3)],
          velinaButton="Background", closeButton="Dialog/Close")],
    [veil(), node("Dialog", at(0.5, 0.5, 0, 0, 1000, 560), [image("Menu/Panel", PANEL)],
        [node("Slots", stretch(inset=(40, 120)),
              [comp("HorizontalLayoutGroup", spacing=20, childAlignment=4, childForceExpandWidth=False, childForceExpandHeight=False)],
              [dict(trophy_tile(300, 330)["root"], name="Slot%d" % k) for k in range(3)]),
         cross_button("Close", at(1, 1, -40, -40, 90, 90))])])))

def trophies_popup():
    counters = [node("Counter%d" % k, at(0, 0.5, 40 + k * 60, 0, 44, 44), [image("UI/Circle", ORANGE, False)], active=False)
                for k in range(3)]
    grid = scroll_view("Grid", inset_rect(220, 200, 30), [],
                       [comp("GridLayoutGroup", cellSize=[300, 330], spacing=[20, 20], childAlignment=1,
                             constraint=1, constraintCount=3)])
    # The grid's own layout decides; the vertical group of scroll_view is dropped.
    content = grid["children"][0]["children"][0]
    content["components"] = [c for c in content["components"] if c["type"] != "VerticalLayoutGroup"]
    return template(node("TrophiesPopup", stretch(),
        [comp("TrophiesPopup", noContent="Dialog/NoContent", trophiesCount="Dialog/Count",
              trophySlotPrefab={"asset": "Slots/Proto/TrophySlot"}, trophySlotParent="Dialog/Grid/Viewport/Content",
              selectedCounters=["Dialog/Counters/Counter%d" % k for k in range(3)],
              velinaButton="Background", closeButton="Dialog/Close", confirmButton="Dialog/Confirm",
              unselectButton="Dialog/Unselect")],
        [veil(), node("Dialog", stretch(0.03, 0.05, 0.97, 0.95), [image("Menu/Panel", PANEL)],
            [node("Title", at(0.5, 1, 0, -80, 700, 100), [ltext("PROFILE_SHOWCASE_TITLE", 54, TEAL)]),
             node("Count", at(1, 1, -200, -170, 220, 60), [text("", 36, INK)]),
             node("Counters", at(0, 1, 60, -170, 240, 60), None, counters),
             node("NoContent", at(0.5, 0.5, 0, 0, 800, 200), [ltext("PROFILE_NO_TROPHIES", 44, INK)], active=False),
             grid,
             key_button("Unselect", at(0.25, 0, 0, 100, 400, 110), "PROFILE_UNSELECT", TEAL),
             key_button("Confirm", at(0.75, 0, 0, 100, 400, 110), "POPUP_BTN_CONFIRM", ORANGE),
             cross_button("Close", at(1, 1, -40, -40, 96, 96))])]))

write("Popups/Proto/TrophiesPopup.json", trophies_popup())

# ---------------------------------------------------------------- input popups
def input_field(name, rect, contentType=0):
    return node(name, rect, [image("Menu/Button", WHITE),
                             comp("InputField", targetGraphic=".", textComponent="Text", placeholder="Placeholder",
                                  contentType=contentType)],
                [node("Placeholder", stretch(inset=(40, 0)), [text("", 40, [0.5, 0.5, 0.5, 1], h=0)]),
                 node("Text", stretch(inset=(40, 0)), [text("", 40, INK, h=0, richText=False)])])

def input_popup(name, component, extra=None):
    t = popup(name, TEAL, extra_children=[
        input_field("Input", at(0.5, 0.5, 0, -60, 800, 110)),
        node("Feedback", at(0.5, 0, 0, 250, 800, 70), [text("", 34, RED)]),
        node("Loading", at(0.5, 0.5, 0, -60, 100, 100),
             [image("Loading/Wheel", ORANGE, False), comp("Animator", controller={"asset": "Loading/WheelAnimator"})],
             active=False)] + (extra or []))
    root = t["root"]
    fields = dict(root["components"][0]["fields"], inputField="Dialog/Input", feedback="Dialog/Feedback",
                  addfriendLoading="Dialog/Loading")
    if component == "AddFriendPopup": fields["warning"] = "Dialog/Warning"
    root["components"] = [comp(component, **fields)]
    for child in root["children"][1]["children"]:
        if child["name"] == "Description":
            child["rect"] = at(0.5, 1, 0, -300, 860, 160)
    return root

add_friend = input_popup("AddFriendPopup", "AddFriendPopup",
                         [node("Warning", at(0.5, 0, 0, 300, 800, 50), [text("", 30, ORANGE)], active=False)])
delete_account = input_popup("DeleteAccountPopup", "DeleteAccountPopup")
__import__("create_game").write_invite_popup(add_friend)
write("Popups/Proto/CustomLoginPopup.json", template(input_popup("CustomLoginPopup", "CustomLoginPopup")))

# ---------------------------------------------------------------- the profile page
def tab(name, key, x):
    return node(name, at(0.5, 1, x, -330, 300, 100), [image("", [1, 1, 1, 0]), comp("Button", targetGraphic=".")],
        [node("Selected", stretch(), [image("Menu/Button", ORANGE, False)], active=False),
         node("NotSelected", stretch(), [image("Menu/Button", TEAL, False)]),
         node("Label", stretch(inset=(10, 0)), [ltext(key, 38, WHITE)])])

def avatar_page(p):
    toggles = []
    for i in range(15 * p, 15 * p + 15):
        toggles.append(node("Avatar%02d" % i, {"sizeDelta": [150, 150]},
            [image("UI/Circle", [1, 1, 1, 0.5]), comp("Toggle", targetGraphic=".", graphic="On")],
            [node("Face", stretch(inset=(14, 14)), [image("DIGITAL_AVATAR-%02d" % (i + 1), WHITE, False)]),
             node("On", stretch(), [image("UI/Circle", [0.88, 0.48, 0.18, 0.45], False)], active=False)]))
    return node("Page%d" % p, stretch(0, 0.18, 1, 0.86),
                [comp("CanvasGroup"), comp("GridLayoutGroup", cellSize=[150, 150], spacing=[30, 30], childAlignment=4,
                                           constraint=1, constraintCount=5)], toggles)

def profile_page():
    g = "Panel/General/"
    parents, icons = place_paths("Panel/General/Showcase", "Place")
    thumbs = ["Panel/General/Showcase/Place%d/Thumb" % k for k in range(3)]
    grid = scroll_view("Trophies", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -350],
                                     "sizeDelta": [-40, -700]}, [],
                       [comp("GridLayoutGroup", cellSize=[300, 330], spacing=[20, 20], childAlignment=1,
                             constraint=1, constraintCount=3)])
    content = grid["children"][0]["children"][0]
    content["components"] = [c for c in content["components"] if c["type"] != "VerticalLayoutGroup"]
    general = node("General", stretch(0, 0, 1, 0.8), None, [
        node("LevelPanel", at(0.5, 1, 0, -110, 920, 200), [image("Menu/Panel", WHITE, False)], [
            node("Medal", at(0, 0.5, 100, 0, 150, 150), [image("MedalsNew/0 medal", WHITE, False)]),
            node("Level", at(0, 0.5, 250, 20, 120, 90), [text("", 64, TEAL)]),
            node("Exp", at(0, 0.5, 570, 45, 440, 50), [text("", 32, INK, h=0)]),
            node("Bar", at(0, 0.5, 570, -20, 440, 30),
                 [image("Menu/Button", [0.85, 0.85, 0.85, 1], False), comp("Slider", fillRect="Fill", interactable=False)],
                 [node("Fill", stretch(), [image("Menu/Button", ORANGE, False)])]),
            node("Karma", at(1, 0.5, -60, 0, 70, 140), [image("Menu/Button", GOLD, False)])]),
        node("Showcase", at(0.5, 1, 0, -300, 920, 150), None,
             showcase("Place", 80, 0, 130, 40, anchor=(0, 0.5), with_thumbs=True) +
             [node("EditHolder", at(1, 0.5, -150, 0, 260, 100), None,
                   [key_button("EditTrophies", stretch(), "PROFILE_EDIT_SHOWCASE", ORANGE, 34)])]),
        grid])
    decks = node("Decks", stretch(0, 0, 1, 0.8), None,
                 [scroll_view("List", stretch(inset=(40, 40)), [], spacing=16)], active=False)
    friends = node("Friends", stretch(0, 0, 1, 0.8), None, [
        scroll_view("List", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 60], "sizeDelta": [-40, -200]},
                    [], spacing=16),
        node("AddHolder", at(0.5, 0, 0, 70, 500, 110), None, [key_button("AddFriend", stretch(), "FRIENDSLIST_BTN_ADD", ORANGE)]),
        node("Loading", at(0.5, 0.5, 0, 0, 160, 160),
             [image("Loading/Wheel", ORANGE, False), comp("Animator", controller={"asset": "Loading/WheelAnimator"})]),
        node("NoFriends", at(0.5, 0.5, 0, 100, 800, 160), [ltext("FRIENDSLIST_NO_FRIENDS", 42, INK)], active=False),
        node("NoFriendsGuest", at(0.5, 0.5, 0, 100, 800, 200), [ltext("FRIENDSLIST_GUEST", 42, INK)], active=False)],
        active=False)
    picker = node("AvatarPicker", stretch(), [comp("EditProfile", pages=["Dialog/Page0", "Dialog/Page1"],
        pageLabel="Dialog/PageLabel", avatarButtons=["Dialog/Page%d/Avatar%02d" % (i // 15, i) for i in range(30)],
        nextPageButton="Dialog/Next", previousPageButton="Dialog/Previous", okButton="Dialog/Ok",
        velinaButton="Background", changeAvatarParent=".")],
        [veil(), node("Dialog", at(0.5, 0.5, 0, 0, 980, 1100), [image("Menu/Panel", PANEL)],
            [node("Title", at(0.5, 1, 0, -70, 800, 90), [ltext("PROFILE_CHOOSE_AVATAR", 50, TEAL)]),
             avatar_page(0), avatar_page(1),
             node("Previous", at(0, 0, 110, 110, 120, 100), [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")],
                  [node("Icon", stretch(inset=(30, 20)), [image("Icon/ArrowLeft", WHITE, False)])]),
             node("PageLabel", at(0.5, 0, -150, 110, 200, 80), [text("", 44, INK)]),
             node("Next", at(1, 0, -110, 110, 120, 100), [image("Menu/Button", TEAL), comp("Button", targetGraphic=".")],
                  [node("Icon", stretch(inset=(30, 20)), [image("Icon/ArrowRight", WHITE, False)])]),
             key_button("Ok", at(0.5, 0, 130, 110, 260, 100), "POPUP_BTN_OK", ORANGE)])], active=False)
    password_panel = node("ChangePasswordPanel", stretch(), None, [
        veil("Veil"), node("Dialog", at(0.5, 0.5, 0, 0, 960, 800), [image("Menu/Panel", PANEL)], [
            input_field("OldPassword", at(0.5, 1, 0, -200, 800, 110), 3),
            input_field("NewPassword", at(0.5, 1, 0, -350, 800, 110), 3),
            node("Loading", at(0.5, 0.5, 0, -100, 100, 100), [image("Loading/Wheel", ORANGE, False)], active=False),
            key_button("Cancel", at(0.25, 0, 0, 100, 360, 110), "POPUP_BTN_CANCEL", TEAL),
            key_button("Confirm", at(0.75, 0, 0, 100, 360, 110), "POPUP_BTN_CONFIRM", ORANGE),
            cross_button("Quit", at(1, 1, -40, -40, 90, 90))])], active=False)
    edit = node("EditProfile", stretch(), None, [
        veil("Veil"),
        node("Dialog", stretch(0.04, 0.03, 0.96, 0.97), [image("Menu/Panel", PANEL)], [
            node("Avatar", at(0.5, 1, 0, -230, 260, 260), [image("DIGITAL_AVATAR-01", WHITE, False)]),
            node("Name", at(0.5, 1, 0, -420, 800, 80), [text("", 52, TEAL, richText=False)]),
            key_button("ChangeAvatar", at(0.5, 1, 0, -560, 640, 120), "PROFILE_CHANGE_AVATAR", ORANGE, 42),
            node("ChangePassword", at(0.5, 1, 0, -710, 640, 120), None,
                 [key_button("Button", stretch(), "PROFILE_CHANGEPASSWORD_TITLE", TEAL, 42)]),
            node("Logout", at(0.5, 1, 0, -860, 640, 120), None,
                 [key_button("Button", stretch(), "LOGOUT_TITLE", TEAL, 42)]),
            key_button("DeleteAccount", at(0.5, 1, 0, -1010, 640, 120), "DELETEACCOUNT_BTN", RED, 42),
            key_button("Back", at(0.5, 0, 0, 120, 420, 110), "MENU_BTN_BACK", TEAL, 44),
            cross_button("Close", at(1, 1, -40, -40, 96, 96))])], active=False)
    fields = dict(
        loggedNameText="Panel/Header/Name", loggedAvatarImage="Panel/Header/Avatar",
        loggedNameTextEditProfile="EditProfile/Dialog/Name", loggedAvatarImageEditProfile="EditProfile/Dialog/Avatar",
        currentLevelText=g + "LevelPanel/Level", currentExpText=g + "LevelPanel/Exp",
        currentKarmaImage=g + "LevelPanel/Karma", currentLevelImage=g + "LevelPanel/Bar",
        currentMedalImage=g + "LevelPanel/Medal",
        trophyIconParents=parents, trophyIcons=icons, trophyThumbsButtons=thumbs,
        editTrophiesButton=g + "Showcase/EditHolder/EditTrophies", trophiesPopupParent="TrophiesPopupParent",
        trophiesScrollParent=g + "Trophies/Viewport/Content", playerScrollContent="Panel/Decks/List/Viewport/Content",
        generalProfileButton="Panel/Tabs/GeneralTab", deckProfileButton="Panel/Tabs/DecksTab",
        friendListButton="Panel/Tabs/FriendsTab",
        generalProfileParent="Panel/General", deckProfileParent="Panel/Decks", friendListParent="Panel/Friends",
        generalProfileSelectedGo="Panel/Tabs/GeneralTab/Selected",
        generalProfileNotSelectedGo="Panel/Tabs/GeneralTab/NotSelected",
        deckProfileSelectedGo="Panel/Tabs/DecksTab/Selected", deckProfileNotSelectedGo="Panel/Tabs/DecksTab/NotSelected",
        friendListSelectedGo="Panel/Tabs/FriendsTab/Selected",
        friendListNotSelectedGo="Panel/Tabs/FriendsTab/NotSelected",
        slotParent="Panel/Friends/List/Viewport/Content", friendSlotPrefab={"asset": "Slots/Final/FriendGraphicSlot"},
        addFriendButton="Panel/Friends/AddHolder/AddFriend", addFriendPopup="AddFriendPopup",
        loadingGo="Panel/Friends/Loading", noFriendsGo="Panel/Friends/NoFriends",
        noFriendsGuest="Panel/Friends/NoFriendsGuest",
        closeProfileButton="Panel/Header/Close", velinaProfileButton="Background",
        editProfile="EditProfile/AvatarPicker", editProfileParent="EditProfile",
        editProfileButton="Panel/Header/EditHolder/Edit",
        closeProfileButtonEditProfile="EditProfile/Dialog/Close", velinaProfileButtonEditProfile="EditProfile/Veil",
        backProfileButtonEditProfile="EditProfile/Dialog/Back", changeAvatarButton="EditProfile/Dialog/ChangeAvatar",
        changePasswordButtonParent="EditProfile/Dialog/ChangePassword",
        oldPassword="ChangePasswordPanel/Dialog/OldPassword", newPassword="ChangePasswordPanel/Dialog/NewPassword",
        changePasswordLoading="ChangePasswordPanel/Dialog/Loading", quitChangePassword="ChangePasswordPanel/Dialog/Quit",
        cancelChangePassword="ChangePasswordPanel/Dialog/Cancel", velinaChangePassword="ChangePasswordPanel/Veil",
        changePasswordButton="ChangePasswordPanel/Dialog/Confirm",
        logoutParent="EditProfile/Dialog/Logout", deleteAccountButton="EditProfile/Dialog/DeleteAccount",
        deleteAccountPopup="DeleteAccountPopup")
    # The picker sits over the edit panel, inside it.
    edit["children"].append(picker)
    add_popup = dict(add_friend, active=False)
    delete_popup = dict(delete_account, active=False)
    panel = node("Panel", stretch(0.03, 0.02, 0.97, 0.98), [image("Menu/Panel", PANEL)], [
        node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -120], "sizeDelta": [-30, 210]},
             [image("Menu/Panel", TEAL, False)],
             [node("Avatar", at(0, 0.5, 120, 0, 170, 170), [image("DIGITAL_AVATAR-01", WHITE, False)]),
              node("Name", at(0, 0.5, 480, 0, 500, 80), [text("", 52, WHITE, h=0, richText=False)]),
              node("EditHolder", at(1, 0.5, -260, 0, 180, 90), None,
                   [key_button("Edit", stretch(), "PROFILE_EDIT", ORANGE, 34)]),
              cross_button("Close", at(1, 0.5, -80, 0, 96, 96))]),
        node("Tabs", stretch(), None, [tab("GeneralTab", "PROFILE_TAB_GENERAL", -320), tab("DecksTab", "PROFILE_TAB_DECKS", 0),
                                       tab("FriendsTab", "PROFILE_TAB_FRIENDS", 320)]),
        general, decks, friends])
    return template(node("Profile", stretch(), [comp("FriendList", **fields)],
        [veil(), panel, password_panel, edit, add_popup, delete_popup,
         node("TrophiesPopupParent", stretch(), None)]))

write("Pages/Final/Profile.json", profile_page())
