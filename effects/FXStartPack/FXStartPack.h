#pragma once
#include "effects/Common/ResourceIconFlights.h"
#include "kernel/FXBoosters/IFXStartPack.h"
#include "platform/di/IDisposable.h"

namespace Tween {
class TweenSystem;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

// The start pack's icon: it swells to seven times its size where it is shown, settles at three
// and goes away.
class FXStartPack final : public IFXStartPack, public DI::IDisposable {
 public:
  static constexpr float SwellScale = 7;
  static constexpr float SettleScale = 3;
  static constexpr float StepSeconds = 0.5f;

  FXStartPack(FXDroppableResourcePool& resourcePool, UI::IUIIconLocator* uiIconLocator, Tween::TweenSystem& tweens)
      : _flights(resourcePool), _uiIconLocator(uiIconLocator), _tweens(tweens) {}

  Engine::Routine Show(Engine::Vec3 startPosition) override;
  void Dispose() override { _flights.Dispose(); }

  const ResourceIconFlights& Flights() const { return _flights; }

 private:
  ResourceIconFlights _flights;
  UI::IUIIconLocator* _uiIconLocator;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::FX
