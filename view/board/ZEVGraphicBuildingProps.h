#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/anim/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

// The props of one inner cell: special-content icons, buildings and station art, error marks, score labels,
// edge marks and the anchors of the end-of-match decoration. Four-entry label arrays follow the slot order
// of their Part: exit slots E, W, S, N; error slots N, W, E, S.
class ZEVGraphicBuildingProps : public platform::Component {
public:
    using Node = platform::Ref<platform::GameObject>;
    using Nodes = std::vector<Node>;
    using ImageRef = platform::Ref<platform::Image>;
    using TextRef = platform::Ref<platform::Text>;

    Node iconAcademySlot, iconFactorySlot, iconVillageSlot, iconResearchSlot;
    Node propTopDxSlotParent, propTopSxSlotParent, propBottomDxSlotParent, propBottomSxSlotParent;
    ImageRef village1Image, village2Image, academyImage, factoryImage, researchImage;
    ImageRef stationImage, doubleStationImage, doubleStationImage2, overpassVerticalStation,
        overpassHorizontalStation, overpassSimpleVertical, overpassSimpleHorizontal;
    Node errorParent;
    Nodes errorsGos;
    Node exitScoreParent, mainScoreParent, longestRailParent, longestRoadParent, errorScoreParent,
        villageScoreParent;
    Node village1Score, village2Score;
    TextRef mainScoreText, longestRailText, longestRoadText;
    std::vector<TextRef> exitScoreText, errorScoreText;
    Nodes exitScoreDirection, errorScoreDirection;
    Node countryExitParent;
    Nodes countryExits, countryExitLines;
    Nodes exitLettersDirection, exitArrowsHighwayDirection, exitArrowsRailwayDirection,
        longestHighwayDirection, longestRailwayDirection;

    template <class V>
    void VisitFields(V& v) {
        v("iconAcademySlot", iconAcademySlot);
        v("iconFactorySlot", iconFactorySlot);
        v("iconVillageSlot", iconVillageSlot);
        v("iconResearchSlot", iconResearchSlot);
        v("propTopDxSlotParent", propTopDxSlotParent);
        v("propTopSxSlotParent", propTopSxSlotParent);
        v("propBottomDxSlotParent", propBottomDxSlotParent);
        v("propBottomSxSlotParent", propBottomSxSlotParent);
        v("village1Image", village1Image);
        v("village2Image", village2Image);
        v("academyImage", academyImage);
        v("factoryImage", factoryImage);
        v("researchImage", researchImage);
        v("stationImage", stationImage);
        v("doubleStationImage", doubleStationImage);
        v("doubleStationImage2", doubleStationImage2);
        v("overpassVerticalStation", overpassVerticalStation);
        v("overpassHorizontalStation", overpassHorizontalStation);
        v("overpassSimpleVertical", overpassSimpleVertical);
        v("overpassSimpleHorizontal", overpassSimpleHorizontal);
        v("errorParent", errorParent);
        v("errorsGos", errorsGos);
        v("exitScoreParent", exitScoreParent);
        v("mainScoreParent", mainScoreParent);
        v("longestRailParent", longestRailParent);
        v("longestRoadParent", longestRoadParent);
        v("errorScoreParent", errorScoreParent);
        v("villageScoreParent", villageScoreParent);
        v("village1Score", village1Score);
        v("village2Score", village2Score);
        v("mainScoreText", mainScoreText);
        v("longestRailText", longestRailText);
        v("longestRoadText", longestRoadText);
        v("exitScoreText", exitScoreText);
        v("errorScoreText", errorScoreText);
        v("exitScoreDirection", exitScoreDirection);
        v("errorScoreDirection", errorScoreDirection);
        v("countryExitParent", countryExitParent);
        v("countryExits", countryExits);
        v("countryExitLines", countryExitLines);
        v("exitLettersDirection", exitLettersDirection);
        v("exitArrowsHighwayDirection", exitArrowsHighwayDirection);
        v("exitArrowsRailwayDirection", exitArrowsRailwayDirection);
        v("longestHighwayDirection", longestHighwayDirection);
        v("longestRailwayDirection", longestRailwayDirection);
    }

    // The end-of-match look: "Transition" of the cell's material from 0 to 1 over one second.
    platform::Routine AnimateGameOver();
    // Back to the in-play look when the match is left.
    void ResetAll();

    // The material of the last active building or station image, or none.
    std::shared_ptr<platform::Material> CellMaterial() const;
    static constexpr const char* kTransition = "Transition";
};
