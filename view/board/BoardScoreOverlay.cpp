/*
 * Shows the points won in a turn as labels on the cells, and blinks the longest routes. The turn
 * entry points take a consequence with its snapshot, let BoardPlan turn current and previous
 * scores into a grid of values, and switch on labels in buildingPropsMatrix for the positive ones.
 * EndTurnScoreAnimation adds several kinds of score into one grid before drawing, then starts
 * ResetEndTurnScore, which hides its labels and those of the exits. Grid index [i][j] stands for
 * cell (i + 1, j + 1).
 */
#include <string>

#include "app/AudioManager.h"
#include "engine/GeneralConsequence.h"
#include "platform/Time.h"
#include "view/board/BoardArtSupport.h"
#include "view/board/BoardScorePlan.h"
#include "view/board/ZEVGraphicBoardManager.h"

using BoardArt::Show;
using ZEV::CauseManagement::GeneralConsequenceWithIndexes;

namespace {

const std::vector<ZEV::PublicAndInterfaces::CellIndex>& CellsOf(
    const ZEVGraphicBoardManager::ConsequencePtr& cons) {
    // Gives a consequence without cells something to refer to after the return. Otherwise the
    // reference points into the consequence, so the caller must keep cons alive while using it.
    static const std::vector<ZEV::PublicAndInterfaces::CellIndex> none;
    const auto* withCells = dynamic_cast<const GeneralConsequenceWithIndexes*>(cons.get());
    return withCells ? withCells->cellIndexes : none;
}

void Write(const platform::Ref<platform::Text>& label, int32_t value) {
    if (label) label->SetText(std::to_string(value));
}

template <class F>
void ForEachCell(F&& f) {
    for (int i = 0; i < BoardPlan::kInner; ++i)
        for (int j = 0; j < BoardPlan::kInner; ++j) f(i, j);
}

}  // namespace

// Shows what the newly counted exits are worth and pauses half a second. The labels stay up when
// this ends; ResetEndTurnScore takes them down.
platform::Routine ZEVGraphicBoardManager::EndTurnExitScoreAnimation(ConsequencePtr cons, bool isGameOver,
                                                                    bool showScore) {
    if (!cons || !cons->linkedSnapshot) co_return;
    const auto snapshot = cons->linkedSnapshot;
    const auto& player = snapshot->Player();
    const ScoreGrid grid =
        BoardPlan::ExitScoreGrid(player.PlayerScoreRef(), player.PreviousPlayerScoreRef(), isGameOver);
    bool any = false;
    ForEachCell([&](int i, int j) {
        const int32_t value = grid[i][j];
        if (value <= 0) return;
        // Set before the display checks, so the pause is kept when showScore is false or a cell
        // has no props.
        any = true;
        const int slot = BoardPlan::ExitLabelSlot(CellIndex(i + 1, j + 1));
        auto* props = buildingPropsMatrix[i][j].Get();
        if (!showScore || !props || slot < 0) return;
        Show(props->exitScoreParent, true);
        const auto s = static_cast<size_t>(slot);
        if (s < props->exitScoreDirection.size()) Show(props->exitScoreDirection[s], true);
        if (s < props->exitScoreText.size()) Write(props->exitScoreText[s], value);
    });
    if (any) co_await platform::WaitForSeconds(0.5f);
}

// Returns whether a cell gained points in this turn, first from the main grid and failing that
// from the villages. It does not depend on a label having been drawn.
bool ZEVGraphicBoardManager::EndTurnScoreAnimation(ConsequencePtr cons) {
    if (!cons || !cons->linkedSnapshot) return false;
    const auto snapshot = cons->linkedSnapshot;
    const Score& current = snapshot->Player().PlayerScoreRef();
    const Score& previous = snapshot->Player().PreviousPlayerScoreRef();
    // Centre, highway, railway and expansion points all add to this grid, so a cell with 1 for the
    // centre and 2 for a route shows a single 3.
    ScoreGrid cellScores{};
    CenterScoreAnimation(current, previous, cellScores, false);
    LongestHighwayAnimation(cons, current, previous, cellScores, false);
    LongestRailwayAnimation(cons, current, previous, cellScores, false);
    const ScoreGrid villages = VillageScoreAnimation(current, previous, false);
    ExpansionScoreAnimation(current, previous, cellScores,
                            BoardPlan::ExpansionIndexes(cons->parameters, CellsOf(cons)), false);
    bool result = MainScoreActivateGraphic(cellScores, true);
    // The village marks show only in a turn in which no cell shows a main label.
    if (!result) result = VillageScoreActivateGraphic(villages);
    // Started even when nothing scored, so exit labels that are still up go down as well. The
    // result is returned without waiting for the second to pass.
    StartCoroutine(ResetEndTurnScore(1));
    return result;
}

