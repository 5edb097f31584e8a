#include "tools/replay/Replay.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <system_error>

#include "app/GameText.h"
#include "engine/ZEVCauseManager.h"
#include "engine/ZEVRules.h"
#include "rules/EnumNames.h"
#include "rules/assets/AssetError.h"
#include "rules/assets/JsonAssetSource.h"

namespace Replay {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using ZEV::Rules::EnumName;

namespace {

constexpr const char* kUsage =
    "usage: junction-replay [--log] [--assets DIR] (SAVE_FILE | - | --text TEXT)\n"
    "  SAVE_FILE    a save file holding a game text\n"
    "  -            read the game text from standard input\n"
    "  --text TEXT  the game text itself\n"
    "  --log        add the consequence log to the output\n"
    "  --assets DIR the assets/resources folder (else $JUNCTION_ASSETS_DIR, else found near the tool)\n";

// Files and pasted texts often end with a newline the codec would read as part of the last field.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

json ConfigJson(const ZEV::PublicAndInterfaces::ZEVRulesConfig& c) {
    json goals = json::array();
    for (auto goal : c.availableGoals) goals.push_back(EnumName(goal));
    json prePlaced = json::array();
    for (const auto& [cell, entry] : c.prePlacedDict.entries)
        prePlaced.push_back({{"x", cell.x},
                             {"y", cell.y},
                             {"faceIndex", entry.faceIndex},
                             {"rotation", EnumName(entry.rotation)}});
    return {
        {"gameType", EnumName(c.gameType)},
        {"randomSeed", c.randomSeed},
        {"boardLayoutName", c.boardLayoutName},
        {"baseDiceNames", c.baseDiceNames},
        {"specialDiceNames", c.specialDiceNames},
        {"availableExpansion", EnumName(c.availableExpansion)},
        {"expansionDiceNames", c.expansionDiceNames},
        {"availableGoals", goals},
        {"fixedDices", c.fixedDices},
        {"fixedDicesList", c.fixedDicesList},
        {"turnCount", c.turnCount},
        {"hiddenDiceName", c.hiddenDiceName},
        {"prePlaced", prePlaced},
        {"earlyGoalValue", c.earlyGoalValue},
        {"lateGoalValue", c.lateGoalValue},
        {"networkScoreMultiplier", c.networkScoreMultiplier},
        {"centralScoreMultiplier", c.centralScoreMultiplier},
        {"highwayScoreMultiplier", c.highwayScoreMultiplier},
        {"railwayScoreMultiplier", c.railwayScoreMultiplier},
        {"villagesScoreMultiplier", c.villagesScoreMultiplier},
        {"expansionScoreMultiplier", c.expansionScoreMultiplier},
        {"goalScoreMultiplier", c.goalScoreMultiplier},
        {"errorScoreMultiplier", c.errorScoreMultiplier},
    };
}

std::optional<std::string> ReadFile(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        error = "no such file: " + path.string();
        return std::nullopt;
    }
    if (!fs::is_regular_file(path, ec)) {
        error = "not a file: " + path.string();
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = "could not read " + path.string();
        return std::nullopt;
    }
    return text.str();
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

ReplayResult ReplayText(std::string_view text, std::shared_ptr<ZEV::Rules::IAssetSource> assets) {
    text = Trim(text);
    ReplayResult result;
    if (auto read = GameText::StringToConfig(text, result.game); !read)
        throw UnreadableText("unreadable configuration: " + read.error);
    auto causes = GameText::StringToCauses(text, result.game.config.randomSeed);
    if (!causes) throw UnreadableText("unreadable causes: " + causes.error);
    result.causeCount = causes.causes.size();
    result.checkMatches = causes.checkMatches;

    // Played as the game reloads a save: the start consequences are dropped, each cause is validated live.
    ZEV::Rules::ZEVRules rules(result.game.config, nullptr, std::move(assets));
    rules.Prepare();
    for (const auto& cause : causes.causes) {
        auto consequences = rules.CauseManager().CauseValidator(*cause, true);
        bool refused = false;
        for (const auto& consequence : consequences) {
            refused = refused || consequence->invalidType != ZEV::CauseManagement::InvalidType::None;
            result.log.push_back(consequence->ToString());
        }
        if (refused) ++result.refusedCauses;
    }
    result.turnReached = rules.matchState.turnIndex;
    result.score = rules.matchState.player.playerScore;
    return result;
}

json ToJson(const ReplayResult& result, bool withLog) {
    const auto& s = result.score;
    json players = json::array();
    for (const auto& p : result.game.playerInstanceList)
        players.push_back({{"name", p.playerName},
                           {"type", EnumName(p.playerType)},
                           {"avatarIndex", p.avatarIndex},
                           {"score", p.playerScore}});
    json out = {
        {"config", ConfigJson(result.game.config)},
        {"players", players},
        {"isReplay", result.game.isReplay},
        {"causeCount", result.causeCount},
        {"refusedCauses", result.refusedCauses},
        {"checkValueMatches", result.checkMatches ? json(*result.checkMatches) : json(nullptr)},
        {"turnReached", result.turnReached},
        {"score",
         {{"exit", s.ExitScore()},
          {"center", s.CenterScore()},
          {"longestHighway", s.LongestHighwayScore()},
          {"longestRailway", s.LongestRailwayScore()},
          {"villages", s.VillagesScore()},
          {"expansion", s.ExpansionScore()},
          {"firstGoal", s.FirstGoalScore()},
          {"secondGoal", s.SecondGoalScore()},
          {"thirdGoal", s.ThirdGoalScore()}}},
        {"errorScore", s.ErrorScore()},
        {"total", s.TotalScore()},
        {"finalResult", s.TotalScore() + s.ErrorScore()},
    };
    if (withLog) out["log"] = result.log;
    return out;
}

std::optional<fs::path> FindAssetsDir(const std::optional<fs::path>& option, const fs::path& executable) {
    // A folder the user named is used or refused, never silently replaced by another.
    if (option) return IsFolder(*option) ? option : std::nullopt;
    if (const char* env = std::getenv("JUNCTION_ASSETS_DIR"); env && *env) {
        fs::path dir(env);
        return IsFolder(dir) ? std::optional(dir) : std::nullopt;
    }
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(executable, ec).parent_path();
    for (; !folder.empty(); folder = folder.parent_path()) {
        if (IsFolder(folder / "assets" / "resources")) return folder / "assets" / "resources";
        if (folder == folder.root_path()) break;
    }
#ifdef JUNCTION_SOURCE_DIR
    if (fs::path dir = fs::path(JUNCTION_SOURCE_DIR) / "assets" / "resources"; IsFolder(dir)) return dir;
#endif
    return std::nullopt;
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const fs::path& executable) {
    bool withLog = false;
    std::optional<fs::path> assetsOption;
    std::optional<std::string> text;
    std::optional<std::string> input;  // a file path or "-"
    auto usageError = [&](const std::string& message) {
        err << "junction-replay: " << message << "\n" << kUsage;
        return kExitBadInput;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return kExitOk;
        }
        if (arg == "--log") {
            withLog = true;
        } else if (arg == "--assets" || arg == "--text") {
            if (i + 1 == args.size()) return usageError(arg + " needs a value");
            if (arg == "--assets")
                assetsOption = args[++i];
            else
                text = args[++i];
        } else if (arg != "-" && arg.starts_with("-")) {
            return usageError("unknown option " + arg);
        } else if (input) {
            return usageError("more than one input given");
        } else {
            input = arg;
        }
    }
    if (text && input) return usageError("give either --text or an input, not both");
    if (!text && !input) return usageError("no game text given");

