/*
 * Shows the achievement plan as rows of a scroll list. Fill has PlanAchievementsScreen merge the
 * registry with the services' report, keeps the result in plan_ and writes it into the rows by
 * position. Start does the first fill and subscribes to language changes, while OnEnable refills
 * on later visits.
 */
#include "app/menu/AchievementsScreen.h"

#include "app/ShellHooks.h"
#include "platform/services/GameServices.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace {

template <class T>
T* PartOf(platform::GameObject& row, const char* name) {
    // Gives null when the child or its component is absent, so a row template may leave parts out.
    platform::GameObject* part = row.FindChild(name);
    return part ? part->GetComponent<T>() : nullptr;
}

}  // namespace

void AchievementsScreen::Start() {
    // Until this is set OnEnable does nothing, so a page enabled before Start is filled once, not
    // twice.
    started_ = true;
    Fill();
    Shell::OnLanguageUpdated(*this, [this] { Fill(); });
}

void AchievementsScreen::OnEnable() {
    // The page is kept between visits; the services may have changed meanwhile.
    if (started_) Fill();
}

void AchievementsScreen::Fill() {
    plan_ = PlanAchievementsScreen(AchievementRegistry::Load(), platform::GameServices::ReportsText());
    if (count) count->SetText(plan_.countText);
    if (!content || !rowTemplate) return;
    const std::string unlocked = Shell::Localized(kUnlockedKey);
    const std::string locked = Shell::Localized(kLockedKey);
    for (size_t i = 0; i < plan_.rows.size(); ++i) {
        const AchievementsScreenRow& row = plan_.rows[i];
        // Child i serves row i, so existing children are rewritten and the template is copied only
        // for rows beyond them; a refill with 83 children and 83 rows creates nothing.
        platform::GameObject* node = static_cast<int>(i) < content->childCount()
                                         ? content->GetChild(static_cast<int>(i))
                                         : platform::Object::Instantiate(*rowTemplate, content.Get());
        node->SetName(row.key);
        if (auto* title = PartOf<platform::Text>(*node, "Title")) title->SetText(row.title);
        // Unlocked wins over any percent; a locked row at 40 reads "40%", and at 0 the locked
        // text.
        if (auto* state = PartOf<platform::Text>(*node, "State"))
            state->SetText(row.unlocked      ? unlocked
                           : row.percent > 0 ? std::to_string(row.percent) + "%"
                                             : locked);
        if (auto* icon = PartOf<platform::Image>(*node, "Icon"))
            icon->sprite = iconSprite + std::to_string(row.index);
        if (auto* group = node->GetComponent<platform::CanvasGroup>())
            group->alpha = row.unlocked ? 1.0f : kLockedAlpha;
    }
}
