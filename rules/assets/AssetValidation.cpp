/*
 * Checks layouts, dice faces, dice, fixed dice, game configurations, presets and match
 * configurations, throwing AssetError at the first rule broken and returning silently otherwise.
 * Control runs from the whole to its parts: a game configuration checks its layout, dice and faces
 * through the functions for those types, and each die passes its faces to CheckFace. Nested assets
 * are checked without the parent's label or with their own path, so the message names the part at
 * fault. No state is kept between calls, but order within a function matters, since size and
 * presence checks come before the code that indexes or dereferences.
 */
#include "rules/assets/AssetValidation.h"

#include <string>

#include "rules/EnumNames.h"
#include "rules/ZEVConstants.h"
#include "rules/assets/AssetError.h"
#include "rules/assets/AssetPaths.h"

namespace ZEV::Rules::AssetValidation {

namespace {

using PublicAndInterfaces::CellIndex;
using PublicAndInterfaces::ZEVRulesConfig;

// An explicit asset label wins. With an empty one the folder prefix and the asset's name form a
// path, so a die named "A" is reported as "Dice/A".
std::string Label(std::string_view asset, std::string_view prefix, const std::string& name) {
    return asset.empty() ? AssetPaths::Join(prefix, name) : std::string(asset);
}

std::string Indexed(std::string_view field, size_t i) {
    return std::string(field) + "[" + std::to_string(i) + "]";
}
std::string Square(std::string_view field, int32_t x, int32_t y) {
    return std::string(field) + "[" + std::to_string(x) + "," + std::to_string(y) + "]";
}
// An empty prefix means the face is the asset itself, giving "type"; inside a die the same check
// gives "faces[2].type".
std::string Sub(std::string_view prefix, std::string_view field) {
    return prefix.empty() ? std::string(field) : std::string(prefix) + "." + std::string(field);
}

// Searches the enum's table of entries, so a number cast to the enum without an entry there
// returns false. An enumerator absent from EnumTable is therefore refused as asset data.
template <typename E>
bool Declared(E value) {
    for (const auto& [v, name] : EnumTable<E>::entries)
        if (v == value) return true;
    return false;
}

bool IsSide(int32_t slot) {
    return slot == static_cast<int32_t>(LinkDirection::N) || slot == static_cast<int32_t>(LinkDirection::W) ||
           slot == static_cast<int32_t>(LinkDirection::E) || slot == static_cast<int32_t>(LinkDirection::S);
}

// Scans row by row, so the northernmost faulty square is reported first. The grid stores plain
// integers, which is why each must first prove to be a link type.
void CheckLinkGrid(const FaceLinkGrid& grid, const std::string& label, const std::string& field) {
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x) {
            int32_t value = grid[x][y];
            if (!Declared(static_cast<LinkType>(value)))
                throw AssetError(label, Square(field, x, y),
                                 "value " + std::to_string(value) + " is no link type");
            // Position becomes a LinkDirection slot as 3 * row + column: x = 2, y = 1 gives slot
            // 5, the east side. Corners and the centre may hold only None.
            if (value != static_cast<int32_t>(LinkType::None) && !IsSide(3 * y + x))
                throw AssetError(label, Square(field, x, y),
                                 "links only leave through the sides N, W, E and S");
        }
}

bool IsEmptyGrid(const FaceLinkGrid& grid) {
    for (const auto& column : grid)
        for (int32_t value : column)
            if (value != static_cast<int32_t>(LinkType::None)) return false;
    return true;
}

// The prefix locates the face inside its owner and goes in front of each field name in the
// messages; it is empty for a face checked by itself.
void CheckFace(const DiceFaceSO& face, const std::string& label, std::string_view prefix) {
    if (!Declared(face.type))
        throw AssetError(label, Sub(prefix, "type"),
                         "value " + std::to_string(static_cast<int32_t>(face.type)) + " is no face type");
    CheckLinkGrid(face.faceLinks, label, Sub(prefix, "faceLinks"));
    CheckLinkGrid(face.secondLinks, label, Sub(prefix, "secondLinks"));
    // Together with the next test this makes multiLink and a non-empty secondLinks grid imply each
    // other, so code may rely on the flag alone.
    if (!face.multiLink && !IsEmptyGrid(face.secondLinks))
        throw AssetError(label, Sub(prefix, "secondLinks"), "links given but multiLink is not set");
    if (face.multiLink && IsEmptyGrid(face.secondLinks))
        throw AssetError(label, Sub(prefix, "multiLink"), "set but secondLinks holds no link");

    const auto& rotations = face.possibleRotations;
    // Each entry must equal its own index, and the length must be 1, 2, 4 or 8. The values 0, 1
    // pass; 0, 2 fail at index 1; an empty list or three entries fail on length. The loop stops at
    // the first mismatch.
    size_t n = rotations.size();
    bool prefix_ok = n == 1 || n == 2 || n == 4 || n == 8;
    for (size_t i = 0; prefix_ok && i < n; ++i) prefix_ok = static_cast<size_t>(rotations[i]) == i;
    if (!prefix_ok)
        throw AssetError(label, Sub(prefix, "possibleRotations"),
                         "must be the first 1, 2, 4 or 8 orientations in order (Base, Ninety, ...)");

    // An empty dictionary passes. Each entry is compared with those before it, which have already
    // passed the declared test, so a repeated orientation handed to EnumName is a declared one.
    for (size_t i = 0; i < face.prefabNameDictionary.size(); ++i) {
        const auto& [rotation, graphic] = face.prefabNameDictionary[i];
        for (size_t j = 0; j < i; ++j)
            if (face.prefabNameDictionary[j].first == rotation)
                throw AssetError(label, Indexed(Sub(prefix, "prefabNameDictionary"), i),
                                 "orientation " + EnumName(rotation) + " listed twice");
        if (!Declared(rotation) || !Declared(graphic.customStation))
            throw AssetError(label, Indexed(Sub(prefix, "prefabNameDictionary"), i), "undeclared value");
    }
}

// Names must be distinct because fixed dice refer to a face by its name on the die. Empty names
// count as equal, so two unnamed faces clash too.
void CheckDice(const DiceSO& dice, const std::string& label) {
    if (dice.faces.size() != 6)
        throw AssetError(label, "faces", "a die has six faces, found " + std::to_string(dice.faces.size()));
    for (size_t i = 0; i < dice.faces.size(); ++i) {
        std::string field = Indexed("faces", i);
        CheckFace(dice.faces[i], label, field);
        for (size_t j = 0; j < i; ++j)
            if (dice.faces[j].name == dice.faces[i].name)
                throw AssetError(
                    label, field,
                    "face name \"" + dice.faces[i].name + "\" already used by " + Indexed("faces", j));
    }
}

// The number of entries is free as long as there is one, but each must hold four faces, checked
// before the inner loop indexes 0 to 3. Names may repeat here, unlike on a die.
void CheckFixed(const FixedDicesSO& fixed, const std::string& label) {
    if (fixed.faces.empty()) throw AssetError(label, "faces", "fixed dice need at least one entry");
    for (size_t t = 0; t < fixed.faces.size(); ++t) {
        std::string field = Indexed("faces", t);
        if (fixed.faces[t].size() != 4)
            throw AssetError(label, field,
                             "an entry holds four faces, found " + std::to_string(fixed.faces[t].size()));
        for (size_t i = 0; i < 4; ++i) CheckFace(fixed.faces[t][i], label, Indexed(field, i));
    }
}

void CheckCount(size_t found, size_t wanted, const std::string& label, const char* field, const char* what) {
    if (found != wanted)
        throw AssetError(label, field,
                         std::string("expected ") + std::to_string(wanted) + " " + what + ", found " +
                             std::to_string(found));
}

// Decides whether exactly two expansion dice are demanded; other expansions carry no demand on the
// count.
bool UsesExpansionDice(Expansion e) {
    return e == Expansion::Wood || e == Expansion::Desert;
}

}  // namespace

