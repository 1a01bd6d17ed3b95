#pragma once
#include "kernel/Cameras/EVirtualLayer.h"
#include "platform/core/Math.h"
#include "platform/di/IFactory.h"
#include "platform/di/Subscription.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Game::Managers::InputManager {
class IInputManager;
}

namespace Game::AI {

// The player holds the worker: it dances above everything else and follows the finger, the grab
// offset shrinking every frame so that it slides under the finger; complete when the finger lifts.
// Started with no finger down, it keeps the worker still until one moves it.
class AIDragTask final : public AITask {
 public:
  using Factory = DI::IFactory<AIDragTask, Entities::Workers::IAIFacade&>;
  // The signal bus and the input manager come from the scope.
  static void BindFactory(DI::Container& container);

  AIDragTask(Entities::Workers::IAIFacade& workerFacade, DI::SignalBus& signalBus,
             Managers::InputManager::IInputManager& inputManager)
      : _workerFacade(workerFacade), _signalBus(signalBus), _inputManager(inputManager) {}

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  void OnMoved(Engine::Vec2 currentPosition);

  Entities::Workers::IAIFacade& _workerFacade;
  DI::SignalBus& _signalBus;
  Managers::InputManager::IInputManager& _inputManager;
  bool _cancelTask = false;
  Components::EVirtualLayer _lastLayer = Components::EVirtualLayer::Layer5;
  // From the finger to the worker.
  Engine::Vec2 _deltaPosition;
  DI::Subscription _moved;
  DI::Subscription _up;
};

}  // namespace Game::AI
