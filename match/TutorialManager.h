#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ConsequenceList.h"
#include "match/TutorialStep.h"
#include "match/TutorialTextBox.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

class IMatchDisplay;
class ZEVBridge;
class ZEVInteractionManager;

// Drives the tutorial match: shows the current step's text box, focus overlay and arrow, restricts the
// controls to what the step allows, and moves on when the box's button, a matching consequence or the
// expected control's tap says so.
class TutorialManager : public platform::Component {
public:
    static constexpr const char* kDefaultConfig = "Tutorial/TutorialConfiguration";
    static constexpr const char* kArrow = "TutorialArrow";

    // Scene references.
    std::vector<platform::Ref<platform::GameObject>> textBoxParents;  // by TutorialBoxPosition
    std::vector<platform::Ref<platform::GameObject>> focusParents;    // by TutorialFocusType
    std::string configPath = kDefaultConfig;
    platform::Ref<platform::GameObject> customOutro;  // shown during the outro only
    platform::Ref<platform::Image> fadeToBlackImage;

    template <class V>
    void VisitFields(V& v) {
        v("textBoxParents", textBoxParents);
        v("focusParents", focusParents);
        v("configPath", configPath);
        v("customOutro", customOutro);
        v("fadeToBlackImage", fadeToBlackImage);
    }

    std::shared_ptr<const TutorialConfiguration> config;  // loaded from configPath unless set before
    TutorialStatus currentStatus;
    platform::Ref<TutorialTextBox> currentTextBox;
    platform::Ref<ZEVInteractionManager> interactions;
    platform::Ref<ZEVBridge> bridge;
    platform::Ref<platform::GameObject> lastArrowInstantiated;
    int32_t consequenceCount = 0;
    int32_t nextAnimatorStep = 1;
    platform::Coroutine titleCo, descCo;
    std::string lastTitle, lastDescription;

    // The asset at configPath, unless one was set.
    const TutorialConfiguration* Config();

    // Starts at the first step of the current tutorial (tutorial mode only).
    void Init(ZEVInteractionManager& controls, IMatchDisplay* display, ZEVBridge& controller);
    const TutorialStep* GetCurrentStep();
    void CheckProgressConsequence(const ZEV::CauseManagement::GeneralConsequence& consequence);
    void GetProgressMessage(const std::string& key);
    void GoNextStep(bool skipStep);
    void DestroyBox();
    void GotoMenu();
    void ReloadScene();
    std::string GetCurrentStepTitleText();
    std::string GetCurrentStepDescriptionText();
    // The box artwork of the step's box type; none for an unknown type.
    static platform::GameObject* GetBox(const TutorialStep& step);
    static const char* BoxPath(TutorialBoxType type);
    platform::Routine DelayText(platform::Ref<platform::Text> label, std::string text, bool instant);
    platform::Routine DelayText(platform::Ref<platform::Text> label, std::string text);
    platform::Routine FadeToBlack();
    platform::Routine UpdateGraphic();

private:
    void StartDrawing();
    bool Landscape() const;
    void PlaceArrow(platform::GameObject* slot);
    void PlaceArrows(const TutorialStep& step);
    void StopTyping();

    platform::Coroutine drawCo_;
};
