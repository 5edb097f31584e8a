#pragma once

#include <string>

#include "app/online/LeaderboardType.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "rules/Enums.h"

// A tab of the leaderboards: an expansion, in its colours and with its thumbnail, or a leaderboard period.
class ExpansionToggle : public platform::Component {
public:
    platform::Ref<platform::GameObject> thumbParent;  // where the thumbnail goes
    platform::Ref<platform::Text> expansionName;
    platform::Ref<platform::Toggle> toggle;
    platform::Ref<platform::Animator> animator;
    ZEV::Rules::Expansion expansion = ZEV::Rules::Expansion::None;
    Verdax::LeaderboardType leaderboardType = Verdax::LeaderboardType::Daily;

    template <class V>
    void VisitFields(V& v) {
        v("thumbParent", thumbParent);
        v("expansionName", expansionName);
        v("toggle", toggle);
        v("animator", animator);
        v("expansion", expansion);
        v("leaderboardType", leaderboardType);
    }

    static std::string ThumbnailPath(ZEV::Rules::Expansion expansion);
    // The label's key of a leaderboard period; empty for a type whose label stays as it is.
    static std::string LabelKey(Verdax::LeaderboardType type);

    void Init(ZEV::Rules::Expansion e);
    void Init(Verdax::LeaderboardType type);
    // The animator state "Selected" when on, "Normal" when off.
    void Toggle(bool on);
};
