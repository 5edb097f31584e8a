"""The end of a match: the result popup and the share card of the gameplay scene (portrait and landscape),
the feedback popup after an invitation, and the in-match daily leaderboard pages. gameplay.py places the
two screens in its scene; generate(out) writes the templates of their own."""

from common import at, comp, image, node, stretch, template

WHITE = [1, 1, 1, 1]
INK = [0.10, 0.11, 0.14, 1]
SHADE = [0.03, 0.04, 0.08, 0.62]
PANEL = [0.96, 0.93, 0.86, 1]
TEAL = [0.176, 0.525, 0.533, 1]
ORANGE = [0.878, 0.478, 0.184, 1]
RED = [0.78, 0.20, 0.18, 1]
GREY = [0.55, 0.55, 0.58, 1]
GOLD = [0.93, 0.70, 0.20, 1]

FEEDBACK_POPUP = "Popups/Proto/InviteFeedbackPopup"
# The menus' invite popup, in challenge mode, by path: its components are not the match's to know.
INVITE_POPUP = "Popups/Proto/InvitePopup"
LEADERBOARD_PAGE = "Pages/Proto/DailyChallenge_IngameLeaderboards"
# The menus' player row, by path like the invite popup.
FRIEND_ROW = "Slots/Final/FriendGraphicSlot"

# Category rows: the field name of the value, the label, the row's parent field (optional rows) and the
# prefix of its multiplier icons.
ROWS = [
    ("exitScore", "RESULT_EXITS", None, "exitScore"),
    ("centerScore", "RESULT_CENTER", None, "centerScore"),
    ("longestHighwayScore", "RESULT_HIGHWAY", None, "longestHighwayScore"),
    ("longestRailwayScore", "RESULT_RAILWAY", None, "longestRailwayScore"),
    ("villageScore", "RESULT_VILLAGES", "villagesScoreParent", "villageScore"),
    ("expScore", "RESULT_EXPANSION", "expScoreParent", "expansionScore"),
    ("goalScore", "RESULT_GOALS", "goalScoreParent", "goalScore"),
    ("errorScore", "RESULT_ERRORS", None, "errorScore"),
]
ICONS = [("NegativeMulti", "-", RED), ("ZeroMulti", "0", GREY), ("PositiveMulti", "+", GOLD)]


def text(value, size, color=INK, h=1):
    return comp("Text", text=value, fontSize=size, color=list(color), horizontalAlignment=h, verticalAlignment=1,
                raycastTarget=False)


def label(key, size, color=INK, h=1):
    return comp("LocalizedTextMeshUI", localizationKey=key, fontSize=size, color=list(color), horizontalAlignment=h,
                verticalAlignment=1, raycastTarget=False)


def button(name, rect, key, color, active=True):
    return node(name, rect, [image("Menu/Button", color, hits=True), comp("Button", targetGraphic=".")],
                [node("Label", stretch(4), [label(key, 16, WHITE)])], active=active)


def score_rows(width, top, step, prefix):
    """The category rows from `top` down, in a column that closes up over hidden rows, and the total under
    them; returns the nodes and the fields."""
    rows, fields = [], {}
    column = prefix + "Rows/"
    for value, key, parent, multi in ROWS:
        row = "Row_" + value
        icons = []
        for suffix, sign, colour in ICONS:
            icons.append(node(suffix, at(width / 2 - 86, 0, 22, 22), [image("UI/Circle", colour)],
                              [node("Sign", stretch(), [text(sign, 14, WHITE)])], active=False))
            fields[multi + suffix] = column + row + "/" + suffix
        rows.append(node(row, at(0, 0, width, step), children=[
            node("Label", at(-width / 2 + 110, 0, 200, step - 2), [label(key, 16, INK, h=0)]),
            node("Value", at(width / 2 - 40, 0, 60, step - 2), [text("0", 18, TEAL, h=2)])] + icons))
        fields[value] = column + row + "/Value"
        if parent:
            fields[parent] = column + row
    count = len(ROWS)
    column_node = node("Rows", at(0, top + step / 2 - count * step / 2, width, count * step), [
        comp("VerticalLayoutGroup", childAlignment=1, childControlHeight=False,
             childControlWidth=False, childForceExpandHeight=False, childForceExpandWidth=False)], rows)
    total_y = top - count * step - 10
    total = node("Total", at(0, total_y, width, step + 8), [image("UI/RoundedBox", TEAL)], [
        node("Label", at(-width / 2 + 110, 0, 200, step), [label("RESULT_TOTAL", 18, WHITE, h=0)]),
        node("Value", at(width / 2 - 40, 0, 70, step), [text("0", 24, WHITE, h=2)])])
    fields["totScore"] = prefix + "Total/Value"
    return [column_node, total], fields


def action_fields(prefix):
    return {"retryButton": prefix + "Retry", "firstRetryButton": prefix + "FirstRetry",
            "scoreAttackRetryButton": prefix + "NewGame", "scoreAttackRetryButtonText": prefix + "NewGame/Label",
            "inviteButton": prefix + "Invite", "leaderboardsButton": prefix + "Leaderboards",
            "invitePopupParent": "InvitePopupParent", "invitePopupPrefab": INVITE_POPUP,
            "feedbackPopupPrefab": {"asset": FEEDBACK_POPUP}}


