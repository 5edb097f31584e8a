"""The developer page and the test pages it leads to: the level test with its paste popup, the adventure page,
and the older new-game screens (local and online). Called once from gen.py, which passes itself for the node
helpers and the menu configuration to enter the pages in. The developer page is reached from the main page's
test slot, which the main page shows only when the debug configuration allows it."""

LEVEL_BUTTON = "Buttons/ZEVOT/Button_LevelTest"
ENTRY = "Prefabs/CreateGame/ExpansionEntry"
HUMAN_ROW = "Prefabs/NewGame/HumanSlot"
DECKS = ["None", "Classic", "Wood", "Desert"]
DECK_COLOURS = {"None": [0.878, 0.478, 0.184, 1], "Classic": [0.72, 0.27, 0.20, 1],
                "Wood": [0.30, 0.52, 0.26, 1], "Desert": [0.85, 0.66, 0.32, 1]}


def build(g, setup):
    global G
    G = g
    g.write(LEVEL_BUTTON + ".json", level_button())
    g.write(HUMAN_ROW + ".json", human_row())
    for deck in DECKS:
        g.write("Prefabs/NewGame/DeckBg_%s.json" % deck, deck_bg(deck))
    g.write("Pages/Developer.json", developer_page())
    g.write("Pages/LevelTest.json", level_test_page())
    g.write("Pages/Adventure.json", adventure_page())
    g.write("Pages/NewGameOffline.json", new_game_page(False))
    g.write("Pages/NewGameOnline.json", new_game_page(True))

    back = lambda page, to: G.btn("Buttons/BackButton", "MENU_BTN_BACK", page, G.nav(to))
    setup["Developer"] = {
        "defaultPrefabAsString": "Pages/Developer", "parentIdentifier": "Pages",
        "navConf": {"buttonsConfig": [
            G.btn("Buttons/MenuButton", "MENU_BTN_LEVELTEST", "DeveloperLinks", G.nav("LevelTest")),
            G.btn("Buttons/MenuButton", "MENU_BTN_ADVENTURE", "DeveloperLinks", G.nav("Adventure")),
            G.btn("Buttons/MenuButton", "MENU_BTN_OFFLINE", "DeveloperLinks", G.nav("Offline")),
            G.btn("Buttons/MenuButton", "MENU_BTN_ONLINE", "DeveloperLinks", G.nav("Online")),
            back("Developer", "MainScreen")]},
        "androidCancelCallback": G.nav("MainScreen")}
    setup["LevelTest"] = {"defaultPrefabAsString": "Pages/LevelTest", "parentIdentifier": "Pages",
                          "navConf": {"buttonsConfig": [back("LevelTest", "Developer")]},
                          "androidCancelCallback": G.nav("Developer")}
    setup["Adventure"] = {"defaultPrefabAsString": "Pages/Adventure", "parentIdentifier": "Pages",
                          "navConf": {"buttonsConfig": [back("Adventure", "Developer")]},
                          "androidCancelCallback": G.nav("Developer")}
    setup["NewGameOffline"] = {"defaultPrefabAsString": "Pages/NewGameOffline", "parentIdentifier": "Pages",
                               "androidCancelCallback": G.nav("Offline")}
    setup["NewGameOnline"] = {"defaultPrefabAsString": "Pages/NewGameOnline", "parentIdentifier": "Pages",
                              "androidCancelCallback": G.nav("Online")}

    # The main page: the older lobbies and the test pages move behind the developer page.
    main = setup["MainScreen"]["navConf"]["buttonsConfig"]
    moved = {"Online", "Offline", "LevelTest", "Adventure"}
    main[:] = [b for b in main if b.get("navigationCallback", {}).get("callbackParameter") not in moved]
    main.insert(0, G.btn("Buttons/SmallButton", "MENU_BTN_DEVELOPER", "TestLevelsSlot", G.nav("Developer")))


def button(name, rect, key, color, size=44, active=True):
    return G.node(name, rect, [G.image("Menu/Button", color), G.comp("Button", targetGraphic=".")],
                  [G.node("Label", G.stretch(inset=(24, 0)), [G.ltext(key, size, G.WHITE)])], active=active)


