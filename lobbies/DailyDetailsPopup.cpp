/*
 * Fills the details popup of one daily challenge and prepares the match its play button starts.
 * Init draws goals, custom dice, rule markers and scores from the configuration handed in, then
 * loads the level by its path and builds a game instance from that. The instance is kept in the
 * popup and also set as the data manager's current game; ResumeGame sets it again when play is
 * pressed and opens the loading screen. Create only makes the popup, so Init has to follow.
 */
#include "lobbies/DailyDetailsPopup.h"

#include <filesystem>
#include <map>
#include <memory>

#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "app/options/OptionsPlan.h"
#include "app/startup/LoadingScreenManager.h"
#include "lobbies/DailyChallengePlan.h"
#include "lobbies/DailyModifier.h"
#include "lobbies/ModifiersInfoPopup.h"
#include "lobbies/art/DailyArt.h"
#include "platform/Debug.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/RulesConfigFromAsset.h"

using ZEV::Rules::GoalType;

namespace {

// Keeps one asset source per resource root for the life of the program, so a changed root gets its
// own source and going back reuses the old one. A level that cannot be read is logged and returned
// as null, so callers must check the result.
std::shared_ptr<const ZEV::Rules::GameConfigSO> LoadLevel(const std::string& path) {
    static std::map<std::filesystem::path, std::unique_ptr<ZEV::Rules::IAssetSource>> sources;
    auto& source = sources[platform::Resources::Root()];
    if (!source) source = std::make_unique<ZEV::Rules::FileAssetSource>(platform::Resources::Root());
    try {
        return source->LoadGameConfig(path);
    } catch (const std::exception& error) {
        platform::Debug::LogError("The level " + path + " cannot be read: " + error.what());
        return nullptr;
    }
}

void SetText(platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void ShowParentOf(platform::Text* text, bool shown) {
    if (text && text->gameObject().parent()) text->gameObject().parent()->SetActive(shown);
}

}  // namespace

DailyDetailsPopup* DailyDetailsPopup::Create(platform::GameObject& parent) {
    const platform::GameObject* source = platform::Resources::LoadTemplate(kTemplate);
    if (!source) {
        platform::Debug::LogError(std::string("The daily details popup has no template at ") + kTemplate);
        return nullptr;
    }
    return platform::Object::Instantiate(*source, &parent)->GetComponent<DailyDetailsPopup>();
}

// May run again on the same popup: listeners are removed before they are added, and old markers
// are cleared first. The unnamed parameter is ignored.
void DailyDetailsPopup::Init(const ZEV::Rules::GameConfigSO& gameConfig, DailyRowsHost* host, bool isToday,
                             int32_t leadersScore, const std::string& leaderName, int32_t leaderAvatar,
                             int32_t todayDailyIndex, int32_t personalScore, int32_t, bool isDebug,
                             const std::vector<int32_t>& levelIndexes) {
    DailyArt::Register();
    gameObject().SetActive(true);
    lobby = host;
    // A copy, because the info button's callback reads it after this call has returned, when the
    // caller's object may be gone.
    shown_ = gameConfig;
    if (boardPreview) boardPreview->Init(gameConfig);

    if (platform::Button* button = closeButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] { platform::Object::Destroy(&gameObject()); });
    }
    if (platform::Button* button = infoButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] {
            MenuLogic* menu = MenuLogic::Instance();
            const auto* popupTemplate = platform::Resources::LoadTemplate(ModifiersInfoPopup::kTemplate);
            if (!menu || !popupTemplate) return;
            if (auto* popup = menu->OpenTypedPopup<ModifiersInfoPopup>(*popupTemplate, true))
                popup->Init(shown_, true);
        });
    }
    SetText(expansionTitle.Get(),
            LocalizationManager::LocalizedString(OptionsPlan::ExpansionNameKey(gameConfig.activeExpansion)));

    const bool marks = DailyChallengePlan::GoalMarksShown(gameConfig.goalScoreMultiplier);
    // Walks the cards, not the goals: with three cards and two goals the third card gets None and
    // is hidden, and goals beyond the last card are not shown.
    for (size_t i = 0; i < challengeGoals.size(); ++i) {
        GoalSlot* card = challengeGoals[i].Get();
        if (!card) continue;
        const GoalType goal = i < gameConfig.goals.size() ? gameConfig.goals[i] : GoalType::None;
        card->gameObject().SetActive(goal != GoalType::None);
        if (goal == GoalType::None) continue;
        card->Init(goal, false, marks);
        if (card->myButton) card->myButton->SetInteractable(false);
    }

    // Stops at the shortest of the text list, the dice list and four, so no index runs past either
    // list.
    if (gameConfig.useCustomBaseDices)
        for (size_t d = 0; d < customBaseDicesTexts.size() && d < 4 && d < gameConfig.baseDices.size(); ++d) {
            SetText(customBaseDicesTexts[d].Get(),
                    DailyChallengePlan::FaceTags(gameConfig.baseDices[d].faces));
            ShowParentOf(customBaseDicesTexts[d].Get(), true);
        }
    if (gameConfig.useCustomSpecialDices) {
        std::vector<ZEV::Rules::DiceFaceSO> six(
            gameConfig.specialDiceFaces.begin(),
            gameConfig.specialDiceFaces.begin() + std::min<size_t>(6, gameConfig.specialDiceFaces.size()));
        SetText(customSpecialDicesTexts.Get(), DailyChallengePlan::FaceTags(six));
        ShowParentOf(customSpecialDicesTexts.Get(), true);
    }

    // Old markers have to go first, since placing adds a child to a slot without looking at what
    // is already there.
    ClearDailyModifiers(specialRulesSlots);
    PlaceDailyModifiers(gameConfig, specialRulesSlots);
    if (specialRulesParent) specialRulesParent->SetActive(true);
    if (customSpecialDicesParent) customSpecialDicesParent->SetActive(gameConfig.useCustomSpecialDices);
    if (customBaseDicesParent) customBaseDicesParent->SetActive(gameConfig.useCustomBaseDices);

    if (overallBestAvatar) overallBestAvatar->sprite = ZEVGraphicHelper::GetPlayerAvatar(leaderAvatar, false);
    SetText(overallBestUsername.Get(), leaderName.empty() ? "--" : leaderName);
    // -1 stands for no score and becomes dashes, while a real score of 0 is shown as 0.
    SetText(overallBestText.Get(), leadersScore == -1 ? "--" : std::to_string(leadersScore));
    if (personalAvatar)
        personalAvatar->sprite =
            ZEVGraphicHelper::GetPlayerAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline(), false);
    SetText(personalRank.Get(), personalScore == -1 ? "--" : std::to_string(personalScore));

    DataManager& data = DataManager::Instance();
    data.tutorialStep = 0;
    data.isTutorialMode = false;
    data.saveList.clear();

    DataManager::GameInstance game;
    game.playerInstanceList.emplace_back(DataManager::GamePlayerPrefs::GetPlayerName(0), PlayerType::Human,
                                         DataManager::GamePlayerPrefs::LastAvatarP0(), 0);
    // The match comes from the level found by path; the configuration handed in only fills the display.
    const bool levelMode = isDebug && levelIndexes.size() >= 2;
    // Level mode needs the debug flag and both numbers; otherwise the day index picks the level.
    // Day index 4 gives 4 / 3 + 1 = 2 and 4 % 3 + 1 = 2, so 2-2_Config, while level indexes {2, 3}
    // give 2-3_Config directly.
    const std::string path = levelMode ? DailyChallengePlan::LevelAssetPath(levelIndexes[0], levelIndexes[1])
                                       : DailyChallengePlan::LevelAssetPath(todayDailyIndex);
    const auto level = LoadLevel(path);
    // If the level is missing, the game keeps its default rules and still becomes the current
    // game; hiding the play button below is what stops it from being started here.
    if (level)
        game.config = ZEV::Rules::MakeRulesConfig(
            *level, levelMode ? ZEV::Rules::GameType::Adventure : ZEV::Rules::GameType::DailyChallenge);
    else
        platform::Debug::LogError("The daily challenge's level " + path + " is missing; it cannot be played");
    game.type = levelMode ? MatchType::Adventure : MatchType::DailyChallenge;
    if (scoresPanel) scoresPanel->SetActive(!levelMode);
    game.isOnline = false;
    game.isRanked = false;
    game.onlineCauses.clear();
    game.onlineConfig.clear();
    game.savePath.clear();
    game.dailyChallengeIndex = todayDailyIndex;
    // The popup's own copy, so the play button starts this match even if the current game has been
    // replaced in the meantime.
    newGameInstance = game;
    data.CurrentGame = game;

    if (platform::Button* button = playButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] {
            if (newGameInstance) ResumeGame(*newGameInstance);
        });
        // Without its level there is nothing to start.
        button->gameObject().SetActive(isToday && level);
        button->SetInteractable(true);
    }
    if (dynamicColors) dynamicColors->InitColors(gameConfig.activeExpansion, false);
    // Has to come after the markers are placed, because it colours the components found inside the
    // slots.
    AdditionalDynamicColors(gameConfig.activeExpansion);
}

