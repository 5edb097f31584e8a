/*
 * Colours images and texts from the shared palette by expansion and key. One group is passive: a
 * screen calls InitColors, which hands the expansion to its images, texts and backgrounds. The
 * other group acts alone: Start decides between menu and game, listens for theme changes in the
 * menu case, and a delayed step applies the first colour. Both groups read the palette through
 * PaletteColor, and a missing palette leaves the present colour untouched.
 */
#include "app/ColorComponents.h"

#include <algorithm>

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/LoadingScreenManager.h"
#include "app/startup/ZEVScenes.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

using platform::Color;
using ZEV::Rules::Expansion;

namespace {

// Palette colours replace red, green and blue only; passing the graphic's own alpha keeps its
// transparency. An image at alpha 0.4 given an opaque colour stays at 0.4.
Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// The palette colour of a key, or none when there is no palette.
std::optional<Color> PaletteColor(Expansion expansion, const std::string& key) {
    // None means only that there is no palette. With a palette but an unknown key, UiColor returns
    // its magenta marker, which the callers apply like any other colour.
    const ColorMap* map = ZEVGraphicHelper::ColorMap();
    if (!map) return std::nullopt;
    return map->UiColor(expansion, key);
}

// In the menu scene, or on the way back to it, the self-coloured components follow the menu's theme.
bool InMenu() {
    if (platform::SceneManager::GetActiveScene().buildIndex() == static_cast<int>(ZEVScenes::Menu))
        return true;
    // Covers components that start while another scene is still the active one but the return to
    // the menu has begun.
    return LoadingScreenManager::HasInstance() && LoadingScreenManager::Instance()->goingBackToMenu;
}

// The expansion a self-coloured component takes when it starts outside the menu, if any.
std::optional<Expansion> GameExpansion() {
    const ColorMap* map = ZEVGraphicHelper::ColorMap();
    const auto& game = DataManager::Instance().CurrentGame;
    // A palette without interface colours is ruled out here, so that the component keeps its
    // colour instead of being painted with the missing-colour marker. No current game gives the
    // same result.
    if (!map || map->expansionUiColor.empty() || !game) return std::nullopt;
    return game->config.availableExpansion;
}

}  // namespace

void DynamicImageColorComponent::Init(Expansion expansion, bool fade) {
    platform::Image* image = imageComponent.Get();
    if (!image) return;
    auto target = PaletteColor(expansion, colorType);
    if (!target) return;
    if (!fade) {
        image->color = WithAlpha(*target, image->color.a);
        return;
    }
    StartCoroutine(Fade(*target));
}

// The target is taken by value because the coroutine outlives the Init call that started it and
// needs its own copy.
platform::Routine DynamicImageColorComponent::Fade(Color target) {
    platform::Image* image = imageComponent.Get();
    if (!image) co_return;
    const Color start = image->color;
    for (float t = 0; t <= 1;) {
        // Looked up again after each wait, since the image may have gone between frames; the fade
        // then simply ends.
        image = imageComponent.Get();
        if (!image) co_return;
        const float k = std::min(t, 1.0f);
        // Linear blend from the colour at the start of the fade, not from the last frame's. Red
        // going from 0.2 to 0.8 is 0.35 at k = 0.25 and 0.5 at k = 0.5.
        image->color = Color{start.r + (target.r - start.r) * k, start.g + (target.g - start.g) * k,
                             start.b + (target.b - start.b) * k, start.a + (target.a - start.a) * k};
        // The divisor is the length of the fade in seconds. At 0.02 seconds a frame, t grows by
        // 0.02 each time.
        t += platform::Time::deltaTime() / 1.0f;
        co_await platform::NextFrame{};
    }
}

// Either label reference may be unset; those present get the same colour, and each keeps its own
// alpha.
void DynamicTextColorComponent::Init(Expansion expansion) {
    auto target = PaletteColor(expansion, colorType);
    if (!target) return;
    for (platform::Text* label : {textComponent.Get(), txtComponent.Get()})
        if (label) label->color = WithAlpha(*target, label->color.a);
}

void ImageColorComponent::Start() {
    // Decided once and kept, so DelayedStart follows the same case as the subscription even if the
    // scene or the loading state changes during the wait.
    menuCase_ = InMenu();
    if (menuCase_)
        if (MenuLogic* menu = MenuLogic::Instance())
            menu->MenuExpansionUpdated.AddListener(this, &ImageColorComponent::ColorUpdate);
    Invoke([this] { DelayedStart(); }, platform::Time::deltaTime());
}

