/*
 * Replays a stored game text on the rules engine and prints the outcome as JSON. Run reads the
 * arguments, loads the text from a file, standard input or the command line, finds the assets
 * folder and passes both to ReplayText. That decodes the configuration, then the causes, plays
 * them in order and collects score, turn and log, which ToJson shapes into the report. Failures
 * leave ReplayText as exceptions, and Run alone turns them into messages and exit codes. The text
 * is loaded before the assets are looked for, so an unusable input is reported ahead of a missing
 * folder.
 */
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

// A save holds a few kilobytes; anything far larger is not a game text, and is refused before it fills
// memory.
constexpr std::size_t kMaxInputBytes = 16 * 1024 * 1024;

// Messages quote the input they refuse: control bytes, escape sequences and bytes that are not UTF-8 are
// shown as \xHH so they reach the terminal as text, never as commands.
std::string Printable(std::string_view text) {
    std::string out;
    // Takes an unsigned char so that the shift cannot yield a negative index for bytes from 0x80
    // up. 0x1B splits into 1 and 11 and comes out as \x1B.
    auto escape = [&](unsigned char c) {
        static const char* digits = "0123456789ABCDEF";
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 0x0F];
    };
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A backslash is doubled so that input holding the four characters \x1B cannot be mistaken
        // for an escaped byte.
        if (c == '\\') {
            out += "\\\\";
            ++i;
            continue;
        }
        // A whole UTF-8 sequence of a printable character passes; C1 controls (U+0080..U+009F) do not.
        size_t length = c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF5 ? 4 : 0;
        // Bytes that cannot lead a sequence have length 0 and are escaped. The length test comes
        // before the loop, so a sequence cut off by the end of the text is never read past it.
        bool whole = length > 0 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // U+0080 to U+009F are encoded as C2 80 to C2 9F, hence the test on the second byte. C2 9B
        // is shown as \xC2\x9B, the second byte being escaped on the next round.
        if (whole && !(c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Only one byte is consumed, so the scan picks up again at the next one: E2 followed
            // by A gives \xE2A, and the letter is not lost.
            escape(c);
            ++i;
        }
    }
    return out;
}

// Files and pasted texts often end with a newline the codec would read as part of the last field.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    // The result is a view into the caller's text, not a copy. Text of nothing but whitespace
    // becomes an empty view, and whitespace between other characters stays.
    size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The ordered JSON type keeps keys as they are inserted, so moving an entry here moves it in the
// report. Enum values are written by name rather than by number.
json ConfigJson(const ZEV::PublicAndInterfaces::ZEVRulesConfig& c) {
    // Starting from an explicit array makes an empty list print as [] instead of null.
    json goals = json::array();
    for (auto goal : c.availableGoals) goals.push_back(EnumName(goal));
    json prePlaced = json::array();
    // Each map entry becomes one flat object, with the cell that was its key spread over x and y.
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

// Returns nothing and fills error on failure; on success error is left untouched. The checks run
// from existence to type to size, so each refusal gets its own message before the file is opened.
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
    if (fs::file_size(path, ec) > kMaxInputBytes) {
        error = path.string() + " is larger than 16 MiB: not a game text";
        return std::nullopt;
    }
    // Binary mode keeps the bytes as stored, without newline translation on platforms that have
    // it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // For an empty file this insertion sets the fail state on text, not on in, so the check below
    // lets it through as an empty string for the codec to judge.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = "could not read " + path.string();
        return std::nullopt;
    }
    return text.str();
}

bool IsFolder(const fs::path& path) {
    // With an error code the call returns false for a path that is missing or cannot be examined,
    // instead of throwing.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

ReplayResult ReplayText(std::string_view text, std::shared_ptr<ZEV::Rules::IAssetSource> assets) {
    text = Trim(text);
    ReplayResult result;
    if (auto read = GameText::StringToConfig(text, result.game); !read)
        throw UnreadableText("unreadable configuration: " + read.error);
    // The causes are decoded with the seed just read, so the configuration has to come first. The
    // two message prefixes tell which half of the text was refused.
    auto causes = GameText::StringToCauses(text, result.game.config.randomSeed);
    if (!causes) throw UnreadableText("unreadable causes: " + causes.error);
    result.causeCount = causes.causes.size();
    result.checkMatches = causes.checkMatches;

    // Played as the game reloads a save: the start consequences are dropped, each cause is validated live.
    ZEV::Rules::ZEVRules rules(result.game.config, nullptr, std::move(assets));
    rules.Prepare();
    // A refused cause does not end the replay: the ones after it are still played on the state
    // reached so far.
    for (const auto& cause : causes.causes) {
        auto consequences = rules.CauseManager().CauseValidator(*cause, true);
        bool refused = false;
        for (const auto& consequence : consequences) {
            // The loop runs on after the first invalid consequence, because each one belongs in
            // the log. A cause with three invalid consequences adds three log lines but counts
            // once as refused.
            refused = refused || consequence->invalidType != ZEV::CauseManagement::InvalidType::None;
            result.log.push_back(consequence->ToString());
        }
        if (refused) ++result.refusedCauses;
    }
    // Read only after the last cause, when the match state is final.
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
    // checkValueMatches has three outcomes: true, false, and null when the text holds no check
    // value. For finalResult, adding as unsigned makes the wrap well defined where signed overflow
    // would not be: -2,000,000,000 plus -2,000,000,000 is reported as 294,967,296.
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
        // Multipliers come from the text, so the sum wraps at 32 bits as the rules' own sums do.
        {"finalResult",
         static_cast<int32_t>(static_cast<uint32_t>(s.TotalScore()) + static_cast<uint32_t>(s.ErrorScore()))},
    };
    // Without the option the key is absent, not an empty list, so a reader can tell that no log
    // was asked for.
    if (withLog) out["log"] = result.log;
    return out;
}

