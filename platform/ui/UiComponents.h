#pragma once

namespace platform {

// Registers the interface components under their type names for templates ("Image", "Text", "Button",
// "Toggle", "ToggleGroup", "Slider", "InputField", "Dropdown", "ScrollRect", "ScrollSnap",
// "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "LayoutElement", "ContentSizeFitter",
// "CanvasGroup", "Canvas", "RectMask2D", "EventTrigger", "EventSystem"), and their animatable properties
// ("Image.fillAmount", "Image.color.a", "Text.color.a", "CanvasGroup.alpha"...). Call at start-up; calling
// again does nothing.
void RegisterUiComponents();

}  // namespace platform
