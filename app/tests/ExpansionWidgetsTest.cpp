/*
 * Exercises the widgets that dress a screen for an expansion: backgrounds, logos, thumbnails,
 * colours, the experience bar and a layout pass that runs once. The engine tests build a small
 * object tree by hand, wire the component's public fields, run frames and then look at children,
 * sprites and colours. A background takes its expansion from the menu while that is open, from the
 * current game outside it, and the loading page takes it from the loading screen manager. The
 * current game and the battery setting are global, so they are put back after use.
 */
#include <gtest/gtest.h>

#include "app/ColorComponents.h"
#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/expansion/ExpansionBGComponent.h"
#include "app/expansion/ExpansionButton.h"
#include "app/expansion/ExpansionExpSlot.h"
#include "app/expansion/ExpansionToggle.h"
#include "app/expansion/LayoutGroupOptimization.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/LoadingScreenManager.h"
#include "app/startup/LoadingTrainColor.h"
#include "app/startup/ZEVScenes.h"
#include "app/tests/ShellTestSupport.h"
#include "app/tests/UiProbe.h"
#include "platform/Journal.h"
#include "platform/SceneManager.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"

using platform::GameObject;
using ui_probe::FindNamed;
using ZEV::Rules::Expansion;
using Type = ExpansionBGComponent::BackgroundType;

namespace {

// Children by the name of the template each was copied from ("<template>(Clone)").
std::vector<std::string> ChildNames(const GameObject& node) {
    std::vector<std::string> names;
    for (int i = 0; i < node.childCount(); ++i) {
        std::string name = node.GetChild(i)->name();
        // The suffix "(Clone)" has 7 characters. Names without it are kept whole, so hand-made
        // children can be listed too.
        if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
        names.push_back(name);
    }
    return names;
}

class ExpansionWidgetsTest : public ShellEngineTest {
protected:
    // DataManager is a singleton that outlives the fixture, so a game set by Play would otherwise
    // decide the backgrounds of the next test.
    ~ExpansionWidgetsTest() override { DataManager::Instance().CurrentGame.reset(); }

    // The fields are set after AddComponent, and some callers set changeLogo and logoImage later
    // still. Tests therefore run a frame before they look for an automatically placed background.
    // With autoInstantiate off, a background appears only when something asks for it.
    ExpansionBGComponent* Background(Type type, GameObject* parent = nullptr, bool autoInstantiate = true) {
        GameObject* node = GameObject::Create("Bg", parent);
        auto* bg = node->AddComponent<ExpansionBGComponent>();
        bg->backgroundType = type;
        bg->autoInstantiate = autoInstantiate;
        return bg;
    }
    // Scenes are registered before the menu is looked up and loaded. The load is asynchronous, so
    // frames have to pass before the MenuLogic instance can be expected.
    MenuLogic& OpenMenu() {
        Scenes::RegisterAll();
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Menu));
        Frames(5);
        EXPECT_TRUE(MenuLogic::Instance());
        return *MenuLogic::Instance();
    }
    // Replaces the current game with a default one in which just the expansion is set, which is
    // what backgrounds outside the menu read.
    void Play(Expansion e) {
        GameInstance game;
        game.config.availableExpansion = e;
        DataManager::Instance().CurrentGame = game;
    }
};

TEST(ExpansionBackgroundPaths, EveryTypeAndExpansion) {
    // The type picks the folder as well as the suffix: Home, Lobby and Pattern live under "Menu/",
    // PopupScore under "BGs/", and Loading has no folder and puts the expansion last. Type None
    // has no path, so callers must be ready for an empty optional.
    EXPECT_EQ(ExpansionBGComponent::BackgroundPath(Type::Home, Expansion::Wood), "Menu/WoodBg_MenuHome");
    EXPECT_EQ(ExpansionBGComponent::BackgroundPath(Type::Lobby, Expansion::Desert),
              "Menu/DesertBg_MenuLobby");
    EXPECT_EQ(ExpansionBGComponent::BackgroundPath(Type::Pattern, Expansion::None),
              "Menu/NoneBg_PatternMain");
    EXPECT_EQ(ExpansionBGComponent::BackgroundPath(Type::None, Expansion::Wood), std::nullopt);
    EXPECT_EQ(ExpansionBGComponent::BackgroundPath(Type::PopupScore, Expansion::Classic),
              "BGs/ClassicBg_PopupScore");
    EXPECT_EQ(ExpansionBGComponent::BackgroundPath(Type::Loading, Expansion::Wood), "LoadingWood");
    EXPECT_EQ(ExpansionBGComponent::LogoSprite(Expansion::Desert), "Logos/LogoDesert");
}