void ValidateLayout(const LayoutSO& layout, std::string_view asset) {
    const std::string label = Label(asset, AssetPaths::Layouts, layout.name);
    constexpr int32_t nx = ZEVConstants::CentralBoardSizeX, ny = ZEVConstants::CentralBoardSizeY;
    // Each column is measured by itself, so a ragged board with nine columns and one short column
    // is refused too. The scan below indexes all 81 squares and needs this to have passed.
    bool square = layout.SizeX() == nx;
    for (const auto& column : layout.boardLayout)
        square = square && static_cast<int32_t>(column.size()) == ny;
    if (!square)
        throw AssetError(
            label, "boardLayout",
            "must be 9×9, found " + std::to_string(layout.SizeX()) + "×" + std::to_string(layout.SizeY()));
    int32_t exits = 0;
    for (int32_t y = 0; y < ny; ++y)
        for (int32_t x = 0; x < nx; ++x) {
            auto content = layout.ContentAt(x, y);
            const std::string field = Square("boardLayout", x, y);
            if (!Declared(content))
                throw AssetError(label, field,
                                 "value " + std::to_string(layout.At(x, y)) + " is no square content");
            bool exit = content == CellSpecialContent::RailExit || content == CellSpecialContent::HighExit;
            // Two true flags mean a corner, one a ring side, none the inner board. On the 9×9
            // board (0,0) is a corner, (0,4) a side and (4,4) inside.
            bool ringX = x == 0 || x == nx - 1, ringY = y == 0 || y == ny - 1;
            if (exit) ++exits;
            if (ringX && ringY) {
                if (exit) throw AssetError(label, field, "exit on a ring corner");
                if (content != CellSpecialContent::Border)
                    throw AssetError(label, field, "ring corner must be Border");
            } else if (ringX || ringY) {
                if (!exit && content != CellSpecialContent::Border)
                    throw AssetError(label, field, "ring square is neither Border nor an exit");
            } else if (exit) {
                throw AssetError(label, field, "exit off the ring");
            }
        }
    // Corner and inner exits have thrown by now, so the count covers ring sides only. Twelve pass
    // and thirteen fail; there is no lower limit.
    if (exits > 12)
        throw AssetError(label, "boardLayout", "at most 12 exits, found " + std::to_string(exits));
}

