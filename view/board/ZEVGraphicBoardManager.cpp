/*
 * Draws a match state onto the board's scene objects: exits, tiles, dice, building icons,
 * stations, borders and error marks. What to show is worked out by BoardPlan functions, and the
 * methods here switch, tint and instantiate objects accordingly. Init must come first, as it sizes
 * the slots and finds the building props; UpdateGraphicWithSnapshot then rebuilds the whole board,
 * while the smaller updates touch one cell or one kind of mark. The slots remember the die box,
 * stripe and bed of each cell, so the next rebuild can destroy them.
 */
#include "view/board/ZEVGraphicBoardManager.h"

#include "app/ZEVGraphicHelper.h"
#include "platform/Debug.h"
#include "view/board/BoardArtSupport.h"
#include "view/board/BoardExitPlan.h"

using BoardArt::Show;
using BoardArt::Tint;
using platform::GameObject;
using platform::Image;
using ZEV::Rules::CellSpecialContent;

namespace {

constexpr int kInner = BoardPlan::kInner;
// The slot table is made this large, but the rebuild, GetDiceBox and SetDiceBox use just its first
// kInner rows and columns, counted from 0.
constexpr int kRulesBoard = 9;

// Takes indexes counted from 0, whereas a CellIndex counts inner cells from 1, hence the x - 1 and
// y - 1 in the callers. An index outside the matrix and an empty entry both give null, so a caller
// has one check to make.
template <class T>
T* At(const ZEVGraphicBoardManager::Matrix<T>& matrix, int i, int j) {
    if (i < 0 || j < 0 || static_cast<size_t>(i) >= matrix.size() ||
        static_cast<size_t>(j) >= matrix[static_cast<size_t>(i)].size())
        return nullptr;
    return matrix[static_cast<size_t>(i)][static_cast<size_t>(j)].Get();
}

void ShowAll(const std::vector<platform::Ref<GameObject>>& nodes, bool shown) {
    for (const auto& node : nodes) Show(node, shown);
}

// Only switches entries on; a false flag does not hide its node, so the caller has to hide the
// nodes beforehand, as UpdateExits does.
void ShowEntries(const std::vector<platform::Ref<GameObject>>& nodes, const std::array<bool, 4>& shown) {
    for (size_t k = 0; k < nodes.size() && k < shown.size(); ++k)
        if (shown[k]) Show(nodes[k], true);
}

// Writes the scale in both cases, so a node that was mirrored before loses the mirror when flipped
// is false. Any other scale on the node is overwritten.
void Mirror(GameObject* node, bool flipped) {
    if (node) node->transform.localScale = {flipped ? -1.0f : 1.0f, 1, 1};
}

// Callers go on without colouring when this gives null, so a missing palette costs the tints and
// not the board.
const ColorMap* Palette() {
    const ColorMap* map = ZEVGraphicHelper::ColorMap();
    if (!map) platform::Debug::LogError("Board view: the palette is missing");
    return map;
}

}  // namespace

// Prepares the lookups the other methods rely on, and fixes the expansion that decides the
// colours. The rebuild indexes the slot table without checking its size, so it must not run before
// this.
void ZEVGraphicBoardManager::Init(MatchState& matchState, IBoardHost* boardHost) {
    host = boardHost;
    expansion_ = matchState.MatchStateConfig().availableExpansion;
    allInstantiatedSlots.assign(kRulesBoard, std::vector<BoardGraphicSlot>(kRulesBoard));
    whiteMatrix.assign(kInner, std::vector<platform::Ref<Image>>(kInner));
    buildingPropsMatrix.assign(kInner, std::vector<platform::Ref<ZEVGraphicBuildingProps>>(kInner));
    const ColorMap* palette = Palette();
    for (int i = 0; i < kInner; ++i) {
        for (int j = 0; j < kInner; ++j) {
            // UpdateColorForest later colours this image, the first one found under the mask.
            if (auto* mask = At(maskingCanvasGroupsMatrix, i, j))
                whiteMatrix[i][j] = mask->GetComponentInChildren<Image>(true);
            // Just these two lists of bleeds are tinted; the mountain ones keep the colours they
            // have.
            if (auto* border = At(borderMatrix, i, j); border && palette) {
                for (const auto* nodes : {&border->bleedRails, &border->bleedRoads})
                    for (const auto& node : *nodes)
                        if (node)
                            for (Image* image : node->GetComponentsInChildren<Image>(true))
                                Tint(image, palette->SecondaryColor(expansion_));
            }
            // The props are expected on the link's first child; without one the matrix entry stays
            // empty and the building updates skip that cell.
            if (auto* link = At(buildingPropsLinkMatrix, i, j); link && link->gameObject().childCount() > 0)
                buildingPropsMatrix[i][j] =
                    link->gameObject().GetChild(0)->GetComponent<ZEVGraphicBuildingProps>();
        }
    }
    if (boardCenterGO && palette) Tint(boardCenterGO->GetComponent<Image>(), palette->BaseColor(expansion_));
}

