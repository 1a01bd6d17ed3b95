#pragma once
#include <optional>
#include <vector>

#include "frame/Input/IInputManager.h"
#include "frame/Input/InputFilter.h"
#include "frame/Input/InputManagerSettings.h"
#include "kernel/GameManager/GameState.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/IInputTickable.h"
#include "platform/di/Subscription.h"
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
namespace Game::Managers::CameraManager {
class MainCamera;
}
namespace Game::Managers::GameManager {
class IGameManager;
namespace Signals {
struct GameStateChangedSignal;
}
}  // namespace Game::Managers::GameManager

namespace Game::Managers::InputManager {

class PickRules;

class IUIElement;
namespace Signals {
struct InputDelaySignal;
struct InputFilterSignal;
struct InputToggleSignal;
struct InputUIBlockedSignal;
struct InputUIUnblockedSignal;
}  // namespace Signals

// The common part of the touch and mouse managers: picking through the world camera, the filter
// test, the input delay, the blocking interface panels and the input toggle. It ticks in the
// engine's input step, before the container ticks, so the input signals of a frame come first.
class InputManager : public IInputManager,
                     public DI::IInitializable,
                     public DI::IInputTickable,
                     public DI::IDisposable {
 public:
  // `gameManager` may be null (tests): the game state then follows GameStateChangedSignal alone.
  InputManager(Engine::Engine& engine, DI::SignalBus& signalBus, const InputManagerSettings& settings,
               CameraManager::MainCamera& mainCamera, const PickRules& picks, GameManager::IGameManager* gameManager);

  // Subscribes to the steering signals and takes the world camera.
  void Initialize() override;
  void InputTick() override { Tick(); }
  virtual void Tick() {}
  void Dispose() override;
  virtual void OnGameStateChanged(const GameManager::Signals::GameStateChangedSignal& signal);

  void OnInputToggle(const Signals::InputToggleSignal& signal);
  void OnInputUIBlocked(const Signals::InputUIBlockedSignal& signal);
  void OnInputUIUnblocked(const Signals::InputUIUnblockedSignal& signal);

  // The filter test with the toggle: nothing is allowed while input is switched off.
  bool IsObjectAllowed(const Engine::GameObject* object) const override;
  void SetFilters(std::vector<Engine::Handle<Engine::GameObject>> filters) override;

  // Seconds of ignored input left.
  float Delay() const { return _delay; }

 protected:
  bool IsUIBlocked() const { return !_uiElements.empty(); }
  // The object to target under a screen point: none without an event system, over the interface,
  // without a camera, or when nothing allowed is hit. Workers first, or other objects first.
  Engine::GameObject* Raycast(Engine::Vec2 screenPoint, bool workersFirst);
  // World point of a screen point through the world camera; none without a camera.
  std::optional<Engine::Vec2> ScreenToWorld(Engine::Vec2 screenPoint) const;
  bool IsScreenPointOverUI(Engine::Vec2 screenPoint) const;
  GameManager::GameState CurrentGameState() const;

  Engine::Engine& _engine;
  DI::SignalBus& _signalBus;
  const InputManagerSettings& _settings;
  CameraManager::MainCamera& _mainCamera;
  const PickRules& _picks;
  GameManager::IGameManager* _gameManager;
  Engine::Handle<Render::Camera> _camera;
  std::vector<IUIElement*> _uiElements;
  bool _inputToggle = false;
  float _delay = 0;
  InputFilter::Filters _filters;

 private:
  ::UI::EventSystem* FindEventSystem() const;
  std::vector<Physics2D::Collider2D*> Pickable(std::vector<Physics2D::Collider2D*> hits) const;

  mutable Physics2D::PhysicsQuery _physics;
  mutable Engine::Handle<::UI::EventSystem> _eventSystem;
  GameManager::GameState _lastSignalledState = GameManager::GameState::Empty;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Managers::InputManager
