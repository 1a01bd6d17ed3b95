/*
 * Turns the state of the pads into signals for the game. Initialize subscribes; after that Tick
 * works in a fixed order: attach or detach, key signals and window navigation, then, in Gameplay
 * only, the focus and the tap. GetCurrentGameobject chooses the focus from the list that
 * FindAvailableGameobjects rebuilds, and FindNearestObject narrows that list by direction,
 * distance and filter. These steps share the focus, the candidates and the window flags, and a
 * signal handler may change some of them on the way, so several values are read again after a
 * signal.
 */
#include "frame/Gamepad/GamepadInputManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Gamepad/ControllSettings.h"
#include "frame/Gamepad/InputButtonBindings.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/InputManagerSettings.h"
#include "frame/Input/InputProxy.h"
#include "frame/Input/PickRules.h"
#include "frame/Input/RaycastHit2DComparer.h"
#include "frame/Input/Signals/CheckGamepadSignal.h"
#include "frame/Input/Signals/GameobjectAvailableSignal.h"
#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "frame/Input/Signals/GamepadRaycastSignal.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/Signals/InputFilterSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Input/Signals/InputKeyUpSignal.h"
#include "frame/Input/Signals/InputMovedSignal.h"
#include "frame/Input/Signals/InputOutSignal.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/InputPreMovedSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "frame/Input/Signals/InputUpSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IFocusableState.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Puzzle/IPuzzlePart.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/Engine.h"
#include "platform/di/SignalBus.h"
#include "platform/gamepad/GamepadSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/EventSystem.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/SaveStorageReference.h"

