"""The game services' achievements page: the count of unlocked achievements and a scrolling list of every
achievement, one row each (the trophy art, the title, the state). Called once from gen.py, which passes itself
for the node helpers and the menu configuration to enter the page in."""

ROW = "Prefabs/Achievements/AchievementRow"
ROW_W, ROW_H = 900, 120


def build(g, setup):
    g.write(ROW + ".json", row(g))
    g.write("Pages/Achievements.json", page(g))
    setup["Achievements"] = {
        "defaultPrefabAsString": "Pages/Achievements", "parentIdentifier": "Pages",
        "navConf": {"buttonsConfig": [g.btn("Buttons/BackButton", "MENU_BTN_BACK", "Achievements", g.nav("More"))]},
        "androidCancelCallback": g.nav("More")}


def row(g):
    return g.template(g.node("AchievementRow", {"sizeDelta": [ROW_W, ROW_H]},
        [g.image("Menu/Panel", g.WHITE, False), g.comp("CanvasGroup"),
         g.comp("LayoutElement", preferredWidth=ROW_W, preferredHeight=ROW_H)],
        [g.node("Icon", g.at(0, 0.5, 70, 0, 96, 96), [g.image("", g.WHITE, False)]),
         g.node("Title", g.at(0, 0.5, 140 + 270, 0, 540, 90), [g.text("", 40, g.INK, 0, richText=False)]),
         g.node("State", g.at(1, 0.5, -110, 0, 200, 90), [g.text("", 36, g.TEAL, 2, richText=False)])]))


def page(g):
    header = g.node("Count", g.at(0.5, 1, 0, -190, 880, 80), [g.text("", 48, g.INK)])
    rows = g.scroll_view("List", g.inset_rect(250, 260), [], spacing=16, padding=10)
    return g.template(g.page_root("Achievements", "MENU_TITLE_ACHIEVEMENTS",
        [g.comp("AchievementsScreen", count="Count", content="List/Viewport/Content",
                rowTemplate={"asset": ROW}, iconSprite="Trophies/AllTrophies/Trophy_")],
        [header, rows]))
