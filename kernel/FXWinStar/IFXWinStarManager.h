#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace Engine {
class GameObject;
}

namespace Game::FX {

// The win stars of the application's canvas. The map's star chest borrows stars for flights of
// its own (SpawnCustom, then CustomDespawn when done); the manager's own flight parks a star on
// the screen (Show) and finishes it once the victory window shows (Continue). Positions of the
// borrowed stars are points of the screen.
class IFXWinStarManager {
 public:
  virtual ~IFXWinStarManager() = default;
  virtual Engine::GameObject& SpawnCustom(Engine::Vec3 position) = 0;
  // Gives a borrowed star back; a star that is not out does nothing.
  virtual void CustomDespawn(Engine::GameObject& star) = 0;
  // `worldStartPosition` is seen through the application canvas's camera.
  virtual Engine::Routine Show(Engine::Vec3 worldStartPosition, std::function<void()> startAction) = 0;
  virtual Engine::Routine Continue(std::function<void()> endAction) = 0;
};

}  // namespace Game::FX