def level_button():
    # The page writes the label ("2-3").
    return G.template(G.node("Button_LevelTest", {"sizeDelta": [150, 110]},
        [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic="."),
         G.comp("LayoutElement", preferredWidth=150, preferredHeight=110)],
        [G.node("Label", G.stretch(inset=(10, 0)), [G.text("", 40, G.WHITE, richText=False)])]))


def developer_page():
    return G.template(G.page_root("Developer", "MENU_TITLE_DEVELOPER", [],
        [G.node("Note", G.at(0.5, 1, 0, -210, 860, 90), [G.ltext("DEVELOPER_NOTE", 34, G.INK)]),
         G.node("Links", G.at(0.5, 1, 0, -620, 820, 640),
                [G.comp("MenuElementIndex", identifier="DeveloperLinks"),
                 G.comp("VerticalLayoutGroup", spacing=24, childAlignment=1, childForceExpandWidth=False,
                        childForceExpandHeight=False)])]))


def paste_popup():
    dialog = "Dialog/"
    fields = {"confirmButton": dialog + "Buttons/ConfirmButton", "cancelButton": dialog + "Buttons/CancelButton",
              "backgroundButton": "Background", "title": dialog + "Title", "description": dialog + "Description",
              "confirm": dialog + "Buttons/ConfirmButton/Label", "cancel": dialog + "Buttons/CancelButton/Label",
              "inputField": dialog + "Input", "feedback": dialog + "Warning/Feedback", "warning": dialog + "Warning"}
    field = G.node("Input", G.at(0.5, 1, 0, -330, 860, 200),
        [G.image("Menu/Panel", G.WHITE),
         G.comp("InputField", targetGraphic=".", textComponent="Text", placeholder="Placeholder",
                onValueChanged={"calls": [{"target": "../..", "method": "LoadSaveStatePopup.SetInteractable"}]})],
        [G.node("Text", G.stretch(inset=(40, 20)), [G.text("", 28, G.INK, h=0, v=0, richText=False)]),
         G.node("Placeholder", G.stretch(inset=(40, 20)), [G.ltext("LEVELTEST_PASTE_HINT", 32, [0.5, 0.5, 0.5, 1], h=0, v=0)])])
    return G.node("LoadSaveStatePopup", G.stretch(), [G.comp("LoadSaveStatePopup", **fields)],
        [G.node("Background", G.stretch(), [G.image("", G.SHADE), G.comp("Button", targetGraphic=".")]),
         G.node("Dialog", G.at(0.5, 0.5, 0, 0, 960, 820), [G.image("Menu/Panel", G.PANEL)],
                [G.node("Title", G.at(0.5, 1, 0, -80, 880, 100), [G.ltext("LEVELTEST_PASTE_TITLE", 52, G.TEAL)]),
                 G.node("Description", G.at(0.5, 1, 0, -170, 880, 80), [G.text("", 34, G.INK)]),
                 field,
                 G.node("Warning", G.at(0.5, 1, 0, -520, 860, 130), [G.image("Menu/Panel", [0.98, 0.86, 0.84, 1], False)],
                        [G.node("Feedback", G.stretch(inset=(30, 10)), [G.text("", 30, [0.6, 0.1, 0.1, 1], richText=False)])],
                        active=False),
                 G.node("Buttons", G.at(0.5, 0, 0, 110, 860, 130), None,
                        [button("CancelButton", G.at(0.25, 0.5, 0, 0, 380, 120), "POPUP_BTN_CANCEL", G.TEAL),
                         button("ConfirmButton", G.at(0.75, 0.5, 0, 0, 380, 120), "POPUP_BTN_CONFIRM", G.ORANGE)])])],
        active=False)