// Rebuilds the inner cells from a state in one pass. Each cell is first cleared of its objects,
// building images, icons and borders, then dressed by the look in its plan: a confirmed cell gets
// a stripe, buildings, station and borders, and a pending one gets a die box.
void ZEVGraphicBoardManager::UpdateGraphicWithSnapshot(MatchState& matchState) {
    UpdateExits(matchState);
    const BoardPlan::RebuildPlan plan = BoardPlan::PlanRebuild(matchState);
    for (int i = 0; i < kInner; ++i) {
        for (int j = 0; j < kInner; ++j) {
            const BoardPlan::CellPlan& p = plan.cells[i][j];
            BoardGraphicSlot& slot = allInstantiatedSlots[i][j];
            // References do not own their objects, so these must be destroyed before the slot is
            // emptied, or they would stay in the scene with nothing pointing to them. A tile
            // routine still waiting on such a box notices that it is gone and ends.
            for (platform::Object* held : std::initializer_list<platform::Object*>{
                     slot.diceBox ? &slot.diceBox->gameObject() : nullptr,
                     slot.stripe ? &slot.stripe->gameObject() : nullptr,
                     slot.bed ? &slot.bed->gameObject() : nullptr})
                if (held) platform::Object::Destroy(held);
            slot = {};
            ZEVGraphicBuildingProps* props = At(buildingPropsMatrix, i, j);
            ZEVGraphicCellBorder* border = At(borderMatrix, i, j);
            if (props) {
                // Hidden whatever the plan says, because only the confirmed branch below sets
                // these images again.
                for (auto* image : {&props->village1Image, &props->researchImage, &props->academyImage,
                                    &props->factoryImage})
                    if (*image) (*image)->gameObject().SetActive(false);
                ShowIcon(*props, std::nullopt);
            }
            if (border) {
                Show(border->dashedBordersParent, false);
                ShowAll(border->dashedBorders, false);
                Show(border->placedBordersParent, false);
                ShowAll(border->placedBorders, false);
            }
            if (auto* mask = At(maskingCanvasGroupsMatrix, i, j)) mask->alpha = p.maskAlpha;

            // A confirmed cell shows building images instead, so its icons stay hidden as cleared
            // above.
            if (p.look != BoardPlan::Look::Confirmed && props) {
                ShowIcon(*props, p.icon);
                TintIcons(*props);
            }
            if (p.dashed && border) {
                Show(border->dashedBordersParent, true);
                ShowAll(border->dashedBorders, true);
            }
            // A plan without marks leaves the cell's error objects as they were.
            if (p.errors && props) ApplyErrors(*props, *p.errors);

            if (p.look == BoardPlan::Look::Confirmed) {
                if (props) {
                    // This order has to match the order of the plan's building flags.
                    const std::array<platform::Ref<Image>*, 4> buildings{
                        &props->academyImage, &props->factoryImage, &props->village1Image,
                        &props->researchImage};
                    for (size_t b = 0; b < buildings.size(); ++b)
                        if (*buildings[b]) (*buildings[b])->gameObject().SetActive(p.buildings[b]);
                    ApplyStation(*props, p.station);
                }
                ShowTile(p.art, p.index, slot);
                // The stripe has just been made anew, so a cactus that burnt earlier has to be set
                // burning again.
                if (p.burnt && slot.stripe) slot.stripe->FireCactusTrigger("burn");
                if (border) {
                    Show(border->placedBordersParent, true);
                    ApplyPlacedBorders(*border, p.placedBorders);
                }
            } else if (p.look == BoardPlan::Look::Pending) {
                GameObject* parent = At(diceParentMatrix, i, j);
                // Nothing further is done for this cell, so its slot stays empty.
                if (!parent) continue;
                GameObject* boxTemplate =
                    p.box == BoardPlan::CellPlan::Box::Factory      ? ZEVGraphicHelper::GetDiceBoxFactory()
                    : p.box == BoardPlan::CellPlan::Box::University ? ZEVGraphicHelper::GetDiceBoxUniversity()
                                                                    : ZEVGraphicHelper::GetDiceBox();
                const char* boxName = p.box == BoardPlan::CellPlan::Box::Factory      ? "DieBox_factory"
                                      : p.box == BoardPlan::CellPlan::Box::University ? "DieBox_academy"
                                                                                      : "DieBox";
                auto* box = &ZEVGraphicDieBox::Instantiate(boxTemplate, boxName, *parent);
                slot.diceBox = box;
                ShowDieArt(*box, p.art, p.art.flipped);
                if (p.whiteFace)
                    if (Image* face = box->FaceImage()) face->color = platform::Color{1, 1, 1, 1};
            }
        }
    }
    // Reported once, after the cells, with the count from the same plan as their marks.
    ReportErrors(matchState, plan.permanentErrors);
}