// Works before or after Init, which binds the same close action and does not touch the flag.
void DailyDetailsPopup::DestroyOnDisable() {
    destroyOnDisable = true;
    if (platform::Button* button = closeButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] { platform::Object::Destroy(&gameObject()); });
    }
}

void DailyDetailsPopup::ResumeGame(const DataManager::GameInstance& game) {
    platform::Button* button = playButton.Get();
    // The button's own state is the guard against a second press, so it is switched off before
    // anything else happens. Without a play button there is no guard.
    if (button && !button->interactable()) return;
    if (button) button->SetInteractable(false);
    DataManager::Instance().CurrentGame = game;
    AudioManager::StopMainMusic();
    if (LoadingScreenManager* loading = LoadingScreenManager::Instance())
        loading->Show(game.config.availableExpansion);
}

void DailyDetailsPopup::AdditionalDynamicColors(ZEV::Rules::Expansion expansion) {
    for (const auto& slot : specialRulesSlots) {
        platform::GameObject* node = slot.Get();
        if (!node || !node->activeSelf()) continue;
        for (auto* image : node->GetComponentsInChildren<DynamicImageColorComponent>(true))
            image->Init(expansion, false);
        for (auto* text : node->GetComponentsInChildren<DynamicTextColorComponent>(true))
            text->Init(expansion);
    }
}

// Removes the markers when the popup is disabled, unless the flag is set. Taking only the first
// child is enough, as PlaceDailyModifiers puts one marker in each slot it uses.
void DailyDetailsPopup::OnDisable() {
    if (destroyOnDisable) return;
    for (const auto& slot : specialRulesSlots) {
        platform::GameObject* node = slot.Get();
        if (node && node->activeSelf() && node->childCount() > 0)
            platform::Object::Destroy(node->GetChild(0));
    }
}