def level_test_page():
    grid = G.node("Levels", G.inset_rect(180, 470), [G.image("", [1, 1, 1, 0]),
            G.comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, movementType=2)],
        [G.node("Viewport", G.stretch(), [G.comp("RectMask2D")],
                [G.node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                        [G.comp("GridLayoutGroup", cellSize=[150, 110], spacing=[16, 16], childAlignment=1,
                                constraint=1, constraintCount=5, padding={"left": 0, "right": 0, "top": 10, "bottom": 10}),
                         G.comp("ContentSizeFitter", verticalFit=2)])])])
    footer = G.node("Footer", G.at(0.5, 0, 0, 330, 900, 120), None,
        [button("LoadSaveState", G.at(0.25, 0.5, 0, 0, 430, 110), "LEVELTEST_BTN_LOAD", G.ORANGE, 34),
         button("FixedSeed", G.at(0.75, 0.5, 0, 0, 430, 110), "LEVELTEST_BTN_SEED", G.ORANGE, 34)])
    return G.template(G.page_root("LevelTest", "MENU_TITLE_LEVELTEST",
        [G.comp("LevelsTestLobby", scrollRt="Levels/Viewport/Content", footerParent="Footer",
                loadSaveStateButton="Footer/LoadSaveState", newGameWithFixedSeed="Footer/FixedSeed",
                loadSaveStatePopup="LoadSaveStatePopup", expansionsOnly=False)],
        [grid, footer, paste_popup()]))


def marks(prefix, count=4, y=0):
    return [G.node("%s%d" % (prefix, i), G.at(0.5, 0.5, (i - (count - 1) / 2) * 70, y, 44, 44),
                   [G.image("UI/Circle", [0.8, 0.8, 0.8, 1], False)],
                   [G.node("Dot", G.stretch(inset=(8, 8)), [G.image("UI/Circle", G.TEAL, False)], active=False)])
            for i in range(count)]


def carousel(name, rect, page_w):
    return G.node(name, rect, [G.image("", [1, 1, 1, 0]),
        G.comp("ScrollSnap", content="Viewport/Content", viewport="Viewport", horizontal=True, vertical=False, movementType=2)],
        [G.node("Viewport", G.stretch(), [G.comp("RectMask2D")],
                [G.node("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                        [G.comp("HorizontalLayoutGroup", childControlWidth=True, childForceExpandWidth=False),
                         G.comp("ContentSizeFitter", horizontalFit=2)])])])


def adventure_page():
    return G.template(G.page_root("Adventure", "MENU_TITLE_ADVENTURE",
        [G.comp("AdventureLobby", statusText="Status", entryTemplate=ENTRY, expansionScrollSnap="Carousel",
                expansionCounter=["Marks/Slot%d/Dot" % i for i in range(4)], playButton="Play")],
        [G.node("Note", G.at(0.5, 1, 0, -200, 860, 80), [G.ltext("ADVENTURE_CHOOSE", 40, G.INK)]),
         carousel("Carousel", G.at(0.5, 1, 0, -480, 760, 400), 760),
         G.node("Marks", G.at(0.5, 1, 0, -720, 320, 60), None, marks("Slot")),
         G.node("Status", G.at(0.5, 1, 0, -800, 860, 60), [G.text("", 30, [0.4, 0.4, 0.4, 1], richText=False)]),
         button("Play", G.at(0.5, 0, 0, 330, 600, 130), "MENU_BTN_PLAY", G.ORANGE, 56)]))


def deck_bg(deck):
    # One carousel page per deck: its colour and name; the name is the deck's own word, not a text key.
    return G.template(G.node("DeckBg_" + deck, {"sizeDelta": [600, 200]},
        [G.comp("LayoutElement", preferredWidth=600, preferredHeight=200)],
        [G.node("Card", G.at(0.5, 0.5, 0, 0, 560, 190), [G.image("Menu/Panel", DECK_COLOURS[deck], False)],
                [G.node("Thumb", G.at(0, 0.5, 110, 0, 160, 160), [G.image("Theme/%s/Thumb" % deck, G.WHITE, False)]),
                 G.node("Name", G.at(1, 0.5, -160, 0, 300, 100),
                        [G.ltext("EXPANSION_NAME_" + deck.upper(), 46, G.WHITE)])])]))


