#pragma once

#include <cstdint>
#include <string>

#include "app/GameInstance.h"

// The turn timer of an online game with the number and unit it is shown with. The game set-up, the invite
// popup and the friends screen all show and cycle it.
enum class TimerNumericValues : int32_t { z = 5, a = 30, b = 60, c = 2, d = 4, e = 24, f = 3, g = 7, h = 14 };
enum class TimerWords : int32_t { min = 0, hour = 1, day = 2 };

class TimerSetting {
public:
    TimerValues timerValue = static_cast<TimerValues>(0);
    TimerNumericValues numericValue = static_cast<TimerNumericValues>(0);
    TimerWords timerWord = TimerWords::min;

    // A value outside the table (0: a record nobody set) shows as 0 with the minute word.
    explicit TimerSetting(TimerValues timer);

    // "24 " and the localised unit word ("TIMER_VALUE_1").
    std::string ToString() const;
    static std::string UnitKey(TimerWords word);

    // The cycle of the timer button: 30 -> 60 -> ... -> 20160 -> 30; anything else -> 30.
    static TimerValues Next(TimerValues current);
};
