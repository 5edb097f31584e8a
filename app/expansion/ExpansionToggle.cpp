/*
 * Dresses one leaderboard tab in either of two ways: as an expansion, with its colours, thumbnail
 * and name, or as a period, with a label alone. Both overloads of Init write the same
 * expansionName text, so the later call decides what it reads. Unset references are skipped, and a
 * thumbnail that does not load is logged while the rest of the tab is still filled.
 */
#include "app/expansion/ExpansionToggle.h"

#include <algorithm>
#include <cctype>

#include "app/AppLog.h"
#include "app/ColorComponents.h"
#include "app/LocalizationManager.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

using ZEV::Rules::Expansion;

std::string ExpansionToggle::ThumbnailPath(Expansion e) {
    // The enum name goes in with its case unchanged, unlike the localization key in Init, which is
    // upper case.
    return "ExpansionsThumbs/expansionThumb_noStickers_" + std::string(ZEV::Rules::EnumName(e));
}

std::string ExpansionToggle::LabelKey(Verdax::LeaderboardType type) {
    switch (type) {
        case Verdax::LeaderboardType::DailyChallenge:
            return "LABEL_TODAY_CHALLENGE";
        case Verdax::LeaderboardType::DailyChallengeYesterday:
            return "LABEL_YESTERDAY_CHALLENGE";
        case Verdax::LeaderboardType::DailyChallengeAlltime:
            return "DAILYLEADERBOARD_ALLTIME";
        default:
            return {};
    }
}

void ExpansionToggle::Init(Expansion e) {
    expansion = e;
    if (auto* text = GetComponentInChildren<DynamicTextColorComponent>(true)) text->Init(e);
    for (auto* image : GetComponentsInChildren<DynamicImageColorComponent>(true)) image->Init(e, false);
    if (const platform::GameObject* thumbnail =
            platform::Resources::Load<platform::GameObject>(ThumbnailPath(e))) {
        // Without a thumbParent the copy hangs under this tab's own object.
        platform::Object::Instantiate(*thumbnail, thumbParent ? thumbParent.Get() : &gameObject());
    } else {
        AppLog::Warning("ExpansionToggle: no thumbnail '" + ThumbnailPath(e) + "'");
    }
    std::string name(ZEV::Rules::EnumName(e));
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (expansionName) expansionName->SetText(LocalizationManager::LocalizedString("EXPANSION_NAME_" + name));
}

void ExpansionToggle::Init(Verdax::LeaderboardType type) {
    leaderboardType = type;
    const std::string key = LabelKey(type);
    if (!key.empty() && expansionName) expansionName->SetText(LocalizationManager::LocalizedString(key));
}

void ExpansionToggle::Toggle(bool on) {
    if (animator) animator->Play(on ? "Selected" : "Normal");
}
