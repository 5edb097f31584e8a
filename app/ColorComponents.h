#pragma once

#include <string>
#include <vector>

#include "app/expansion/ExpansionBGComponent.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"

// Components that colour an image or a text from the palette's interface colours (colorType is a key of
// expansionUiColor). The Dynamic ones wait for their screen's Init; the others colour themselves.

class DynamicImageColorComponent : public platform::Component {
public:
    platform::Ref<platform::Image> imageComponent;
    std::string colorType;

    template <class V>
    void VisitFields(V& v) {
        v("imageComponent", imageComponent);
        v("colorType", colorType);
    }

    // Without fade the image takes the colour at once and keeps its alpha; with fade it blends to it, alpha
    // included, over one second.
    void Init(ZEV::Rules::Expansion expansion, bool fade);

private:
    platform::Routine Fade(platform::Color target);
};

class DynamicTextColorComponent : public platform::Component {
public:
    platform::Ref<platform::Text> textComponent;
    platform::Ref<platform::Text> txtComponent;
    std::string colorType;

    template <class V>
    void VisitFields(V& v) {
        v("textComponent", textComponent);
        v("txtComponent", txtComponent);
        v("colorType", colorType);
    }

    void Init(ZEV::Rules::Expansion expansion);
};

// Coloured from the menu's theme expansion in the menu scene (following its changes), else from the
// current game's expansion, one frame after it starts.
class ImageColorComponent : public platform::Component {
public:
    platform::Ref<platform::Image> imageComponent;
    std::string colorType;

    template <class V>
    void VisitFields(V& v) {
        v("imageComponent", imageComponent);
        v("colorType", colorType);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void DelayedStart();
    void ColorUpdate();
    void Apply(ZEV::Rules::Expansion expansion);
    bool menuCase_ = false;
};

class TextColorComponent : public platform::Component {
public:
    platform::Ref<platform::Text> textComponent;
    platform::Ref<platform::Text> legacyTextComponent;
    bool refreshOnColorChange = false;
    std::string colorType;

    template <class V>
    void VisitFields(V& v) {
        v("textComponent", textComponent);
        v("legacyTextComponent", legacyTextComponent);
        v("refreshOnColorChange", refreshOnColorChange);
        v("colorType", colorType);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void DelayedStart();
    void ColorUpdate();
    void Apply(ZEV::Rules::Expansion expansion);
    platform::Routine Redraw();
    bool menuCase_ = false;
};

// The colour components and expansion backgrounds of one screen, set for an expansion together.
class DynamicColorsHelper : public platform::Component {
public:
    std::vector<platform::Ref<DynamicImageColorComponent>> dynamicImageColors;
    std::vector<platform::Ref<DynamicTextColorComponent>> dynamicTmpColors;
    std::vector<platform::Ref<ExpansionBGComponent>> expansionBackgrounds;
    ZEV::Rules::Expansion expansion = ZEV::Rules::Expansion::None;  // not read

    template <class V>
    void VisitFields(V& v) {
        v("dynamicImageColors", dynamicImageColors);
        v("dynamicTmpColors", dynamicTmpColors);
        v("expansionBackgrounds", expansionBackgrounds);
        v("expansion", expansion);
    }

    void InitColors(ZEV::Rules::Expansion e, bool lerp);
};

// A development marker without behaviour.
class DebugDynamicColors : public platform::Component {
public:
    ZEV::Rules::Expansion expansion = ZEV::Rules::Expansion::None;

    template <class V>
    void VisitFields(V& v) {
        v("expansion", expansion);
    }
};

// Registers the colour components for templates. Calling again does nothing.
void RegisterColorComponents();
