#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace UI {

// Beside a root canvas: the canvas is laid out in units of a reference resolution, matched by
// height, so its rect is always `ReferenceResolution().y` units high and as wide as the screen's
// aspect ratio makes it. Elements keep their size relative to the screen's height.
class CanvasScaler : public Engine::Component {
 public:
  Engine::Vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Engine::Vec2 resolution);
  // Screen pixels per canvas unit; 1 for an empty screen or reference.
  float ScaleFactorFor(Engine::ScreenSize screen) const;

 private:
  Engine::Vec2 _referenceResolution{800, 600};
};

}  // namespace UI