void ValidateDiceFace(const DiceFaceSO& face, std::string_view asset) {
    CheckFace(face, Label(asset, "", face.name), "");
}

void ValidateDice(const DiceSO& dice, std::string_view asset) {
    CheckDice(dice, Label(asset, AssetPaths::Dice, dice.name));
}

void ValidateFixedDices(const FixedDicesSO& fixed, std::string_view asset) {
    CheckFixed(fixed, Label(asset, AssetPaths::FixedDices, fixed.name));
}

// An empty dictionary passes with or without a hidden die; a hidden die without cells is accepted
// as well. The label is used as given, with no fall-back to an asset name.
void ValidatePrePlaced(const PrePlacedDict& prePlaced, bool hasHiddenDie, std::string_view asset) {
    const std::string label(asset);
    if (prePlaced.empty()) return;
    if (!hasHiddenDie) throw AssetError(label, "hiddenDice", "pre-placed cells need a hidden die");
    for (size_t i = 0; i < prePlaced.entries.size(); ++i) {
        const auto& [cell, placed] = prePlaced.entries[i];
        const std::string field = Indexed("prePlacedDict", i);
        // With a size of 9 the upper bound is 7, which keeps the cells off the border ring that
        // ValidateLayout demands.
        if (cell.x < 1 || cell.y < 1 || cell.x > ZEVConstants::CentralBoardSizeX - 2 ||
            cell.y > ZEVConstants::CentralBoardSizeY - 2)
            throw AssetError(label, field,
                             "cell " + cell.ToCompactString() + " is off the inner board (1..7)");
        for (size_t j = 0; j < i; ++j)
            if (prePlaced.entries[j].first == cell)
                throw AssetError(label, field, "cell " + cell.ToCompactString() + " listed twice");
        // The index picks one of the hidden die's six faces, hence 0 to 5.
        if (placed.faceIndex < 0 || placed.faceIndex > 5)
            throw AssetError(label, field, "faceIndex " + std::to_string(placed.faceIndex) + " is not 0..5");
        if (!Declared(placed.rotation)) throw AssetError(label, field, "undeclared rotation");
    }
}