std::optional<fs::path> FindAssetsDir(const std::optional<fs::path>& option, const fs::path& executable) {
    // A folder the user named is used or refused, never silently replaced by another.
    if (option) return IsFolder(*option) ? option : std::nullopt;
    // An empty variable counts as unset. One that is set but names no folder ends the search with
    // nothing, just as a wrong option does.
    if (const char* env = std::getenv("JUNCTION_ASSETS_DIR"); env && *env) {
        fs::path dir(env);
        return IsFolder(dir) ? std::optional(dir) : std::nullopt;
    }
    std::error_code ec;
    // Links and relative parts are resolved first, so the climb starts from where the binary
    // really lies. On an error the path is empty and the loop below is skipped.
    fs::path folder = fs::weakly_canonical(executable, ec).parent_path();
    // For /opt/tool/bin/replay this tries /opt/tool/bin, /opt/tool, /opt and /, and the nearest
    // folder holding assets/resources wins.
    for (; !folder.empty(); folder = folder.parent_path()) {
        if (IsFolder(folder / "assets" / "resources")) return folder / "assets" / "resources";
        // The parent of a root is that root again, so without this break the loop would never end.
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
    // Returns the code it is given, so a caller can report and leave in one statement. The message
    // goes through Printable because it may quote arguments or paths; the usage text does not, as
    // its newlines would be escaped.
    auto fail = [&](int code, const std::string& message) {
        err << "junction-replay: " << Printable(message) << "\n";
        return code;
    };
    auto usageError = [&](const std::string& message) {
        err << "junction-replay: " << Printable(message) << "\n" << kUsage;
        return kExitBadInput;
    };

    // Arguments are handled left to right and the first decisive one wins: --help returns at once
    // whatever follows, but an unknown option before it is still an error.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return kExitOk;
        }
        if (arg == "--log") {
            withLog = true;
        } else if (arg == "--assets" || arg == "--text") {
            // The next argument is taken as the value whatever it looks like, so --text --log
            // reads "--log" as the text. When an option is repeated, the last value stands.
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
    // An empty --text value still counts as given, since the optional is set; it passes here and
    // is refused later as unreadable.
    if (!text && !input) return usageError("no game text given");

    std::string load;
    if (text) {
        load = *text;
    } else if (*input == "-") {
        char buffer[64 * 1024];
        // The last read usually comes up short and sets the fail state, so gcount decides whether
        // it still brought data. 70,000 bytes arrive as 65,536 and then 4,464.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            load.append(buffer, static_cast<size_t>(in.gcount()));
            // Checked after each chunk, so an endless stream is stopped at most one buffer past
            // the limit.
            if (load.size() > kMaxInputBytes)
                return fail(kExitBadInput, "standard input holds more than 16 MiB: not a game text");
        }
        // Reaching the end also leaves the stream failed; only the bad state marks a real read
        // error.
        if (in.bad()) return fail(kExitBadInput, "could not read standard input");
    } else {
        std::string error;
        auto content = ReadFile(*input, error);
        if (!content) return fail(kExitBadInput, error);
        load = std::move(*content);
    }

    auto assetsDir = FindAssetsDir(assetsOption, executable);
    if (!assetsDir)
        return fail(kExitReplayFailed,
                    "no assets folder found; pass --assets DIR or set JUNCTION_ASSETS_DIR");

    try {
        auto result = ReplayText(load, std::make_shared<ZEV::Rules::FileAssetSource>(*assetsDir));
        // Names come from outside; a byte that is not UTF-8 is replaced rather than failing the report.
        out << ToJson(result, withLog).dump(2, ' ', false, json::error_handler_t::replace) << "\n";
        // Forces buffered output out now, so that a write error shows in the stream state tested
        // next.
        out.flush();
        // A report that did not arrive (a full disk, a closed pipe) is a failed run, not a quiet success.
        if (!out) return fail(kExitReplayFailed, "could not write the report");
        return kExitOk;
    } catch (const UnreadableText& e) {
        return fail(kExitBadInput, e.what());
    } catch (const ZEV::Rules::AssetError& e) {
        return fail(kExitReplayFailed, std::string("the match cannot be built: ") + e.what());
    } catch (const std::exception& e) {
        return fail(kExitReplayFailed, std::string("replay failed: ") + e.what());
    }
}

}  // namespace Replay
