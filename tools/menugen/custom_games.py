"""The custom-games lobby page with its four sections, its online game row and its resume row. Called once from
gen.py, which passes itself for the node helpers and the menu configuration to enter the page in."""

PAGE = "Pages/CustomGames"
ROW = "Slots/Proto/CustomGameSlot"
RESUME_ROW = "Slots/Proto/ResumeSlot_Small"
ROW_W = 960
# Top to bottom: the code files rows under these in this order.
SECTIONS = [("ToPlay", "runningTransform", "CUSTOMGAMES_SECTION_TOPLAY"),
            ("Completed", "completedTransform", "CUSTOMGAMES_SECTION_COMPLETED"),
            ("Received", "receivedTransform", "CUSTOMGAMES_SECTION_RECEIVED"),
            ("Waiting", "awaitingTransform", "CUSTOMGAMES_SECTION_WAITING")]

def build(g, setup):
    global G
    G = g
    g.write(ROW + ".json", online_row())
    g.write(RESUME_ROW + ".json", resume_row())
    g.write(PAGE + ".json", page())
    setup["CustomGames"] = {"defaultPrefabAsString": PAGE, "parentIdentifier": "Pages",
                            "disabledChildWhileBackground": "CustomGamesContent",
                            "navConf": {"buttonsConfig": [g.btn("Buttons/BackButton", "MENU_BTN_BACK", "CustomGamesContent",
                                                                g.nav("MainScreen"))]},
                            "androidCancelCallback": g.nav("MainScreen")}

def colour(color_type):
    return G.comp("DynamicImageColorComponent", imageComponent=".", colorType=color_type)

def button(name, rect, key, color, size=44, active=True):
    return G.node(name, rect, [G.image("Menu/Button", color), G.comp("Button", targetGraphic=".")],
                  [G.node("Label", G.stretch(inset=(24, 0)), [G.ltext(key, size, G.WHITE)])], active=active)

# ---------------------------------------------------------------- rows
def player(name, rect, avatar_size, font, active=True):
    return G.node(name, rect, None,
        [G.node("Avatar", G.at(0, 0.5, avatar_size / 2, 0, avatar_size, avatar_size), [G.image("DIGITAL_AVATAR-01", G.WHITE, False)]),
         G.node("Owner", G.at(0, 1, avatar_size - 8, -8, 34, 34), [G.image("UI/Circle", G.ORANGE, False)], active=False),
         G.node("Name", G.at(0, 0.5, avatar_size + 20 + 150, 0, 300, 56), [G.text("", font, G.INK, h=0, richText=False)])],
        active=active)

def slot_fields():
    return dict(myButton=".", dynamicColors=".", thisPlayerText="Me/Name", thisPlayerAvatar="Me/Avatar",
                invitedPlayers=["Other0", "Other1"], invitedPlayersText=["Other0/Name", "Other1/Name"],
                invitedPlayersAvatars=["Other0/Avatar", "Other1/Avatar"], ownerIcons=["Other0/Owner", "Other1/Owner"],
                morePlayers="More", morePlayersText="More/Label", expansionCover="Expansion")

def band():
    return G.node("Band", {"anchorMin": [0, 0], "anchorMax": [0, 1], "anchoredPosition": [10, 0], "sizeDelta": [20, -24]},
                  [G.image("", G.TEAL, False), colour("Primary")])

def online_row():
    h = 170
    kids = [band(), G.node("Expansion", G.at(0, 0.5, 105, 0, 130, 130), None),
            player("Me", G.at(0, 1, 400, -40, 440, 60), 56, 34)]
    kids += [player("Other%d" % i, G.at(0, 1, 400, -92 - i * 48, 440, 46), 44, 30, active=False) for i in range(2)]
    kids.append(G.node("More", G.at(1, 0, -80, 50, 100, 60), [G.image("Menu/Button", G.TEAL, False)],
                       [G.node("Label", G.stretch(), [G.text("", 34, G.WHITE)])], active=False))
    return G.template(G.node("CustomGameSlot", {"sizeDelta": [ROW_W, h]},
        [G.image("Menu/Panel", G.WHITE), G.comp("Button", targetGraphic="."),
         G.comp("LayoutElement", preferredWidth=ROW_W, preferredHeight=h),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Band"], dynamicTmpColors=[]),
         G.comp("CustomGameSlot", **slot_fields())], kids))

