#pragma once
#include "effects/Common/ResourceIconFlights.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Lazy.h"

namespace Engine {
class IRandom;
}
namespace Tween {
class TweenSystem;
}
namespace Game::UI {
class IUIIconLocator;
class IUIResourceDisplay;
class IUITimeDisplay;
}  // namespace Game::UI
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::TimeManager {
class TimeManager;
}

namespace Game::FX {

// The victory count-down: every unit left in the stock leaves its counter as an icon, one after the
// other within a third of the win animation's time, and flies to the room it takes on the time bar,
// where it turns into time. A unit leaves the stock as its icon leaves the counter.
class FXWin final : public DI::IDisposable {
 public:
  static constexpr float StartScale = 2.2f;
  static constexpr float EndScale = 1.4f;
  static constexpr float ShrinkAt = 0.2f;
  static constexpr float Drop = 3;
  static constexpr float FlightSpread = 3;
  static constexpr float Turn = 90;
  static constexpr float EndWait = 0.4f;
  static constexpr float CoinRise = 2;
  static constexpr float CoinSeconds = 0.5f;

  struct Services {
    // Both asked on first use: the HUD is made after the effects.
    DI::Lazy<UI::IUITimeDisplay> ProgressBar;
    DI::Lazy<UI::IUIResourceDisplay> ResourceDisplay;
    Managers::ResourceManager::ResourceManager& ResourceManager;
    Managers::TimeManager::TimeManager& TimeManager;
    FXDroppableResourcePool& ResourcePool;
    UI::IUIIconLocator* IconLocator = nullptr;
    Tween::TweenSystem& Tweens;
    Engine::IRandom& Random;
  };
  // `animationTime`: the authored length of the win animation, in seconds.
  FXWin(Services services, float animationTime);

  // The count-down, for the caller's routine host; icons still flying land after it ended.
  Engine::Routine Show();
  // One coin rises from the time bar.
  void DropCoin();
  void Dispose() override { _flights.Dispose(); }

  float AnimationTime() const { return _animationTime; }
  const ResourceIconFlights& Flights() const { return _flights; }

 private:
  void FlyUnit(const Entities::ResourceStack& stack, float seconds);

  Services _services;
  float _animationTime;
  ResourceIconFlights _flights;
};

}  // namespace Game::FX
