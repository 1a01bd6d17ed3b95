#include "frame/Cameras/CameraScaler.h"

#include <algorithm>

#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "frame/Cameras/MainCamera.h"
#include "platform/render/Camera.h"

namespace Game::Managers::CameraManager {

float CameraScaler::WorldSizeFor(float aspect) {
  float t = std::clamp((_16_9 - aspect) / (_16_9 - _4_3), 0.0f, 1.0f);
  return 7.7f + (9.0f - 7.7f) * t;
}

float CameraScaler::InterfaceSizeFor(float aspect) {
  // Narrower than 4:3 keeps growing: that side is not clamped.
  if (aspect > _16_9) return 7.7f;
  return 8.8f + (aspect - _4_3) * -1.1000004f / (_16_9 - _4_3);
}

void CameraScaler::Initialize() {
  Engine::ScreenSize screen = _engine.Screen();
  // A minimised window has no size: keep the cameras as they are until it comes back.
  if (screen.Width <= 0 || screen.Height <= 0) return;
  float aspect = static_cast<float>(screen.Width) / static_cast<float>(screen.Height);
  if (auto* world = _mainCamera.GetView()) world->SetOrthographicSize(WorldSizeFor(aspect));
  if (auto* view = _interfaceCamera.GetView())
    if (auto* hud = view->GetEngineCamera()) hud->SetOrthographicSize(InterfaceSizeFor(aspect));
  _screenWidth = screen.Width;
  _screenHeight = screen.Height;
}

void CameraScaler::LateTick() {
  Engine::ScreenSize screen = _engine.Screen();
  if (screen.Width != _screenWidth || screen.Height != _screenHeight) Initialize();
}

}  // namespace Game::Managers::CameraManager