// Every background, logo and thumbnail the widgets name ships for every expansion.
TEST_F(ExpansionWidgetsTest, EveryNamedResourceShips) {
    for (Expansion e : ZEV::Rules::EnumValues<Expansion>()) {
        // Type None is left out because it has no path, and the path is dereferenced below without
        // a check.
        for (Type type : {Type::Home, Type::Lobby, Type::Pattern, Type::PopupScore, Type::Loading}) {
            const auto path = ExpansionBGComponent::BackgroundPath(type, e);
            EXPECT_NE(platform::Resources::Load<GameObject>(*path), nullptr) << *path;
        }
        const std::string name(ZEV::Rules::EnumName(e));
        // The button looks its thumbnail up by the expansion's name, the toggle by the enum value,
        // so both routes are checked for the same expansion.
        EXPECT_NE(platform::Resources::Load<GameObject>(ExpansionButton::ThumbnailPath(name)), nullptr)
            << name;
        EXPECT_NE(platform::Resources::Load<GameObject>(ExpansionToggle::ThumbnailPath(e)), nullptr) << name;
    }
    EXPECT_NE(platform::Resources::Load<GameObject>(LoadingTrainColor::kStillPage), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ExpansionWidgetsTest, BackgroundTypeNoneRemovesTheChildrenAndPlacesNothing) {
    // autoInstantiate is off so that the children can change only through the explicit
    // InstantiateBg calls.
    ExpansionBGComponent* bg = Background(Type::Home, nullptr, false);
    GameObject::Create("Old", &bg->gameObject());
    GameObject::Create("Older", &bg->gameObject());
    bg->backgroundType = Type::None;
    bg->InstantiateBg(Expansion::Wood);
    // The children are counted after a frame, so the test does not demand that they vanish inside
    // the call itself.
    Frames(1);
    EXPECT_EQ(bg->gameObject().childCount(), 0);
    // The same component can go from None to a real type; the path is worked out again from the
    // current backgroundType at each call.
    bg->backgroundType = Type::Pattern;
    bg->InstantiateBg(Expansion::Wood);
    Frames(1);
    EXPECT_EQ(ChildNames(bg->gameObject()), std::vector<std::string>{"WoodBg_PatternMain"});
}

TEST_F(ExpansionWidgetsTest, InTheMenuBackgroundsAndLogosFollowTheTheme) {
    MenuLogic& menu = OpenMenu();
    // The scene's own home background.
    GameObject* theme = GameObject::Find("MenuCamera/ThemeBackground");
    ASSERT_NE(theme, nullptr);
    // No expansion has been chosen in the menu yet, so the scene's background shows the variant
    // for None.
    EXPECT_EQ(ChildNames(*theme), std::vector<std::string>{"NoneBg_MenuHome"});

    // The expansion is set before the lobby background exists, so that background has to ask the
    // menu for the current value when it starts instead of waiting for a change event.
    menu.CurrentMenuExpansion(Expansion::Classic);
    ExpansionBGComponent* lobby = Background(Type::Lobby);
    auto* logo = GameObject::Create("Logo")->AddComponent<platform::Image>();
    lobby->changeLogo = true;
    lobby->logoImage = logo;
    Frames(1);
    EXPECT_EQ(ChildNames(lobby->gameObject()), std::vector<std::string>{"ClassicBg_MenuLobby"});
    EXPECT_EQ(logo->sprite, "Logos/LogoClassic");
    // Kept for comparing addresses after the switch, not for dereferencing: the old background is
    // replaced by a new object, not altered in place.
    const GameObject* classic = lobby->gameObject().GetChild(0);

    menu.CurrentMenuExpansion(Expansion::Desert);
    Frames(1);
    EXPECT_EQ(ChildNames(lobby->gameObject()), std::vector<std::string>{"DesertBg_MenuLobby"});
    EXPECT_NE(lobby->gameObject().GetChild(0), classic);
    EXPECT_EQ(logo->sprite, "Logos/LogoDesert");
    // The scene's own background listens to the same event, so one change moves both.
    EXPECT_EQ(ChildNames(*theme), std::vector<std::string>{"DesertBg_MenuHome"});

    // A destroyed background hears no more changes.
    const size_t listening = menu.MenuExpansionUpdated.listenerCount();
    platform::Object::Destroy(&lobby->gameObject());
    Frames(1);
    // The lobby object holds two listeners on this event, and both have to go with it. One left
    // behind would be called on a destroyed component at the change that follows.
    EXPECT_EQ(menu.MenuExpansionUpdated.listenerCount(), listening - 2);
    menu.CurrentMenuExpansion(Expansion::Wood);
    Frames(1);
    EXPECT_EQ(ChildNames(*theme), std::vector<std::string>{"WoodBg_MenuHome"});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ExpansionWidgetsTest, OutsideTheMenuTheGamesExpansionIsTakenOnce) {
    Play(Expansion::Wood);
    ExpansionBGComponent* bg = Background(Type::PopupScore);
    auto* logo = GameObject::Create("Logo")->AddComponent<platform::Image>();
    bg->changeLogo = true;
    bg->logoImage = logo;
    Frames(1);
    EXPECT_EQ(ChildNames(bg->gameObject()), std::vector<std::string>{"WoodBg_PopupScore"});
    EXPECT_EQ(logo->sprite, "Logos/LogoWood");
    // Swapping the current game raises no event for backgrounds outside the menu: the one already
    // placed stays on Wood although the game now says Desert.
    Play(Expansion::Desert);
    Frames(2);
    EXPECT_EQ(ChildNames(bg->gameObject()), std::vector<std::string>{"WoodBg_PopupScore"});

    DataManager::Instance().CurrentGame.reset();
    // Without a menu and without a game the expansion falls back to None.
    ExpansionBGComponent* noGame = Background(Type::Home);
    Frames(1);
    EXPECT_EQ(ChildNames(noGame->gameObject()), std::vector<std::string>{"NoneBg_MenuHome"});
}

TEST_F(ExpansionWidgetsTest, TheExperienceSlotShowsTheDeckLevel) {
    GameObject* node = GameObject::Create("Slot");
    // The slot's parts are wired by hand, including a cover and a placeholder background that
    // InitGraphic is expected to remove.
    auto* slot = node->AddComponent<ExpansionExpSlot>();
    auto make = [&](const char* name) {
        return GameObject::Create(name, node)->AddComponent<platform::Text>();
    };
    slot->expansionNameText = make("Name");
    slot->currentLevelText = make("Level");
    slot->currentExpText = make("Exp");
    slot->currentLevelImage = GameObject::Create("Bar", node)->AddComponent<platform::Slider>();
    slot->gameOverLevelUp = GameObject::Create("LevelUp", node);
    slot->gameOverLevelUp->SetActive(false);
    slot->myExpansionCover = GameObject::Create("Cover", node);
    slot->myExpansionBg = GameObject::Create("Placeholder", node);
    Frames(1);

    // At level 3 the start is 75 and the span 75, so 100 points show as 25/75 and fill a third of
    // the bar.
    slot->InitGraphic({3, 100, Expansion::Wood});
    Frames(1);
    // The fields turn false once the objects they refer to are destroyed, so these two lines check
    // destruction, not just hiding.
    EXPECT_FALSE(slot->myExpansionCover);
    EXPECT_FALSE(slot->myExpansionBg);
    EXPECT_EQ(slot->expansionNameText->text(), "Forest");
    EXPECT_EQ(slot->currentLevelText->text(), "3");
    EXPECT_EQ(slot->currentExpText->text(), "25/75 XP");
    EXPECT_FLOAT_EQ(slot->currentLevelImage->value(), 1.0f / 3);

    // Level 10 is the top of the deck curve. By the formula 1200 points would be 75 of 250, yet
    // the bar is full and a fixed text replaces the numbers.
    slot->UpdateGraphic({10, 1200, Expansion::Desert});
    EXPECT_EQ(slot->expansionNameText->text(), "Desert");
    EXPECT_EQ(slot->currentExpText->text(), "Top level reached");
    EXPECT_FLOAT_EQ(slot->currentLevelImage->value(), 1);
    // Zero points would be 1125 below the start of level 10, so the top level has to be decided
    // before any fraction is computed.
    slot->UpdateGraphic({10, 0, Expansion::Desert});
    EXPECT_FLOAT_EQ(slot->currentLevelImage->value(), 1) << "whatever the experience";

    EXPECT_FALSE(slot->gameOverLevelUp->activeSelf());
    slot->LevelUpTrigger();
    EXPECT_TRUE(slot->gameOverLevelUp->activeSelf());
}

TEST(ExpansionExpSlotPlanTest, LevelsAndTheEmptyLevel) {
    // The plan is plain data worked out without engine objects. Its experience text ends in a
    // space, since the widget puts the unit after it: "25/75 " becomes "25/75 XP".
    const auto level3 = PlanExpansionExpSlot({3, 100, Expansion::Wood});
    EXPECT_EQ(level3.nameKey, "EXPANSION_NAME_WOOD");
    EXPECT_EQ(level3.experience, "25/75 ");
    EXPECT_FALSE(level3.maxLevel);
    EXPECT_FLOAT_EQ(level3.slider, 1.0f / 3);
    const auto top = PlanExpansionExpSlot({10, 5, Expansion::None});
    EXPECT_TRUE(top.maxLevel);
    // The text is empty at the top level because the widget shows its own message there.
    EXPECT_EQ(top.experience, "");
    EXPECT_EQ(top.slider, 1);
    // Level 0 spans no points: an empty bar, no division.
    const auto empty = PlanExpansionExpSlot({0, 10, Expansion::Classic});
    EXPECT_EQ(empty.experience, "10/0 ");
    EXPECT_EQ(empty.slider, 0);
    EXPECT_EQ(PlanExpansionExpSlot({1, 0, Expansion::Desert}).experience, "0/25 ");
}

TEST_F(ExpansionWidgetsTest, TheExpansionButtonTakesItsNameAndThumbnail) {
    GameObject* node = GameObject::Create("Button");
    auto* button = node->AddComponent<ExpansionButton>();
    button->expansionSlot = GameObject::Create("Slot", node);
    button->Init("Desert");
    EXPECT_EQ(button->expansion, Expansion::Desert);
    EXPECT_EQ(ChildNames(*button->expansionSlot), std::vector<std::string>{"expansionThumb_Desert"});
    // An unknown name must not disturb the button: the expansion from the first Init stays, and
    // the slot still holds one thumbnail.
    button->Init("Jungle");
    EXPECT_EQ(button->expansion, Expansion::Desert);
    EXPECT_EQ(button->expansionSlot->childCount(), 1);
    EXPECT_EQ(console.size(), 2u) << "an unknown name and its missing thumbnail are logged";
}

TEST_F(ExpansionWidgetsTest, TheToggleColoursLabelsAndPlaysItsStates) {
    GameObject* node = GameObject::Create("Toggle");
    auto* toggle = node->AddComponent<ExpansionToggle>();
    toggle->thumbParent = GameObject::Create("Thumb", node);
    GameObject* label = GameObject::Create("Label", node);
    toggle->expansionName = label->AddComponent<platform::Text>();
    // The half-transparent start value lets the test tell whether colouring keeps the alpha that
    // was already there.
    toggle->expansionName->color = {0, 0, 0, 0.5f};
    auto* textColor = label->AddComponent<DynamicTextColorComponent>();
    textColor->textComponent = toggle->expansionName.Get();
    textColor->colorType = "Text";
    std::vector<platform::Image*> images;
    // Each key serves as object name and as colour type, so the expected palette entry can be
    // looked up with the same word.
    for (const char* key : {"Primary", "Secondary"}) {
        GameObject* part = GameObject::Create(key, node);
        part->SetActive(false);  // inactive parts are coloured too
        auto* image = part->AddComponent<platform::Image>();
        auto* color = part->AddComponent<DynamicImageColorComponent>();
        color->imageComponent = image;
        color->colorType = key;
        images.push_back(image);
    }
    toggle->Init(Expansion::Wood);
    const ColorMap* palette = ZEVGraphicHelper::ColorMap();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(toggle->expansion, Expansion::Wood);
    EXPECT_EQ(toggle->expansionName->text(), "Forest");
    // The expected text colour takes red, green and blue from the palette and the alpha of 0.5
    // from the label.
    platform::Color text = palette->UiColor(Expansion::Wood, "Text");
    text.a = 0.5f;
    EXPECT_EQ(toggle->expansionName->color, text);
    EXPECT_EQ(images[0]->color, palette->UiColor(Expansion::Wood, "Primary"));
    EXPECT_EQ(images[1]->color, palette->UiColor(Expansion::Wood, "Secondary"));
    EXPECT_EQ(ChildNames(*toggle->thumbParent), std::vector<std::string>{"expansionThumb_noStickers_Wood"});

    // Daily and Monthly have no label of their own and share "All time" with the all-time board.
    for (auto [type, shown] : {std::pair{Verdax::LeaderboardType::DailyChallenge, "Today"},
                               {Verdax::LeaderboardType::DailyChallengeYesterday, "Yesterday"},
                               {Verdax::LeaderboardType::DailyChallengeAlltime, "All time"},
                               {Verdax::LeaderboardType::Daily, "All time"},
                               {Verdax::LeaderboardType::Monthly, "All time"}}) {
        toggle->Init(type);
        EXPECT_EQ(toggle->leaderboardType, type);
        EXPECT_EQ(toggle->expansionName->text(), shown) << static_cast<int>(type);
    }

    auto controller = std::make_shared<platform::AnimatorController>();
    controller->defaultState = "Normal";
    // The state names are the contract with Toggle: true has to lead to "Selected" and false to
    // "Normal".
    for (const char* state : {"Normal", "Selected"}) {
        platform::AnimatorState entry;
        entry.name = state;
        entry.length = 1;
        controller->states.push_back(entry);
    }
    toggle->animator = node->AddComponent<platform::Animator>();
    toggle->animator->controller = controller;
    // Gives the animator a frame to enter its default state before the first toggle.
    Frames(1);
    toggle->Toggle(true);
    Frames(1);
    EXPECT_TRUE(toggle->animator->GetCurrentAnimatorStateInfo().IsName("Selected"));
    toggle->Toggle(false);
    Frames(1);
    EXPECT_TRUE(toggle->animator->GetCurrentAnimatorStateInfo().IsName("Normal"));
}

TEST_F(ExpansionWidgetsTest, TheLayoutPassRunsOnceThenTheListShows) {
    GameObject* list = GameObject::Create("List");
    list->transform.sizeDelta = {200, 600};
    auto* layout = list->AddComponent<platform::VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    // Layout group, fitter and animator start disabled and the list transparent. That is the state
    // Optimize expects to find, and it keeps the engine from arranging the rows beforehand.
    layout->SetEnabled(false);
    auto* fitter = list->AddComponent<platform::ContentSizeFitter>();
    fitter->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
    fitter->SetEnabled(false);
    auto* group = list->AddComponent<platform::CanvasGroup>();
    group->alpha = 0;
    auto* animator = list->AddComponent<platform::Animator>();
    animator->SetEnabled(false);
    for (const char* name : {"A", "B", "C"}) {
        GameObject* row = GameObject::Create(name, list);
        row->transform.sizeDelta = {200, 50};
    }
    auto* optimization = list->AddComponent<LayoutGroupOptimization>();
    optimization->layoutGroup = layout;
    optimization->contentSizeFitter = fitter;
    optimization->canvasGroup = group;
    optimization->animator = animator;
    Frames(1);
    // Guards the test itself: the rows must still lie on top of each other, or the spacing checked
    // later would prove nothing.
    ASSERT_EQ(list->GetChild(0)->transform.anchoredPosition, list->GetChild(2)->transform.anchoredPosition);

    optimization->Optimize();
    // Optimize only switches the layout on. The list stays invisible until the pass has run, so
    // the player never sees the rows jump into place.
    EXPECT_TRUE(layout->enabled());
    EXPECT_EQ(group->alpha, 0) << "the list shows only after the pass";
    Frames(1);
    // After the pass the layout and the fitter are switched off again, which saves their work in
    // later frames, and the list becomes visible with its animator running.
    EXPECT_FALSE(layout->enabled());
    EXPECT_FALSE(fitter->enabled());
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(animator->enabled());
    // Three rows of 50 make 150, down from the 600 the list was created with.
    EXPECT_FLOAT_EQ(list->transform.sizeDelta.y, 150) << "fitted to its rows";
    const float a = platform::rect::WorldBounds(*list->GetChild(0)).y;
    const float c = platform::rect::WorldBounds(*list->GetChild(2)).y;
    // Y grows upwards, and the third row lies two rows of 50 below the first.
    EXPECT_FLOAT_EQ(a - c, 100) << "rows one under the other";
    // Later frames leave the rows where the pass put them.
    list->GetChild(1)->transform.sizeDelta = {200, 90};
    Frames(2);
    // The second row has grown from 50 to 90. A layout group still at work would have pushed the
    // third row 40 lower.
    EXPECT_FLOAT_EQ(platform::rect::WorldBounds(*list->GetChild(2)).y, c);
}

TEST_F(ExpansionWidgetsTest, TheLoadingPageTakesTheLoadedExpansion) {
    LoadingScreenManager::Instance()->expansion = Expansion::Desert;
    auto place = [&] {
        GameObject* node = GameObject::Create("LoadingBackground");
        // The node stays inactive while its components are added, so the type, the autoInstantiate
        // flag and the link between the two components are all in place when activation starts
        // them.
        node->SetActive(false);
        auto* bg = node->AddComponent<ExpansionBGComponent>();
        bg->backgroundType = Type::Loading;
        // With autoInstantiate off, the background is placed by LoadingTrainColor alone, which
        // chooses between the animated and the still page.
        bg->autoInstantiate = false;
        node->AddComponent<LoadingTrainColor>()->expansionBackground = bg;
        node->SetActive(true);
        Frames(1);
        return node;
    };
    GameObject* animated = place();
    EXPECT_EQ(ChildNames(*animated), std::vector<std::string>{"LoadingDesert"});
    ASSERT_NE(FindNamed(*animated, "Train"), nullptr);

    // Battery saving swaps the animated page for a still one that is the same for all expansions,
    // so its colours have to come from the palette.
    DataManager::OptionsPlayerPrefs::BatterySaveEnabled(true);
    GameObject* still = place();
    EXPECT_EQ(ChildNames(*still), std::vector<std::string>{"LoadingScreen"});
    const ColorMap* palette = ZEVGraphicHelper::ColorMap();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(FindNamed(*still, "Background")->GetComponent<platform::Image>()->color,
              palette->UiColor(Expansion::Desert, "Background"));
    EXPECT_EQ(FindNamed(*still, "Band")->GetComponent<platform::Image>()->color,
              palette->UiColor(Expansion::Desert, "Primary"));
    // Load hands out the shared template, not a copy. Colouring it by mistake would tint later
    // copies as well, so its background must still be white.
    const GameObject* shipped = platform::Resources::Load<GameObject>(LoadingTrainColor::kStillPage);
    EXPECT_EQ(
        FindNamed(const_cast<GameObject&>(*shipped), "Background")->GetComponent<platform::Image>()->color,
        (platform::Color{1, 1, 1, 1}))
        << "the shared template keeps its colours";
    // The option is stored outside the fixture and would otherwise remain on for tests that run
    // later.
    DataManager::OptionsPlayerPrefs::BatterySaveEnabled(false);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ExpansionWidgetsTest, AColourHelperSetsItsBackgroundsToo) {
    GameObject* node = GameObject::Create("Screen");
    auto* colors = node->AddComponent<DynamicColorsHelper>();
    // autoInstantiate is off, so the child found below can only come from InitColors passing its
    // expansion on to the listed background.
    ExpansionBGComponent* bg = Background(Type::Pattern, node, false);
    colors->expansionBackgrounds = {bg};
    colors->InitColors(Expansion::Classic, false);
    EXPECT_EQ(ChildNames(bg->gameObject()), std::vector<std::string>{"ClassicBg_PatternMain"});
}

}  // namespace