// Reads the expansion when it runs, not when it was scheduled, so a theme change during the delay
// is not undone. Outside the menu, no usable game expansion means the image is left as it is.
void ImageColorComponent::DelayedStart() {
    if (menuCase_) {
        Apply(ZEVGraphicHelper::menuExpansion);
    } else if (auto expansion = GameExpansion()) {
        Apply(*expansion);
    }
}

void ImageColorComponent::ColorUpdate() {
    Apply(ZEVGraphicHelper::menuExpansion);
}

void ImageColorComponent::Apply(Expansion expansion) {
    platform::Image* image = imageComponent.Get();
    if (!image) return;
    if (auto target = PaletteColor(expansion, colorType)) image->color = WithAlpha(*target, image->color.a);
}

// Removal does not depend on menuCase_; it is tried whenever a menu exists, so that its event
// keeps no pointer to a destroyed component.
void ImageColorComponent::OnDestroy() {
    if (MenuLogic* menu = MenuLogic::Instance())
        menu->MenuExpansionUpdated.RemoveListener(this, &ImageColorComponent::ColorUpdate);
}

// Follows the same steps as ImageColorComponent::Start, with its own case flag and subscription; a
// change to the timing or the menu test has to be made in both.
void TextColorComponent::Start() {
    menuCase_ = InMenu();
    if (menuCase_)
        if (MenuLogic* menu = MenuLogic::Instance())
            menu->MenuExpansionUpdated.AddListener(this, &TextColorComponent::ColorUpdate);
    Invoke([this] { DelayedStart(); }, platform::Time::deltaTime());
}

void TextColorComponent::DelayedStart() {
    if (menuCase_) {
        Apply(ZEVGraphicHelper::menuExpansion);
    } else if (auto expansion = GameExpansion()) {
        Apply(*expansion);
    }
}

void TextColorComponent::Apply(Expansion expansion) {
    auto target = PaletteColor(expansion, colorType);
    if (!target) return;
    for (platform::Text* label : {textComponent.Get(), legacyTextComponent.Get()})
        if (label) label->color = WithAlpha(*target, label->color.a);
}

void TextColorComponent::ColorUpdate() {
    Apply(ZEVGraphicHelper::menuExpansion);
    // Only a theme change triggers the redraw; the first colouring from DelayedStart does not. The
    // new colour is already set when the labels come back.
    if (refreshOnColorChange) StartCoroutine(Redraw());
}

// Switches the labels off and, at the end of the frame, on again. Both references are read afresh
// after the wait, as a label may be gone by then.
platform::Routine TextColorComponent::Redraw() {
    for (platform::Text* label : {textComponent.Get(), legacyTextComponent.Get()})
        if (label) label->SetEnabled(false);
    co_await platform::WaitForEndOfFrame{};
    for (platform::Text* label : {textComponent.Get(), legacyTextComponent.Get()})
        if (label) label->SetEnabled(true);
}

void TextColorComponent::OnDestroy() {
    if (MenuLogic* menu = MenuLogic::Instance())
        menu->MenuExpansionUpdated.RemoveListener(this, &TextColorComponent::ColorUpdate);
}

// Empty references in the lists are skipped. The lerp flag reaches the images only: texts change
// at once even while the images are still fading.
void DynamicColorsHelper::InitColors(Expansion e, bool lerp) {
    for (const auto& image : dynamicImageColors)
        if (image) image->Init(e, lerp);
    for (const auto& text : dynamicTmpColors)
        if (text) text->Init(e);
    for (const auto& background : expansionBackgrounds)
        if (background) background->InstantiateBg(e);
}

void RegisterColorComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    // The string is the name templates use, so a new component type in this file needs its own
    // line here.
    platform::ComponentRegistry::Register<DynamicImageColorComponent>("DynamicImageColorComponent");
    platform::ComponentRegistry::Register<DynamicTextColorComponent>("DynamicTextColorComponent");
    platform::ComponentRegistry::Register<ImageColorComponent>("ImageColorComponent");
    platform::ComponentRegistry::Register<TextColorComponent>("TextColorComponent");
    platform::ComponentRegistry::Register<DynamicColorsHelper>("DynamicColorsHelper");
    platform::ComponentRegistry::Register<DebugDynamicColors>("DebugDynamicColors");
}