def resume_row():
    h = 170
    goals = [G.node("Goal%d" % i, G.at(1, 0.5, -80 - (2 - i) * 115, 0, 100, 100), [G.image("Menu/Panel", [0.93, 0.93, 0.93, 1], False)],
                    [G.node("Thumb", G.stretch(inset=(12, 12)), [G.image("", G.WHITE, False)])]) for i in range(3)]
    return G.template(G.node("ResumeSlot_Small", {"sizeDelta": [ROW_W, h]},
        [G.image("Menu/Panel", G.WHITE), G.comp("Button", targetGraphic="."),
         G.comp("LayoutElement", preferredWidth=ROW_W, preferredHeight=h),
         G.comp("DynamicColorsHelper", dynamicImageColors=["Band"], dynamicTmpColors=[]),
         G.comp("ScoreAttackResumeSlot", myButton=".", dynamicColors=".", goalsParent="Goals",
                goalThumbs=["Goals/Goal%d/Thumb" % i for i in range(3)], expansionParent="Expansion")],
        [band(), G.node("Expansion", G.at(0, 0.5, 105, 0, 130, 130), None),
         G.node("Label", G.at(0, 0.5, 330, 0, 220, 80), [G.ltext("CUSTOMGAMES_RESUME", 40, G.TEAL, h=0)]),
         G.node("Goals", G.stretch(), None, goals)]))

# ---------------------------------------------------------------- page
def section(name, key, first):
    # Child 1 is the separator the code shows when a section above is shown; the top one has none to show.
    return G.node(name, {"sizeDelta": [ROW_W, 72]}, [G.comp("LayoutElement", preferredWidth=ROW_W, preferredHeight=72)],
        [G.node("Label", G.at(0, 0, ROW_W / 2, 30, ROW_W, 56), [G.ltext(key, 40, G.TEAL, h=0)]),
         G.node("Separator", G.at(0.5, 1, 0, -6, ROW_W, 6), [G.image("", [0.75, 0.75, 0.75, 1], False)], active=not first)],
        active=False)