// Puts the stripe, and a bed where the face has one, under the cell's parents and notes them in
// the slot. It does not destroy what the slot held before; the rebuild has done that by the time
// it calls this.
void ZEVGraphicBoardManager::ShowTile(const BoardPlan::FaceArt& art, CellIndex cell, BoardGraphicSlot& slot) {
    const int i = cell.x - 1, j = cell.y - 1;
    GameObject* parent = At(stripeParentMatrix, i, j);
    if (!parent) return;
    const std::string stripeName = "Stripe/" + art.name + "_stripe";
    GameObject* tile =
        BoardArt::InstantiateTileOrMissing(ZEVGraphicHelper::GetStripe(art.name), *parent, stripeName);
    slot.stripe = tile->GetComponent<ZEVGraphicStripe>();
    if (const ColorMap* palette = Palette(); palette && slot.stripe)
        for (const auto& image : slot.stripe->stripeToColors)
            Tint(image.Get(), palette->SecondaryColor(expansion_));
    // Stripe and bed are mirrored alike, so that the ground keeps matching the tile on it.
    Mirror(tile, art.flipped);
    // Beds are optional ground art: only some faces have one.
    if (GameObject* bedTemplate = ZEVGraphicHelper::GetBed(art.name)) {
        if (GameObject* bedParent = At(bedParentMatrix, i, j)) {
            GameObject* bed = platform::Object::Instantiate(*bedTemplate, bedParent);
            slot.bed = bed->GetComponent<ZEVGraphicBed>();
            Mirror(bed, art.flipped);
        }
    }
}

// The mirror is set with each new face, so a box that goes from a flipped face to an unflipped one
// is turned back.
void ZEVGraphicBoardManager::ShowDieArt(ZEVGraphicDieBox& box, const BoardPlan::FaceArt& art, bool flipped) {
    Mirror(&box.ShowArt(art.name), flipped);
}

// Shows at most one of the four icons and hides the rest; without a value it hides them all. The
// array follows the numeric order of Content: value 2 shows the village icon.
void ZEVGraphicBoardManager::ShowIcon(ZEVGraphicBuildingProps& props,
                                      std::optional<BoardPlan::Content> shown) {
    const std::array<platform::Ref<GameObject>*, 4> slots{&props.iconAcademySlot, &props.iconFactorySlot,
                                                          &props.iconVillageSlot, &props.iconResearchSlot};
    for (size_t s = 0; s < slots.size(); ++s) Show(*slots[s], shown && static_cast<size_t>(*shown) == s);
}

void ZEVGraphicBoardManager::TintIcons(ZEVGraphicBuildingProps& props) {
    const ColorMap* palette = Palette();
    if (!palette) return;
    // Each slot is paired with its content here, so this list does not depend on the order
    // ShowIcon needs.
    const std::array<std::pair<platform::Ref<GameObject>*, CellSpecialContent>, 4> slots{
        std::pair{&props.iconAcademySlot, CellSpecialContent::University},
        std::pair{&props.iconFactorySlot, CellSpecialContent::Factory},
        std::pair{&props.iconVillageSlot, CellSpecialContent::Village},
        std::pair{&props.iconResearchSlot, CellSpecialContent::Research}};
    for (const auto& [slot, content] : slots) {
        if (!*slot) continue;
        // The slot's own image is its backing; the second image found is the icon.
        auto images = (*slot)->GetComponentsInChildren<Image>(true);
        if (images.size() >= 2) Tint(images[1], palette->SpecialContentColor(expansion_, content));
    }
}

