#pragma once
#include <functional>

#include "effects/Common/ResourceIconFlights.h"
#include "kernel/FXBoosters/IFXUpgradeBuilding.h"
#include "platform/di/IDisposable.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class IRandom;
}
namespace Tween {
class TweenSystem;
}
namespace Game::UI {
class IUIIconLocator;
}
namespace Game::Managers::BuildingManager::Interfaces {
class IBuilding;
}

namespace Game::FX {

class FXDustManager;

// The building upgrade of the level start, one building at a time: a "Build" icon swells in the
// middle of the scene, flies to the building (its task reported Running on arrival), the building is
// dusted and hops four times half a second apart, the task is reported Finished and the caller is
// called back. About four seconds in all.
class FXUpgradeBuilding final : public IFXUpgradeBuilding, public DI::IDisposable {
 public:
  static constexpr float SwellScale = 5;
  static constexpr float SwellSeconds = 0.5f;
  static constexpr float FlightSeconds = 1;
  static constexpr float FlightSpread = 3;
  static constexpr int Hops = 4;
  static constexpr float HopSeconds = 0.5f;
  static constexpr float TaskCreateTime = 2;

  struct Services {
    FXDroppableResourcePool& ResourcePool;
    UI::IUIIconLocator* UiIconLocator = nullptr;
    DI::SignalBus& SignalBus;
    // None: the building is not dusted.
    FXDustManager* FxDustManager = nullptr;
    Tween::TweenSystem& Tweens;
    Engine::IRandom& Random;
  };
  explicit FXUpgradeBuilding(Services services);

  Engine::Routine Show(Managers::BuildingManager::Interfaces::IBuilding& building, std::function<void()> callback);
  // A provider that is no building is called back at once.
  Engine::Routine Show(Managers::BoosterManager::IBoosterProvider& building, std::function<void()> callback) override;
  void Dispose() override { _flights.Dispose(); }

  const ResourceIconFlights& Flights() const { return _flights; }

 private:
  Services _services;
  ResourceIconFlights _flights;
};

}  // namespace Game::FX