ZEVGraphicBoardManager::ScoreGrid& ZEVGraphicBoardManager::CenterScoreAnimation(const Score& currentScore,
                                                                                const Score& previousScore,
                                                                                ScoreGrid& cellScores,
                                                                                bool isGameOver) {
    BoardPlan::AddCenterScore(currentScore, previousScore, cellScores, isGameOver);
    return cellScores;
}

void ZEVGraphicBoardManager::LongestHighwayAnimation(ConsequencePtr cons, const Score& currentScore,
                                                     const Score& previousScore, ScoreGrid& cellScores,
                                                     bool isGameOver) {
    BoardPlan::AddLongestHighway(CellsOf(cons), currentScore, previousScore, cellScores, isGameOver);
}

void ZEVGraphicBoardManager::LongestRailwayAnimation(ConsequencePtr cons, const Score& currentScore,
                                                     const Score& previousScore, ScoreGrid& cellScores,
                                                     bool isGameOver) {
    BoardPlan::AddLongestRailway(CellsOf(cons), currentScore, previousScore, cellScores, isGameOver);
}

ZEVGraphicBoardManager::ScoreGrid ZEVGraphicBoardManager::VillageScoreAnimation(const Score& currentScore,
                                                                                const Score& previousScore,
                                                                                bool isGameOver) {
    return BoardPlan::VillageScore(currentScore, previousScore, isGameOver);
}

ZEVGraphicBoardManager::ScoreGrid& ZEVGraphicBoardManager::ExpansionScoreAnimation(
    const Score& currentScore, const Score& previousScore, ScoreGrid& cellScores,
    const std::vector<CellIndex>& indexes, bool isGameOver) {
    BoardPlan::AddExpansionScore(currentScore, previousScore, cellScores, indexes, isGameOver);
    return cellScores;
}

// With showScore false this only reports whether a cell has at least 1 point. Cells without points
// are skipped, so an older label there is left as it was.
bool ZEVGraphicBoardManager::MainScoreActivateGraphic(const ScoreGrid& cellScores, bool showScore) {
    bool any = false;
    ForEachCell([&](int i, int j) {
        if (cellScores[i][j] < 1) return;
        any = true;
        auto* props = buildingPropsMatrix[i][j].Get();
        if (!showScore || !props) return;
        Show(props->mainScoreParent, true);
        Write(props->mainScoreText, cellScores[i][j]);
    });
    return any;
}

// Shows a fixed mark without writing the value; the grid only decides which cells get one.
bool ZEVGraphicBoardManager::VillageScoreActivateGraphic(const ScoreGrid& villageScores) {
    bool any = false;
    ForEachCell([&](int i, int j) {
        if (villageScores[i][j] <= 0) return;
        any = true;
        if (auto* props = buildingPropsMatrix[i][j].Get()) {
            Show(props->villageScoreParent, true);
            Show(props->village1Score, true);
        }
    });
    return any;
}

// Works like VillageScoreActivateGraphic but writes the value. ResetEndTurnScore does not hide
// these labels, nor those of LongestRailActivateGraphic.
bool ZEVGraphicBoardManager::LongestRoadActivateGraphic(const ScoreGrid& cellScores) {
    bool any = false;
    ForEachCell([&](int i, int j) {
        if (cellScores[i][j] <= 0) return;
        any = true;
        if (auto* props = buildingPropsMatrix[i][j].Get()) {
            Show(props->longestRoadParent, true);
            Write(props->longestRoadText, cellScores[i][j]);
        }
    });
    return any;
}

bool ZEVGraphicBoardManager::LongestRailActivateGraphic(const ScoreGrid& cellScores) {
    bool any = false;
    ForEachCell([&](int i, int j) {
        if (cellScores[i][j] <= 0) return;
        any = true;
        if (auto* props = buildingPropsMatrix[i][j].Get()) {
            Show(props->longestRailParent, true);
            Write(props->longestRailText, cellScores[i][j]);
        }
    });
    return any;
}

