/*
 * Turns JSON text into the asset structs the rules use, with one Load method per asset type. Each
 * Load goes through LoadCached, which returns a kept asset or else reads the text from the store,
 * parses it and runs a type-specific callback; if that callback throws, nothing is kept for the
 * path. The callbacks read fields through Reader, which rejects unknown keys and wrong types, and
 * they fetch referenced assets through the other Load methods, so loading one game config also
 * fills the caches of what it names. The caches have no lock, so threads sharing one source must
 * take turns.
 */
#include "rules/assets/JsonAssetSource.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <utility>

#include "rules/EnumNames.h"
#include "rules/assets/AssetError.h"
#include "rules/assets/AssetPaths.h"
#include "rules/assets/AssetValidation.h"
#include "rules/assets/FileTextStore.h"

namespace ZEV::Rules {

namespace {

using nlohmann::json;
using PublicAndInterfaces::CellIndex;
using PublicAndInterfaces::ZEVRulesConfig;

// Reads one JSON object of one asset; every complaint names the asset and the field.
class Reader {
public:
    // The key list is the whole schema of the object: a key outside it throws, so a misspelt field
    // is reported instead of quietly giving its fallback. A new field must be added both to this
    // list and where it is read. Only a reference to the object is kept, so the parsed JSON must
    // outlive the Reader.
    Reader(std::string asset, const json& object, std::string prefix, std::initializer_list<const char*> keys)
        : asset_(std::move(asset)), object_(object), prefix_(std::move(prefix)) {
        // Must come before the key loop, because items() also walks arrays and would report their
        // indexes as unknown fields.
        if (!object_.is_object()) Fail(prefix_.empty() ? "(asset)" : prefix_, "must be a JSON object");
        std::set<std::string> allowed(keys.begin(), keys.end());
        for (const auto& [key, value] : object_.items())
            if (!allowed.contains(key)) Fail(Field(key), "unknown field");
    }

    // Since this never returns, callers can dereference a pointer or optional straight after the
    // check that calls it.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw AssetError(asset_, field, problem);
    }
    // With the prefix "propsDict[1]" the key "expansion" becomes "propsDict[1].expansion"; for the
    // root object the prefix is empty and the key stands alone.
    std::string Field(std::string_view key) const {
        return prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key);
    }
    const std::string& Asset() const { return asset_; }

    // An explicit null counts as absent, so the typed getters treat both alike. The pointer leads
    // into the parsed JSON and is valid only as long as that is.
    const json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }

    // The fallback covers an absent field only; a value of the wrong type throws, here and in the
    // other getters.
    bool Bool(const char* key, bool fallback) const {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(Field(key), "must be true or false");
        return v->get<bool>();
    }

    int32_t Int(const char* key, int32_t fallback) const {
        const json* v = Find(key);
        return v ? IntValue(*v, Field(key)) : fallback;
    }

    // Takes the value rather than a key, so that list elements get the same checks as named
    // fields. A number written as 2.0 is refused too, because the JSON library stores it as
    // floating point.
    int32_t IntValue(const json& v, const std::string& field) const {
        if (!v.is_number_integer()) Fail(field, "must be a whole number");
        // Read as 64 bits first: 3000000000 is then seen to be too large, where a direct 32-bit
        // read would wrap it to -1294967296.
        auto wide = v.get<int64_t>();
        if (wide < INT32_MIN || wide > INT32_MAX) Fail(field, "out of range");
        return static_cast<int32_t>(wide);
    }

    // Absent and "" both come back as an empty string; a caller that must tell them apart has to
    // ask Find.
    std::string String(const char* key) const {
        const json* v = Find(key);
        if (!v) return {};
        return StringValue(*v, Field(key));
    }

    std::string StringValue(const json& v, const std::string& field) const {
        if (!v.is_string()) Fail(field, "must be a text");
        return v.get<std::string>();
    }

    template <typename E>
    E Enum(const char* key, E fallback) const {
        const json* v = Find(key);
        return v ? EnumValue<E>(*v, Field(key)) : fallback;
    }

    // Enums are stored by name, not by number, so reordering an enum does not change what existing
    // assets mean. A name that EnumFromName does not know throws and is quoted in the message.
    template <typename E>
    E EnumValue(const json& v, const std::string& field) const {
        auto name = StringValue(v, field);
        auto value = EnumFromName<E>(name);
        if (!value) Fail(field, "unknown name \"" + name + "\"");
        return *value;
    }

    // An absent field gives a shared static empty list, so callers can loop without a check and
    // the returned reference stays valid. Where absent and empty must differ, as with
    // possibleRotations, the caller asks Find first.
    const json& Array(const char* key) const {
        static const json empty = json::array();
        const json* v = Find(key);
        if (!v) return empty;
        if (!v->is_array()) Fail(Field(key), "must be a list");
        return *v;
    }

