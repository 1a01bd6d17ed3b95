#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace UI {

class RectTransform;

// The common part of images and texts: a colour, and whether pointer rays stop on it.
class Graphic : public Engine::Component {
 public:
  Engine::Color GetColor() const { return _color; }
  void SetColor(Engine::Color color) { _color = color; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }
  // The element it fills; none when the object has no rect.
  RectTransform* GetRectTransform() const;
  // The material's parameters are kept, not drawn (see Render::Material).
  Render::MaterialSlot& Materials() { return _material; }

 private:
  Engine::Color _color;
  bool _raycastTarget = true;
  Render::MaterialSlot _material;
};

}  // namespace UI
