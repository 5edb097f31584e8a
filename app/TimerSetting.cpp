/*
 * Turns a timer value into the number and unit word it is shown with, and steps to the next value.
 * Both jobs read one constant table, so a new timer needs a row there.
 */
#include "app/TimerSetting.h"

#include <array>
#include <utility>

#include "app/LocalizationManager.h"

namespace {

struct Row {
    TimerValues value;
    TimerNumericValues number;
    TimerWords word;
};

// Row order is also the order of the button's cycle in Next. The number counts in the row's own
// unit: the third row is 2 with the hour word.
constexpr std::array<Row, 8> kTable{{{TimerValues::a, TimerNumericValues::a, TimerWords::min},
                                     {TimerValues::b, TimerNumericValues::b, TimerWords::min},
                                     {TimerValues::c, TimerNumericValues::c, TimerWords::hour},
                                     {TimerValues::d, TimerNumericValues::d, TimerWords::hour},
                                     {TimerValues::e, TimerNumericValues::e, TimerWords::hour},
                                     {TimerValues::f, TimerNumericValues::f, TimerWords::day},
                                     {TimerValues::g, TimerNumericValues::g, TimerWords::day},
                                     {TimerValues::h, TimerNumericValues::h, TimerWords::day}}};

}  // namespace

TimerSetting::TimerSetting(TimerValues timer) : timerValue(timer) {
    for (const Row& row : kTable) {
        if (row.value == timer) {
            numericValue = row.number;
            timerWord = row.word;
        }
    }
}

// The enum's number becomes part of the text key, so renumbering TimerWords would ask for
// different texts.
std::string TimerSetting::UnitKey(TimerWords word) {
    return "TIMER_VALUE_" + std::to_string(static_cast<int32_t>(word));
}

std::string TimerSetting::ToString() const {
    return std::to_string(static_cast<int32_t>(numericValue)) + " " +
           LocalizationManager::LocalizedString(UnitKey(timerWord));
}

TimerValues TimerSetting::Next(TimerValues current) {
    // The remainder wraps the end: index 7 gives 8 % 8 = 0, the first row.
    for (size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].value == current) return kTable[(i + 1) % kTable.size()].value;
    return TimerValues::a;
}