private:
    std::string asset_;
    const json& object_;
    std::string prefix_;
};

// Indexed("faces", 2) gives "faces[2]", and indexing that result again with 0 gives "faces[2][0]".
std::string Indexed(const std::string& field, size_t i) {
    return field + "[" + std::to_string(i) + "]";
}

// One character per square or link slot keeps grids editable by hand.
constexpr std::pair<char, CellSpecialContent> kLayoutLetters[] = {
    {'.', CellSpecialContent::Empty},      {'R', CellSpecialContent::RailExit},
    {'H', CellSpecialContent::HighExit},   {'#', CellSpecialContent::Border},
    {'U', CellSpecialContent::University}, {'F', CellSpecialContent::Factory},
    {'V', CellSpecialContent::Village},    {'L', CellSpecialContent::Research},
    {'M', CellSpecialContent::Mountain}};
// Kept apart from the square letters because the same letter can mean different things: 'R' is
// RailExit there and Railway here, 'V' is Village there and River here.
constexpr std::pair<char, LinkType> kLinkLetters[] = {
    {'.', LinkType::None},   {'H', LinkType::Highway}, {'R', LinkType::Railway},
    {'M', LinkType::Meteor}, {'L', LinkType::Lava},    {'V', LinkType::River},
    {'K', LinkType::Lake},   {'T', LinkType::Trail},   {'O', LinkType::Oasi}};

// The table size is deduced, so a new table entry is found with no other change. Letters are
// case-sensitive. An unknown one gives nullopt rather than throwing, because only the caller knows
// its position for the message.
template <typename E, size_t N>
std::optional<int32_t> FromLetter(const std::pair<char, E> (&table)[N], char letter) {
    for (const auto& [c, value] : table)
        if (c == letter) return static_cast<int32_t>(value);
    return std::nullopt;
}

std::string Quoted(char c) {
    return std::string("'") + c + "'";
}

// Works in two passes: the first checks that each row is text of equal length, the second
// translates letters. The 9 by 9 size is not compared here; the grid takes whatever rectangle the
// file has, and ValidateLayout sees it next.
LayoutSO ParseLayout(const std::string& path, const json& root) {
    Reader r(path, root, "", {"boardLayout"});
    LayoutSO layout;
    layout.name = AssetPaths::NameOf(path);
    const json& rows = r.Array("boardLayout");
    if (rows.empty()) r.Fail("boardLayout", "missing: expected 9 rows of 9 letters");
    size_t width = 0;
    for (size_t y = 0; y < rows.size(); ++y) {
        std::string row = r.StringValue(rows[y], Indexed("boardLayout", y));
        if (y == 0) width = row.size();
        // Without equal lengths, row[x] in the second pass could run past the end of a shorter
        // row.
        if (row.size() != width)
            r.Fail(Indexed("boardLayout", y), "row of " + std::to_string(row.size()) +
                                                  " letters, the first has " + std::to_string(width));
    }
    // The file lists rows but the struct holds columns, so the grid is made as width columns of
    // rows.size() squares and filled crosswise: the third letter of the first row lands in
    // boardLayout[2][0].
    layout.boardLayout.assign(width, std::vector<int32_t>(rows.size(), 0));
    for (size_t y = 0; y < rows.size(); ++y) {
        // Can borrow the string without a type check, since StringValue has already accepted each
        // row in the first pass.
        const std::string& row = rows[y].get_ref<const std::string&>();
        for (size_t x = 0; x < width; ++x) {
            auto value = FromLetter(kLayoutLetters, row[x]);
            if (!value)
                r.Fail("boardLayout[" + std::to_string(x) + "," + std::to_string(y) + "]",
                       "unknown square letter " + Quoted(row[x]));
            layout.boardLayout[x][y] = *value;
        }
    }
    return layout;
}