    std::string load;
    if (text) {
        load = *text;
    } else if (*input == "-") {
        load.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            err << "junction-replay: could not read standard input\n";
            return kExitBadInput;
        }
    } else {
        std::string error;
        auto content = ReadFile(*input, error);
        if (!content) {
            err << "junction-replay: " << error << "\n";
            return kExitBadInput;
        }
        load = std::move(*content);
    }

    auto assetsDir = FindAssetsDir(assetsOption, executable);
    if (!assetsDir) {
        err << "junction-replay: no assets folder found; pass --assets DIR or set JUNCTION_ASSETS_DIR\n";
        return kExitReplayFailed;
    }

    try {
        auto result = ReplayText(load, std::make_shared<ZEV::Rules::FileAssetSource>(*assetsDir));
        // Names come from outside; a byte that is not UTF-8 is replaced rather than failing the report.
        out << ToJson(result, withLog).dump(2, ' ', false, json::error_handler_t::replace) << "\n";
        return kExitOk;
    } catch (const UnreadableText& e) {
        err << "junction-replay: " << e.what() << "\n";
        return kExitBadInput;
    } catch (const ZEV::Rules::AssetError& e) {
        err << "junction-replay: the match cannot be built: " << e.what() << "\n";
        return kExitReplayFailed;
    } catch (const std::exception& e) {
        err << "junction-replay: replay failed: " << e.what() << "\n";
        return kExitReplayFailed;
    }
}

}  // namespace Replay
