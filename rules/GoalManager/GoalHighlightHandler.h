#pragma once
#include <vector>

#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Game::Entities::Interactable {
class IInteractableTarget;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
}

namespace Game::Managers::GoalManager {

class GoalManager;

// Makes the objects the goals wait for blink in turn, left to right: the first pass 3 seconds of
// unpaused play after the level scene starts, then one every `timeout` seconds. An object leaves the
// list once it is done (its goal event, its finished task, its destruction), and that stops the pass
// under way.
class GoalHighlightHandler final : public DI::ITickable, public DI::IDisposable {
 public:
  static constexpr float FirstPassSeconds = 3;
  static constexpr float SecondsBetweenObjects = 0.1f;

  GoalHighlightHandler(float timeout, AsyncManager::AsyncManager& asyncManager,
                       GameManager::GamePauseManager& gamePauseManager, GoalManager& goalManager,
                       DI::SignalBus& signalBus, const Engine::ITime& time);
  ~GoalHighlightHandler() override;

  void Tick() override;
  void Dispose() override;

 private:
  using Target = Entities::Interactable::IInteractableTarget;

  bool IsListed(const Target* target) const;
  void Add(Target* target);
  void Remove(const Target* target);
  void AddOpenGoalTargets();
  void StartHighlight();
  void StopHighlight();
  static Engine::Routine Highlight(std::vector<Target*> targets);

  float _timeout;
  float _currentTime;
  std::vector<Target*> _goalTargets;
  Engine::RoutineHandle _highlightEnumerator;
  AsyncManager::AsyncManager& _asyncManager;
  GameManager::GamePauseManager& _gamePauseManager;
  GoalManager& _goalManager;
  const Engine::ITime& _time;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Managers::GoalManager