// An absent or empty list gives the value-initialised grid, so a face without second links can
// leave the field out. Otherwise it must be exactly 3 by 3, because the grid has a fixed size and
// is indexed up to [2][2]. As in layouts, the row is y and the letter is x: the last letter of the
// first row sets grid[2][0].
FaceLinkGrid ParseLinkGrid(const Reader& r, const char* key) {
    FaceLinkGrid grid{};
    const json& rows = r.Array(key);
    if (rows.empty()) return grid;
    const std::string field = r.Field(key);
    if (rows.size() != 3) r.Fail(field, "expected 3 rows of 3 letters, north to south");
    for (size_t y = 0; y < 3; ++y) {
        std::string row = r.StringValue(rows[y], Indexed(field, y));
        if (row.size() != 3) r.Fail(Indexed(field, y), "expected 3 letters, west to east");
        for (size_t x = 0; x < 3; ++x) {
            auto value = FromLetter(kLinkLetters, row[x]);
            if (!value)
                r.Fail(field + "[" + std::to_string(x) + "," + std::to_string(y) + "]",
                       "unknown link letter " + Quoted(row[x]));
            grid[x][y] = *value;
        }
    }
    return grid;
}

// Fields left out take the fallbacks given here or, for coordinatesInAtlas and possibleRotations,
// keep what a new DiceFaceSO starts with.
DiceFaceSO ParseFace(const std::string& path, const json& root) {
    Reader r(path, root, "",
             {"type", "isStation", "multiLink", "faceLinks", "secondLinks", "clickType", "customDataInt",
              "coordinatesInAtlas", "possibleRotations", "prefabNameDictionary"});
    DiceFaceSO face;
    face.name = AssetPaths::NameOf(path);
    face.type = r.Enum("type", FaceType::Empty);
    face.isStation = r.Bool("isStation", false);
    face.multiLink = r.Bool("multiLink", false);
    face.faceLinks = ParseLinkGrid(r, "faceLinks");
    face.secondLinks = ParseLinkGrid(r, "secondLinks");
    face.clickType = r.Enum("clickType", LinkType::None);
    face.customDataInt = r.Int("customDataInt", -1);
    if (const json* atlas = r.Find("coordinatesInAtlas")) {
        if (!atlas->is_array() || atlas->size() != 2) r.Fail("coordinatesInAtlas", "expected [x, y]");
        face.coordinatesInAtlas = {r.IntValue((*atlas)[0], "coordinatesInAtlas[0]"),
                                   r.IntValue((*atlas)[1], "coordinatesInAtlas[1]")};
    }
    // The default rotations are cleared only when the field is present, so leaving it out keeps
    // them while an explicit [] gives a face with none.
    if (r.Find("possibleRotations")) {
        face.possibleRotations.clear();
        const json& list = r.Array("possibleRotations");
        for (size_t i = 0; i < list.size(); ++i)
            face.possibleRotations.push_back(
                r.EnumValue<::Rotations>(list[i], Indexed("possibleRotations", i)));
    }
    const json& graphics = r.Array("prefabNameDictionary");
    for (size_t i = 0; i < graphics.size(); ++i) {
        Reader g(path, graphics[i], Indexed("prefabNameDictionary", i),
                 {"rotation", "prefabName", "XFlipped", "customStation"});
        // Checked by hand because Enum would otherwise turn a forgotten rotation into Base and
        // attach the graphic to the wrong one.
        if (!g.Find("rotation")) g.Fail(g.Field("rotation"), "missing");
        face.prefabNameDictionary.emplace_back(
            g.Enum("rotation", ::Rotations::Base),
            GraphicReference(g.String("prefabName"), g.Bool("XFlipped", false),
                             g.Enum("customStation", ::CustomStation::Normal)));
    }
    return face;
}