def human_row():
    return G.template(G.node("HumanSlot", {"sizeDelta": [860, 100]},
        [G.image("Menu/Panel", G.WHITE, False), G.comp("LayoutElement", preferredWidth=860, preferredHeight=100),
         G.comp("HumanSlot", plName="Name", playerAvatar="Avatar", removeButton="Remove")],
        [G.node("Avatar", G.at(0, 0.5, 60, 0, 80, 80), [G.image("", G.WHITE, False)]),
         G.node("Name", G.at(0, 0.5, 380, 0, 500, 80), [G.text("", 40, G.INK, h=0, richText=False)]),
         button("Remove", G.at(1, 0.5, -110, 0, 190, 80), "NEWGAME_BTN_REMOVE", G.TEAL, 32)]))


def online_row(name, rect, key=None, active=True):
    children = [G.node("Avatar", G.at(0, 0.5, 60, 0, 80, 80), [G.image("", G.WHITE, False)]),
                G.node("Name", G.at(0, 0.5, 380, 0, 500, 80), [G.text("", 40, G.INK, h=0, richText=False)])]
    fields = dict(plName="Name", playerAvatar="Avatar")
    if key:
        # The open slot keeps its own words: the page writes nothing into it.
        children = [G.node("Label", G.stretch(inset=(40, 0)), [G.ltext(key, 40, G.TEAL)])]
        fields = {}
    return G.node(name, rect, [G.image("Menu/Panel", G.WHITE, False), G.comp("OnlineSlot", **fields)],
                  children, active=active)