def action_buttons(y, spacing, width=150):
    """Retry, first retry and the new-game button share a place; invite and leaderboards follow."""
    return [button("Retry", at(-spacing, y, width, 48), "BTN_RETRY", ORANGE, active=False),
            button("FirstRetry", at(-spacing, y, width, 48), "BTN_RETRY", ORANGE, active=False),
            button("NewGame", at(-spacing, y, width, 48), "BTN_RETRY", ORANGE, active=False),
            button("Invite", at(0, y, width, 48), "RESULT_BTN_INVITE", TEAL, active=False),
            button("Leaderboards", at(spacing, y, width, 48), "RESULT_BTN_LEADERBOARDS", TEAL, active=False)]


def result_popup():
    """Portrait only: a panel over the board and the share card."""
    rows, fields = score_rows(400, 200, 40, "Panel/")
    fields.update(action_fields("Panel/"))
    fields.update({"goShareButton": "Panel/GoShare", "toMenuButton": "Panel/Menu", "shareOnlyGos": ["Panel/Title"]})
    panel = node("Panel", at(0, -20, 460, 660), [image("Menu/Panel", PANEL)], [
        node("PopupBg", stretch()),
        node("Title", at(0, 290, 420, 50), [label("RESULT_TITLE", 28, INK)])] + rows + action_buttons(-210, 145) + [
        button("GoShare", at(-110, -275, 200, 52), "RESULT_BTN_SHARE", TEAL),
        button("Menu", at(110, -275, 200, 52), "MATCH_BTN_MENU", ORANGE)])
    return node("ResultPopup", stretch(), [comp("ZEVGraphicGameOverPopupManager", **fields)], [
        node("Shade", stretch(), [image("", SHADE, hits=True)]), panel,
        node("InvitePopupParent", stretch())], active=False)


def share_card(landscape):
    """The finished board stays in view; the score and the actions sit beside it (landscape) or under it."""
    if landscape:
        rows, fields = score_rows(360, 170, 32, "Card/")
        card = node("Card", at(270, 0, 400, 520), [image("Menu/Panel", PANEL)], [
            node("PopupBg", stretch()),
            node("Title", at(0, 230, 360, 40), [label("RESULT_TITLE", 24, INK)]),
            node("Name", at(0, 198, 360, 26), [text("", 16, INK)])] + rows + action_buttons(-158, 125, 116) + [
            button("Share", at(-125, -220, 140, 46), "RESULT_BTN_SHARE", TEAL),
            button("ShowName", at(0, -220, 100, 46), "RESULT_BTN_SHOW_NAME", GREY),
            button("Back", at(125, -220, 140, 46), "MATCH_BTN_MENU", ORANGE)])
    else:
        rows, fields = score_rows(500, 130, 26, "Card/")
        card = node("Card", at(0, -270, 520, 400), [image("Menu/Panel", PANEL)], [
            node("PopupBg", stretch()),
            node("Title", at(0, 180, 480, 30), [label("RESULT_TITLE", 20, INK)]),
            node("Name", at(0, 156, 480, 22), [text("", 14, INK)])] + rows + [
            button("Share", at(-170, -170, 150, 40), "RESULT_BTN_SHARE", TEAL),
            button("ShowName", at(0, -170, 120, 40), "RESULT_BTN_SHOW_NAME", GREY),
            button("Back", at(170, -170, 150, 40), "MENU_BTN_BACK", ORANGE),
            # The portrait card's own invite button keeps the layout's state: it stays hidden.
            button("Invite", at(0, 0, 10, 10), "RESULT_BTN_INVITE", TEAL, active=False)])
    if landscape:
        fields.update(action_fields("Card/"))
    else:
        fields.update({"inviteButton": "Card/Invite", "invitePopupParent": "InvitePopupParent",
                       "invitePopupPrefab": INVITE_POPUP, "feedbackPopupPrefab": {"asset": FEEDBACK_POPUP}})
    # The buttons leave the picture; the player's name and the title stay.
    buttons = ["Card/Share", "Card/ShowName", "Card/Back"]
    fields.update({"backButton": "Card/Back", "shareButton": "Card/Share", "showUsernameButton": "Card/ShowName",
                   "usernameTexts": ["Card/Name"], "showUsernameGo": "Card/Name", "shareOnlyGos": buttons})
    return node("Share", stretch(), [comp("ZEVGraphicShareManager", **fields)], [card,
                node("InvitePopupParent", stretch())], active=False)


def feedback_popup():
    fields = {"confirmButton": "Dialog/Ok", "title": "Dialog/Title", "description": "Dialog/Description",
              "confirm": "Dialog/Ok/Label", "backgroundButton": "Background"}
    return template(node("InviteFeedbackPopup", stretch(), [comp("GenericPopup", **fields)], [
        node("Background", stretch(), [image("", [0, 0, 0, 0.6], hits=True), comp("Button", targetGraphic=".")]),
        node("Dialog", at(0, 0, 420, 240), [image("Menu/Panel", PANEL)], [
            node("Title", at(0, 80, 380, 40), [label("INVITE_DONE_TITLE", 24, INK)]),
            node("Description", at(0, 15, 380, 80), [label("INVITE_DONE_DESCR", 16, INK)]),
            button("Ok", at(0, -80, 160, 48), "POPUP_BTN_OK", TEAL)])]))