// Shared by game configs and board presets. Each entry gets its own Reader under the same asset
// name, so a complaint reads like "prePlacedDict[3].cell". The cell is required, while faceIndex
// falls back to 0 and rotation to Base.
PrePlacedDict ParsePrePlaced(const Reader& r, const char* key) {
    PrePlacedDict dict;
    const json& list = r.Array(key);
    for (size_t i = 0; i < list.size(); ++i) {
        Reader e(r.Asset(), list[i], Indexed(r.Field(key), i), {"cell", "faceIndex", "rotation"});
        const json* cell = e.Find("cell");
        if (!cell || !cell->is_array() || cell->size() != 2) e.Fail(e.Field("cell"), "expected [x, y]");
        CellIndex index(e.IntValue((*cell)[0], e.Field("cell")), e.IntValue((*cell)[1], e.Field("cell")));
        ZEVRulesConfig::PrePlacedCell placed(e.Int("faceIndex", 0), e.Enum("rotation", ::Rotations::Base));
        // TryAdd refuses a cell already present, so a repeated cell is an error and neither entry
        // silently wins.
        if (!dict.TryAdd(index, placed))
            e.Fail(e.Field("cell"), "cell " + index.ToCompactString() + " listed twice");
    }
    return dict;
}

}  // namespace

// Takes ownership of the store, which must not be null because loading and listing dereference it
// without a check.
JsonAssetSource::JsonAssetSource(std::unique_ptr<IAssetTextStore> store) : store_(std::move(store)) {}

// The asset enters the cache only after parse has returned, so a failed or refused one is read
// again on the next call. A missing path is not remembered either, so it can be found later if the
// store gains it. Once cached, an asset is never reread, even if its text changes. Parse may call
// other Load methods; each type has its own map, and no iterator is held across that call.
template <typename T, typename Parse>
std::shared_ptr<const T> JsonAssetSource::LoadCached(std::map<std::string, std::shared_ptr<const T>>& cache,
                                                     std::string_view resourcePath, Parse parse) {
    std::string path(resourcePath);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = store_->Read(path);
    if (!text) return nullptr;
    json root;
    // Covers the parsing step only, turning the library's syntax error into an AssetError that
    // names the asset. Errors thrown by the callback below already carry their own asset and
    // field.
    try {
        root = json::parse(*text);
    } catch (const json::parse_error& e) {
        throw AssetError(path, "(text)", std::string("not valid JSON: ") + e.what());
    }
    auto asset = std::make_shared<const T>(parse(path, root));
    cache.emplace(path, asset);
    return asset;
}

// Validation runs inside the callback, before caching, so a layout that ValidateLayout throws on
// is never handed out or kept.
std::shared_ptr<const LayoutSO> JsonAssetSource::LoadLayout(std::string_view resourcePath) {
    return LoadCached(layouts_, resourcePath, [](const std::string& path, const json& root) {
        LayoutSO layout = ParseLayout(path, root);
        AssetValidation::ValidateLayout(layout, path);
        return layout;
    });
}

std::shared_ptr<const DiceFaceSO> JsonAssetSource::LoadDiceFace(std::string_view resourcePath) {
    return LoadCached(faces_, resourcePath, [](const std::string& path, const json& root) {
        DiceFaceSO face = ParseFace(path, root);
        AssetValidation::ValidateDiceFace(face, path);
        return face;
    });
}

namespace {

// A reference to another asset: a name under a fixed folder, or a full resource path.
template <typename T, typename Load>
T Resolve(const Reader& r, const json& value, const std::string& field, std::string_view prefix, Load load) {
    std::string reference = r.StringValue(value, field);
    if (reference.empty()) r.Fail(field, "empty reference");
    std::string path = AssetPaths::Join(prefix, reference);
    auto asset = load(path);
    if (!asset) r.Fail(field, "missing asset " + path);
    return *asset;
}

}  // namespace