// Switches the one object the plan names and leaves the other station objects as they are. When no
// case applies or the object is missing from the props, nothing changes.
void ZEVGraphicBoardManager::ApplyStation(ZEVGraphicBuildingProps& props,
                                          const BoardPlan::StationPlan& station) {
    using BoardPlan::StationObject;
    GameObject* node = nullptr;
    switch (station.object) {
        case StationObject::Station:
            node = props.stationImage ? &props.stationImage->gameObject() : nullptr;
            break;
        case StationObject::DoubleStation:
            // The parent is switched rather than the image, so whatever else hangs under it
            // appears and disappears too.
            node = props.doubleStationImage ? props.doubleStationImage->gameObject().parent() : nullptr;
            break;
        case StationObject::OverpassVertical:
            node = props.overpassVerticalStation ? &props.overpassVerticalStation->gameObject() : nullptr;
            break;
        case StationObject::OverpassHorizontal:
            node = props.overpassHorizontalStation ? &props.overpassHorizontalStation->gameObject() : nullptr;
            break;
        case StationObject::OverpassSimpleVertical:
            node = props.overpassSimpleVertical ? &props.overpassSimpleVertical->gameObject() : nullptr;
            break;
        case StationObject::OverpassSimpleHorizontal:
            node = props.overpassSimpleHorizontal ? &props.overpassSimpleHorizontal->gameObject() : nullptr;
            break;
    }
    if (!node) return;
    node->SetActive(station.shown);
    if (station.mirrored) node->transform.localScale = {-1, 1, 1};
}

// Works in one of two ways: with building flags it sets the four images and hides the icons,
// without them it sets just the icons and leaves the images alone.
void ZEVGraphicBoardManager::ApplyBuildings(ZEVGraphicBuildingProps& props,
                                            const BoardPlan::BuildingsPlan& plan) {
    if (plan.buildings) {
        const std::array<platform::Ref<Image>*, 4> buildings{&props.academyImage, &props.factoryImage,
                                                             &props.village1Image, &props.researchImage};
        for (size_t b = 0; b < buildings.size(); ++b)
            if (*buildings[b]) (*buildings[b])->gameObject().SetActive((*plan.buildings)[b]);
        ShowIcon(props, std::nullopt);
        return;
    }
    std::optional<BoardPlan::Content> shown;
    // The last flag set wins, since a cell shows a single icon: with the first and third set, the
    // third, the village, is shown.
    for (size_t s = 0; s < plan.icons.size(); ++s)
        if (plan.icons[s]) shown = static_cast<BoardPlan::Content>(s);
    ShowIcon(props, shown);
}

// Sets the marks both on and off, as far as the shorter of the two lists reaches, and then the
// parent that holds them.
void ZEVGraphicBoardManager::ApplyErrors(ZEVGraphicBuildingProps& props, const BoardPlan::ErrorMarks& marks) {
    for (size_t k = 0; k < props.errorsGos.size() && k < marks.marks.size(); ++k)
        Show(props.errorsGos[k], marks.marks[k]);
    Show(props.errorParent, marks.parent);
}

void ZEVGraphicBoardManager::ApplyPlacedBorders(ZEVGraphicCellBorder& border,
                                                const std::array<bool, 5>& placed) {
    for (size_t l = 0; l < border.placedBorders.size() && l < placed.size(); ++l)
        Show(border.placedBorders[l], placed[l]);
}