void ValidateGameConfig(const GameConfigSO& config, std::string_view asset) {
    const std::string label = Label(asset, "GameConfig/", config.name);
    // The layout is optional and is dereferenced on the next line, so its absence must be refused
    // first.
    if (!config.layout) throw AssetError(label, "layout", "missing");
    ValidateLayout(*config.layout);
    // The count of four must hold before the fixed dice check below indexes baseDices by face
    // position.
    CheckCount(config.baseDices.size(), 4, label, "baseDices", "route dice");
    for (const auto& dice : config.baseDices) ValidateDice(dice);
    CheckCount(config.specialDiceFaces.size(), 6, label, "specialDiceFaces", "special faces");
    for (const auto& face : config.specialDiceFaces)
        ValidateDiceFace(face, AssetPaths::Join(AssetPaths::SpecialFaces, face.name));
    if (UsesExpansionDice(config.activeExpansion))
        CheckCount(config.expansionDices.size(), 2, label, "expansionDices", "expansion dice");
    // Expansion dice present under another expansion are still checked one by one, though their
    // number is then free.
    for (const auto& dice : config.expansionDices) ValidateDice(dice);
    if (config.goals.size() > 3)
        throw AssetError(label, "goals", "at most three goals, found " + std::to_string(config.goals.size()));
    // With the flag off, fixedDicesSO is not looked at, even if it holds a value.
    if (config.hasFixedDices) {
        if (!config.fixedDicesSO)
            throw AssetError(label, "fixedDicesSO", "hasFixedDices is set but no fixed dice are given");
        ValidateFixedDices(*config.fixedDicesSO);
        // A name missing from its die would silently show face One.
        for (size_t t = 0; t < config.fixedDicesSO->faces.size(); ++t)
            for (size_t i = 0; i < 4; ++i) {
                // Position ties a face to a die: faces[2][1] must carry the name of a face on
                // baseDices[1], and having it on another route die does not help. Only names are
                // compared, not links or types.
                const std::string& wanted = config.fixedDicesSO->faces[t][i].name;
                bool found = false;
                for (const auto& face : config.baseDices[i].faces) found = found || face.name == wanted;
                if (!found)
                    throw AssetError(
                        label, "fixedDicesSO.faces[" + std::to_string(t) + "][" + std::to_string(i) + "]",
                        "face \"" + wanted + "\" is not on route die " + config.baseDices[i].name);
            }
    }
    if (config.hiddenDice) ValidateDice(*config.hiddenDice);
    ValidatePrePlaced(config.prePlacedDict, config.hiddenDice.has_value(), label);
}

void ValidateBoardPreset(const BoardPresetSO& preset, std::string_view asset) {
    const std::string label = Label(asset, AssetPaths::Join(AssetPaths::PresetFolder, "/"), preset.name);
    ValidateLayout(preset.layout);
    // The variant is optional, but when present it must be a valid layout by itself and hold no
    // Mountain square.
    if (preset.noMountainsLayout) {
        ValidateLayout(*preset.noMountainsLayout);
        if (preset.noMountainsLayout->HasContent(CellSpecialContent::Mountain))
            throw AssetError(label, "noMountainsLayout", "still holds mountains");
    }
    if (preset.hiddenDice) ValidateDice(*preset.hiddenDice);
    ValidatePrePlaced(preset.prePlacedDict, preset.hiddenDice.has_value(), label);
}

// A match configuration holds asset names rather than assets, so this tests counts and blank names
// without loading anything. Whether a name leads to a valid asset is not decided here.
void ValidateRulesConfig(const ZEVRulesConfig& config, std::string_view label) {
    const std::string name(label);
    auto names = [&](const std::vector<std::string>& list, size_t wanted, const char* field,
                     const char* what) {
        CheckCount(list.size(), wanted, name, field, what);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].empty()) throw AssetError(name, Indexed(field, i), "empty asset name");
    };
    names(config.baseDiceNames, 4, "baseDiceNames", "route dice");
    names(config.specialDiceNames, 6, "specialDiceNames", "special faces");
    // Names listed under another expansion are ignored, whatever their number.
    if (UsesExpansionDice(config.availableExpansion))
        names(config.expansionDiceNames, 2, "expansionDiceNames", "expansion dice");
    if (config.availableGoals.size() > 3)
        throw AssetError(name, "availableGoals",
                         "at most three goals, found " + std::to_string(config.availableGoals.size()));
    // Only the value 1 turns the list check on; with other values the list may have any shape.
    if (config.fixedDices == 1) {
        if (config.fixedDicesList.empty())
            throw AssetError(name, "fixedDicesList", "fixed dice need at least one entry");
        for (size_t t = 0; t < config.fixedDicesList.size(); ++t)
            if (config.fixedDicesList[t].size() != 4)
                throw AssetError(name, Indexed("fixedDicesList", t),
                                 "an entry holds four face names, found " +
                                     std::to_string(config.fixedDicesList[t].size()));
    }
    // A non-empty hidden die name stands for having a hidden die.
    ValidatePrePlaced(config.prePlacedDict, !config.hiddenDiceName.empty(), name);
}

}  // namespace ZEV::Rules::AssetValidation