// Faces are resolved with an empty prefix, unlike most references in a game config. A face listed
// six times is parsed once and copied six times, in file order.
std::shared_ptr<const DiceSO> JsonAssetSource::LoadDice(std::string_view resourcePath) {
    return LoadCached(dice_, resourcePath, [this](const std::string& path, const json& root) {
        Reader r(path, root, "", {"faces"});
        DiceSO dice;
        dice.name = AssetPaths::NameOf(path);
        // Drops whatever faces a new DiceSO starts with; otherwise the listed ones would be
        // appended after them.
        dice.faces.clear();
        const json& faces = r.Array("faces");
        for (size_t i = 0; i < faces.size(); ++i)
            dice.faces.push_back(
                Resolve<DiceFaceSO>(r, faces[i], Indexed("faces", i), "",
                                    [this](const std::string& p) { return LoadDiceFace(p); }));
        AssetValidation::ValidateDice(dice, path);
        return dice;
    });
}

// "faces" is a list of turns, each a list of slots. The number of slots is not checked in the
// loop; ValidateFixedDices gets the finished lists.
std::shared_ptr<const FixedDicesSO> JsonAssetSource::LoadFixedDices(std::string_view resourcePath) {
    return LoadCached(fixedDices_, resourcePath, [this](const std::string& path, const json& root) {
        Reader r(path, root, "", {"faces"});
        FixedDicesSO fixed;
        fixed.name = AssetPaths::NameOf(path);
        fixed.faces.clear();
        const json& turns = r.Array("faces");
        for (size_t t = 0; t < turns.size(); ++t) {
            std::string field = Indexed("faces", t);
            if (!turns[t].is_array()) r.Fail(field, "must be a list of four face paths");
            std::vector<DiceFaceSO> entry;
            for (size_t i = 0; i < turns[t].size(); ++i) {
                const json& slot = turns[t][i];
                // A null slot still takes up a place: [A, null, B] must give B index 2, and
                // skipping the null would move it to 1.
                if (slot.is_null()) {
                    entry.emplace_back();  // an empty slot, as the editor leaves it
                    continue;
                }
                entry.push_back(
                    Resolve<DiceFaceSO>(r, slot, Indexed(field, i), "",
                                        [this](const std::string& p) { return LoadDiceFace(p); }));
            }
            fixed.faces.push_back(std::move(entry));
        }
        AssetValidation::ValidateFixedDices(fixed, path);
        return fixed;
    });
}

