/*
 * Gives the dice tray, the match flow and the score overlay one object through which they change
 * the board's cells. Updates that take a match state or a cell return at once, while those that
 * return a Routine can spread over several frames. Init derives some matrices from the ones
 * VisitFields exposes, so it has to run before those are used. ApplyStation, ApplyBuildings and
 * ApplyErrors receive finished BoardPlan values, so what to show is settled before it is drawn.
 * The tray shares the cells' die boxes with this class and replaces them through SetDiceBox.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/ConsequenceList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "rules/Readonly.h"
#include "view/board/BoardCellComponents.h"
#include "view/board/BoardCellPlan.h"
#include "view/board/BoardScorePlan.h"
#include "view/board/IBoardHost.h"
#include "view/board/ZEVGraphicBuildingProps.h"
#include "view/dice/IDiceTrayBoard.h"
#include "view/dice/ZEVGraphicDieBox.h"

// One inner cell's view objects. The box is the die standing on the cell this turn, not yet consolidated;
// handles read none once their object is destroyed.
struct BoardGraphicSlot {
    // An empty Ref is a normal value here: the tray passes one to SetDiceBox when a factory copy
    // moves off a cell, so test it before use.
    platform::Ref<ZEVGraphicDieBox> diceBox;
    platform::Ref<ZEVGraphicStripe> stripe;
    platform::Ref<ZEVGraphicBed> bed;
};

// The player's 7×7 board during a match, drawn from snapshots and changed consequence by consequence. Every
// per-cell matrix is 7×7 and indexed [x−1][y−1] for the board cell (x, y). The dice tray reaches the cells'
// box parents and slots through IDiceTrayBoard.
class ZEVGraphicBoardManager : public platform::Component, public IDiceTrayBoard {
public:
    using MatchState = ZEV::PublicAndInterfaces::IReadonlyMatchState;
    using Cell = ZEV::PublicAndInterfaces::IReadonlyCell;
    using CellIndex = ZEV::PublicAndInterfaces::CellIndex;
    using Score = ZEV::PublicAndInterfaces::IReadonlyPlayerScore;
    using ConsequencePtr = ZEV::CauseManagement::ConsequencePtr;
    // The type fixes neither the number of rows nor their length. The 7×7 shape is a rule the
    // filled data must keep, and operator[] does not check it.
    template <class T>
    using Matrix = std::vector<std::vector<platform::Ref<T>>>;
    using ScoreGrid = BoardPlan::ScoreGrid;

    platform::Ref<platform::GameObject> boardCenterGO;
    platform::Ref<platform::Image> backgroundSprite;
    Matrix<platform::CanvasGroup> maskingCanvasGroupsMatrix;
    Matrix<platform::Image> whiteMatrix;  // Init: the first image under each mask, the forest tint
    Matrix<platform::GameObject> bedParentMatrix;
    Matrix<platform::GameObject> stripeParentMatrix;
    Matrix<platform::GameObject> diceParentMatrix;
    Matrix<ZEVGraphicCellBorder> borderMatrix;
    Matrix<ZEVBuildingPropsLink> buildingPropsLinkMatrix;
    Matrix<ZEVGraphicBuildingProps> buildingPropsMatrix;  // Init: the props on each link's first child
    Matrix<platform::Button> buttonMatrix;
    std::vector<std::vector<BoardGraphicSlot>> allInstantiatedSlots;  // the rules board's 9×9; inner used
    IBoardHost* host = nullptr;  // not owned; the match screen outlives the view
    // A starting value only: VisitFields hands this member out by reference, so a visitor can
    // replace it.
    float rotationSwitchDelay = 0.035f;
    // Kept as Refs so that a stripe destroyed while it is marked reads none here instead of
    // leaving a dangling pointer.
    std::vector<platform::Ref<ZEVGraphicStripe>> currentAridityPreview;

    // Passes the listed members by reference under fixed strings, so a visitor can read them or
    // fill them. whiteMatrix and buildingPropsMatrix are left out because Init derives them; the
    // slots, the host and the aridity preview are run-time state and are left out too. A new
    // member that a visitor must fill needs its own line here.
    template <class V>
    void VisitFields(V& v) {
        v("boardCenterGO", boardCenterGO);
        v("backgroundSprite", backgroundSprite);
        v("maskingCanvasGroupsMatrix", maskingCanvasGroupsMatrix);
        v("bedParentMatrix", bedParentMatrix);
        v("stripeParentMatrix", stripeParentMatrix);
        v("diceParentMatrix", diceParentMatrix);
        v("borderMatrix", borderMatrix);
        v("buildingPropsLinkMatrix", buildingPropsLinkMatrix);
        v("buttonMatrix", buttonMatrix);
        v("rotationSwitchDelay", rotationSwitchDelay);
    }

    // Board view model and rebuild.
    void Init(MatchState& matchState, IBoardHost* boardHost);
    void UpdateGraphicWithSnapshot(MatchState& matchState);

    // Exits, stations, buildings, forest tints and error marks.
    void UpdateExits(MatchState& matchState);
    // Gets one cell rather than the whole state, so redrawing the full board takes a call per
    // cell.
    void SetStation(const Cell& cell);
    void UpdateBuildings(const Cell& cell);
    void UpdateColorForest(CellIndex index, bool isPrimary, bool isSecondary);
    void UpdateErrors(MatchState& matchState);
    // The counts come back in the type ErrorScoreActivateGraphic takes, so a caller can hand them
    // on to the error labels.
    BoardPlan::ErrorCounts UpdateErrorsGameOver(MatchState& matchState);
    void ResetErrors(MatchState& matchState);
    void UpdateBorders(MatchState& matchState);

    // Turn consolidation.
    platform::Routine ConsolidateTurn(ConsequencePtr cons);

    // Tile animations, highlights and aridity marks.
    platform::Routine PlaceBaseTile(ConsequencePtr cons);
    // The consequence is taken by value, so a coroutine body keeps its own handle across frames
    // even after the caller lets go of its copy.
    platform::Routine PlaceFactoryTile(ConsequencePtr cons);
    platform::Routine PlaceSpecialTile(ConsequencePtr cons);
    platform::Routine PlaceUniversityTile(ConsequencePtr cons);
    platform::Routine RotateTile(ConsequencePtr cons);
    platform::Routine RemoveBaseTile(ConsequencePtr cons);
    platform::Routine RemoveFactoryTile(ConsequencePtr cons);
    platform::Routine RemoveSpecialTile(ConsequencePtr cons);
    platform::Routine RemoveUniversityTile(ConsequencePtr cons);
    void SetHighlight(const Cell& cell, bool isOn);
    // The Ref is copied into the routine, so a group destroyed between two frames can be noticed
    // by testing it again.
    platform::Routine LerpAlpha(platform::Ref<platform::CanvasGroup> canvasGroup, bool toOne);
    void InstantResetHighlight();
    void EmptyTileBlockedSound();
    void PreviewAridity(const std::vector<CellIndex>& previewBurningCacti);
    void ClearAridityPreview();
    platform::Routine AcceptAridity(ConsequencePtr cons);
    void ResetAridity(const std::vector<CellIndex>& cells);

    // Per-cell score overlay.
    platform::Routine EndTurnExitScoreAnimation(ConsequencePtr cons, bool isGameOver, bool showScore);
    bool EndTurnScoreAnimation(ConsequencePtr cons);
    // cellScores is writable and the result is a reference too, so the caller must keep the grid
    // alive for as long as it uses what comes back.
    ScoreGrid& CenterScoreAnimation(const Score& currentScore, const Score& previousScore,
                                    ScoreGrid& cellScores, bool isGameOver);
    void LongestHighwayAnimation(ConsequencePtr cons, const Score& currentScore, const Score& previousScore,
                                 ScoreGrid& cellScores, bool isGameOver);
    void LongestRailwayAnimation(ConsequencePtr cons, const Score& currentScore, const Score& previousScore,
                                 ScoreGrid& cellScores, bool isGameOver);
    // Returns a grid by value, which keeps the village scores apart from the cellScores grid;
    // VillageScoreActivateGraphic takes them separately.
    ScoreGrid VillageScoreAnimation(const Score& currentScore, const Score& previousScore, bool isGameOver);
    ScoreGrid& ExpansionScoreAnimation(const Score& currentScore, const Score& previousScore,
                                       ScoreGrid& cellScores, const std::vector<CellIndex>& indexes,
                                       bool isGameOver);
    bool MainScoreActivateGraphic(const ScoreGrid& cellScores, bool showScore);
    bool VillageScoreActivateGraphic(const ScoreGrid& villageScores);
    bool LongestRoadActivateGraphic(const ScoreGrid& cellScores);
    bool LongestRailActivateGraphic(const ScoreGrid& cellScores);
    bool ErrorScoreActivateGraphic(bool atLeastOne, const BoardPlan::ErrorCounts& cellScores, bool showScore);
    platform::Routine ResetEndTurnScore(float delay);
    platform::Routine HighwayLongestAnimation(Score currentScore);
    platform::Routine RailwayLongestAnimation(Score currentScore);
    void DeactivateIconsGameOver();

    // The dice tray's view of the cells.
    platform::GameObject* DiceParent(int i, int j) const override;
    // Indices are 0-based here, unlike in SlotAt: the tray turns the board cell (3, 5) into i = 2,
    // j = 4 before calling.
    platform::Ref<ZEVGraphicDieBox> GetDiceBox(int i, int j) const override;
    // An empty box clears the cell. When a factory copy moves, the tray fills the new cell first
    // and then clears the old one.
    void SetDiceBox(int i, int j, platform::Ref<ZEVGraphicDieBox> box) override;

    // The permanent error count last reported.
    int32_t permanentErrors() const { return permanentErrors_; }
    // Takes a 1-based board cell: (1, 1) is [0][0] and (7, 7) is [6][6]. Nothing is checked, and a
    // coordinate of 0 would give index −1, so the caller must pass inner cells only.
    BoardGraphicSlot& SlotAt(CellIndex cell) { return allInstantiatedSlots[cell.x - 1][cell.y - 1]; }

    // Sounds and colours of the placement highlight.
    static constexpr platform::Color kBlockedPressedColor{0.9098039f, 0.4f, 0.3019608f, 0.2078431f};
    // 53 / 255 is about 0.2078, the alpha kBlockedPressedColor also has, so change the two
    // together to keep both pressed looks equally transparent.
    static constexpr float kHighlightPressedAlpha = 53.0f / 255.0f;

private:
    enum class Placement { Base, Factory, Special, University };

    platform::Routine Place(ConsequencePtr cons, Placement kind);
    // Gets no Placement, unlike Place, so anything that depends on the kind of tile has to come
    // from the consequence or the board's own state.
    platform::Routine Remove(ConsequencePtr cons);
    // The cells are copied into the routine, but sound is a bare pointer: pass a literal or text
    // that lives until the blinking ends.
    platform::Routine BlinkLongest(std::vector<CellIndex> cells, const char* sound);
    void ShowTile(const BoardPlan::FaceArt& art, CellIndex cell, BoardGraphicSlot& slot);
    void ShowDieArt(ZEVGraphicDieBox& box, const BoardPlan::FaceArt& art, bool flipped);
    void ApplyStation(ZEVGraphicBuildingProps& props, const BoardPlan::StationPlan& station);
    void ApplyBuildings(ZEVGraphicBuildingProps& props, const BoardPlan::BuildingsPlan& plan);
    void ApplyErrors(ZEVGraphicBuildingProps& props, const BoardPlan::ErrorMarks& marks);
    void ApplyPlacedBorders(ZEVGraphicCellBorder& border, const std::array<bool, 5>& placed);
    void ShowIcon(ZEVGraphicBuildingProps& props, std::optional<BoardPlan::Content> shown);
    void TintIcons(ZEVGraphicBuildingProps& props);
    void ReportErrors(MatchState& matchState, int32_t count);
    // Returns a bare pointer, which does not notice when the stripe is destroyed, so ask again
    // after a wait instead of keeping it.
    ZEVGraphicStripe* StripeUnder(CellIndex cell) const;
    ZEV::Rules::Expansion expansion_ = ZEV::Rules::Expansion::None;
    int32_t permanentErrors_ = 0;
};
