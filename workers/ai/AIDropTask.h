#pragma once
#include "platform/core/Math.h"
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine
namespace Physics2D {
class PhysicsQuery;
}
namespace Game::Managers::CameraManager {
class MainCamera;
}
namespace Game::Managers::InputManager {
class IInputManager;
struct InputManagerSettings;
}  // namespace Game::Managers::InputManager
namespace Game::Managers::TaskManager {
class TaskManager;
}

namespace Game::AI {

// The player let go of a dragged worker: over an object that takes dropped workers now, the worker is
// given a drop task on it; anywhere else it flies back to where it was picked up.
class AIDropTask final : public AITask {
 public:
  using Factory = DI::IFactory<AIDropTask, Engine::Vec2>;
  // World units per second of the flight back.
  static constexpr float ReturnSpeed = 20;
  // The main camera, the input manager and its settings, the task manager and the signal bus come
  // from the scope; `engine` (its world, screen and frame time) must outlive it.
  static void BindFactory(DI::Container& container, Engine::Engine& engine);

  AIDropTask(Engine::Vec2 lastPosition, Managers::CameraManager::MainCamera& mainCamera,
             Managers::InputManager::IInputManager& inputManager,
             const Managers::InputManager::InputManagerSettings& inputManagerSettings,
             Managers::TaskManager::TaskManager& taskManager, DI::SignalBus& signalBus, Engine::Engine& engine);

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;
  float LastTime() const override { return 0.1f; }

  // The object a worker released at `touchPosition` lands on; none when the interface has no event
  // system or the pointer is over one of its elements.
  Engine::GameObject* FindDropTarget(Engine::Vec2 touchPosition) const;
  // Of the colliders within `radius` of `center`, the nearest object to `touchPosition` (in
  // hundredths of a unit, the earlier hit kept on a tie) that takes a dropped worker now. Hits on a
  // worker count for nothing; a hit on an input proxy stands for the proxy's target.
  static Engine::GameObject* FindDropTarget(Physics2D::PhysicsQuery& physics, Engine::Vec2 center,
                                            Engine::Vec2 touchPosition, float radius);

 private:
  Engine::Vec2 _lastPosition;
  Managers::CameraManager::MainCamera& _mainCamera;
  Managers::InputManager::IInputManager& _inputManager;
  const Managers::InputManager::InputManagerSettings& _inputManagerSettings;
  Managers::TaskManager::TaskManager& _taskManager;
  DI::SignalBus& _signalBus;
  Engine::Engine& _engine;
  bool _isDrop = false;
};

}  // namespace Game::AI
