#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/ZEVRules.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

// A scripted player: it reads the live match and the controls as a person would see them and picks the
// next control to use, a tap on a button or a drag of a slider. Its choices depend on the seed and the match
// only, so a replayed match is played the same way. It draws the route dice, the expansion dice outside the
// desert's choice, answers that choice, and passes, by a drag or by a tap and the plain button in turn.
class AutoPlayer {
public:
    using ZEVRules = ZEV::Rules::ZEVRules;
    struct Action {
        enum class Kind { Tap, Drag };
        Kind kind = Kind::Tap;
        platform::GameObject* node = nullptr;  // the button, or the slider's node
        float fraction = 0;                    // a drag's length, of the track
        std::string what;                      // for logs and failures
    };

    explicit AutoPlayer(uint32_t seed) : rng_(seed) {}

    // The match has ended: nothing is possible any more.
    static bool Over(const ZEVRules& rules) { return rules.matchState.GetPossibleCauses().empty(); }
    // None while the controls are blocked, a slider moves, or nothing is left to do.
    std::optional<Action> Next(const ZEVInteractionManager& controls, ZEVRules& rules);

    // Carries the action out through the input system, one frame of `dt` per pointer event.
    static void Perform(const Action& action, platform::Engine& engine, double dt);

private:
    std::optional<Action> PickCell(const ZEVInteractionManager& controls, ZEVRules& rules);
    std::optional<Action> PickDie(const ZEVInteractionManager& controls, ZEVRules& rules);
    std::optional<Action> Pass(const ZEVInteractionManager& controls);
    std::optional<Action> AnswerChoice(const ZEVInteractionManager& controls, ZEVRules& rules);

    std::mt19937 rng_;
    bool passByTap_ = false;  // alternates between the two ways of passing
};
