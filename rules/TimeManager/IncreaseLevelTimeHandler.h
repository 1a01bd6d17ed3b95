#pragma once
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Lazy.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::FX {
class IFXPlayer;
}
namespace Game::UI {
class IUITimeDisplay;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
}

namespace Game::Managers::TimeManager {

class TimeManager;

// Extra time (IncreaseLevelTimeSignal) flows into the clock over 100 frames while an effect plays
// at the time bar; a level lost on time then goes back to Gameplay. Each signal runs its own refill.
class IncreaseLevelTimeHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  static constexpr int RefillFrames = 100;
  // How far below the bar's mark the effect plays.
  static constexpr float EffectOffset = 0.35f;

  // The effect player and the time bar are the level's neighbours, looked up at the first refill.
  IncreaseLevelTimeHandler(TimeManager& timeManager, GameManager::IGameManager& gameManager,
                           AsyncManager::AsyncManager& asyncManager, DI::Lazy<FX::IFXPlayer> fxPlayer,
                           Engine::Prefab timeIncreaseEffect, DI::Lazy<UI::IUITimeDisplay> uiTimeDisplay,
                           DI::SignalBus& signalBus);

  void Initialize() override;
  // Also stops the refills still running: they belong to this level.
  void Dispose() override;

 private:
  Engine::Routine Refill(float value);

  TimeManager& _timeManager;
  GameManager::IGameManager& _gameManager;
  AsyncManager::AsyncManager& _asyncManager;
  DI::Lazy<FX::IFXPlayer> _fxPlayer;
  Engine::Prefab _timeIncreaseEffect;
  DI::Lazy<UI::IUITimeDisplay> _uiTimeDisplay;
  DI::SignalBus& _signalBus;
  std::vector<Engine::RoutineHandle> _refills;
  DI::Subscription _increaseLevelTime;
};

}  // namespace Game::Managers::TimeManager
