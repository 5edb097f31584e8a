#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "rules/CellIndex.h"
#include "rules/Enums.h"
#include "rules/assets/GameConfigSO.h"
#include "rules/assets/LayoutSO.h"

// One playable cell of a board miniature: its content icon, pre-placed mark and edge exit.
class BoardPreviewCell : public platform::Component {
public:
    platform::Ref<platform::GameObject> preplacedGo, mountainGo, factoryGo, universityGo, villageGo,
        researchGo, northExitGo, southExitGo, eastExitGo, westExitGo;

    template <class V>
    void VisitFields(V& v) {
        v("preplacedGo", preplacedGo);
        v("mountainGo", mountainGo);
        v("factoryGo", factoryGo);
        v("universityGo", universityGo);
        v("villageGo", villageGo);
        v("researchGo", researchGo);
        v("northExitGo", northExitGo);
        v("southExitGo", southExitGo);
        v("eastExitGo", eastExitGo);
        v("westExitGo", westExitGo);
    }

    void Init(ZEV::PublicAndInterfaces::CellIndex index, ZEV::Rules::CellSpecialContent specialContent,
              bool preplaced);
    void AddExit(ZEV::Rules::LinkDirection exitDirection);  // shows that exit only
    void Reset();
};

// The 7 x 7 miniature of a board: cells in the order 7 * (y - 1) + (x - 1).
class BoardPreviewGraphic : public platform::Component {
public:
    std::vector<platform::Ref<BoardPreviewCell>> cells;

    template <class V>
    void VisitFields(V& v) {
        v("cells", cells);
    }

    void Init(const ZEV::Rules::GameConfigSO& config);  // with the pre-placed marks
    void Init(const ZEV::Rules::LayoutSO& layout);
    void EmptyCells();

    // What the miniature shows, decided apart from the nodes.
    struct CellPlan {
        ZEV::Rules::CellSpecialContent content = ZEV::Rules::CellSpecialContent::Empty;
        bool preplaced = false;
        std::optional<ZEV::Rules::LinkDirection> exit;  // the last exit applied to the cell
    };
    static std::vector<CellPlan> Plan(const ZEV::Rules::LayoutSO& layout,
                                      const ZEV::Rules::PrePlacedDict* prePlaced);

private:
    void Apply(const std::vector<CellPlan>& plan);
};
