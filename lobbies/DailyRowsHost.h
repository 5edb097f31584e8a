#pragma once

#include "app/online/LeaderboardType.h"
#include "rules/Enums.h"

namespace Verdax {
class LeaderboardManager;
}

// What the daily rows and the details popup ask of the page that holds them. The daily lobby is one; the
// level-test lobby opens the details popup without any.
class DailyRowsHost {
public:
    virtual ~DailyRowsHost() = default;
    // Opens the daily boards on `type`; once `logic` has fetched, the boards are refreshed and the info
    // button explains them.
    virtual void OpenDailyBoard(Verdax::LeaderboardType type, ZEV::Rules::Expansion expansion,
                                Verdax::LeaderboardManager* logic) = 0;
};
