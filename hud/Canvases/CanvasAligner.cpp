/*
 * Sets a canvas scaler's reference height from the screen's aspect ratio and leaves its reference
 * width alone.
 */
#include "hud/Canvases/CanvasAligner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"

namespace Game::UI {

float CanvasAligner::HeightFor(float aspect) const {
  if (aspect > _16_9) return _y16_9;
  // For 16:10 (1.6) the fraction is 0.6, so the height is 1080 - 140 * 0.6 = 996.
  return _y4_3 - (_y4_3 - _y16_9) * (aspect - _4_3) / (_16_9 - _4_3);
}

void CanvasAligner::OnCreated() {
  auto* scaler = GetGameObject().Get<::UI::CanvasScaler>();
  if (!scaler) return;
  const Engine::ScreenSize screen = _engine.Screen();
  // Avoids a division by zero; the authored resolution then stays.
  if (screen.Width <= 0 || screen.Height <= 0) return;
  const float aspect = static_cast<float>(screen.Width) / static_cast<float>(screen.Height);
  scaler->SetReferenceResolution({scaler->ReferenceResolution().x, HeightFor(aspect)});
}

}  // namespace Game::UI
