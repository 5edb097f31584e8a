/*
 * Turns the tutorial asset's JSON into nested maps and finds the way through them. Load fetches
 * the text and hands it to Parse, which goes down from tutorial to chapter to step and gives each
 * helper the dotted path reached so far. A failed check ends in Broken, which throws an AssetError
 * made from that path, and Load turns that into a log line and a null result. GetStep and NextStep
 * then work on the finished maps without changing them: one resolves a status to a step, the other
 * computes the status that follows.
 */
#include "match/TutorialStep.h"

#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/TextAsset.h"
#include "rules/EnumNames.h"
#include "rules/assets/AssetError.h"

using ZEV::CauseManagement::ConsequenceId;
using json = nlohmann::json;

namespace {

// Ties the spelling used in the asset to a bit of the step's filter mask. FACTORYDICE and
// FACTORYDICES are separate names, and NeedFactoryFilter tests only the bit of the second.
struct Flag {
    uint32_t bit;
    std::string_view name;
};
constexpr Flag kFlags[] = {{InteractionFilters::BOARD, "BOARD"},
                           {InteractionFilters::NORMALDICES, "NORMALDICES"},
                           {InteractionFilters::UNDONORMALDICES, "UNDONORMALDICES"},
                           {InteractionFilters::SPECIALDICES, "SPECIALDICES"},
                           {InteractionFilters::UNDOSPECIALDICES, "UNDOSPECIALDICES"},
                           {InteractionFilters::FACTORYDICE, "FACTORYDICE"},
                           {InteractionFilters::UNDOFACTORYDICES, "UNDOFACTORYDICES"},
                           {InteractionFilters::OKBUTTON, "OKBUTTON"},
                           {InteractionFilters::GOALCARDS, "GOALCARDS"},
                           {InteractionFilters::PASSTURN, "PASSTURN"},
                           {InteractionFilters::EXPANSIONDICES, "EXPANSIONDICES"},
                           {InteractionFilters::UNDOEXPANSIONDICES, "UNDOEXPANSIONDICES"},
                           {InteractionFilters::STARTGAME, "STARTGAME"},
                           {InteractionFilters::CLOSEPOPUP, "CLOSEPOPUP"},
                           {InteractionFilters::FACTORYDICES, "FACTORYDICES"}};

// Names must match exactly, including case. An enum value without a row in its table cannot be
// used in an asset, because Named refuses what it does not find.
constexpr std::pair<TutorialStepType, std::string_view> kTypes[] = {
    {TutorialStepType::Intro, "Intro"}, {TutorialStepType::Forward, "Forward"},
    {TutorialStepType::Rules, "Rules"}, {TutorialStepType::Interaction, "Interaction"},
    {TutorialStepType::Popup, "Popup"}, {TutorialStepType::Outro, "Outro"}};
constexpr std::pair<TutorialBoxType, std::string_view> kBoxTypes[] = {
    {TutorialBoxType::Top, "Top"},         {TutorialBoxType::Mid, "Mid"},
    {TutorialBoxType::Bottom, "Bottom"},   {TutorialBoxType::TopLens, "TopLens"},
    {TutorialBoxType::MidLens, "MidLens"}, {TutorialBoxType::BottomLens, "BottomLens"}};
constexpr std::pair<TutorialBoxPosition, std::string_view> kPositions[] = {
    {TutorialBoxPosition::Top, "Top"},
    {TutorialBoxPosition::MidTop, "MidTop"},
    {TutorialBoxPosition::Mid, "Mid"},
    {TutorialBoxPosition::MidBottom, "MidBottom"},
    {TutorialBoxPosition::Bottom, "Bottom"}};
constexpr std::pair<TutorialFocusType, std::string_view> kFocus[] = {
    {TutorialFocusType::FullScreen, "FullScreen"}, {TutorialFocusType::Board, "Board"}};
// Read in both directions: Parse turns names into ids and TutorialName turns ids back into names.
// Changing a spelling here therefore also changes the text keys built in TutorialTexts.
constexpr std::pair<Tutorials, std::string_view> kTutorials[] = {{Tutorials::MAIN, "MAIN"}};

// `where` is the asset's path, then the field's, joined by a dot.
[[noreturn]] void Broken(const std::string& where, const std::string& what) {
    // The first dot separates asset from field: "Tutorial/TutorialConfiguration.tutorials.MAIN"
    // becomes the asset "Tutorial/TutorialConfiguration" and the field "tutorials.MAIN". A source
    // path must therefore hold no dot of its own.
    const size_t dot = where.find('.');
    if (dot == std::string::npos) throw ZEV::Rules::AssetError(where, "", what);
    throw ZEV::Rules::AssetError(where.substr(0, dot), where.substr(dot + 1), what);
}

// Returns only when the check held, so the code after a call can rely on the type or size it asked
// for. The message is built before the call, even for good input.
void Require(bool ok, const std::string& where, const std::string& what) {
    if (!ok) Broken(where, what);
}

template <class E, size_t N>
E Named(const json& value, const std::pair<E, std::string_view> (&names)[N], const std::string& where) {
    // A value that is not a string skips the search and gets the same error as an unknown name.
    if (value.is_string())
        for (const auto& [v, n] : names)
            if (n == value.get<std::string>()) return v;
    Broken(where, "unknown value " + value.dump());
}

int32_t Number(const json& value, const std::string& where) {
    // A number written as 1.0 is refused too, because the JSON parser stores it as floating point.
    Require(value.is_number_integer(), where, "must be a whole number");
    return value.get<int32_t>();
}

// Keys of a numbered map ("0", "1", ...).
int32_t Key(const std::string& key, const std::string& where) {
    size_t used = 0;
    // Starting at -1 is what refuses an empty key: stoi throws, used is 0 and equals the key's
    // size, and only the test on n fails.
    int32_t n = -1;
    try {
        n = std::stoi(key, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Comparing used with the size catches trailing characters: for "12a" stoi returns 12 but
    // reads only 2 of 3 characters.
    Require(used == key.size() && n >= 0, where, "key '" + key + "' must be a number from 0");
    return n;
}

// Fields the asset leaves out keep the defaults of TutorialStep. Unknown fields are an error, so a
// misspelt name cannot pass for a default.
TutorialStep ParseStep(const json& j, const std::string& where) {
    Require(j.is_object(), where, "must be an object");
    TutorialStep s;
    for (const auto& [field, value] : j.items()) {
        const std::string at = where + "." + field;
        if (field == "type") {
            s.type = Named(value, kTypes, at);
        } else if (field == "boxType") {
            s.boxType = Named(value, kBoxTypes, at);
        } else if (field == "boxPosition") {
            s.boxPosition = Named(value, kPositions, at);
        } else if (field == "focusType") {
            s.focusType = Named(value, kFocus, at);
        } else if (field == "interactionFilters") {
            Require(value.is_array(), at, "must be a list of filter names");
            for (const json& name : value) {
                bool known = false;
                for (const Flag& flag : kFlags)
                    if (name.is_string() && name.get<std::string>() == flag.name) {
                        // Bits are combined, so a repeated name changes nothing and an empty list
                        // leaves the mask at NONE.
                        s.interactionFilters |= flag.bit;
                        known = true;
                    }
                Require(known, at, "unknown filter " + name.dump());
            }
        } else if (field == "mainBoardIndex") {
            // The size is checked before the elements are read. The row goes to x and the column
            // to y: [2, 5] gives x = 2 and y = 5.
            Require(value.is_array() && value.size() == 2, at, "must be [row, column]");
            s.mainBoardIndex = {Number(value[0], at), Number(value[1], at)};
            Require(s.mainBoardIndex.x >= 0 && s.mainBoardIndex.x < 7 && s.mainBoardIndex.y >= 0 &&
                        s.mainBoardIndex.y < 7,
                    at, "row and column run 0 to 6");
        } else if (field == "needCustomRotation") {
            Require(value.is_boolean(), at, "must be true or false");
            s.needCustomRotation = value.get<bool>();
        } else if (field == "finalRotation") {
            const auto rotation = value.is_string()
                                      ? ZEV::Rules::EnumFromName<::Rotations>(value.get<std::string>())
                                      : std::nullopt;
            if (!rotation) Broken(at, "unknown rotation " + value.dump());
            s.finalRotation = rotation.value();
        } else if (field == "normalIndex") {
            s.normalIndex = Number(value, at);
        } else if (field == "normalUndoIndex") {
            s.normalUndoIndex = Number(value, at);
        } else if (field == "specialIndex") {
            s.specialIndex = Number(value, at);
        } else if (field == "specialUndoIndex") {
            s.specialUndoIndex = Number(value, at);
        } else if (field == "expansionIndex") {
            s.expansionIndex = Number(value, at);
        } else if (field == "expansionUndoIndex") {
            s.expansionUndoIndex = Number(value, at);
        } else if (field == "factoryIndex") {
            s.factoryIndex = Number(value, at);
        } else if (field == "progressConditions") {
            Require(value.is_array(), at, "must be a list of consequence names");
            // Created before the loop so that an empty list stays distinct from a missing field,
            // which leaves the optional without a value.
            s.progressConditions.emplace();
            for (const json& name : value) {
                const auto id = name.is_string()
                                    ? ZEV::Rules::EnumFromName<ConsequenceId>(name.get<std::string>())
                                    : std::nullopt;
                if (!id) Broken(at, "unknown consequence " + name.dump());
                s.progressConditions->push_back(id.value());
            }
        } else if (field == "progressKey") {
            Require(value.is_string(), at, "must be a text");
            s.progressKey = value.get<std::string>();
        } else {
            Broken(at, "unknown field");
        }
    }
    return s;
}

// The result is ordered by number, not by text, so "10" comes after "9" and the last entry is the
// highest number, which GetStep relies on. Keys that give the same number, such as "1" and "01",
// share one entry, and the one visited later wins.
template <class T, class F>
std::map<int32_t, T> Numbered(const json& j, const std::string& where, F parse) {
    Require(j.is_object(), where, "must be an object keyed by number");
    std::map<int32_t, T> out;
    for (const auto& [key, value] : j.items()) out[Key(key, where)] = parse(value, where + "." + key);
    return out;
}

TutorialChapter ParseChapter(const json& c, const std::string& at) {
    // Size 1 together with the presence of "steps" rules out any other field. The check must come
    // first, since reading a missing key of a const JSON object is undefined.
    Require(c.is_object() && c.size() == 1 && c.contains("steps"), at, "must hold its steps only");
    return TutorialChapter{Numbered<TutorialStep>(c["steps"], at + ".steps", ParseStep)};
}

}  // namespace

// Copies only what decides which controls are open; box, focus, rotation and progress fields stay
// behind. A new filter field must be copied here as well, or it keeps its default.
TutorialStepFilters TutorialStep::Filters() const {
    TutorialStepFilters f;
    f.interactionFilters = interactionFilters;
    f.mainBoardIndex = mainBoardIndex;
    f.normalIndex = normalIndex;
    f.normalUndoIndex = normalUndoIndex;
    f.specialIndex = specialIndex;
    f.specialUndoIndex = specialUndoIndex;
    f.expansionIndex = expansionIndex;
    f.expansionUndoIndex = expansionUndoIndex;
    f.factoryIndex = factoryIndex;
    return f;
}

std::string TutorialName(Tutorials tutorial) {
    for (const auto& [v, name] : kTutorials)
        if (v == tutorial) return std::string(name);
    // An id without a row in kTutorials is given as its number.
    return std::to_string(static_cast<int32_t>(tutorial));
}

const Tutorial* TutorialConfiguration::GetTutorial(Tutorials tutorial) const {
    auto found = tutorials.find(tutorial);
    // The pointer leads into the map, so it is valid only while the configuration lives and the
    // entry stays in place.
    return found == tutorials.end() ? nullptr : &found->second;
}

const TutorialStep* TutorialConfiguration::GetStep(const TutorialStatus& status) const {
    const Tutorial* tutorial = GetTutorial(status.currentTutorial);
    // The std::prev calls below need a map that is not empty, hence this test and the one on
    // steps.
    if (!tutorial || tutorial->tutorials.empty()) return nullptr;
    const auto& chapters = tutorial->tutorials;
    auto chapter = chapters.find(status.currentChapter);
    // Left past the last chapter: the last step of the last chapter stays.
    if (chapter == chapters.end()) chapter = std::prev(chapters.end());
    const auto& steps = chapter->second.steps;
    if (steps.empty()) return nullptr;
    auto step = steps.find(status.currentStep);
    // The chapter comparison matters when the chapter was replaced above. With a last chapter 1 of
    // steps 0 to 3, a status of chapter 5, step 1 must give step 3, although chapter 1 has a step
    // 1 too.
    if (step == steps.end() || chapter->first != status.currentChapter) step = std::prev(steps.end());
    return &step->second;
}

TutorialConfiguration TutorialConfiguration::Parse(std::string_view text, const std::string& source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& error) {
        Broken(source, std::string("not JSON: ") + error.what());
    }
    Require(root.is_object(), source, "must be an object");
    // Filled locally and returned at the end, so an error leaves no half-read configuration
    // behind. Without a "tutorials" field it stays empty, and GetStep then returns null.
    TutorialConfiguration config;
    for (const auto& [field, value] : root.items()) {
        if (field == "assetType") {
            Require(value == kAssetType, source + "." + field, "must be \"" + std::string(kAssetType) + "\"");
            continue;
        }
        Require(field == "tutorials", source + "." + field, "unknown field");
        Require(value.is_object(), source + ".tutorials", "must be an object keyed by tutorial name");
        for (const auto& [name, entry] : value.items()) {
            const std::string where = source + ".tutorials." + name;
            // The key is wrapped as a JSON string so that Named can look it up like a value.
            const Tutorials id = Named(json(name), kTutorials, where);
            Require(entry.is_object(), where, "must be an object");
            Tutorial tutorial;
            for (const auto& [key, part] : entry.items()) {
                if (key == "tutorialGameConfig") {
                    Require(part.is_string(), where + "." + key, "must be a resource path");
                    tutorial.tutorialGameConfig = part.get<std::string>();
                } else if (key == "tutorials") {
                    tutorial.tutorials = Numbered<TutorialChapter>(part, where + ".tutorials", ParseChapter);
                } else {
                    Broken(where + "." + key, "unknown field");
                }
            }
            config.tutorials[id] = std::move(tutorial);
        }
    }
    return config;
}

std::shared_ptr<const TutorialConfiguration> TutorialConfiguration::Load(std::string_view resourcePath) {
    const auto text = platform::Resources::Load<platform::TextAsset>(resourcePath);
    if (!text) {
        platform::Debug::LogError("#TUTORIAL# no tutorial asset at " + std::string(resourcePath));
        return nullptr;
    }
    // Callers get a null pointer to test instead of an exception to catch.
    try {
        return std::make_shared<const TutorialConfiguration>(Parse(text->text, std::string(resourcePath)));
    } catch (const std::exception& error) {
        platform::Debug::LogError(std::string("#TUTORIAL# broken tutorial asset: ") + error.what());
        return nullptr;
    }
}

// Works on its own copy of the status; the caller has to store the result.
TutorialAdvance NextStep(const TutorialConfiguration& config, TutorialStatus status, bool skipStep) {
    const Tutorial* tutorial = config.GetTutorial(status.currentTutorial);
    if (!tutorial) return {status, false};
    const auto& chapters = tutorial->tutorials;
    const auto has = [&](int32_t chapter, int32_t step) {
        auto found = chapters.find(chapter);
        return found != chapters.end() && found->second.steps.count(step) > 0;
    };
    const auto hasChapter = [&](int32_t chapter) { return chapters.count(chapter) > 0; };
    const auto toNextChapter = [&] {
        // Without a next chapter the status stays where it is, so a skip near the end moves one
        // step instead of two.
        if (!hasChapter(status.currentChapter + 1)) return;
        status.currentChapter += 1;
        status.currentStep = 0;
    };
    if (has(status.currentChapter, status.currentStep + 1)) {
        status.currentStep += 1;
        // With steps 0 to 2 in chapter 0 and a chapter 1 after it, a skip from step 0 gives step
        // 2. From step 1 it first reaches step 2, finds no step 3 and lands on chapter 1, step 0.
        if (skipStep) {
            if (has(status.currentChapter, status.currentStep + 1))
                status.currentStep += 1;
            else
                toNextChapter();
        }
        return {status, true};
    }
    if (hasChapter(status.currentChapter + 1)) {
        status.currentChapter += 1;
        status.currentStep = 0;
        // The chapter change was the first of the two moves. From the last step of chapter 0 a
        // skip gives chapter 1, step 1, or chapter 2, step 0 when chapter 1 has no step 1.
        if (skipStep) {
            if (has(status.currentChapter, 1))
                status.currentStep = 1;
            else
                toNextChapter();
        }
        return {status, true};
    }
    // Reached when neither a next step nor a next chapter exists. If no further tutorial is
    // configured, the status comes back unchanged.
    const auto next = static_cast<Tutorials>(static_cast<int32_t>(status.currentTutorial) + 1);
    if (config.GetTutorial(next)) status.currentTutorial = next;
    return {status, false};
}
