#pragma once
#include <memory>
#include <vector>

#include "effects/Common/EffectLifetime.h"
#include "effects/FXAdditionalWorker/FXAdditionalWorker.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXBoosters/IFXAdditionalWorkerManager.h"
#include "platform/di/IDisposable.h"
#include "platform/tween/Sequence.h"

namespace Engine {
class IRandom;
}
namespace Tween {
class TweenSystem;
}

namespace Game::FX {

using FXAdditionalWorkerPool = Helpers::CustomMemoryPool<FXAdditionalWorker, FXAdditionalWorkerSpawn>;

// Worker icons that swell and fly, and booster icons that pop at the level start.
class FXAdditionalWorkerManager final : public IFXAdditionalWorkerManager, public DI::IDisposable {
 public:
  static constexpr float SwellScale = 5;
  static constexpr float SwellSeconds = 0.5f;
  static constexpr float FlightSeconds = 1;
  static constexpr float FlightSpread = 2;
  static constexpr float PopSeconds = 0.125f;
  static constexpr float WobbleSeconds = 1;
  static constexpr float WobbleStrength = 0.125f;
  static constexpr float JumpAt = 0.25f;
  static constexpr float JumpHeight = 10;
  static constexpr float JumpSeconds = 1;

  FXAdditionalWorkerManager(FXAdditionalWorkerPool& workerPool, UI::IUIIconLocator* iconLocator,
                            Tween::TweenSystem& tweens, Engine::IRandom& random)
      : _workerPool(workerPool), _iconLocator(iconLocator), _tweens(tweens), _random(random) {}

  Engine::Routine Show(Engine::Vec3 start, Engine::Vec3 end, Entities::Enums::EWorkerType worker,
                       bool isReverse) override;
  Engine::Routine Show(Engine::Vec3 start, Managers::BoosterManager::BoosterType type) override;
  // The icons still out stop where they are and go back to the pool; their routines end.
  void Dispose() override;

  int FlyingCount() const { return static_cast<int>(_flights.size()); }

 private:
  struct Flight {
    Engine::Handle<Engine::Component> Icon;
    Tween::Sequence Sequence;
  };
  // The icon's sequence gives the icon back at its end; the flag is set then.
  std::shared_ptr<bool> Launch(FXAdditionalWorker& icon, Tween::Sequence sequence);
  void Return(Engine::Handle<Engine::Component> icon);

  FXAdditionalWorkerPool& _workerPool;
  UI::IUIIconLocator* _iconLocator;
  Tween::TweenSystem& _tweens;
  Engine::IRandom& _random;
  std::vector<Flight> _flights;
  EffectLifetime _lifetime;
};

}  // namespace Game::FX
