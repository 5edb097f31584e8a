#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "rules/EnumNames.h"

// Where an online game stands for the lists of the lobbies; the record's "State" holds its name.
enum class AsynchGameState : int32_t {
    AVAILABLE = 0,
    WAITING = 1,
    INVITE_OUT = 2,
    INVITE_IN = 3,
    RUNNING = 4,
    COMPLETE = 5
};

// The older event backend's view of a game; games keep it only as its name (AsynchGame::GSState).
enum class ChallengeState : int32_t {
    ISSUED = 0,
    EXPIRED = 1,
    ACCEPTED = 2,
    DECLINED = 3,
    COMPLETE = 4,
    WITHDRAWN = 5,
    RUNNING = 6,
    WAITING = 7,
    RECEIVED = 8
};

template <>
struct ZEV::Rules::EnumTable<AsynchGameState> {
    static constexpr std::pair<AsynchGameState, std::string_view> entries[] = {
        {AsynchGameState::AVAILABLE, "AVAILABLE"},   {AsynchGameState::WAITING, "WAITING"},
        {AsynchGameState::INVITE_OUT, "INVITE_OUT"}, {AsynchGameState::INVITE_IN, "INVITE_IN"},
        {AsynchGameState::RUNNING, "RUNNING"},       {AsynchGameState::COMPLETE, "COMPLETE"}};
};

template <>
struct ZEV::Rules::EnumTable<ChallengeState> {
    static constexpr std::pair<ChallengeState, std::string_view> entries[] = {
        {ChallengeState::ISSUED, "ISSUED"},     {ChallengeState::EXPIRED, "EXPIRED"},
        {ChallengeState::ACCEPTED, "ACCEPTED"}, {ChallengeState::DECLINED, "DECLINED"},
        {ChallengeState::COMPLETE, "COMPLETE"}, {ChallengeState::WITHDRAWN, "WITHDRAWN"},
        {ChallengeState::RUNNING, "RUNNING"},   {ChallengeState::WAITING, "WAITING"},
        {ChallengeState::RECEIVED, "RECEIVED"}};
};
