/*
 * Fills one saved game's row from the record handed in. It keeps the record and the online game,
 * wires the tap for lobby rows only, then sets the goal pictures, the colours and the expansion's
 * picture from the record's config.
 */
#include "lobbies/ScoreAttackResumeSlot.h"

#include "app/ColorComponents.h"
#include "lobbies/CustomGamesLobby.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

void ScoreAttackResumeSlot::Init(DataManager::GameInstance game, SlotType slotType,
                                 std::shared_ptr<AsynchGame> _onlineGame, bool /*justCreated*/) {
    onlineGame = std::move(_onlineGame);
    game_ = std::move(game);
    if (slotType == SlotType::Lobby && myButton) myButton->onClick.AddListener(*this, [this] { OnTap(); });

    const auto& config = game_.config;
    if (goalsParent) {
        platform::GameObject& goals = *goalsParent;
        const bool classic = config.availableExpansion == ZEV::Rules::Expansion::Classic;
        // Hiding every child first leaves the classic row without goals, and also hides children
        // that have no thumb.
        for (int i = 0; i < goals.childCount(); ++i) goals.GetChild(i)->SetActive(false);
        if (!classic) {
            for (size_t i = 0; i < goalThumbs.size(); ++i) {
                const auto goal =
                    i < config.availableGoals.size() ? config.availableGoals[i] : ZEV::Rules::GoalType::None;
                // Picture numbers run one below the goal's value: value 3 loads
                // "Goals_Thumbs/Goal2".
                if (goalThumbs[i])
                    goalThumbs[i]->sprite = kGoalThumbPrefix + std::to_string(static_cast<int32_t>(goal) - 1);
                if (static_cast<int>(i) < goals.childCount())
                    goals.GetChild(static_cast<int>(i))->SetActive(true);
            }
        }
    }
    if (dynamicColors) dynamicColors->InitColors(config.availableExpansion, false);
    const std::string thumb = kThumbPrefix + ZEV::Rules::EnumName(config.availableExpansion);
    // Expects a fresh row, since the picture is added as a new child.
    if (const platform::GameObject* prefab = platform::Resources::Load<platform::GameObject>(thumb);
        prefab && expansionParent)
        platform::Object::Instantiate(*prefab, expansionParent.Get());
}
