#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "effects/FXFlyingGoalManager/FXFlyingGoal.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXFlyingGoalManager/IFXFlyingGoalManager.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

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
class IUIGoalDisplay;
class IUIIconLocator;
}  // namespace Game::UI

namespace Game::FX {

using FXFlyingGoalPool = Helpers::CustomMemoryPool<FXFlyingGoal, FXFlyingGoalSpawn>;

// Goal icons flying from a finished object to the centre of the view and on to their slot of the
// goal strip, with a sound as they leave, in the centre and on landing. They freeze while the game
// is paused. A level without the HUD has no icons: its goals land at once.
class FXFlyingGoalManager final : public IFXFlyingGoalManager, public DI::IDisposable {
 public:
  struct Services {
    // None without the HUD.
    FXFlyingGoalPool* Pool = nullptr;
    // Asked on each flight: the strip is made with the HUD, after this manager; none without it.
    std::function<UI::IUIGoalDisplay*()> GoalDisplay;
    UI::IUIIconLocator* IconLocator = nullptr;
    DI::SignalBus& SignalBus;
    Tween::TweenSystem& Tweens;
    Engine::IRandom& Random;
  };

  explicit FXFlyingGoalManager(Services services);
  ~FXFlyingGoalManager() override;

  void DropGoal(Engine::Vec3 position, const std::string& goal, std::function<void()> callback) override;
  Engine::GameObject* SpawnGoal(Engine::Vec3 position, const std::string& goal) override;
  bool IsInProgress() const override { return !_dictionaryFXFlyingGoal.empty(); }
  void OnGamePauseChanged(bool paused);
  // Stops listening; the icons in flight finish their way.
  void Dispose() override;

  // The icon of the goal tag `goal` at `position`; none without the HUD.
  FXFlyingGoal* SpawnFlyingGoal(Engine::Vec3 position, const std::string& goal);
  FXFlyingGoalPool* Pool() const { return _services.Pool; }

 private:
  Services _services;
  DI::Subscription _gamePauseChanged;
  std::unordered_map<const FXFlyingGoal*, Tween::Sequence> _dictionaryFXFlyingGoal;
};

}  // namespace Game::FX