def new_game_page(online):
    name = "NewGameOnline" if online else "NewGameOffline"
    # Rows from the top: the players (or the opponent), then the two deck carousels; from the bottom: the back
    # button, the step's buttons, the deck buttons and the role slots.
    label_y, top_y, second_y = (-440, -570, -820) if online else (-730, -860, -1090)
    deck = lambda node_name, y, active=True: G.node(node_name, G.at(0.5, 1, 0, y, 900, 220), None,
        [carousel("Carousel", G.at(0.5, 0.5, 0, 10, 600, 200), 600),
         G.node("Marks", G.at(0.5, 0, 0, -14, 320, 44), None, marks("Mark"))], active=active)
    role = lambda node_name, key, colour, active=True: G.node(node_name, {"sizeDelta": [300, 80]},
        [G.image("Menu/Panel", colour, False)], [G.node("Label", G.stretch(), [G.ltext(key, 34, G.INK)])], active=active)
    deck_choice_children = [
        G.node("DeckLabel", G.at(0.5, 1, 0, label_y, 860, 60), [G.ltext("NEWGAME_LABEL_DECKS", 40, G.INK)]),
        deck("TopDeck", top_y), deck("SecondDeck", second_y, False),
        G.node("Roles", G.at(0.5, 0, 0, 485, 900, 80), [G.comp("HorizontalLayoutGroup", spacing=30, childAlignment=4,
                                                              childForceExpandWidth=False, childForceExpandHeight=False)],
               [role("Guesser", "NEWGAME_LABEL_GUESSER", [0.85, 0.92, 0.92, 1]),
                role("ClueGiver", "NEWGAME_LABEL_CLUEGIVER", [0.95, 0.88, 0.8, 1], False)]),
        G.node("DeckButtons", G.at(0.5, 0, 0, 385, 900, 90), None,
               [button("Combine", G.at(0.25, 0.5, 0, 0, 420, 90), "BTN_COMBINE_DECKS", G.TEAL, 36),
                button("Swap", G.at(0.75, 0.5, 0, 0, 420, 90), "NEWGAME_BTN_SWAPDECKS", G.TEAL, 36)]),
        button("Next", G.at(0.5, 0, 0, 275, 500, 100), "NEWGAME_BTN_NEXT" if online else "MENU_BTN_PLAY", G.ORANGE, 46)]
    setup_children = [
        G.node("Decks", G.at(0.5, 1, 0, -620, 900, 360), None,
               [G.node("GuesserBg", G.at(0.27, 0.5, 0, 30, 420, 300), [G.image("Menu/Panel", [0.9, 0.9, 0.9, 1], False)],
                       [G.node("DeckWrapper", G.at(0.5, 0.5, 0, 0, 200, 200), None)]),
                G.node("ClueGiverBg", G.at(0.73, 0.5, 0, 30, 420, 300), [G.image("Menu/Panel", [0.9, 0.9, 0.9, 1], False)],
                       [G.node("DeckWrapper", G.at(0.5, 0.5, 0, 0, 200, 200), None)]),
                G.node("DeckTwoTitle", G.at(0.27, 0, 0, 20, 420, 60), [G.text("", 38, G.INK)]),
                G.node("DeckOneTitle", G.at(0.73, 0, 0, 20, 420, 60), [G.text("", 38, G.INK)])]),
        button("BackToDecks", G.at(0.25, 0, 0, 275, 420, 100), "NEWGAME_BTN_DECKS", G.TEAL, 40),
        button("Play", G.at(0.75, 0, 0, 275, 420, 100), "NEWGAME_BTN_CREATE" if online else "MENU_BTN_PLAY", G.ORANGE, 46)]
    fields = dict(nextButton="DeckChoice/Next", playButton="GameSetup/Play", combineDecksButton="DeckChoice/DeckButtons/Combine",
                  swapDecksButton="DeckChoice/DeckButtons/Swap", backToDeckChoiceButton="GameSetup/BackToDecks",
                  backToOfflineLobbyButton="BackButton", deckComboButtonLabel="DeckChoice/DeckButtons/Combine/Label",
                  deckScrollTop="DeckChoice/TopDeck/Carousel", deckScrollBottom="DeckChoice/SecondDeck/Carousel",
                  counterDecksTop=["DeckChoice/TopDeck/Marks/Mark%d" % i for i in range(4)],
                  counterDecksBottom=["DeckChoice/SecondDeck/Marks/Mark%d" % i for i in range(4)],
                  deckBgs=["Prefabs/NewGame/DeckBg_%s" % d for d in DECKS],
                  decksSlotTopBg="DeckChoice/TopDeck/Carousel/Viewport/Content",
                  decksSlotBottomBg="DeckChoice/SecondDeck/Carousel/Viewport/Content",
                  deckNames=DECKS, deckOneTitle="GameSetup/Decks/DeckOneTitle", deckTwoTitle="GameSetup/Decks/DeckTwoTitle",
                  guesserDeckSlot="DeckChoice/SecondDeck", guesserSlot="DeckChoice/Roles/Guesser",
                  clueGiverSlot="DeckChoice/Roles/ClueGiver", guesserSlotBg="GameSetup/Decks/GuesserBg",
                  clueGiverSlotBg="GameSetup/Decks/ClueGiverBg", clueGiverDeckWrapper="GameSetup/Decks/ClueGiverBg/DeckWrapper",
                  guesserDeckWrapper="GameSetup/Decks/GuesserBg/DeckWrapper", deckChoiceWrapper="DeckChoice",
                  gameSetupWrapper="GameSetup")
    children = [G.node("Title", G.at(0.5, 1, 0, -80, 880, 120),
                       [G.ltext("MENU_TITLE_NEWGAMEONLINE" if online else "MENU_TITLE_NEWGAMEOFFLINE", 64, G.TEAL)])]
    if not online:
        fields["playerRows"] = "Players"
        children += [
            G.node("Players", G.at(0.5, 1, 0, -365, 860, 430),
                   [G.comp("VerticalLayoutGroup", spacing=10, childAlignment=1, childForceExpandWidth=False,
                           childForceExpandHeight=False)]),
            G.node("AddPlayer", G.at(0.5, 1, 0, -640, 500, 100), [G.image("Menu/Button", G.TEAL),
                   G.comp("Button", targetGraphic=".", onClick={"calls": [{"target": "..", "method": "NewGame.AddPlayer"}]})],
                   [G.node("Label", G.stretch(inset=(24, 0)), [G.ltext("NEWGAME_BTN_ADDPLAYER", 40, G.WHITE)])]),
            G.node("DeckChoice", G.stretch(), None, deck_choice_children),
            G.node("GameSetup", G.stretch(), None, setup_children, active=False)]
        component = G.comp("NewGame", **fields)
    else:
        setup_children += [
            online_row("OpponentRow", G.at(0.5, 1, 0, -330, 860, 100)),
            online_row("OpenSlotRow", G.at(0.5, 1, 0, -330, 860, 100), "NEWGAME_OPEN_SLOT", active=False),
            G.node("RoleMarkers", G.at(0.5, 1, 0, -900, 700, 80), [G.comp("HorizontalLayoutGroup", spacing=40, childAlignment=4,
                                                                       childForceExpandWidth=False, childForceExpandHeight=False)],
                   [role("GuesserRole", "NEWGAME_LABEL_GUESSER", [0.85, 0.92, 0.92, 1]),
                    role("ClueGiverRole", "NEWGAME_LABEL_CLUEGIVER", [0.95, 0.88, 0.8, 1])]),
            button("SwapRoles", G.at(0.5, 1, 0, -1010, 420, 90), "NEWGAME_BTN_SWAPROLES", G.TEAL, 36),
            G.node("PlayerName", G.at(0.5, 1, 0, -1110, 860, 60), [G.text("", 36, G.TEAL, richText=False)])]
        deck_choice_children += [
            online_row("OpponentRow", G.at(0.5, 1, 0, -330, 860, 100)),
            online_row("OpenSlotRow", G.at(0.5, 1, 0, -330, 860, 100), "NEWGAME_OPEN_SLOT", active=False)]
        children += [
            online_row("PlayerOne", G.at(0.5, 1, 0, -210, 860, 100)),
            G.node("FriendList", G.stretch(), None,
                   [online_row("PlayerTwo", G.at(0.5, 1, 0, -330, 860, 100), active=False),
                    online_row("OpenSlot", G.at(0.5, 1, 0, -330, 860, 100), "NEWGAME_OPEN_SLOT", active=False),
                    G.node("Timer", G.at(0.5, 1, 0, -480, 860, 100), None,
                           [G.node("Label", G.at(0, 0.5, 200, 0, 400, 80), [G.ltext("NEWGAME_LABEL_TIMER", 40, G.INK, h=0)]),
                            G.node("TimerButton", G.at(1, 0.5, -180, 0, 320, 90),
                                   [G.image("Menu/Button", G.TEAL), G.comp("Button", targetGraphic=".")],
                                   [G.node("Value", G.stretch(inset=(20, 0)), [G.text("", 38, G.WHITE)])])]),
                    G.node("Hint", G.at(0.5, 1, 0, -620, 860, 120), [G.ltext("NEWGAME_ONLINE_HINT", 34, G.INK)]),
                    button("AddOpenSlot", G.at(0.5, 1, 0, -780, 600, 120), "NEWGAME_BTN_OPENSLOT", G.ORANGE, 44)]),
            G.node("DeckChoice", G.stretch(), None, deck_choice_children, active=False),
            G.node("GameSetup", G.stretch(), None, setup_children, active=False)]
        fields.update(friendList="FriendList", timerText="FriendList/Timer/TimerButton/Value",
                      timerButton="FriendList/Timer/TimerButton", addButtonOpen="FriendList/AddOpenSlot",
                      swapRolesButton="GameSetup/SwapRoles", clueGiverRole="GameSetup/RoleMarkers/ClueGiverRole",
                      guesserRole="GameSetup/RoleMarkers/GuesserRole", playerNames=["GameSetup/PlayerName"],
                      playerOne="PlayerOne", playerTwo="FriendList/PlayerTwo", openSlot="FriendList/OpenSlot",
                      deckChoiceOpponentSlot="DeckChoice/OpponentRow", deckChoiceOpenSlot="DeckChoice/OpenSlotRow",
                      setupGameOpponentSlot="GameSetup/OpponentRow", setupGameOpenSlot="GameSetup/OpenSlotRow")
        component = G.comp("NewGameOnline", **fields)
    children.append(G.own_back_button())
    return G.template(G.node(name, G.stretch(0.05, 0.05, 0.95, 0.95),
                             [G.comp("MenuElementIndex"), G.image("Menu/Panel", G.PANEL), component], children))
