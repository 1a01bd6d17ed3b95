#pragma once
#include <functional>
#include <vector>

#include "effects/FXCoinManager/FXCoin.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXCoin/IFXCoinManager.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
class ILog;
class IRandom;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace Game::UI {
class UIGlobalCanvas;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::FX {

using FXCoinPool = Helpers::CustomMemoryPool<FXCoin, Engine::Vec3>;

// Coins won in a level: Show flies them from a world point to a corner of the screen and parks them
// there; Continue waits for the victory window and then lets the parked coins swell and vanish.
class FXCoinManager final : public IFXCoinManager, public DI::IDisposable {
 public:
  struct Services {
    FXCoinPool& Pool;
    UI::Windows::IWindowManager& WindowManager;
    // Projects the start point to the screen; none: it is used as it is.
    UI::UIGlobalCanvas* GlobalCanvas = nullptr;
    DI::SignalBus& SignalBus;
    Tween::TweenSystem& Tweens;
    Engine::IRandom& Random;
    Engine::ILog& Log;
    // The screen's size, when the parking point is taken.
    const Engine::Engine& Engine;
  };

  // The parking point is taken once, here.
  explicit FXCoinManager(Services services);
  ~FXCoinManager() override;

  Engine::Routine Show(Engine::Vec3 startPosition, int count, std::function<void()> endAction,
                       std::function<void()> startAction) override;
  Engine::Routine Continue(std::function<void()> endAction) override;
  void Dispose() override;

  // Where the coins park, in screen pixels.
  Engine::Vec3 GetPoint() const { return _point; }
  // The coins parked by Show and not yet finished, in the order they came.
  std::vector<FXCoin*> GetParked() const;
  size_t SequenceCount() const { return _sequences.size(); }
  FXCoinPool& Pool() const { return _services.Pool; }

 private:
  Engine::Vec3 ToScreen(Engine::Vec3 world) const;
  void Forget(const Tween::Sequence& sequence);

  Services _services;
  DI::Subscription _gameStateChanged;
  std::vector<Engine::Handle<Engine::Component>> _droppables;
  std::vector<Tween::Sequence> _sequences;
  Engine::Vec3 _point;
};

}  // namespace Game::FX