// The structure is filled completely before ValidateGameConfig runs, so checks there can compare
// fields. If it throws, the config is not cached, but the layouts, dice and faces loaded on the
// way stay in their own caches.
std::shared_ptr<const GameConfigSO> JsonAssetSource::LoadGameConfig(std::string_view resourcePath) {
    return LoadCached(gameConfigs_, resourcePath, [this](const std::string& path, const json& root) {
        Reader r(path, root, "",
                 {"useCustomBaseDices",
                  "useCustomSpecialDices",
                  "hasRandomSeed",
                  "fixedSeed",
                  "layout",
                  "baseDices",
                  "specialDiceFaces",
                  "expansionDices",
                  "activeExpansion",
                  "goals",
                  "hasFixedDices",
                  "fixedDicesSO",
                  "turnCount",
                  "hasPrePlacedDices",
                  "hiddenDice",
                  "prePlacedDict",
                  "earlyGoalValue",
                  "lateGoalValue",
                  "networkScoreMultiplier",
                  "centralScoreMultiplier",
                  "highwayScoreMultiplier",
                  "railwayScoreMultiplier",
                  "villagesScoreMultiplier",
                  "expansionScoreMultiplier",
                  "goalScoreMultiplier",
                  "erroreScoreMultiplier"});
        auto loadDice = [this](const std::string& p) { return LoadDice(p); };
        // Captures the local Reader and loadDice by reference, so it must not outlive this
        // callback. An absent list gives an empty vector.
        auto diceList = [&](const char* key) {
            std::vector<DiceSO> list;
            const json& names = r.Array(key);
            for (size_t i = 0; i < names.size(); ++i)
                list.push_back(Resolve<DiceSO>(r, names[i], Indexed(key, i), AssetPaths::Dice, loadDice));
            return list;
        };
        GameConfigSO c;
        c.name = AssetPaths::NameOf(path);
        c.useCustomBaseDices = r.Bool("useCustomBaseDices", false);
        c.useCustomSpecialDices = r.Bool("useCustomSpecialDices", false);
        // The seed defaults belong together: with neither field given, the config has a random
        // seed and fixedSeed is -1.
        c.hasRandomSeed = r.Bool("hasRandomSeed", true);
        c.fixedSeed = r.Int("fixedSeed", -1);
        // Optional references are looked up only when present, so an absent or null one leaves the
        // member as GameConfigSO initialises it, and no asset is loaded.
        if (const json* layout = r.Find("layout"))
            c.layout = Resolve<LayoutSO>(r, *layout, "layout", AssetPaths::Layouts,
                                         [this](const std::string& p) { return LoadLayout(p); });
        c.baseDices = diceList("baseDices");
        const json& specials = r.Array("specialDiceFaces");
        for (size_t i = 0; i < specials.size(); ++i)
            c.specialDiceFaces.push_back(
                Resolve<DiceFaceSO>(r, specials[i], Indexed("specialDiceFaces", i), AssetPaths::SpecialFaces,
                                    [this](const std::string& p) { return LoadDiceFace(p); }));
        c.expansionDices = diceList("expansionDices");
        c.activeExpansion = r.Enum("activeExpansion", Expansion::None);
        const json& goals = r.Array("goals");
        for (size_t i = 0; i < goals.size(); ++i)
            c.goals.push_back(r.EnumValue<GoalType>(goals[i], Indexed("goals", i)));
        // The flag and the reference are read independently: fixedDicesSO is resolved, and must
        // exist, even when hasFixedDices is false. The pre-placed flag and its cells work the same
        // way.
        c.hasFixedDices = r.Bool("hasFixedDices", false);
        if (const json* fixed = r.Find("fixedDicesSO"))
            c.fixedDicesSO =
                Resolve<FixedDicesSO>(r, *fixed, "fixedDicesSO", AssetPaths::FixedDices,
                                      [this](const std::string& p) { return LoadFixedDices(p); });
        c.turnCount = r.Int("turnCount", 0);
        c.hasPrePlacedDices = r.Bool("hasPrePlacedDices", false);
        if (const json* hidden = r.Find("hiddenDice"))
            c.hiddenDice = Resolve<DiceSO>(r, *hidden, "hiddenDice", AssetPaths::Dice, loadDice);
        c.prePlacedDict = ParsePrePlaced(r, "prePlacedDict");
        c.earlyGoalValue = r.Int("earlyGoalValue", 0);
        c.lateGoalValue = r.Int("lateGoalValue", 0);
        c.networkScoreMultiplier = r.Int("networkScoreMultiplier", 0);
        c.centralScoreMultiplier = r.Int("centralScoreMultiplier", 0);
        c.highwayScoreMultiplier = r.Int("highwayScoreMultiplier", 0);
        c.railwayScoreMultiplier = r.Int("railwayScoreMultiplier", 0);
        c.villagesScoreMultiplier = r.Int("villagesScoreMultiplier", 0);
        c.expansionScoreMultiplier = r.Int("expansionScoreMultiplier", 0);
        c.goalScoreMultiplier = r.Int("goalScoreMultiplier", 0);
        c.erroreScoreMultiplier = r.Int("erroreScoreMultiplier", 0);
        AssetValidation::ValidateGameConfig(c, path);
        return c;
    });
}

