/*
 * Makes the interface components known by name and binds some of their numbers to property paths
 * that can be read and written. Both go into shared registries through static calls, so one run at
 * start-up serves the whole program. Colours are bound through a template that adds one path per
 * channel, and the other properties are bound one by one.
 */
#include "platform/ui/UiComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/anim/PropertyBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

// Needs a T with a public `color` member. The path is built from the type name and the channel:
// for "Text" and i = 3 it is "Text.color.a", bound to c.a.
template <class T>
void RegisterColor(const std::string& type) {
    const char* channels[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        // Returns a reference, so the same choice serves reading and writing. The index is
        // captured by value, which lets each pair keep its own channel after the loop has moved
        // on.
        auto pick = [i](Color& c) -> float& { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; };
        PropertyBindings::Register<T>(
            type + ".color." + channels[i], [pick](T& g) { return pick(g.color); },
            [pick](T& g, float value) { pick(g.color) = value; });
    }
}

}  // namespace

void RegisterUiComponents() {
    // A plain flag without a lock, so calls must not come from two threads at once.
    static bool done = false;
    if (done) return;
    done = true;

    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<Dropdown>("Dropdown");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<ScrollSnap>("ScrollSnap");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
    ComponentRegistry::Register<EventSystem>("EventSystem");

    // Writes go through the setter, as the slider's do below, so a bound write takes the same path
    // as a call from code. The canvas group's alpha is a plain field and is written directly.
    PropertyBindings::Register<Image>(
        "Image.fillAmount", [](Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });
    RegisterColor<Image>("Image");
    RegisterColor<Text>("Text");
    PropertyBindings::Register<CanvasGroup>(
        "CanvasGroup.alpha", [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.alpha = v; });
    PropertyBindings::Register<Slider>(
        "Slider.value", [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValue(v); });
}

}  // namespace platform
