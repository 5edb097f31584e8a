/*
 * Turns a board layout into the icons of a 7 x 7 miniature in two steps: Plan works out each
 * cell's content, mark and exit without touching a node, and Apply writes the result to the cells.
 * Both Init overloads take this path, but only the GameConfigSO one supplies pre-placed cells.
 * Call EmptyCells before drawing another layout on the same cells, since some marks are only ever
 * switched on.
 */
#include "lobbies/BoardPreviewGraphic.h"

using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::Rules::CellSpecialContent;
using ZEV::Rules::LinkDirection;

namespace {

void Show(const platform::Ref<platform::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

constexpr int kSide = 7;

}  // namespace

// Each content icon is set on or off, but the pre-placed mark is only switched on; Reset is what
// clears it.
void BoardPreviewCell::Init(CellIndex, CellSpecialContent specialContent, bool preplaced) {
    if (preplaced) Show(preplacedGo, true);
    Show(mountainGo, specialContent == CellSpecialContent::Mountain);
    Show(factoryGo, specialContent == CellSpecialContent::Factory);
    Show(universityGo, specialContent == CellSpecialContent::University);
    Show(villageGo, specialContent == CellSpecialContent::Village);
    Show(researchGo, specialContent == CellSpecialContent::Research);
}

void BoardPreviewCell::AddExit(LinkDirection exitDirection) {
    Show(northExitGo, exitDirection == LinkDirection::N);
    Show(southExitGo, exitDirection == LinkDirection::S);
    Show(eastExitGo, exitDirection == LinkDirection::E);
    Show(westExitGo, exitDirection == LinkDirection::W);
}

void BoardPreviewCell::Reset() {
    for (auto* node : {&preplacedGo, &mountainGo, &factoryGo, &universityGo, &villageGo, &researchGo,
                       &northExitGo, &southExitGo, &eastExitGo, &westExitGo})
        Show(*node, false);
}

// The layout carries a border around the playable cells, and exits lie on that border. Each exit
// is moved to the playable cell beside it: in a 9 x 9 layout an exit at (0, 3) becomes W on cell
// (1, 3), index 7 * 2 + 0 = 14.
std::vector<BoardPreviewGraphic::CellPlan> BoardPreviewGraphic::Plan(
    const ZEV::Rules::LayoutSO& layout, const ZEV::Rules::PrePlacedDict* prePlaced) {
    std::vector<CellPlan> plan(kSide * kSide);
    const int32_t nx = layout.SizeX(), ny = layout.SizeY();
    // x outer, y inner: a corner cell next to two exits keeps the one met last.
    for (int32_t x = 0; x < nx; ++x) {
        for (int32_t y = 0; y < ny; ++y) {
            const CellSpecialContent value = layout.ContentAt(x, y);
            if (value != CellSpecialContent::RailExit && value != CellSpecialContent::HighExit) continue;
            int32_t cx = 0, cy = 0;
            LinkDirection direction;
            if (x == 0) {
                cx = 1, cy = y, direction = LinkDirection::W;
            } else if (x == nx - 1) {
                cx = kSide, cy = y, direction = LinkDirection::E;
            } else if (y == 0) {
                cx = x, cy = 1, direction = LinkDirection::N;
            } else if (y == ny - 1) {
                cx = x, cy = kSide, direction = LinkDirection::S;
            } else {
                continue;
            }
            // Corners of the border end here: (0, 0) is taken as a west exit with cy = 0, which is
            // outside 1 to 7.
            if (cx < 1 || cx > kSide || cy < 1 || cy > kSide) continue;
            plan[kSide * (cy - 1) + (cx - 1)].exit = direction;
        }
    }
    // The size checks allow smaller layouts; cells beyond them keep the default Empty.
    for (int32_t x = 1; x <= kSide && x < nx; ++x) {
        for (int32_t y = 1; y <= kSide && y < ny; ++y) {
            CellPlan& cell = plan[kSide * (y - 1) + (x - 1)];
            cell.content = layout.ContentAt(x, y);
            cell.preplaced = prePlaced && cell.content != CellSpecialContent::Mountain &&
                             prePlaced->ContainsKey(CellIndex(x, y));
        }
    }
    return plan;
}

void BoardPreviewGraphic::Apply(const std::vector<CellPlan>& plan) {
    for (size_t k = 0; k < plan.size() && k < cells.size(); ++k) {
        BoardPreviewCell* cell = cells[k].Get();
        if (!cell) continue;
        if (plan[k].exit) cell->AddExit(*plan[k].exit);
        // This reverses the plan index: k = 16 gives x = 16 % 7 + 1 = 3 and y = 16 / 7 + 1 = 3.
        cell->Init(CellIndex(static_cast<int32_t>(k % kSide) + 1, static_cast<int32_t>(k / kSide) + 1),
                   plan[k].content, plan[k].preplaced);
    }
}

void BoardPreviewGraphic::Init(const ZEV::Rules::GameConfigSO& config) {
    if (!config.layout) return;
    Apply(Plan(*config.layout, &config.prePlacedDict));
}

void BoardPreviewGraphic::Init(const ZEV::Rules::LayoutSO& layout) {
    Apply(Plan(layout, nullptr));
}

void BoardPreviewGraphic::EmptyCells() {
    for (const auto& cell : cells)
        if (cell) cell->Reset();
}
