#pragma once

#include <string>

#include "app/menu/AchievementsScreenPlan.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

// The game services' achievements screen, as the menu shows it for AchievementsScreenRequested: every
// achievement of the registry with what the local services hold of it, filled again each time the page
// shows. Each row of rowTemplate has an "Icon" image, "Title" and "State" texts and a CanvasGroup that
// dims a locked row.
class AchievementsScreen : public platform::Component {
public:
    static constexpr const char* kUnlockedKey = "ACHIEVEMENTS_STATE_UNLOCKED";
    static constexpr const char* kLockedKey = "ACHIEVEMENTS_STATE_LOCKED";
    static constexpr float kLockedAlpha = 0.45f;

    platform::Ref<platform::Text> count;
    platform::Ref<platform::GameObject> content;      // the scroll list's content
    platform::Ref<platform::GameObject> rowTemplate;  // one row
    std::string iconSprite;                           // the trophy art's name, less the index

    template <class V>
    void VisitFields(V& v) {
        v("count", count);
        v("content", content);
        v("rowTemplate", rowTemplate);
        v("iconSprite", iconSprite);
    }

    // The plan of the last fill.
    const AchievementsScreenPlan& plan() const { return plan_; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Fill();
    AchievementsScreenPlan plan_;
    bool started_ = false;
};