// Redraws the exit marks from scratch: each cell's container, parents and entries are hidden, then
// those in its plan are shown. The bleeds are hidden here but not shown again by this method.
void ZEVGraphicBoardManager::UpdateExits(MatchState& matchState) {
    const auto plan = BoardPlan::PlanExits(matchState);
    for (int i = 0; i < kInner; ++i) {
        for (int j = 0; j < kInner; ++j) {
            ZEVGraphicCellBorder* border = At(borderMatrix, i, j);
            if (!border) continue;
            if (GameObject* container = border->ExitContainer()) container->SetActive(false);
            for (const auto* parent :
                 {&border->exitRoadWireParent, &border->exitRoadsParent, &border->exitRailsWireParent,
                  &border->exitRailsParent, &border->bleedRailsParent, &border->bleedRoadsParent,
                  &border->bleedRailsParentMountain, &border->bleedRoadsParentMountain})
                Show(*parent, false);
            for (const auto* entries : {&border->exitRoadsWires, &border->exitRoads, &border->exitRailsWires,
                                        &border->exitRails, &border->bleedRails, &border->bleedRoads,
                                        &border->bleedRailsMountain, &border->bleedRoadsMountain})
                ShowAll(*entries, false);

            const BoardPlan::ExitMarks& marks = plan[i][j];
            // Cells without a container in the plan are finished here, with their marks hidden.
            if (!marks.container) continue;
            if (GameObject* container = border->ExitContainer()) container->SetActive(true);
            // Bundles the flags and scene nodes of one kind of exit, so that roads and rails go
            // through the same steps. It holds references, so it must not outlive the loop.
            struct Kind {
                const BoardPlan::ExitKindMarks& marks;
                platform::Ref<GameObject>& wireParent;
                std::vector<platform::Ref<GameObject>>& wires;
                platform::Ref<GameObject>& exitsParent;
                std::vector<platform::Ref<GameObject>>& exits;
            };
            for (const Kind& kind : {Kind{marks.road, border->exitRoadWireParent, border->exitRoadsWires,
                                          border->exitRoadsParent, border->exitRoads},
                                     Kind{marks.rail, border->exitRailsWireParent, border->exitRailsWires,
                                          border->exitRailsParent, border->exitRails}}) {
                // A kind with no wire in this cell is left hidden altogether, whatever its other
                // flags say.
                const bool touched = std::find(kind.marks.wires.begin(), kind.marks.wires.end(), true) !=
                                     kind.marks.wires.end();
                if (!touched) continue;
                Show(kind.wireParent, kind.marks.wireParent);
                Show(kind.exitsParent, kind.marks.exitsParent);
                ShowEntries(kind.wires, kind.marks.wires);
                ShowEntries(kind.exits, kind.marks.exits);
                for (size_t k = 0; k < kind.wires.size() && k < 4; ++k) {
                    GameObject* wire = kind.wires[k].Get();
                    // The wire's first child has a flag of its own and is set on or off just for
                    // wires that are shown.
                    if (kind.marks.wires[k] && wire && wire->childCount() > 0)
                        wire->GetChild(0)->SetActive(kind.marks.wireChild[k]);
                }
            }
        }
    }
}

// Refreshes the station of a single cell without a rebuild; a cell without props is passed over.
void ZEVGraphicBoardManager::SetStation(const Cell& cell) {
    const CellIndex at = cell.Index();
    if (auto* props = At(buildingPropsMatrix, at.x - 1, at.y - 1))
        ApplyStation(*props, BoardPlan::ConsolidatedStation(cell));
}

// The counterpart of SetStation for icons and building images, likewise for a single cell.
void ZEVGraphicBoardManager::UpdateBuildings(const Cell& cell) {
    const CellIndex at = cell.Index();
    if (auto* props = At(buildingPropsMatrix, at.x - 1, at.y - 1))
        ApplyBuildings(*props, BoardPlan::UpdatedBuildings(cell));
}

// Colours a cell as part of the primary or secondary group and makes its mask opaque; with both
// flags set the primary colour wins. With neither, the mask becomes transparent and the image
// white again. The colours are those of the Wood expansion, whichever one the match uses.
void ZEVGraphicBoardManager::UpdateColorForest(CellIndex index, bool isPrimary, bool isSecondary) {
    const int i = index.x - 1, j = index.y - 1;
    auto* mask = At(maskingCanvasGroupsMatrix, i, j);
    Image* white = At(whiteMatrix, i, j);
    const ColorMap* palette = Palette();
    if (isPrimary || isSecondary) {
        if (mask) mask->alpha = 1;
        if (white && palette)
            white->color = palette->GroupColor(
                ZEV::Rules::Expansion::Wood, isPrimary ? ExpansionGroup::Primary : ExpansionGroup::Secondary);
        return;
    }
    if (mask) mask->alpha = 0;
    if (white) white->color = platform::Color{1, 1, 1, 1};
}

