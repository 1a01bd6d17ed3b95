/*
 * Scales a canvas by screen height alone, so 1200 pixels over the default 600 units give 2.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/core/World.h"

namespace UI {

void CanvasScaler::SetReferenceResolution(Engine::Vec2 resolution) {
  if (resolution.x == _referenceResolution.x && resolution.y == _referenceResolution.y) return;
  _referenceResolution = resolution;
  GetWorld().MarkLayoutDirty();
}

float CanvasScaler::ScaleFactorFor(Engine::ScreenSize screen) const {
  // The negated test also sends a NaN height to 1.
  if (screen.Height <= 0 || !(_referenceResolution.y > 0)) return 1;
  return static_cast<float>(screen.Height) / _referenceResolution.y;
}

}  // namespace UI
