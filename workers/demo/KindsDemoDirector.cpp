/*
 * Drives a demo scene from Tick without a player. The first two ticks switch the game state; from
 * the third on, each tick first watches the workers, then places orders, and presses the free
 * clouds whenever the countdown runs out. Watch keeps one Round per worker name and moves it
 * forward as the worker's state changes, logging each stage once per round. Two flags outlive the
 * rounds and lead to the closing log line.
 */
#include "workers/demo/KindsDemoDirector.h"

#include "frame/Input/Signals/InputPreDownSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Workers/IHungryProvider.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/IWorkerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/EAIAnimationState.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "workers/worker/IWorkerView.h"
#include "workers/worker/WorkerFacade.h"
#include "workers/worker/WorkerView.h"

namespace Game::Managers::GameManager {

namespace {
using Entities::Enums::EWorkerState;
using Entities::Enums::EWorkerType;
}  // namespace

// The countdown starts at the full interval, so the first press comes one interval after the play
// has begun, not at once.
KindsDemoDirector::KindsDemoDirector(IGameManager& gameManager, WorkerManager::IWorkerManager& workers,
                                     TaskManager::TaskManager& tasks, DI::SignalBus& signalBus, Engine::World& world,
                                     const Engine::ITime& time, Engine::ILog& log, std::vector<std::string> orders,
                                     float pressEverySeconds)
    : _gameManager(gameManager),
      _workers(workers),
      _tasks(tasks),
      _signalBus(signalBus),
      _world(world),
      _time(time),
      _log(log),
      _orders(std::move(orders)),
      _pressEverySeconds(pressEverySeconds),
      _untilPress(pressEverySeconds) {}

void KindsDemoDirector::Tick() {
  // The briefing, then the play: the cloud picks what it serves, the workers come into play.
  if (_frames == 0) _gameManager.ChangeState(GameState::PreGameplay);
  if (_frames == 1) _gameManager.ChangeState(GameState::Gameplay);
  ++_frames;
  // The second tick raises the count to 2 and still stops here, so nothing is watched or ordered
  // in the ticks that change the state.
  if (_frames <= 2) return;
  Watch();
  Order();
  _untilPress -= _time.DeltaTime();
  if (_untilPress > 0) return;
  // Set afresh rather than added to, so the overshoot is dropped: with 2 s and frames of 0.3 s, a
  // press comes every seventh frame, 2.1 s apart.
  _untilPress = _pressEverySeconds;
  Press();
}

void KindsDemoDirector::Press() {
  for (Entities::Workers::IWorker* worker : _workers.GetAllWorkers()) {
    // A cloud that is not free is passed over and gets another chance at the next press.
    if (worker->GetWorkerType() != EWorkerType::Cloud || worker->GetWorkerState() != EWorkerState::Free) continue;
    Engine::GameObject& cloud = worker->GetSceneObject();
    _signalBus.Fire(InputManager::Signals::InputPreDownSignal{&cloud, cloud.Position().XY()});
  }
}

void KindsDemoDirector::Order() {
  for (const std::string& name : _orders) {
    Engine::GameObject* object = _world.FindByName(name);
    // Names are looked up again on each call, so an object that is absent now is simply tried
    // again on the next tick.
    if (!object) continue;
    for (auto* target : object->GetAll<TaskManager::ITaskTarget>()) {
      auto* interactable = dynamic_cast<Entities::Interactable::IInteractableTarget*>(target);
      if (!interactable || !interactable->IsInteractable()) continue;
      // As the auto-play orders: only when a worker is there to take it.
      if (_tasks.CheckTaskNotDuplicated(*target) && !_tasks.CheckFreeWorkerAvailable(*target).empty())
        _tasks.TryPushTask(*target, false);
    }
  }
}

void KindsDemoDirector::Watch() {
  for (Entities::Workers::IWorker* worker : _workers.GetAllWorkers()) {
    auto* facade = dynamic_cast<Entities::Workers::WorkerFacade*>(worker);
    if (!facade) continue;
    const std::string name = worker->GetSceneObject().Name();
    // The first sight of a name creates a Round with all stages false. Workers are told apart by
    // name alone, so watched workers need different names.
    Round& round = _rounds[name];
    const auto task = worker->GetCurrentTask();
    TaskManager::ITaskTarget* target = task ? task->GetTarget() : nullptr;
    const std::string targetName = target ? target->GetSceneObject().Name() : std::string();
    const bool working = facade->GetAnimationController().GetState() == Entities::Workers::EAIAnimationState::Working;
    if (worker->GetWorkerType() == EWorkerType::Cloud) {
      // The stages are taken in order, Left, then Worked, then home, and each flag keeps its line
      // from being logged again on later ticks.
      if (!round.Left && target && worker->GetWorkerState() == EWorkerState::Busy) {
        round.Left = true;
        _log.Info("KindsDemo: " + name + " flies from its geyser to " + targetName);
      }
      if (round.Left && !round.Worked && working) {
        round.Worked = true;
        _log.Info("KindsDemo: " + name + " works " + targetName);
      }
      // Being in the building counts only after work, or a cloud still waiting for its first job
      // would seem to have come home. Clearing the round lets the next flight be followed from the
      // start.
      if (round.Worked && worker->IsWorkerInBuilding()) {
        round = Round{};
        _cloudCameHome = true;
        _log.Info("KindsDemo: " + name + " is back in its geyser");
      }
      // Clouds end here; the hunger stages below are for other workers.
      continue;
    }
    auto* hunger = dynamic_cast<Entities::Workers::IHungryProvider*>(&facade->GetWorkerView());
    // Workers whose view knows no hunger have no round to show.
    if (!hunger) continue;
    if (!round.Worked && working && target) {
      round.Worked = true;
      _log.Info("KindsDemo: " + name + " works " + targetName);
    }
    // Gone from sight while hungry: home after its work, waiting to be fed.
    auto* view = dynamic_cast<Entities::Workers::WorkerView*>(&facade->GetWorkerView());
    // Hunger alone is not enough: the view must also be invisible, so a worker that is hungry but
    // still in sight stays at the Worked stage.
    if (round.Worked && !round.Hungry && hunger->IsHungry() && view && view->IsInvisible()) {
      round.Hungry = true;
      _log.Info("KindsDemo: " + name + " has vanished hungry");
    }
    // Being fed is read from hunger going away after the Hungry stage was reached, so a worker
    // that was never seen vanishing does not count.
    if (round.Hungry && !hunger->IsHungry()) {
      round = Round{};
      _dinosaurWasFed = true;
      _log.Info("KindsDemo: " + name + " is fed and back");
    }
  }
  // The flags stay set when rounds are cleared, so the two rounds may finish in either order and
  // many ticks apart; _shown keeps this line to a single log entry.
  if (_cloudCameHome && _dinosaurWasFed && !_shown) {
    _shown = true;
    _log.Info("KindsDemo: a cloud worked and came home, a dinosaur worked and was fed");
  }
}

}  // namespace Game::Managers::GameManager