def leaderboard_page(landscape):
    """Today's board over the match: rows of the daily board, the own score, back and quit."""
    w, h = (960, 540) if landscape else (540, 960)
    bw, bh = (560, 430) if landscape else (500, 720)
    row_h = 48 if landscape else 64
    # The menus' player row, scaled down so that seven fit the board.
    scale = row_h / 170
    slots = []
    for i in range(7):
        rect = at(0, bh / 2 - 110 - i * (row_h + 4), (bw - 40) / scale, 170)
        rect["localScale"] = [scale, scale, 1]
        slots.append(node("Row%d" % i, rect, active=False, template=FRIEND_ROW))
    board_fields = {"loading": "Loading", "leaderboardTypeLabel": "Title", "iconStar": "Star",
                    "redeemVelina": "Veil", "goToNextPage": "Next", "goToPreviousPage": "Previous",
                    "goToFirstPage": "First", "goToLastPage": "Last", "pageSlots": ["Row%d" % i for i in range(7)],
                    "pageCounter": "Counter", "expansionNameLabel": "Expansion", "noContent": "Empty",
                    "canvasGroup": "."}
    bottom = -bh / 2 + 30
    board = node("Board", at(0, 0, bw, bh), [image("Menu/Panel", PANEL), comp("CanvasGroup"),
                                               comp("DailyLeaderboard", **board_fields)], [
        node("Title", at(0, bh / 2 - 30, bw - 40, 36), [label("LABEL_TODAY_CHALLENGE", 24, INK)]),
        node("Expansion", at(0, bh / 2 - 62, bw - 40, 26), [text("", 16, INK)]),
        node("Star", at(0, bh / 2 - 62, 26, 26), [image("UI/Circle", GOLD)], active=False)] + slots + [
        node("Empty", at(0, 0, bw - 60, 60), [label("LEADERBOARD_EMPTY", 18, GREY)], active=False),
        node("Loading", at(0, 0, bw - 60, 60), [label("LEADERBOARD_LOADING", 18, GREY)], active=False),
        button("First", at(-150, bottom + 60, 60, 36), "LEADERBOARD_FIRST", TEAL),
        button("Previous", at(-80, bottom + 60, 60, 36), "LEADERBOARD_PREVIOUS", TEAL),
        node("Counter", at(0, bottom + 60, 80, 36), [text("-/-", 16, INK)]),
        button("Next", at(80, bottom + 60, 60, 36), "LEADERBOARD_NEXT", TEAL),
        button("Last", at(150, bottom + 60, 60, 36), "LEADERBOARD_LAST", TEAL),
        node("Veil", stretch(), [image("", [0, 0, 0, 0.3], hits=True)], active=False)])
    own = node("Me", at(0, bottom - 4, bw - 40, 44), [image("UI/RoundedBox", TEAL, hits=True),
                                                      comp("Button", targetGraphic=".")], [
        node("Avatar", at(-(bw - 40) / 2 + 30, 0, 36, 36), [image("DIGITAL_AVATAR-00")]),
        node("Label", at(-40, 0, 220, 36), [label("LEADERBOARD_MY_SCORE", 16, WHITE, h=0)]),
        node("Score", at((bw - 40) / 2 - 50, 0, 80, 36), [text("--", 18, WHITE, h=2)])])
    board["children"].append(own)
    fields = {"dailyLeaderboard": "Content/Board", "quitButton": "Content/Quit", "backButton": "Content/Back",
              "myButton": "Content/Board/Me", "myScore": "Content/Board/Me/Score",
              "myAvatar": "Content/Board/Me/Avatar", "expansionBgComp": []}
    bx = bw / 2 - 80
    return template(node("DailyChallenge_IngameLeaderboards" + ("_landscape" if landscape else ""), stretch(),
                         [comp("IngameDailyLeaderboard", **fields)], [
        node("Shade", stretch(), [image("", SHADE, hits=True)]),
        node("Content", at(0, 0, w, h), children=[
            board,
            button("Back", at(-bx, -bh / 2 - 34, 150, 44), "MENU_BTN_BACK", TEAL),
            button("Quit", at(bx, -bh / 2 - 34, 150, 44), "MATCH_BTN_MENU", ORANGE)])]))


# Where the expansion's popup background goes, relative to the layout's root.
POPUP_BACKGROUNDS = {False: ["ResultPopup/Panel/PopupBg", "Share/Card/PopupBg"], True: ["Share/Card/PopupBg"]}


def generate(out):
    out.write(FEEDBACK_POPUP, feedback_popup())
    out.write(LEADERBOARD_PAGE, leaderboard_page(False))
    out.write(LEADERBOARD_PAGE + "_landscape", leaderboard_page(True))
