#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "effects/Common/EffectLifetime.h"
#include "effects/FXWinStarManager/FXWinStar.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXWinStar/IFXWinStarManager.h"
#include "platform/core/Engine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

namespace DI {
class SignalBus;
}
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

using FXWinStarPool = Helpers::CustomMemoryPool<FXWinStar, Engine::Vec3>;

// The application's win stars. Its own flight takes a star from a point of the level to a parking
// point on the screen (a fifth in from the left, three tenths up) and, once the victory window
// shows, swells and tilts it there before it goes back. Leaving the victory clears that flight.
class FXWinStarManager final : public IFXWinStarManager, public DI::IDisposable {
 public:
  static constexpr float FlightSeconds = 0.9f;
  static constexpr float FlightDrop = 10;
  static constexpr float GrowAt = 0.2f;
  static constexpr float GrowScale = 3;
  static constexpr float GrowSeconds = 0.7f;
  static constexpr float ShowWait = 0.12f;
  static constexpr float ContinueWait = 0.1f;
  static constexpr float FinishSeconds = 0.8f;
  static constexpr float FinishScale = 2.5f;
  static constexpr float FinishScaleSeconds = 0.6f;
  static constexpr float TiltAt = 0.2f;
  static constexpr float TiltDegrees = -15;
  static constexpr float TiltSeconds = 0.3f;

  struct Services {
    FXWinStarPool& WinStarPool;
    UI::Windows::IWindowManager& WindowManager;
    // None: positions are taken as points of the screen already.
    UI::UIGlobalCanvas* UiGlobalCanvas = nullptr;
    DI::SignalBus& SignalBus;
    Tween::TweenSystem& Tweens;
  };
  // The parking point is taken from `screen` now, as the screen is at start-up.
  FXWinStarManager(Services services, Engine::ScreenSize screen);
  ~FXWinStarManager() override;

  Engine::GameObject& SpawnCustom(Engine::Vec3 position) override;
  void CustomDespawn(Engine::GameObject& star) override;
  Engine::Routine Show(Engine::Vec3 worldStartPosition, std::function<void()> startAction) override;
  Engine::Routine Continue(std::function<void()> endAction) override;
  void Dispose() override;

  Engine::Vec3 ParkingPoint() const { return _point; }
  // The star of the last Show while it is out; none otherwise.
  FXWinStar* Droppable() const;
  int RunningSequences() const { return static_cast<int>(_sequences.size()); }

 private:
  void OnVictoryLeft();
  Engine::Vec3 ScreenPointOf(Engine::Vec3 world) const;
  // Registers the sequence; it leaves the list when it ends.
  void Track(const Tween::Sequence& sequence);
  void Return(FXWinStar& star);

  Services _services;
  Engine::Vec3 _point;
  std::vector<Tween::Sequence> _sequences;
  Engine::Handle<Engine::Component> _droppable;
  DI::Subscription _gameStateChanged;
  EffectLifetime _lifetime;
};

}  // namespace Game::FX
