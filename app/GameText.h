#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameInstance.h"
#include "engine/GeneralCause.h"

// The game text: one line holding a game's configuration, "$", then its causes. It is what save files
// hold and what online games send, so its layout is fixed. These functions read no global state:
// the caller passes the game and its causes.
namespace GameText {

using CauseList = std::vector<std::unique_ptr<ZEV::CauseManagement::GeneralCause>>;

inline constexpr char kPartSeparator = '$';
inline constexpr char kFieldSeparator = '/';
inline constexpr char kListSeparator = ',';
inline constexpr size_t kRequiredFields = 14;
inline constexpr size_t kFullFields = 29;

// Integrity value of field 28, from the seed and the number of causes saved with it.
int32_t CheckValue(int32_t randomSeed, size_t causeCount);

// A text field with every separator character replaced, so it cannot break the record.
std::string SafeTextField(std::string_view text);

// The configuration part, ending with "$"; causeCount feeds the check value.
std::string ConfigAsString(const GameInstance& game, size_t causeCount);

// The cause part: one record per cause, each followed by "/"; empty slots write nothing.
std::string CausesToString(const CauseList& causes);

// The number of records CausesToString writes, which is what the check value counts.
size_t RecordCount(const CauseList& causes);

std::string GetSaveString(const GameInstance& game, const CauseList& causes);

struct ConfigRead {
    std::string error;  // empty when the text was read
    explicit operator bool() const { return error.empty(); }
};

// Replaces game.config and game.playerInstanceList from the configuration part of `load`, and
// game.isReplay when the record holds it. On error `game` is left exactly as it was.
ConfigRead StringToConfig(std::string_view load, GameInstance& game);

struct CausesRead {
    CauseList causes;
    std::optional<bool> checkMatches;  // none: the record has no check value, so nothing was checked
    std::string error;                 // empty when the text was read
    explicit operator bool() const { return error.empty(); }
};

// The causes of `load`; randomSeed is the seed of the game the text belongs to.
CausesRead StringToCauses(std::string_view load, int32_t randomSeed);

}  // namespace GameText
