#pragma once

namespace Game::Managers::CameraManager::Signals {

// Asks the world camera to shake vertically for `Time` seconds with `Force` world units.
struct CameraShakedSignal {
  float Time = 0;
  float Force = 0;
};

}  // namespace Game::Managers::CameraManager::Signals
