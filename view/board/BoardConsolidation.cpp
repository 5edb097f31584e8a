/*
 * Draws the end of a turn on the board: new tiles replace die boxes, borders are redrawn and open
 * line ends appear. ConsolidateTurn reads the live slots into hasBox, hands them with the turn's
 * snapshot to PlanConsolidation and applies the returned plan cell by cell. The drawing runs
 * without a suspension; the coroutine then waits one second and destroys the boxes whose tiles it
 * drew. Grid index [i][j] stands for cell (i + 1, j + 1) throughout.
 */
#include "platform/Debug.h"
#include "view/board/BoardArtSupport.h"
#include "view/board/BoardConsolidationPlan.h"
#include "view/board/ZEVGraphicBoardManager.h"

using BoardArt::Show;

platform::Routine ZEVGraphicBoardManager::ConsolidateTurn(ConsequencePtr cons) {
    if (!cons || !cons->linkedSnapshot) {
        platform::Debug::LogError("Board view: a turn to consolidate without its snapshot");
        co_return;
    }
    const auto snapshot = cons->linkedSnapshot;
    UpdateExits(*snapshot);
    UpdateErrors(*snapshot);

    // Taken before the drawing, since the plan makes a new tile only where a box stands at this
    // moment.
    BoardPlan::Grid<bool> hasBox{};
    for (int i = 0; i < BoardPlan::kInner; ++i)
        for (int j = 0; j < BoardPlan::kInner; ++j)
            hasBox[i][j] = static_cast<bool>(allInstantiatedSlots[i][j].diceBox);
    const BoardPlan::ConsolidationPlan plan = BoardPlan::PlanConsolidation(*snapshot, hasBox);

    // Only the boxes consolidated here go when the second is up; a box placed meanwhile stays.
    std::vector<platform::Ref<ZEVGraphicDieBox>> consolidated;
    for (int i = 0; i < BoardPlan::kInner; ++i) {
        for (int j = 0; j < BoardPlan::kInner; ++j) {
            const BoardPlan::ConsolidatedCell& c = plan.cells[i][j];
            const auto& cell = BoardPlan::InnerCell(*snapshot, i + 1, j + 1);
            BoardGraphicSlot& slot = allInstantiatedSlots[i][j];
            // newTile implies that hasBox was true for this slot, and no co_await lies between
            // that reading and this point, so diceBox is used without a null check.
            if (c.newTile) {
                if (slot.diceBox->animmyAnimator) slot.diceBox->animmyAnimator->SetTrigger("Consolidate");
                consolidated.push_back(slot.diceBox);
                if (auto* mask = maskingCanvasGroupsMatrix[i][j].Get()) mask->alpha = 0;
                ShowTile(BoardPlan::ArtOf(cell), cell.Index(), slot);
                if (c.forest) UpdateColorForest(cell.Index(), c.forest->isPrimary, c.forest->isSecondary);
                if (auto* props = buildingPropsMatrix[i][j].Get()) {
                    ApplyBuildings(*props, c.buildings);
                    ApplyStation(*props, c.station);
                }
            }
            // Borders are set on old tiles as well as new ones, and both shown and hidden, because
            // a new neighbour can change the outline of an older tile.
            if (auto* border = borderMatrix[i][j].Get()) {
                Show(border->dashedBordersParent, c.dashed);
                for (const auto& node : border->dashedBorders) Show(node, c.dashed);
                Show(border->placedBordersParent, c.placedParent);
                for (size_t l = 0; l < border->placedBorders.size(); ++l)
                    Show(border->placedBorders[l], l < c.placed.size() && c.placed[l]);
                for (size_t l = 0; l < border->placedBordersShadows.size(); ++l)
                    if (auto* shadow = border->placedBordersShadows[l].Get())
                        shadow->SetEnabled(c.placedParent && l < c.shadows.size() && c.shadows[l]);

                // Open ends are only switched on here. A false flag leaves its node as it is,
                // unlike the borders above, which a false flag hides.
                const BoardPlan::OpenEnds& ends = c.openEnds;
                if (ends.bleedParents) {
                    for (const auto* parent :
                         {&border->bleedRailsParent, &border->bleedRoadsParent,
                          &border->bleedRailsParentMountain, &border->bleedRoadsParentMountain})
                        Show(*parent, true);
                }
                const std::pair<const std::array<bool, 4>*, std::vector<platform::Ref<platform::GameObject>>*>
                    bleeds[] = {{&ends.bleedRails, &border->bleedRails},
                                {&ends.bleedRoads, &border->bleedRoads},
                                {&ends.bleedRailsMountain, &border->bleedRailsMountain},
                                {&ends.bleedRoadsMountain, &border->bleedRoadsMountain}};
                for (const auto& [shown, nodes] : bleeds)
                    for (size_t k = 0; k < nodes->size() && k < 4; ++k)
                        if ((*shown)[k]) Show((*nodes)[k], true);
            }
            if (c.openEnds.countryExitParent)
                if (auto* props = buildingPropsMatrix[i][j].Get()) {
                    Show(props->countryExitParent, true);
                    for (size_t k = 0; k < props->countryExits.size() && k < 4; ++k)
                        if (c.openEnds.countryExits[k]) Show(props->countryExits[k], true);
                }
        }
    }

    co_await platform::WaitForSeconds(1);
    for (const auto& box : consolidated) {
        // The box may have been destroyed during the wait.
        if (!box) continue;
        // The slots are searched by box, since the original slot may hold a different one by now.
        // References are cleared before the object is destroyed.
        for (auto& column : allInstantiatedSlots)
            for (auto& slot : column)
                if (slot.diceBox == box) slot.diceBox.Reset();
        platform::Object::Destroy(&box->gameObject());
    }
}
