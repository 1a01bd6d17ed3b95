#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/InputFilter.h"
#include "kernel/GameManager/GameState.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"
#include "platform/gamepad/DeviceStyle.h"
#include "platform/physics2d/PhysicsQuery.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Component;
class Engine;
class GameObject;
}  // namespace Engine
namespace Gamepad {
class GamepadAction;
class GamepadDevice;
class GamepadSystem;
}  // namespace Gamepad
namespace Game::Managers::GameManager {
class IGameManager;
class GamePauseManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::InputManager {
struct InputManagerSettings;
class PickRules;
}  // namespace Game::Managers::InputManager
namespace Game::Managers::PuzzleManager {
class IPuzzleManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI::Windows {
class IOpenedWindows;
}
namespace Game::UserSettings {
class ControllSettings;
}

namespace Game::Managers::GamepadInputManager {

class InputButtonBindings;

// Gamepad play by focus: one object of the level is focused; the stick or d-pad moves the focus to
// the nearest suitable object in the pushed direction (a cone of ±60°), and the first face button
// plays a whole tap on it with the touch manager's signals. Every action also fires a key signal,
// and the attach state is announced for glyphs and hints. It runs beside the touch manager, in the
// container ticks.
class GamepadInputManager final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  static constexpr float TargetSearchRadius = 60;
  static constexpr float RefreshSeconds = 0.3f;

  struct Collaborators {
    Engine::Engine& Runtime;
    DI::SignalBus& Bus;
    Gamepad::GamepadSystem& Pads;
    InputButtonBindings& Bindings;
    GameManager::GamePauseManager& Pause;
    const InputManager::InputManagerSettings& InputSettings;
    UI::Windows::IOpenedWindows& Windows;
    SaveManager::ISaveManager& Saves;
    UserSettings::ControllSettings& Controls;
    // What picking knows of the higher subsystems' kinds.
    const InputManager::PickRules& Picks;
    // Optional: without the state machine the state follows GameStateChangedSignal alone; without
    // the jigsaw records no level counts as having its piece found.
    GameManager::IGameManager* States = nullptr;
    PuzzleManager::IPuzzleManager* Puzzles = nullptr;
  };

  explicit GamepadInputManager(Collaborators collaborators);
  ~GamepadInputManager() override;

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  bool IsAttached() const { return _isAttached; }
  bool IsGamepadConnected();
  // The first face button of the active device is held.
  bool IsPointerDown() const;
  // The focus's world position; the far-left "no pointer" point without a focus.
  Engine::Vec3 GetPointerPosition() const;
  void SetFilters(std::vector<Engine::Handle<Engine::GameObject>> filters) { _filters = std::move(filters); }
  void SetDelay() { _delay = RefreshSeconds; }
  // The hover step: acts only on the focus, after a wait of 2.5 s of frame time.
  void SetHoveredObject(Engine::GameObject* object);

  Engine::GameObject* Focus() const { return _currentGameObject.Get(); }
  const std::vector<Engine::Handle<Engine::GameObject>>& Candidates() const { return _availableGameobjects; }
  // The filter test without the toggle.
  bool IsObjectAllowed(const Engine::GameObject* object) const;
  // Candidates in direction `direction` from `origin`: the nearest with a bearing inside the cone.
  Engine::GameObject* FindNearestObject(const Engine::GameObject* origin, Engine::Vec2 direction) const;
  // The bearing of `to` seen from `from`, degrees 0..360: down 0, right 90, up 180, left 270.
  static float Bearing(Engine::Vec2 from, Engine::Vec2 to);
  // The angle of a direction measured like Bearing.
  static float DirectionAngle(Engine::Vec2 direction);
  // Whether a bearing lies in the cone around a direction angle: two windows of 60° from
  // angle ± 60° (each brought into 0..360), which near the zero bearing leave a gap.
  static bool IsInCone(float directionAngle, float bearing);

 private:
  struct DeviceInfo {
    int64_t Id = 0;
    Gamepad::DeviceStyle Style = Gamepad::DeviceStyle::Unknown;
  };

  GameManager::GameState CurrentGameState() const;
  const Gamepad::GamepadDevice* InputDevice() const;
  void Attach(const Gamepad::GamepadDevice& device);
  void OnButtonPressed();
  void Navigate(PlayerActionTypes type, Engine::GameObject& window);
  void GetCurrentGameobject();
  void FindAvailableGameobjects();
  void Confirm();
  void RememberController(const Engine::GameObject* object);
  bool IsTutorialWindowShowing() const;
  std::string ActiveProfileName() const;

  Collaborators _c;
  float _delay = 0.25f;
  float _pressDelay = 2.5f;
  std::vector<Engine::Handle<Engine::GameObject>> _availableGameobjects;
  Engine::Handle<Engine::GameObject> _currentGameObject;
  Engine::Handle<Engine::Component> _currentStateController;
  bool _isAttached = false;
  bool _isGamepadConnected = false;
  bool _isSomeWindowOpen = false;
  bool _isTutorialWindowOpen = false;
  bool _isWorkerBlocked = false;
  std::optional<DeviceInfo> _currentInputDevice;
  std::optional<int64_t> _inputDevice;
  InputManager::InputFilter::Filters _filters;
  std::string _profileName;
  int _currentLevel = 0;
  std::vector<std::pair<PlayerActionTypes, Gamepad::GamepadAction*>> _playerActions;
  GameManager::GameState _lastSignalledState = GameManager::GameState::Empty;
  mutable Physics2D::PhysicsQuery _physics;
  std::vector<DI::Subscription> _subscriptions;
  Engine::Subscription _attachListener;
  Engine::Subscription _detachListener;
};

}  // namespace Game::Managers::GamepadInputManager