// Works out the marks for the whole board again and applies them to each cell with props, so marks
// that no longer hold disappear too. The tile routines call this at their start with the snapshot
// of their consequence.
void ZEVGraphicBoardManager::UpdateErrors(MatchState& matchState) {
    const BoardPlan::ErrorsPlan plan = BoardPlan::PlanErrors(matchState);
    for (int i = 0; i < kInner; ++i)
        for (int j = 0; j < kInner; ++j)
            if (auto* props = At(buildingPropsMatrix, i, j)) ApplyErrors(*props, plan.cells[i][j]);
    ReportErrors(matchState, plan.permanentErrors);
}

// The count is kept even when there is no host to pass it to.
void ZEVGraphicBoardManager::ReportErrors(MatchState& matchState, int32_t count) {
    permanentErrors_ = count;
    if (host) host->UpdateErrors(matchState, count);
}

// Only counts: the marks on the board, the stored count and the host stay as they are.
BoardPlan::ErrorCounts ZEVGraphicBoardManager::UpdateErrorsGameOver(MatchState& matchState) {
    return BoardPlan::ErrorCountsOf(matchState);
}

// Applies default marks to the cells without reporting, so permanentErrors_ and the host keep the
// last count.
void ZEVGraphicBoardManager::ResetErrors(MatchState&) {
    for (int i = 0; i < kInner; ++i)
        for (int j = 0; j < kInner; ++j)
            if (auto* props = At(buildingPropsMatrix, i, j)) ApplyErrors(*props, BoardPlan::ErrorMarks{});
}

// Redraws the borders from a state: the dashed ones appear on empty cells, while the placed ones
// are decided one by one for each cell under a parent that is always on. The exits are not
// touched.
void ZEVGraphicBoardManager::UpdateBorders(MatchState& matchState) {
    for (int i = 0; i < kInner; ++i)
        for (int j = 0; j < kInner; ++j) {
            auto* border = At(borderMatrix, i, j);
            if (!border) continue;
            // The loop counts from 0 and the rules board's inner cells from 1.
            const auto& cell = BoardPlan::InnerCell(matchState, i + 1, j + 1);
            const bool empty = cell.Type() == ZEV::Rules::FaceType::Empty;
            Show(border->dashedBordersParent, empty);
            ShowAll(border->dashedBorders, empty);
            Show(border->placedBordersParent, true);
            ApplyPlacedBorders(*border, BoardPlan::PlacedBorders(matchState, cell));
        }
}

// Searches the scene under the cell's parent instead of reading the slot, and gives null when the
// cell has no parent or no stripe.
ZEVGraphicStripe* ZEVGraphicBoardManager::StripeUnder(CellIndex cell) const {
    GameObject* parent = At(stripeParentMatrix, cell.x - 1, cell.y - 1);
    return parent ? parent->GetComponentInChildren<ZEVGraphicStripe>(true) : nullptr;
}

platform::GameObject* ZEVGraphicBoardManager::DiceParent(int i, int j) const {
    return At(diceParentMatrix, i, j);
}

// Indexes count from 0. Before Init, or outside the inner board, the result is an empty reference,
// which callers can test like that of a slot without a box.
platform::Ref<ZEVGraphicDieBox> ZEVGraphicBoardManager::GetDiceBox(int i, int j) const {
    if (i < 0 || j < 0 || i >= kInner || j >= kInner || allInstantiatedSlots.empty()) return {};
    return allInstantiatedSlots[static_cast<size_t>(i)][static_cast<size_t>(j)].diceBox;
}

// Replaces the slot's reference without destroying the former box. A box stored here is destroyed
// by the next rebuild unless Remove or another call has taken it out of the slot by then.
void ZEVGraphicBoardManager::SetDiceBox(int i, int j, platform::Ref<ZEVGraphicDieBox> box) {
    if (i < 0 || j < 0 || i >= kInner || j >= kInner || allInstantiatedSlots.empty()) return;
    allInstantiatedSlots[static_cast<size_t>(i)][static_cast<size_t>(j)].diceBox = box;
}
