#pragma once

namespace Engine {
class ComponentRegistry;
}
namespace Render {
class SpriteLibrary;
}

namespace UI {

// Makes the interface components available to scene data. Authored fields:
// RectTransform: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta (each [x, y]);
// Canvas: enabled, renderMode ("ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"), sortingOrder;
// CanvasGroup: enabled, alpha, interactable, blocksRaycasts;
// Image: enabled, sprite, color, raycastTarget, preserveAspect, type ("Simple", "Filled"), fillAmount;
// Text: enabled, text, fontSize, color, alignment ("UpperLeft" … "LowerRight"), wrap, lineSpacing,
//   raycastTarget;
// ScrollRect: enabled, content and viewport (references to objects with a RectTransform);
// EventSystem: no fields; Button: enabled, interactable. `sprites` must outlive the registry's use.
void RegisterComponents(Engine::ComponentRegistry& registry, Render::SpriteLibrary& sprites);

}  // namespace UI