// The parent is switched on for every cell that has props, with or without errors; the four
// direction nodes carry the distinction. atLeastOne passes through, so a true from an earlier step
// stays true.
bool ZEVGraphicBoardManager::ErrorScoreActivateGraphic(bool atLeastOne,
                                                       const BoardPlan::ErrorCounts& cellScores,
                                                       bool showScore) {
    bool any = false;
    ForEachCell([&](int i, int j) {
        auto* props = buildingPropsMatrix[i][j].Get();
        if (props) Show(props->errorScoreParent, true);
        for (size_t k = 0; k < 4; ++k) {
            const int32_t value = cellScores[i][j][k];
            if (value < 1) continue;
            any = true;
            if (!showScore || !props) continue;
            if (k < props->errorScoreDirection.size()) Show(props->errorScoreDirection[k], true);
            if (k < props->errorScoreText.size()) Write(props->errorScoreText[k], value);
        }
    });
    return atLeastOne || any;
}

// Hides whatever is up when the delay ends, so a label shown during the wait goes down too.
platform::Routine ZEVGraphicBoardManager::ResetEndTurnScore(float delay) {
    co_await platform::WaitForSeconds(delay);
    ForEachCell([&](int i, int j) {
        auto* props = buildingPropsMatrix[i][j].Get();
        if (!props) return;
        Show(props->exitScoreParent, false);
        for (const auto& direction : props->exitScoreDirection) Show(direction, false);
        Show(props->mainScoreParent, false);
        Show(props->villageScoreParent, false);
        Show(props->village1Score, false);
    });
}

// currentScore is gone once this returns the routine, so BlinkLongest takes the cells by value and
// keeps them in its own coroutine frame.
platform::Routine ZEVGraphicBoardManager::HighwayLongestAnimation(Score currentScore) {
    return BlinkLongest(currentScore.LongestHighwayScoreConsolidatedCells(), "CarBy");
}

platform::Routine ZEVGraphicBoardManager::RailwayLongestAnimation(Score currentScore) {
    return BlinkLongest(currentScore.LongestRailwayScoreConsolidatedCells(), "LongestRail");
}

// Fades the bed and stripe images of the given cells down and up twice, which takes at least one
// second: 2 blinks of 2 phases of 0.25 s. Sound and timing run even when no image was found.
platform::Routine ZEVGraphicBoardManager::BlinkLongest(std::vector<CellIndex> cells, const char* sound) {
    struct Blinking {
        platform::Ref<platform::Image> image;
        platform::Color own;
        float from = 1;
    };
    // own keeps the colour from before the blink, for the fade up and the final restore; from is
    // the alpha at the start of the running phase.
    std::vector<Blinking> images;
    for (const CellIndex& cell : cells) {
        if (!BoardPlan::IsInner(cell)) continue;
        const BoardGraphicSlot& slot = SlotAt(cell);
        for (platform::Component* art :
             std::initializer_list<platform::Component*>{slot.bed.Get(), slot.stripe.Get()})
            if (art)
                for (platform::Image* image : art->GetComponentsInChildren<platform::Image>(true))
                    images.push_back({image, image->color, image->color.a});
    }
    AudioManager::PlayParallelWithRandom(sound);
    constexpr float kPhase = 0.25f, kDimmed = 0.2f;
    // Linear from b.from to the target: with from 1, halfway down gives 1 + (0.2 - 1) * 0.5 = 0.6.
    // The reference capture holds across suspensions because images lives in the coroutine frame.
    auto fade = [&images](bool down, float k) {
        for (auto& b : images)
            if (b.image) b.image->color.a = b.from + ((down ? kDimmed : b.own.a) - b.from) * k;
    };
    for (int blink = 0; blink < 2; ++blink) {
        for (bool down : {true, false}) {
            // Read back from the image, so a phase starts at its present alpha even if something
            // else changed it.
            for (auto& b : images)
                if (b.image) b.from = b.image->color.a;
            for (float t = 0; t < kPhase;) {
                co_await platform::NextFrame{};
                t += platform::Time::deltaTime();
                // A frame that overshoots is clamped to 1, so a phase ends on its target: frames
                // of 0.1 s give 0.4, 0.8 and 1.
                fade(down, std::clamp(t / kPhase, 0.0f, 1.0f));
            }
        }
    }
    // Each image ends on its own colour, whatever alpha it was drawn with.
    for (const auto& b : images)
        if (b.image) b.image->color = b.own;
}

// Switches off the four building icon slots and leaves the score labels as they are.
void ZEVGraphicBoardManager::DeactivateIconsGameOver() {
    ForEachCell([&](int i, int j) {
        if (auto* props = buildingPropsMatrix[i][j].Get())
            for (const auto* slot : {&props->iconResearchSlot, &props->iconFactorySlot,
                                     &props->iconVillageSlot, &props->iconAcademySlot})
                Show(*slot, false);
    });
}