namespace Game::Managers::GamepadInputManager {

using Entities::Interactable::IStateController;
using Entities::Interactable::IFocusableState;
using GameManager::GameState;
using InputManager::RaycastHit2DComparer;
namespace InputSignals = InputManager::Signals;

namespace {

constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into 0..360 with both ends allowed: −90 becomes 270 and 450 becomes 90, while
// 360 stays 360 and is not folded to 0.
float Wrap360(float degrees) {
  while (degrees < 0) degrees += 360;
  while (degrees > 360) degrees -= 360;
  return degrees;
}

IStateController* ControllerOn(const Engine::GameObject* object) {
  return object ? object->Get<IStateController>() : nullptr;
}

// The checked cast: a current state the focus cannot read is none here, never an error.
IFocusableState* FocusableStateOf(const IStateController* controller) {
  return controller ? dynamic_cast<IFocusableState*>(controller->GetCurrentState()) : nullptr;
}

// A worker, or a drop target whose current state accepts drops. SetHoveredObject sends no hover
// signals for these.
bool IsHoldable(const Engine::GameObject* object) {
  if (!object) return false;
  if (RaycastHit2DComparer::IsWorker(object)) return true;
  auto* droppable = object->Get<Entities::Interactable::IDroppableTarget>();
  return droppable && droppable->IsDroppableState();
}

}  // namespace

// The action list is copied once, so an action added to the bindings later is not polled.
GamepadInputManager::GamepadInputManager(Collaborators collaborators)
    : _c(collaborators), _playerActions(collaborators.Bindings.AllActions()), _physics(collaborators.Runtime.GetWorld()) {}

// The subscribed lambdas capture this, so they must be gone before the members are.
GamepadInputManager::~GamepadInputManager() { Dispose(); }

void GamepadInputManager::Initialize() {
  auto& bus = _c.Bus;
  _subscriptions.push_back(bus.Subscribe<UI::Windows::Signals::InputWindowsSignal>(
      [this](const UI::Windows::Signals::InputWindowsSignal& s) {
        // While no pad is attached the window flags stay as they were; OnButtonPressed reads the
        // open-window flag afresh at each press.
        if (!_isAttached) return;
        _isSomeWindowOpen = s.IsWindowOpen;
        _isTutorialWindowOpen = IsTutorialWindowShowing();
      }));
  _subscriptions.push_back(bus.Subscribe<InputSignals::GamepadRaycastSignal>(
      [this](const InputSignals::GamepadRaycastSignal& s) {
        // A radius of zero or less turns this pick off.
        if (!(_c.InputSettings.RaycastRadius > 0)) return;
        auto hits = _physics.QueryCircle(s.GameobjectPosition, _c.InputSettings.RaycastRadius);
        std::erase_if(hits, [this](const Physics2D::Collider2D* c) { return !_c.Picks.IsPickable(c->GetGameObject()); });
        if (hits.empty()) return;
        // The stable sort keeps the query's order among hits the comparer holds equal, so the
        // choice of the front hit does not waver between them.
        std::stable_sort(hits.begin(), hits.end(), RaycastHit2DComparer(_c.Picks, false));
        Engine::GameObject* target = &hits.front()->GetGameObject();
        // A proxy collider is replaced by the object it points to, so the press reaches that
        // object and not the collider's own.
        if (auto* proxy = target->Get<InputManager::InputProxy>()) target = proxy->Target.Get();
        _c.Bus.Fire(InputSignals::InputPreDownSignal{target, {}});
      }));
  _subscriptions.push_back(bus.Subscribe<GameManager::Signals::GameStateChangedSignal>(
      [this](const GameManager::Signals::GameStateChangedSignal& s) {
        // Stored before the early return, because CurrentGameState falls back on it even when a
        // pad is attached already.
        _lastSignalledState = s.NewGameState;
        if (_isAttached || !_c.Controls.Gamepad() || _c.Pads.Devices().empty()) return;
        Attach(*_c.Pads.Devices().front());
        // The pad is attached in whatever state was signalled, but the candidates and the
        // profile's level are only gathered on entering Gameplay.
        if (s.NewGameState != GameState::Gameplay) return;
        FindAvailableGameobjects();
        _profileName = ActiveProfileName();
        if (auto* storage = _c.Saves.GetActiveStorage()) _currentLevel = storage->GetCurrentLevel();
        _isTutorialWindowOpen = IsTutorialWindowShowing();
      }));
  // Answers a query with the present attach state, so a listener that came too late for the
  // original signal can still catch up.
  _subscriptions.push_back(bus.Subscribe<InputSignals::CheckGamepadSignal>([this] {
    if (!_isAttached || !_c.Controls.Gamepad()) {
      _c.Bus.Fire(InputSignals::GamepadDisconnectSignal{});
      return;
    }
    _c.Bus.Fire(InputSignals::GamepadIsAtachedSignal{_currentInputDevice ? _currentInputDevice->Style
                                                                         : Gamepad::DeviceStyle::Unknown});
  }));
  // The new list replaces the old one whole; nothing is merged.
  _subscriptions.push_back(bus.Subscribe<InputSignals::InputFilterSignal>(
      [this](const InputSignals::InputFilterSignal& s) { _filters = s.Filters; }));

  // Only marks a pad as connected. Attaching is left to Tick or to a game state change, which also
  // check the user's switch.
  _attachListener = _c.Pads.AddDeviceAttachedListener([this](Gamepad::GamepadDevice&) { _isGamepadConnected = true; });
  // The removal of any pad detaches, whichever one was attached. If another is still listed, the
  // next Tick attaches the first of them.
  _detachListener = _c.Pads.AddDeviceDetachedListener([this](Gamepad::GamepadDevice& device) {
    if (!_c.Controls.Gamepad()) return;
    _currentInputDevice = DeviceInfo{device.Id(), device.Style()};
    _isGamepadConnected = false;
    _c.Bus.Fire(InputSignals::GamepadDisconnectSignal{});
    _isAttached = false;
  });
  // Gives the fallback state a starting value, since a signal fired before this point was not
  // heard.
  if (_c.States) _lastSignalledState = _c.States->GetCurrentState();
}

void GamepadInputManager::Dispose() {
  _subscriptions.clear();
  _attachListener.Unsubscribe();
  _detachListener.Unsubscribe();
}

GameState GamepadInputManager::CurrentGameState() const {
  return _c.States ? _c.States->GetCurrentState() : _lastSignalledState;
}

// The pad is kept as an id and looked up at each use, so callers must allow for null.
const Gamepad::GamepadDevice* GamepadInputManager::InputDevice() const {
  return _inputDevice ? _c.Pads.FindDevice(*_inputDevice) : nullptr;
}

void GamepadInputManager::Attach(const Gamepad::GamepadDevice& device) {
  _currentInputDevice = DeviceInfo{device.Id(), device.Style()};
  _isAttached = true;
  _c.Bus.Fire(InputSignals::GamepadIsAtachedSignal{device.Style()});
}

// Detaching is announced once, when the device list or the user's switch goes away; later ticks
// find _isAttached false and return quietly.
void GamepadInputManager::Tick() {
  if (!_c.Pads.HasDeviceList() || !_c.Controls.Gamepad()) {
    if (_isAttached) {
      _c.Bus.Fire(InputSignals::GamepadDisconnectSignal{});
      _isAttached = false;
    }
    return;
  }
  // The active pad, whose stick and buttons are read, may differ from the attached one, which is
  // the first in the list and sets the announced style.
  auto* active = _c.Pads.ActiveDevice();
  _inputDevice = active ? std::optional<int64_t>(active->Id()) : std::nullopt;
  if (!_isAttached && !_c.Pads.Devices().empty()) Attach(*_c.Pads.Devices().front());
  if (!_isAttached) return;
  GameState state = CurrentGameState();
  if (state == GameState::LevelLoading) return;

  OnButtonPressed();
  // The state is read again because a key handler may just have left Gameplay. Keys are signalled
  // in the other states too, LevelLoading excepted; focus and taps are for Gameplay alone.
  if (CurrentGameState() != GameState::Gameplay) return;

  Engine::GameObject* focus = _currentGameObject.Get();
  if (!focus || !focus->ActiveInHierarchy()) GetCurrentGameobject();
  if (auto* controller = dynamic_cast<IStateController*>(_currentStateController.Get())) {
    // A focused object whose state has come off the path calls for a new look at the focus at
    // once, without waiting for the timer.
    IFocusableState* base = FocusableStateOf(controller);
    if (base && !base->IsAttachedToPath()) GetCurrentGameobject();
  }
  // The countdown stands before the pause check, so it runs on while the game is paused.
  if (_delay > 0) _delay -= _c.Runtime.Time().DeltaTime();
  if (_isTutorialWindowOpen) GetCurrentGameobject();
  const Gamepad::GamepadDevice* device = InputDevice();
  if (!device || !device->IsActive()) return;
  // A tutorial window keeps the pad working through the pause, so that the player can carry out
  // the step it asks for.
  if (_c.Pause.IsPaused() && !_isTutorialWindowOpen) return;
  // A held stick moves the focus once per RefreshSeconds, not once per frame: 0.3 s is about 18
  // frames at 60 per second.
  if (_delay <= 0) {
    GetCurrentGameobject();
    _delay = RefreshSeconds;
  }
  // Comes after the refresh, so the tap lands on the focus chosen in this same tick.
  if (device->WasPressed(Gamepad::Control::FaceButton1)) Confirm();
}

void GamepadInputManager::OnButtonPressed() {
  // Presses first, then releases: a release of Accept comes after every key-down of its frame.
  for (auto& [type, action] : _playerActions) {
    if (!action->WasPressed()) continue;
    _isSomeWindowOpen = _c.Windows.HasOpenedWindows();
    // The top window is noted before the signal and compared after it, since a key handler may
    // open or close windows.
    Engine::Handle<Engine::GameObject> top = _c.Windows.TopWindowObject();
    _c.Bus.Fire(InputSignals::InputKeyDownSignal{type, _isSomeWindowOpen});
    // A key that opened or closed a window has done its work: the window now on top never sees it.
    if (top && top.Get() == _c.Windows.TopWindowObject()) Navigate(type, *top.Get());
  }
  for (auto& [type, action] : _playerActions) {
    // Only Up and Down report a key-up. A release of Accept becomes an InputPreUpSignal without a
    // target, and other releases are silent.
    if (!action->WasReleased()) continue;
    if (type == PlayerActionTypes::Down || type == PlayerActionTypes::Up)
      _c.Bus.Fire(InputSignals::InputKeyUpSignal{type, _isSomeWindowOpen});
    if (type == PlayerActionTypes::Accept) _c.Bus.Fire(InputSignals::InputPreUpSignal{});
  }
}

void GamepadInputManager::Navigate(PlayerActionTypes type, Engine::GameObject& window) {
  // The window on top takes the pad's directions and accept through the interface's selection,
  // after the key signal, so a window's own key action sees the selection as it was.
  ::UI::EventSystem* events = nullptr;
  // The first active event system takes the move; with none, the press has only its key signal.
  for (auto* system : _c.Runtime.GetWorld().FindAll<::UI::EventSystem>())
    if (system->IsActiveAndEnabled()) {
      events = system;
      break;
    }
  if (!events) return;
  switch (type) {
    case PlayerActionTypes::Up: events->Move(::UI::MoveDirection::Up, window); break;
    case PlayerActionTypes::Down: events->Move(::UI::MoveDirection::Down, window); break;
    case PlayerActionTypes::Left: events->Move(::UI::MoveDirection::Left, window); break;
    case PlayerActionTypes::Right: events->Move(::UI::MoveDirection::Right, window); break;
    case PlayerActionTypes::Accept: events->Submit(window); break;
    default: break;
  }
}

// The handle holds a Component, so the interface is cast across to it, and Tick casts it back. An
// object without a controller clears the handle.
void GamepadInputManager::RememberController(const Engine::GameObject* object) {
  auto* controller = ControllerOn(object);
  _currentStateController = dynamic_cast<Engine::Component*>(controller);
}

// Settles the focus in one of three ways: the first candidate when the present focus will not do,
// the nearest one in the pushed direction when the stick is off centre, or else no change. Without
// a pad the direction is zero, which rules out the second way.
void GamepadInputManager::GetCurrentGameobject() {
  const Gamepad::GamepadDevice* device = InputDevice();
  Engine::Vec2 d = device ? device->Direction() : Engine::Vec2{};

  Engine::GameObject* object = _currentGameObject.Get();
  if (object && !object->ActiveInHierarchy()) {
    // The state change switched the focus off: focus the object of the owner's current state.
    auto* owner = ControllerOn(object->Parent());
    // With no parent, controller or current state the object becomes null, and the signal then
    // reports that nothing is focused. The code below goes on to look for a first candidate.
    auto* state = owner ? owner->GetCurrentState() : nullptr;
    object = state ? state->GetGameObject() : nullptr;
    _c.Bus.Fire(InputSignals::GameobjectAvailableSignal{object});
  }

  Engine::Handle<Engine::GameObject> result = object;
  IFocusableState* base = FocusableStateOf(ControllerOn(object));
  // An object whose state cannot be read as focusable keeps the focus here; only a readable state
  // that is not authored as interactable gives it up. An open tutorial window forces a new choice
  // on each call.
  if (!object || (base && !base->IsAuthoredInteractable()) || _isTutorialWindowOpen) {
    FindAvailableGameobjects();
    result = _availableGameobjects.empty() ? Engine::Handle<Engine::GameObject>() : _availableGameobjects.front();
    if (result) RememberController(result.Get());
    _c.Bus.Fire(InputSignals::GameobjectAvailableSignal{result});
  } else if (d.x * d.x + d.y * d.y >= 1e-10f) {
    FindAvailableGameobjects();
    // When nothing lies that way the focus stays where it is. The signal goes out only when the
    // focus really changes.
    if (Engine::GameObject* found = FindNearestObject(object, d)) {
      result = found;
      if (result.Get() != _currentGameObject.Get()) _c.Bus.Fire(InputSignals::GameobjectAvailableSignal{result});
    }
    RememberController(result.Get());
  }
  _currentGameObject = result;
}

// Rebuilds the list from scratch. The order matters, because GetCurrentGameobject takes the front
// entry as its default focus.
void GamepadInputManager::FindAvailableGameobjects() {
  _availableGameobjects.clear();
  auto& world = _c.Runtime.GetWorld();
  for (auto* controller : world.FindAll<IStateController>()) {
    auto* component = dynamic_cast<Engine::Component*>(controller);
    IFocusableState* base = FocusableStateOf(controller);
    if (!component || !base) continue;
    Engine::GameObject& object = component->GetGameObject();
    // Under a tutorial window the filters alone decide, and path, light and interactable state are
    // not asked.
    if (_isTutorialWindowOpen) {
      if (IsObjectAllowed(&object)) _availableGameobjects.emplace_back(&object);
      continue;
    }
    // One of the three is enough to count as reachable, but the tests on the next line must all
    // hold. The filters are left to FindNearestObject here.
    bool reachable = base->IsPathAvailable() || base->IsGamepadTargetPathAvailable() || _c.Pads.ChooseInactiveObjects;
    if (reachable && base->IsInteractable() && object.Name() != "VillagerBuilding" && base->IsLightRealAvailable())
      _availableGameobjects.emplace_back(&object);
  }
  // The puzzle piece is added last, so it becomes the default focus only when no controller
  // qualified. Without the puzzle records the piece's own collected flag decides.
  if (_c.Puzzles && _c.Puzzles->CheckPuzzleCollectedOnLevel(_profileName, _currentLevel)) return;
  auto* piece = world.FindFirst<Entities::Puzzle::IPuzzlePart>();
  auto* pieceComponent = dynamic_cast<Engine::Component*>(piece);
  if (pieceComponent && !piece->IsPuzzleCollected()) _availableGameobjects.emplace_back(&pieceComponent->GetGameObject());
}

bool GamepadInputManager::IsObjectAllowed(const Engine::GameObject* object) const {
  return InputManager::InputFilter::Allows(_filters, object);
}

// The y is negated so that down is 0: right (1, 0) gives atan2(1, 0) = 90, up (0, 1) gives 180,
// and left (−1, 0) gives −90, wrapped to 270. A zero direction also gives 0, so callers must rule
// it out first.
float GamepadInputManager::DirectionAngle(Engine::Vec2 d) {
  if (std::fabs(d.x) < 1e-7f && std::fabs(d.y) < 1e-7f) return 0;
  return Wrap360(std::atan2(d.x, -d.y) * RadToDeg);
}

float GamepadInputManager::Bearing(Engine::Vec2 from, Engine::Vec2 to) {
  // The z angle of the rotation that turns "up" onto from − to.
  Engine::Vec2 v = from - to;
  // Since v points back to the origin, this is DirectionAngle's formula applied to to − from, and
  // the two angles can be compared. From (0, 0) to (3, 0), v is (−3, 0) and the result is atan2(3,
  // 0) = 90.
  return Wrap360(std::atan2(-v.x, v.y) * RadToDeg);
}

// Each half of the cone is tested by itself because wrapping can put lo above hi. For a = 90 the
// halves are 90..150 and 30..90; for a = 0, lo is 300 and hi is 60, giving 0..60 and 300..360.
bool GamepadInputManager::IsInCone(float a, float b) {
  float lo = Wrap360(a - TargetSearchRadius);
  float hi = Wrap360(a + TargetSearchRadius);
  return (hi - TargetSearchRadius <= b && b <= hi) || (lo <= b && b <= lo + TargetSearchRadius);
}

// Inside the cone distance alone decides, not how well the angle fits. Pushing right from (0, 0),
// a candidate at (1, 1) has bearing 135 and distance 1.41, so it wins over one straight ahead at
// (2, 0).
Engine::GameObject* GamepadInputManager::FindNearestObject(const Engine::GameObject* origin, Engine::Vec2 d) const {
  if (!origin) return nullptr;
  float a = DirectionAngle(d);
  Engine::Vec2 from = origin->Position().XY();
  float best = std::numeric_limits<float>::max();
  Engine::GameObject* found = nullptr;
  for (const auto& handle : _availableGameobjects) {
    Engine::GameObject* candidate = handle.Get();
    if (!candidate || candidate == origin || !IsObjectAllowed(candidate)) continue;
    Engine::Vec2 at = candidate->Position().XY();
    float b = Bearing(from, at);
    float r = (at - from).Length();
    // An object at the very same spot has no direction and is passed over. The strict comparison
    // leaves a tie to the earlier candidate.
    if (IsInCone(a, b) && r != 0 && r < best) {
      best = r;
      found = candidate;
    }
  }
  return found;
}

// Plays press, move and release within one call. A worker gets a moved signal and ends with an out
// signal; other objects end with down and up.
void GamepadInputManager::Confirm() {
  // The copy keeps one target for the whole tap, even if a handler changes the focus between two
  // signals.
  Engine::Handle<Engine::GameObject> focus = _currentGameObject;
  if (!focus) {
    _c.Bus.Fire(InputSignals::InputPreDownSignal{});
    return;
  }
  bool isWorker = RaycastHit2DComparer::IsWorker(focus.Get());
  if (!_isWorkerBlocked && isWorker) _isWorkerBlocked = true;
  Engine::Vec2 at = focus->Position().XY();
  _c.Bus.Fire(InputSignals::InputPreDownSignal{focus, at});
  _c.Bus.Fire(InputSignals::InputPreMovedSignal{focus, at});
  if (_isWorkerBlocked) _c.Bus.Fire(InputSignals::InputMovedSignal{focus, at});
  _c.Bus.Fire(InputSignals::InputPreUpSignal{focus});
  if (isWorker && _isWorkerBlocked) {
    _c.Bus.Fire(InputSignals::InputOutSignal{focus});
    _isWorkerBlocked = false;
    // Dropping the focus after a worker makes the next Gameplay tick choose a new one.
    _currentGameObject.Reset();
  } else {
    _c.Bus.Fire(InputSignals::InputDownSignal{focus});
    _c.Bus.Fire(InputSignals::InputUpSignal{focus});
  }
}

void GamepadInputManager::SetHoveredObject(Engine::GameObject* object) {
  if (object != _currentGameObject.Get()) return;
  // Each call takes one frame's time off the wait, so this expects to be called once per frame:
  // 2.5 s is about 150 calls at 60 per second.
  if (_pressDelay > 0) {
    _pressDelay -= _c.Runtime.Time().DeltaTime();
    return;
  }
  // Out goes before over, so a listener sees the old hover end before the new one starts. With
  // null and no focus neither is fired.
  if (_currentGameObject && !IsHoldable(_currentGameObject.Get())) _c.Bus.Fire(InputSignals::InputOutSignal{object});
  if (IsHoldable(object)) return;
  _currentGameObject = object;
  if (object) _c.Bus.Fire(InputSignals::InputOverSignal{object});
}

// Also looks at the device list, for a pad that was there before the attach listener was added.
// The answer is stored, so the call is not const.
bool GamepadInputManager::IsGamepadConnected() {
  if (!_c.Pads.Devices().empty()) _isGamepadConnected = true;
  return _isGamepadConnected;
}

bool GamepadInputManager::IsPointerDown() const {
  auto* device = _c.Pads.ActiveDevice();
  return device && device->IsPressed(Gamepad::Control::FaceButton1);
}

Engine::Vec3 GamepadInputManager::GetPointerPosition() const {
  auto* focus = _currentGameObject.Get();
  return focus ? focus->Position() : InputManager::IInputManager::NoPointer;
}

bool GamepadInputManager::IsTutorialWindowShowing() const { return _c.Windows.IsTutorialWindowShowing(); }

std::string GamepadInputManager::ActiveProfileName() const {
  auto reference = _c.Saves.GetActiveStorageReference();
  return reference ? reference->DisplayName : std::string();
}

}  // namespace Game::Managers::GamepadInputManager
