#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"

// The per-cell parts of the board view that the board manager switches. Every field is a node of the
// template shown or hidden (or, for the shadows, enabled or disabled).

// Outlines, exit marks and open line ends of one inner cell; four-entry arrays are in side order E, W, N, S.
class ZEVGraphicCellBorder : public platform::Component {
public:
    using Node = platform::Ref<platform::GameObject>;
    using Nodes = std::vector<Node>;

    Node dashedBordersParent;
    Nodes dashedBorders;
    Node placedBordersParent;
    Nodes placedBorders;  // four sides, then a fifth that follows the fourth
    std::vector<platform::Ref<platform::Image>> placedBordersShadows;  // may be empty
    Node exitRailsWireParent;  // its parent holds every exit mark of the cell
    Nodes exitRailsWires;
    Node exitRoadWireParent;
    Nodes exitRoadsWires;
    Node exitRailsParent;
    Nodes exitRails;
    Node exitRoadsParent;
    Nodes exitRoads;
    Node bleedRailsParent;
    Nodes bleedRails;
    Node bleedRoadsParent;
    Nodes bleedRoads;
    Node bleedRailsParentMountain;
    Nodes bleedRailsMountain;
    Node bleedRoadsParentMountain;
    Nodes bleedRoadsMountain;

    template <class V>
    void VisitFields(V& v) {
        v("dashedBordersParent", dashedBordersParent);
        v("dashedBorders", dashedBorders);
        v("placedBordersParent", placedBordersParent);
        v("placedBorders", placedBorders);
        v("placedBordersShadows", placedBordersShadows);
        v("exitRailsWireParent", exitRailsWireParent);
        v("exitRailsWires", exitRailsWires);
        v("exitRoadWireParent", exitRoadWireParent);
        v("exitRoadsWires", exitRoadsWires);
        v("exitRailsParent", exitRailsParent);
        v("exitRails", exitRails);
        v("exitRoadsParent", exitRoadsParent);
        v("exitRoads", exitRoads);
        v("bleedRailsParent", bleedRailsParent);
        v("bleedRails", bleedRails);
        v("bleedRoadsParent", bleedRoadsParent);
        v("bleedRoads", bleedRoads);
        v("bleedRailsParentMountain", bleedRailsParentMountain);
        v("bleedRailsMountain", bleedRailsMountain);
        v("bleedRoadsParentMountain", bleedRoadsParentMountain);
        v("bleedRoadsMountain", bleedRoadsMountain);
    }

    // The node that holds every exit mark: the parent of the rail wires' parent.
    platform::GameObject* ExitContainer() const;
};

// On every tile artwork: images that take the expansion's secondary colour, the cactus cross marks of the
// aridity preview and one animator per cactus ("burn", "reset").
class ZEVGraphicStripe : public platform::Component {
public:
    std::vector<platform::Ref<platform::Image>> stripeToColors;
    std::vector<platform::Ref<platform::GameObject>> cactusXs;
    std::vector<platform::Ref<platform::Animator>> cactusAnimators;

    template <class V>
    void VisitFields(V& v) {
        v("stripeToColors", stripeToColors);
        v("cactusXs", cactusXs);
        v("cactusAnimators", cactusAnimators);
    }

    void ShowCrosses(bool shown);
    void FireCactusTrigger(const char* trigger);
};

// Marks the ground artwork under a tile.
class ZEVGraphicBed : public platform::Component {};

// The anchor of a cell's building props, which sit on its first child.
class ZEVBuildingPropsLink : public platform::Component {};
