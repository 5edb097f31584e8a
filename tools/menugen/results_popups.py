"""The result screens' templates: the online game's results popup with its ranking rows, the score-attack
result screen, and the medal's level-up animation they share. Called from gen.py with gen's own helpers.
"""

GOLD = [0.93, 0.76, 0.30, 1]
BAR_BACK = [0.85, 0.85, 0.85, 1]
SETTLED = [1, 0.83, 0, 1]
MEDAL_ANIMATOR = "Animators/ResultsMedal"


def write_all(g):
    # The medal grows and settles back once per new level.
    g.write(MEDAL_ANIMATOR + ".json", {
        "assetType": "AnimatorController", "defaultState": "Idle",
        "parameters": [{"name": "update", "type": "trigger"}],
        "anyState": [{"to": "Pop", "canTransitionToSelf": True,
                      "conditions": [{"parameter": "update", "mode": "If", "threshold": 0}]}],
        "states": [
            {"name": "Idle", "length": 0.1,
             "tracks": [{"path": "", "property": "localScale.x", "keys": [{"time": 0, "value": 1}]},
                        {"path": "", "property": "localScale.y", "keys": [{"time": 0, "value": 1}]}]},
            {"name": "Pop", "length": 0.4,
             "tracks": [{"path": "", "property": axis,
                         "keys": [{"time": 0, "value": 1}, {"time": 0.15, "value": 1.35}, {"time": 0.4, "value": 1}]}
                        for axis in ("localScale.x", "localScale.y")],
             "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]}]})

    # The reward block: avatar, level and medal, the experience bar, and under it the deck widget's parent,
    # whose first child is its caption (the widget goes in as the second child).
    def reward_block(name, rect):
        return g.node(name, rect, [g.comp("CanvasGroup", alpha=0)], [
            g.node("Caption", g.at(0.5, 1, 0, -30, 860, 56), [g.ltext("RESULTS_REWARD", 40, g.TEAL)]),
            g.node("Avatar", g.at(0, 1, 110, -150, 150, 150), [g.image("DIGITAL_AVATAR-01", g.WHITE, False)]),
            g.node("MedalHolder", g.at(0, 1, 270, -150, 110, 110),
                   [g.comp("Animator", controller={"asset": MEDAL_ANIMATOR})],
                   [g.node("Medal", g.stretch(), [g.image("MedalsNew/0 medal", g.WHITE, False)])]),
            g.node("LevelCaption", g.at(0, 1, 450, -110, 160, 44), [g.ltext("RESULTS_LEVEL", 32, g.INK, h=0)]),
            g.node("Level", g.at(0, 1, 450, -170, 160, 70), [g.text("1", 60, g.TEAL, h=0)]),
            g.node("Exp", g.at(1, 1, -200, -120, 360, 50), [g.text("", 32, g.INK, h=2)]),
            g.node("Bar", g.at(0.5, 1, 0, -270, 820, 36),
                   [g.image("Menu/Button", BAR_BACK, False), g.comp("Slider", fillRect="Fill", interactable=False)],
                   [g.node("Fill", g.stretch(), [g.image("Menu/Button", SETTLED, False)])]),
            g.node("Decks", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                             "anchoredPosition": [0, -320], "sizeDelta": [900, 220]},
                   [g.comp("VerticalLayoutGroup", spacing=10, childAlignment=1, childForceExpandWidth=False,
                           childForceExpandHeight=False)],
                   [g.node("DeckCaption", {"sizeDelta": [900, 50]}, [g.comp("LayoutElement", preferredHeight=50),
                                                                     g.ltext("RESULTS_DECK", 32, g.INK)])])])

    def reward_fields(prefix):
        return dict(rewardCanvasGroup=prefix, playerExperienceSlider=prefix + "/Bar", avatarImage=prefix + "/Avatar",
                    playerLevelLabel=prefix + "/Level", playerExperienceLabel=prefix + "/Exp",
                    medalImage=prefix + "/MedalHolder/Medal", expansionParent=prefix + "/Decks")

    def key_button(name, rect, key, color):
        return g.node(name, rect, [g.image("Menu/Button", color), g.comp("Button", targetGraphic=".")],
                      [g.node("Label", g.stretch(inset=(20, 0)), [g.ltext(key, 42, g.WHITE)])])

    # The ranking rows of a finished online game: the player row with its rank.
    row = g.friend_row()
    row["root"]["name"] = "LeaderboardSlot"
    g.write("Slots/Proto/LeaderboardSlot.json", row)

    # The online game's results: the ranking over the reward. The loading cover hides both until the
    # profiles are in; the acknowledge button stays reachable under it.
    dialog = g.node("Dialog", g.at(0.5, 0.5, 0, 0, 1000, 1780), [g.image("Menu/Panel", g.PANEL)], [
        g.node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -75],
                          "sizeDelta": [-40, 110]}, [g.image("Menu/Panel", g.TEAL, False)],
               [g.node("Title", g.stretch(inset=(60, 0)), [g.ltext("RESULTS_TITLE", 54, g.WHITE)])]),
        g.scroll_view("Ranking", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                  "anchoredPosition": [0, -150], "sizeDelta": [940, 760]}, [], spacing=8, padding=8),
        reward_block("Reward", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                "anchoredPosition": [0, 200], "sizeDelta": [940, 600]}),
        g.node("LoadingPatch", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 40],
                                "sizeDelta": [-20, -400]}, [g.image("Menu/Panel", g.PANEL)],
               [g.node("Label", g.stretch(inset=(60, 0)), [g.ltext("RESULTS_LOADING", 44, g.INK)])]),
        key_button("Skip", g.at(0.5, 0, -230, 100, 400, 120), "RESULTS_SKIP", g.TEAL),
        key_button("Acknowledge", g.at(0.5, 0, 230, 100, 400, 120), "POPUP_BTN_OK", g.ORANGE)])
    fields = dict(leaderboardSlotsParent="Dialog/Ranking/Viewport/Content", skipRewardButton="Dialog/Skip",
                  leaderboardLoadingPatch="Dialog/LoadingPatch", acknowledgeButton="Dialog/Acknowledge",
                  **reward_fields("Dialog/Reward"))
    g.write("Popups/Proto/AcknowledgeResultPopup.json", g.template(g.node(
        "AcknowledgeResultPopup", g.stretch(), [g.comp("AcknowledgeResults", **fields)],
        [g.node("Velina", g.stretch(), [g.image("", g.SHADE)]), dialog])))

    # The score-attack result screen: the match places it over the board when a signed-in score attack ends.
    panel = g.node("Panel", g.at(0.5, 0.5, 0, 0, 1000, 1400), [g.image("Menu/Panel", g.PANEL)], [
        g.node("Band", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -20], "sizeDelta": [-40, 16]},
               [g.image("", g.TEAL, False),
                g.comp("DynamicImageColorComponent", imageComponent=".", colorType="Primary")]),
        g.node("Title", g.at(0.5, 1, 0, -90, 900, 110), [g.ltext("SCOREATTACK_RESULTS_TITLE", 60, g.TEAL)]),
        g.node("ScoreRow", g.at(0.5, 1, 0, -230, 900, 110), None,
               [g.node("Caption", g.stretch(0, 0, 0.5, 1), [g.ltext("SCOREATTACK_RESULTS_SCORE", 52, g.INK, h=2)]),
                g.node("Score", g.stretch(0.5, 0, 1, 1), [g.text("", 52, g.INK, h=0)])]),
        reward_block("Reward", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                "anchoredPosition": [0, 220], "sizeDelta": [940, 600]}),
        key_button("Skip", g.at(0.5, 0, -230, 110, 400, 120), "RESULTS_SKIP", g.TEAL),
        key_button("Acknowledge", g.at(0.5, 0, 230, 110, 400, 120), "POPUP_BTN_OK", g.ORANGE),
        g.node("LoadingPatch", g.stretch(), [g.image("Menu/Panel", g.PANEL)],
               [g.node("Label", g.stretch(inset=(60, 0)), [g.ltext("RESULTS_LOADING", 44, g.INK)])])])
    fields = dict(scoreLabel="Panel/ScoreRow/Score", dynamicColors=".", skipRewardButton="Panel/Skip",
                  leaderboardLoadingPatch="Panel/LoadingPatch", acknowledgeButton="Panel/Acknowledge",
                  **reward_fields("Panel/Reward"))
    g.write("Prefabs/Gameplay/ScoreAttackResults.json", g.template(g.node(
        "ScoreAttackResults", g.stretch(),
        [g.comp("ScoreAttackResults", **fields),
         g.comp("DynamicColorsHelper", dynamicImageColors=["Panel/Band"], dynamicTmpColors=[])],
        [g.node("Background", g.stretch(), [g.image("", g.SHADE)]), panel], active=False)))
