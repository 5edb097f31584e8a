/*
 * Builds the board, player, dice and goals of a match from its configuration and loaded assets.
 * The board takes two passes: PlaceCells stores freshly reset cells, then SetSurrounding fills in
 * their neighbours, so the passes can't be swapped. InitDices checks the configured counts before
 * it loads anything, then rolls with the caller's MatchRandom, so the order of its draws decides
 * what a seed produces. Problems surface as AssetError, which names the configuration field or
 * layout at fault.
 */
#include "rules/MatchSetup.h"

#include <string>

#include "rules/ZEVConstants.h"
#include "rules/assets/AssetError.h"
#include "rules/assets/AssetPaths.h"

namespace ZEV::Rules {

namespace {

constexpr const char* kConfigLabel = "match configuration";

Dice LoadDie(IAssetSource& assets, const std::string& name, DiceType type, const char* field) {
    const std::string path = AssetPaths::Join(AssetPaths::Dice, name);
    auto asset = assets.LoadDice(path);
    if (!asset) throw AssetError(kConfigLabel, field, "missing asset " + path);
    return Dice(*asset, type);
}

// The index of the last face bearing the name; the die stays on its first face when none does.
DiceState FixedState(const Dice& die, const std::string& faceName) {
    DiceState state = DiceState::One;
    // The loop has no break, so a later match replaces an earlier one: if faces 1 and 4 share the
    // name, the result is Five, whose value is 4.
    for (size_t i = 0; i < Dice::kFaceCount; ++i)
        if (die.DiceFaces()[i].Name() == faceName) state = static_cast<DiceState>(i);
    return state;
}

bool HasExpansionDice(Expansion expansion) {
    return expansion == Expansion::Wood || expansion == Expansion::Desert;
}

}  // namespace

std::shared_ptr<const LayoutSO> LoadBoardLayout(const ZEVRulesConfig& config, IAssetSource& assets) {
    const std::string name =
        config.boardLayoutName.empty() ? std::string(ZEVConstants::BaseBoardLayout) : config.boardLayoutName;
    const std::string path = AssetPaths::Join(AssetPaths::Layouts, name);
    auto layout = assets.LoadLayout(path);
    if (!layout) throw AssetError(kConfigLabel, "boardLayoutName", "missing asset " + path);
    return layout;
}

ZEVBoard InitBoard(const LayoutSO& layout) {
    ZEVBoard board;
    PlaceCells(board, layout);
    SetSurrounding(board);
    return board;
}

void PlaceCells(ZEVBoard& board, const LayoutSO& layout) {
    const int32_t sizeX = board.StoredXSize(), sizeY = board.StoredYSize();
    bool square = layout.SizeX() == sizeX;
    // Each column is measured on its own, so a layout with a single short column is refused before
    // ContentAt reads from it.
    for (const auto& column : layout.boardLayout)
        square = square && static_cast<int32_t>(column.size()) == sizeY;
    if (!square)
        throw AssetError(
            layout.name, "boardLayout",
            "the board needs " + std::to_string(sizeX) + "×" + std::to_string(sizeY) + " squares");

    for (int32_t y = 0; y < sizeY; ++y)
        for (int32_t x = 0; x < sizeX; ++x) {
            Cell cell;
            const CellSpecialContent content = layout.ContentAt(x, y);
            cell.ResetCell(CellIndex(x, y), content);
            if (content == CellSpecialContent::Border) {
                cell.SetType(FaceType::Border);
            } else if (content == CellSpecialContent::RailExit || content == CellSpecialContent::HighExit) {
                cell.SetType(FaceType::Exit);
                // CENTER means that no edge has been found. The x tests come before the y tests,
                // so an exit in the corner (0, 0) points E rather than S. On the 9-wide board a
                // RailExit at (8, 4) points W, and its link in slot 3 becomes a Railway.
                LinkDirection inwards = LinkDirection::CENTER;
                if (x == 0)
                    inwards = LinkDirection::E;
                else if (x == sizeX - 1)
                    inwards = LinkDirection::W;
                else if (y == 0)
                    inwards = LinkDirection::S;
                else if (y == sizeY - 1)
                    inwards = LinkDirection::N;
                // An exit inside the board has no way in and so no link.
                if (inwards != LinkDirection::CENTER)
                    cell.MutableCellLinks()[static_cast<size_t>(inwards)].SetType(
                        content == CellSpecialContent::RailExit ? LinkType::Railway : LinkType::Highway);
            }
            board.SetCell(CellIndex(x, y), cell);
        }
}

void SetSurrounding(ZEVBoard& board) {
    const int32_t sizeX = board.StoredXSize(), sizeY = board.StoredYSize();
    for (int32_t x = 0; x < sizeX; ++x)
        for (int32_t y = 0; y < sizeY; ++y) {
            // This order isn't the numbering of LinkDirection, so a direction can't serve as an
            // index here. As y grows southwards, the cell at (0, 0) gets (1, 0), no cell, no cell
            // and (0, 1).
            const std::array<CellIndex, 4> neighbours{
                x < sizeX - 1 ? CellIndex(x + 1, y) : PublicAndInterfaces::kNoCell,
                x >= 1 ? CellIndex(x - 1, y) : PublicAndInterfaces::kNoCell,
                y >= 1 ? CellIndex(x, y - 1) : PublicAndInterfaces::kNoCell,
                y < sizeY - 1 ? CellIndex(x, y + 1) : PublicAndInterfaces::kNoCell,
            };
            board.GetCell(CellIndex(x, y))->SetSurrounding(neighbours);
        }
}

ZEVPlayer InitPlayers() {
    return ZEVPlayer{};
}

ZEVDices InitDices(const ZEVRulesConfig& config, IAssetSource& assets, MatchRandom& random) {
    // Only the value 1 selects fixed dice; any other number means rolled dice.
    const bool fixed = config.fixedDices == 1;
    if (config.baseDiceNames.size() != ZEVDices::kBaseDiceCount)
        throw AssetError(kConfigLabel, "baseDiceNames",
                         "exactly four route dice needed, found " + std::to_string(config.baseDiceNames.size()));
    if (config.specialDiceNames.size() > ZEVDices::kSpecialFaceCount)
        throw AssetError(
            kConfigLabel, "specialDiceNames",
            "at most six special faces, found " + std::to_string(config.specialDiceNames.size()));
    // This check has to come before the next one, because front() on an empty vector is undefined.
    if (fixed && config.fixedDicesList.empty())
        throw AssetError(kConfigLabel, "fixedDicesList", "fixed dice need at least one entry");
    // Only the first entry of the list is read here. Names beyond the number of route dice are
    // ignored, while a shorter entry would be read past its end in the loop below.
    if (fixed && config.fixedDicesList.front().size() < config.baseDiceNames.size())
        throw AssetError(kConfigLabel, "fixedDicesList[0]", "one face name per route die needed");
    // Without Wood or Desert, expansionDiceNames is neither counted nor loaded, so names left
    // there do no harm.
    const bool withExpansion = HasExpansionDice(config.availableExpansion);
    if (withExpansion && config.expansionDiceNames.size() > ZEVDices::kExpansionDiceCount)
        throw AssetError(
            kConfigLabel, "expansionDiceNames",
            "at most two expansion dice, found " + std::to_string(config.expansionDiceNames.size()));

    ZEVDices dices;
    // The hidden die is optional and takes no draw, so configuring one doesn't change the other
    // rolls.
    if (!config.hiddenDiceName.empty())
        dices.hiddenDice = std::make_shared<const Dice>(
            LoadDie(assets, config.hiddenDiceName, DiceType::Base, "hiddenDiceName"));

    // Loading and rolling alternate. If a later asset is missing, the exception leaves the
    // caller's generator advanced by the draws already made.
    for (size_t i = 0; i < config.baseDiceNames.size(); ++i) {
        Dice die = LoadDie(assets, config.baseDiceNames[i], DiceType::Base, "baseDiceNames");
        // A draw is a zero-based face index, so 2 becomes Three. Fixed dice skip the draw, so with
        // the same seed the expansion dice below start earlier in the sequence than they do after
        // four rolled route dice.
        die.SetState(fixed ? FixedState(die, config.fixedDicesList.front()[i])
                           : static_cast<DiceState>(random.Next(static_cast<int32_t>(Dice::kFaceCount))));
        dices.diceList.push_back(std::move(die));
    }

    // Special faces are all kept and none is rolled, so their number has no effect on the draws.
    for (const std::string& name : config.specialDiceNames) {
        const std::string path = AssetPaths::Join(AssetPaths::SpecialFaces, name);
        auto face = assets.LoadDiceFace(path);
        if (!face) throw AssetError(kConfigLabel, "specialDiceNames", "missing asset " + path);
        dices.specialFaceList.emplace_back(*face);
    }

    if (withExpansion)
        for (size_t i = 0; i < config.expansionDiceNames.size(); ++i) {
            Dice die =
                LoadDie(assets, config.expansionDiceNames[i], DiceType::Expansion, "expansionDiceNames");
            die.SetState(static_cast<DiceState>(random.Next(static_cast<int32_t>(Dice::kFaceCount))));
            // A die that rolls Desert_Arid stays in the list, and only its slot is marked
            // unavailable. Each pass adds exactly one die, so i is the die's position in both
            // members.
            if (die.CurrentFace().FaceType() == FaceType::Desert_Arid)
                dices.expansionDiceAvailable[i] = false;
            dices.expansionDiceList.push_back(std::move(die));
        }
    return dices;
}

ZEVGoals InitGoals(const ZEVRulesConfig& config) {
    if (config.availableGoals.size() > ZEVGoals::kGoalCount)
        throw AssetError(kConfigLabel, "availableGoals",
                         "at most three goals, found " + std::to_string(config.availableGoals.size()));
    ZEVGoals goals;
    // Slots follow the configured order, so the position of a goal in availableGoals sets its
    // round limit: the second goal, at i = 1, gets 4.
    for (size_t i = 0; i < ZEVGoals::kGoalCount; ++i) {
        const GoalType type = i < config.availableGoals.size() ? config.availableGoals[i] : GoalType::None;
        goals.goals[i] = ZEVGoal(type, static_cast<int32_t>(3 + i));
    }
    return goals;
}

}  // namespace ZEV::Rules