def page():
    fields = dict(loginPopupSlot="LoginPopupSlot", friendListSlot="FriendListSlot",
                  scrollTransform="Games/Viewport/Content", lobbyLoading="Loading", gamesScroll="Games",
                  newGameButton="Footer/NewGameButton", tutorialButton="Footer/TutorialButton",
                  profileButton="Account/ProfileRow/ProfileButton", onlineButton="Account/LoginRow/LoginButton",
                  infoButton="InfoButton", playerParent="Player", loggedName="Player/Name", avatar="Player/Avatar",
                  lobbyAvatar="Account/ProfileRow/ProfileButton/Icon", lobbyNoGames="NoGames", lobbyOffline="Offline",
                  soloParent="Solo")
    for name, field, _ in SECTIONS:
        fields[field] = "Games/Viewport/Content/" + name
    header = G.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 180]},
                    [G.image("", G.TEAL, False)])
    player = G.node("Player", G.at(0, 1, 300, -250, 540, 110), None,
        [G.node("Avatar", G.at(0, 0.5, 55, 0, 100, 100), [G.image("DIGITAL_AVATAR-01", G.WHITE), G.comp("Button", targetGraphic="."),
                G.comp("OnlineLobbyAvatar", playerAvatar=".", myButton=".", notificationsGo="Badge", profileParent="../../FriendListSlot")],
                [G.node("Badge", G.at(1, 1, -8, -8, 34, 34), [G.image("UI/Circle", [0.85, 0.2, 0.2, 1], False)], active=False)]),
         G.node("Name", G.at(0, 0.5, 290, 20, 360, 60), [G.text("", 40, G.INK, h=0, richText=False)]),
         G.node("LogoutButton", G.at(0, 0.5, 230, -32, 240, 52),
                [G.image("Menu/Button", [0.6, 0.6, 0.6, 1]),
                 G.comp("Button", targetGraphic=".", onClick={"calls": [{"target": "../..", "method": "CustomGamesLobby.Logout"}]})],
                [G.node("Label", G.stretch(inset=(12, 0)), [G.ltext("LOGOUT_BTN_LOGOUT", 28, G.WHITE)])])], active=False)
    account = G.node("Account", G.at(1, 1, -170, -250, 260, 110), None,
        [G.node("ProfileRow", G.stretch(), None,
                [G.node("ProfileButton", G.stretch(), [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                        [G.node("Icon", G.at(0, 0.5, 55, 0, 80, 80), [G.image("DIGITAL_AVATAR-01", G.WHITE, False)]),
                         G.node("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [50, 0], "sizeDelta": [-110, 0]}, [G.ltext("MENU_BTN_PROFILE", 34, G.WHITE)])])], active=False),
         G.node("LoginRow", G.stretch(), None, [button("LoginButton", G.stretch(), "LOGIN_BTN_LOGIN", G.ORANGE, 38)])])
    solo = G.node("Solo", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -320],
                           "sizeDelta": [ROW_W, 170]}, [G.comp("VerticalLayoutGroup", childAlignment=1, childForceExpandWidth=False,
                                                               childForceExpandHeight=False)], active=False)
    sections = [section(name, key, i == 0) for i, (name, _, key) in enumerate(SECTIONS)]
    top, bottom = 510, 340
    games = G.scroll_view("Games", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "anchoredPosition": [0, (bottom - top) / 2],
                                    "sizeDelta": [ROW_W + 40, -(top + bottom)]}, sections, spacing=10, padding=6)
    footer = G.node("Footer", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 340]}, None,
        [button("NewGameButton", G.at(0.5, 1, 0, -60, 560, 110), "MENU_BTN_CREATECUSTOMGAME", G.ORANGE, 50),
         button("TutorialButton", G.at(0.87, 0, 0, 150, 230, 100), "MENU_BTN_TUTORIAL", G.TEAL, 34)])
    content = G.node("CustomGamesContent", G.stretch(),
        [G.comp("MenuElementIndex", identifier="CustomGamesContent"), G.comp("CustomGamesLobby", **fields)],
        [header,
         G.node("Title", G.at(0.5, 1, 0, -90, 800, 120), [G.ltext("MENU_TITLE_CUSTOMGAMES", 64, G.WHITE)]),
         G.node("InfoButton", G.at(1, 1, -90, -90, 100, 100), [G.image("UI/Circle", G.WHITE), G.comp("Button", targetGraphic=".")],
                [G.node("Label", G.stretch(), [G.text("?", 60, G.TEAL)])]),
         player, account,
         G.node("Offline", G.at(0, 1, 300, -250, 560, 110), None, [G.node("Label", G.stretch(), [G.ltext("CUSTOMGAMES_OFFLINE", 34, G.INK, h=0)])]),
         solo, games,
         G.node("Loading", G.at(0.5, 0.5, 0, -60, 700, 80), None, [G.node("Label", G.stretch(), [G.ltext("CUSTOMGAMES_LOADING", 38, G.INK)])], active=False),
         G.node("NoGames", G.at(0.5, 0.5, 0, -60, 860, 160), None, [G.node("Label", G.stretch(), [G.ltext("CUSTOMGAMES_NOGAMES", 38, G.INK)])], active=False),
         footer,
         G.node("FriendListSlot", G.stretch(), None),
         G.node("LoginPopupSlot", G.stretch(), None)])
    return G.template(G.node("CustomGames", G.stretch(), [G.comp("MenuElementIndex")],
        [G.node("Background", G.stretch(), [G.image("", [0.91, 0.93, 0.95, 1])]), content]))
