#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameInstance.h"
#include "rules/ZEVPlayerScore.h"
#include "rules/assets/IAssetSource.h"

// junction-replay: plays a game text (a save file's content) on the rules engine and reports the outcome.
namespace Replay {

// Exit codes of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitReplayFailed = 1;  // no assets, or a configuration the rules cannot build
inline constexpr int kExitBadInput = 2;      // bad arguments, unreadable file or unreadable text

// A text that is not a game text.
class UnreadableText : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplayResult {
    GameInstance game;  // configuration, players and replay flag as read
    size_t causeCount = 0;
    size_t refusedCauses = 0;          // stored causes the rules did not accept
    std::optional<bool> checkMatches;  // none: the text holds no check value
    int32_t turnReached = 0;
    ZEV::Rules::ZEVPlayerScore score;
    std::vector<std::string> log;  // every consequence of every stored cause, in order
};

// Throws UnreadableText for a text the codec refuses; the rules throw AssetError for a configuration
// they cannot build.
ReplayResult ReplayText(std::string_view text, std::shared_ptr<ZEV::Rules::IAssetSource> assets);

// Keys in the order of the game text, for a report people read.
nlohmann::ordered_json ToJson(const ReplayResult& result, bool withLog);

// --assets, else $JUNCTION_ASSETS_DIR, else assets/resources in a folder above the executable, else
// in the source tree the tool was built from; none when no candidate is a folder.
std::optional<std::filesystem::path> FindAssetsDir(const std::optional<std::filesystem::path>& option,
                                                   const std::filesystem::path& executable);

// The whole tool; args exclude the program name. Returns the exit code.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const std::filesystem::path& executable);

}  // namespace Replay
