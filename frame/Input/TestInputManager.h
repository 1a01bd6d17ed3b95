#pragma once
#include <memory>
#include <vector>

#include "frame/Input/IInputManager.h"
#include "frame/Input/InputFilter.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/di/IInitializable.h"
#include "platform/di/IInputTickable.h"
#include "platform/physics2d/PhysicsQuery.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine
namespace Render {
class Camera;
}
namespace UI {
class EventSystem;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::CameraManager {
class MainCamera;
}

namespace Game::Tests::Utils {

// The simulated pointer of the level auto-play, bound in place of the touch manager in a test
// scene. The harness clicks at world points; each input step the pointer picks the object under it
// (any collider, or its input proxy's target), tells hover changes with Out and Over, and a press
// or release of that step with Down or Up.
class TestInputManager final : public Managers::InputManager::IInputManager,
                               public DI::IInitializable,
                               public DI::IInputTickable {
 public:
  // All must outlive this.
  TestInputManager(Engine::Engine& engine, DI::SignalBus& signalBus, Managers::CameraManager::MainCamera& mainCamera,
                   Managers::AsyncManager::AsyncManager& asyncManager);
  ~TestInputManager() override;

  // Takes the world camera's view.
  void Initialize() override;
  void InputTick() override { Tick(); }
  void Tick();

  // Presses and releases at a world point: both arrive at the next tick.
  void Click(Engine::Vec3 position);
  // Presses at a world point, holds for `lengthSeconds` of frame time and releases, as a routine
  // on the async manager.
  void Click(float lengthSeconds, Engine::Vec3 position);

  Engine::Vec3 GetPointerPosition() const override;
  // True while a held click holds.
  bool IsPointerDown() const override;
  // True without filters, or for a filter object and its descendants.
  bool IsObjectAllowed(const Engine::GameObject* object) const override;
  bool IsPointerOverUI() const override { return false; }
  void SetFilters(std::vector<Engine::Handle<Engine::GameObject>> filters) override;

  // The object under the pointer since the last tick.
  Engine::GameObject* ActiveGameObject() const { return _activeGameObject.Get(); }

  // Shared with the held clicks still running, which may outlive the manager.
  struct Pointer {
    Engine::Vec3 Position;
    bool IsDown = false;
    bool IsDownOneFrame = false;
    bool IsUpOneFrame = false;
  };

 private:
  Engine::GameObject* Pick();
  ::UI::EventSystem* FindEventSystem() const;

  Engine::Engine& _engine;
  DI::SignalBus& _signalBus;
  Managers::CameraManager::MainCamera& _mainCamera;
  Managers::AsyncManager::AsyncManager& _asyncManager;
  std::shared_ptr<Pointer> _pointer = std::make_shared<Pointer>();
  Engine::Handle<Engine::GameObject> _activeGameObject;
  Managers::InputManager::InputFilter::Filters _filters;
  Engine::Handle<Render::Camera> _camera;
  Physics2D::PhysicsQuery _physics;
};

}  // namespace Game::Tests::Utils