// Unlike in a game config, the main layout is required here, and null counts as missing. The other
// references may be left out.
std::shared_ptr<const BoardPresetSO> JsonAssetSource::LoadBoardPreset(std::string_view resourcePath) {
    return LoadCached(presets_, resourcePath, [this](const std::string& path, const json& root) {
        Reader r(path, root, "",
                 {"layout", "noMountainsLayout", "hasPrePlacedDices", "hiddenDice", "prePlacedDict"});
        auto loadLayout = [this](const std::string& p) { return LoadLayout(p); };
        BoardPresetSO preset;
        preset.name = AssetPaths::NameOf(path);
        const json* layout = r.Find("layout");
        if (!layout) r.Fail("layout", "missing");
        preset.layout = Resolve<LayoutSO>(r, *layout, "layout", AssetPaths::Layouts, loadLayout);
        if (const json* plain = r.Find("noMountainsLayout"))
            preset.noMountainsLayout =
                Resolve<LayoutSO>(r, *plain, "noMountainsLayout", AssetPaths::Layouts, loadLayout);
        preset.hasPrePlacedDices = r.Bool("hasPrePlacedDices", false);
        if (const json* hidden = r.Find("hiddenDice"))
            preset.hiddenDice = Resolve<DiceSO>(r, *hidden, "hiddenDice", AssetPaths::Dice,
                                                [this](const std::string& p) { return LoadDice(p); });
        preset.prePlacedDict = ParsePrePlaced(r, "prePlacedDict");
        AssetValidation::ValidateBoardPreset(preset, path);
        return preset;
    });
}

// Refers to no other assets, so the callback needs no access to this source. The misspelt keys
// "outerWeigths" and "weigth" are the real field names, and the correct spelling is rejected as
// unknown.
std::shared_ptr<const MainPropsSO> JsonAssetSource::LoadMainProps(std::string_view resourcePath) {
    return LoadCached(props_, resourcePath, [](const std::string& path, const json& root) {
        Reader r(path, root, "", {"propsDict"});
        MainPropsSO main;
        main.name = AssetPaths::NameOf(path);
        const json& entries = r.Array("propsDict");
        for (size_t i = 0; i < entries.size(); ++i) {
            Reader e(path, entries[i], Indexed("propsDict", i),
                     {"expansion", "centerWeights", "centerPropsGroups", "outerWeigths", "outerPropsGroups"});
            // Element names build on the entry's own path, so a bad third weight in the second
            // entry is reported as "propsDict[1].centerWeights[2]".
            auto weights = [&](const char* key) {
                std::vector<int32_t> list;
                const json& values = e.Array(key);
                for (size_t k = 0; k < values.size(); ++k)
                    list.push_back(e.IntValue(values[k], Indexed(e.Field(key), k)));
                return list;
            };
            auto groups = [&](const char* key) {
                std::vector<PropsSO::PropsGroup> list;
                const json& values = e.Array(key);
                for (size_t k = 0; k < values.size(); ++k) {
                    Reader g(path, values[k], Indexed(e.Field(key), k),
                             {"baseName", "weigth", "variantCount"});
                    list.push_back({g.String("baseName"), g.Int("weigth", 0), g.Int("variantCount", 0)});
                }
                return list;
            };
            // Required, because the fallback None would file the entry under the wrong expansion
            // and could then clash with a real None entry.
            if (!e.Find("expansion")) e.Fail(e.Field("expansion"), "missing");
            Expansion expansion = e.Enum("expansion", Expansion::None);
            if (main.Find(expansion)) e.Fail(e.Field("expansion"), EnumName(expansion) + " listed twice");
            PropsSO props;
            props.centerWeights = weights("centerWeights");
            props.centerPropsGroups = groups("centerPropsGroups");
            props.outerWeigths = weights("outerWeigths");
            props.outerPropsGroups = groups("outerPropsGroups");
            // Called once all four lists are filled and before props is moved away, so it works on
            // the complete entry.
            props.OnValidate();
            main.propsDict.emplace_back(expansion, std::move(props));
        }
        return main;
    });
}

// Asks the store, not the caches, so it also names assets that have not been loaded or would fail
// to load.
std::vector<std::string> JsonAssetSource::List(std::string_view folder) {
    return store_->List(folder);
}

// The base class owns the file store created here; caching and parsing are the same as for any
// other store.
FileAssetSource::FileAssetSource(const std::filesystem::path& root)
    : JsonAssetSource(std::make_unique<FileTextStore>(root)) {}

}  // namespace ZEV::Rules
