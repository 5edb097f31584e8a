#pragma once

#include <vector>

#include "lobbies/CustomGameSlot.h"

// The row of one saved local game: expansion, goals and colours, shown as the record is passed (the save
// file is not read). A lobby row opens the details popup to resume the game.
class ScoreAttackResumeSlot : public CustomGameSlot {
public:
    static constexpr const char* kTemplate = "Slots/Proto/ResumeSlot_Small";
    static constexpr const char* kGoalThumbPrefix = "Goals_Thumbs/Goal";

    platform::Ref<platform::GameObject> goalsParent;
    std::vector<platform::Ref<platform::Image>> goalThumbs;
    platform::Ref<platform::GameObject> expansionParent;

    template <class V>
    void VisitFields(V& v) {
        CustomGameSlot::VisitFields(v);
        v("goalsParent", goalsParent);
        v("goalThumbs", goalThumbs);
        v("expansionParent", expansionParent);
    }

    // justCreated is not used.
    void Init(DataManager::GameInstance game, SlotType slotType, std::shared_ptr<AsynchGame> _onlineGame,
              bool justCreated) override;
};
