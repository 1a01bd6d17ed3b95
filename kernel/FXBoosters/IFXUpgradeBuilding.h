#pragma once
#include <functional>

#include "platform/core/Routine.h"

namespace Game::Managers::BoosterManager {
class IBoosterProvider;
}

namespace Game::FX {

// The building upgrade as the level start plays it: a "Build" icon flies from the scene's middle
// to the building, which is dusted and hops; then `callback` runs. The caller runs the routine on a
// routine host. A provider that is not a building of the level gets no flight and is called back
// at once.
class IFXUpgradeBuilding {
 public:
  virtual ~IFXUpgradeBuilding() = default;
  virtual Engine::Routine Show(Managers::BoosterManager::IBoosterProvider& building, std::function<void()> callback) = 0;
};

}  // namespace Game::FX
