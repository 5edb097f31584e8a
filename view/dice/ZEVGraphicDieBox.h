#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "rules/Enums.h"

// One die wherever it is shown: in the tray, in an undo slot, on a board cell, as a factory copy or as the
// factory button. The templates "DieBox", "DieBox_academy", "DieBox_factory" and "DieBox_factoryButton" carry
// it on their root, next to the box's button.
class ZEVGraphicDieBox : public platform::Component {
public:
    platform::Ref<platform::GameObject> dieParent;
    platform::Ref<platform::Animator> animmyAnimator;
    platform::Ref<platform::GameObject> bgGameobject;
    platform::Ref<platform::GameObject> bgUndoGameobject;
    // The die artwork inside the box; its first child holds the image "Face".
    platform::Ref<platform::GameObject> currentContainedDice;
    platform::Ref<platform::CanvasGroup> strokeCanvasGroup;
    platform::Ref<platform::GameObject> selectedUniversity;
    platform::Ref<platform::GameObject> selectedFactory;
    platform::Ref<platform::GameObject> selectedVillage;
    platform::Ref<platform::GameObject> selectedResearch;
    Rotations currentRotation = Rotations::Base;
    platform::Ref<platform::Image> factoryCounter;
    platform::Ref<platform::GameObject> tutorialArrowSlot;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    template <class V>
    void VisitFields(V& v) {
        v("dieParent", dieParent);
        v("animmyAnimator", animmyAnimator);
        v("bgGameobject", bgGameobject);
        v("bgUndoGameobject", bgUndoGameobject);
        v("currentContainedDice", currentContainedDice);
        v("strokeCanvasGroup", strokeCanvasGroup);
        v("selectedUniversity", selectedUniversity);
        v("selectedFactory", selectedFactory);
        v("selectedVillage", selectedVillage);
        v("selectedResearch", selectedResearch);
        v("currentRotation", currentRotation);
        v("factoryCounter", factoryCounter);
        v("tutorialArrowSlot", tutorialArrowSlot);
        v("canvasGroup", canvasGroup);
    }

    // A copy of the box template (loaded from resource) under parent; when there is no template or it
    // carries no box, a log line and a visible "missing" box in its place.
    static ZEVGraphicDieBox& Instantiate(platform::GameObject* boxTemplate, const std::string& resource,
                                         platform::GameObject& parent);

    // The button on the box's node that the interaction side binds.
    platform::Button* button() const { return GetComponent<platform::Button>(); }
    // The "Face" image of the artwork, or none when the box holds no artwork.
    platform::Image* FaceImage() const;
    // Replaces the artwork with "Dice/<artName>_die" under dieParent (the box's own node without one).
    // Artwork the resources lack is logged and drawn as missing, shaped like a die artwork so that its
    // "Face" still takes colours. Returns the new artwork.
    platform::GameObject& ShowArt(const std::string& artName);

    // Animator writes; a box without an animator ignores them.
    void SetState(int state);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void Play(std::string_view state);

    void HideSelections();
    void ShowBackground(bool shown);
    void SetOpacity(float alpha);
    // Red, green and blue from the colour; the image keeps its alpha.
    static void TintKeepingAlpha(platform::GameObject* node, platform::Color color);
};
