/*
 * Stores the screen size when either dimension changes, so ticks at an unchanged size return
 * without writing.
 */
#include "frame/Cameras/CameraManager.h"

namespace Game::Managers::CameraManager {

void CameraManager::Tick() {
  Engine::ScreenSize screen = _engine.Screen();
  if (screen.Width == _screenWidth && screen.Height == _screenHeight) return;
  _screenWidth = screen.Width;
  _screenHeight = screen.Height;
}

}  // namespace Game::Managers::CameraManager
