/*
 * Finds the game object to target under a screen point and keeps the state that steers input.
 * Signals subscribed in Initialize maintain that state: filters, toggle, delay, blocking panels
 * and the last game state. Raycast checks the interface, converts the point through the camera,
 * queries physics, drops what the pick rules refuse, ranks the rest and applies the filter to the
 * front object. It does not consult the delay or the blocking panels; those are available to
 * derived managers, which supply the real Tick.
 */
#include "frame/Input/InputManager.h"

#include <algorithm>

#include "frame/Cameras/MainCamera.h"
#include "frame/Input/InputProxy.h"
#include "frame/Input/PickRules.h"
#include "frame/Input/RaycastHit2DComparer.h"
#include "frame/Input/Signals/InputDelaySignal.h"
#include "frame/Input/Signals/InputFilterSignal.h"
#include "frame/Input/Signals/InputToggleSignal.h"
#include "frame/Input/Signals/InputUIBlockedSignal.h"
#include "frame/Input/Signals/InputUIUnblockedSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/core/Engine.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace Game::Managers::InputManager {

using GameManager::GameState;
using GameManager::Signals::GameStateChangedSignal;

InputManager::InputManager(Engine::Engine& engine, DI::SignalBus& signalBus, const InputManagerSettings& settings,
                           CameraManager::MainCamera& mainCamera, const PickRules& picks,
                           GameManager::IGameManager* gameManager)
    : _engine(engine),
      _signalBus(signalBus),
      _settings(settings),
      _mainCamera(mainCamera),
      _picks(picks),
      _gameManager(gameManager),
      _physics(engine.GetWorld()) {}

void InputManager::Initialize() {
  // The callbacks capture this, so the subscriptions must not outlive the manager; Dispose drops
  // them all.
  _subscriptions.push_back(_signalBus.Subscribe<Signals::InputUIBlockedSignal>(
      [this](const Signals::InputUIBlockedSignal& s) { OnInputUIBlocked(s); }));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::InputUIUnblockedSignal>(
      [this](const Signals::InputUIUnblockedSignal& s) { OnInputUIUnblocked(s); }));
  _subscriptions.push_back(_signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    // Stored before the virtual handler runs, so an override that asks for the current state
    // without a game manager already sees the new one.
    _lastSignalledState = s.NewGameState;
    OnGameStateChanged(s);
  }));
  _subscriptions.push_back(
      _signalBus.Subscribe<Signals::InputToggleSignal>([this](const Signals::InputToggleSignal& s) { OnInputToggle(s); }));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::InputFilterSignal>(
      [this](const Signals::InputFilterSignal& s) { _filters = s.Filters; }));
  // A new delay replaces the remaining one instead of adding to it: with 2 seconds left, a signal
  // of 0.5 leaves 0.5.
  _subscriptions.push_back(
      _signalBus.Subscribe<Signals::InputDelaySignal>([this](const Signals::InputDelaySignal& s) { _delay = s.Timeout; }));
  _camera = _mainCamera.GetView();
  if (_gameManager) _lastSignalledState = _gameManager->GetCurrentState();
}

void InputManager::Dispose() { _subscriptions.clear(); }

void InputManager::OnGameStateChanged(const GameStateChangedSignal& signal) {
  // Leaving gameplay releases every blocking panel at once. An unblock signal that arrives
  // afterwards finds nothing to erase and does no harm.
  if (signal.OldGameState == GameState::Gameplay) _uiElements.clear();
}

void InputManager::OnInputToggle(const Signals::InputToggleSignal& signal) { _inputToggle = signal.Toggle; }

void InputManager::OnInputUIBlocked(const Signals::InputUIBlockedSignal& signal) {
  // Each panel is held once however often it blocks, so a single unblock releases it.
  if (std::find(_uiElements.begin(), _uiElements.end(), signal.Element) == _uiElements.end())
    _uiElements.push_back(signal.Element);
}

void InputManager::OnInputUIUnblocked(const Signals::InputUIUnblockedSignal& signal) {
  std::erase(_uiElements, signal.Element);
}

bool InputManager::IsObjectAllowed(const Engine::GameObject* object) const {
  // A true toggle means input is off, and it wins over the filters, even when they would allow
  // everything.
  if (_inputToggle) return false;
  return InputFilter::Allows(_filters, object);
}

void InputManager::SetFilters(std::vector<Engine::Handle<Engine::GameObject>> filters) { _filters = std::move(filters); }

GameState InputManager::CurrentGameState() const {
  return _gameManager ? _gameManager->GetCurrentState() : _lastSignalledState;
}

::UI::EventSystem* InputManager::FindEventSystem() const {
  // The cached system is reused while it is active and enabled; otherwise the world is searched
  // again and the first enabled system is kept.
  auto* cached = _eventSystem.Get();
  if (cached && cached->IsActiveAndEnabled()) return cached;
  _eventSystem.Reset();
  for (auto* system : _engine.GetWorld().FindAll<::UI::EventSystem>())
    if (system->Enabled()) {
      _eventSystem = system;
      return system;
    }
  return nullptr;
}

bool InputManager::IsScreenPointOverUI(Engine::Vec2 screenPoint) const {
  auto* events = FindEventSystem();
  // Without an event system the answer is "not over the interface", whereas Raycast refuses to
  // pick in that case.
  return events && events->IsPointerOverUI(screenPoint);
}

std::optional<Engine::Vec2> InputManager::ScreenToWorld(Engine::Vec2 screenPoint) const {
  // The camera may have been made after Initialize (a scene camera); ask the service again then.
  Render::Camera* camera = _camera.Get();
  // The camera found here is not stored, so the service is asked on each call while the handle is
  // empty.
  if (!camera) camera = _mainCamera.GetView();
  if (!camera) return std::nullopt;
  return camera->ScreenToWorld(screenPoint, _engine.Screen()).XY();
}

std::vector<Physics2D::Collider2D*> InputManager::Pickable(std::vector<Physics2D::Collider2D*> hits) const {
  // Refused colliders go before ranking, so one lying in front cannot hide a pickable object
  // behind it.
  std::erase_if(hits, [this](const Physics2D::Collider2D* c) { return !_picks.IsPickable(c->GetGameObject()); });
  return hits;
}

Engine::GameObject* InputManager::Raycast(Engine::Vec2 screenPoint, bool workersFirst) {
  auto* events = FindEventSystem();
  if (!events || events->IsPointerOverUI(screenPoint)) return nullptr;
  auto world = ScreenToWorld(screenPoint);
  if (!world) return nullptr;

  // Ranks are sorted stably over the physics order (nearest first), so equal ranks keep the
  // nearest in front whichever way the ranks run.
  auto hits = Pickable(_physics.QueryPoint(*world));
  // The circle is queried only when nothing pickable lies at the exact point, and a radius of 0 or
  // less turns that fallback off.
  if (!hits.empty()) {
    std::stable_sort(hits.begin(), hits.end(), RaycastHit2DComparer(_picks, workersFirst));
  } else if (_settings.RaycastRadius > 0) {
    // The fallback runs the other way round: workers last when workers first is asked.
    hits = Pickable(_physics.QueryCircle(*world, _settings.RaycastRadius));
    std::stable_sort(hits.begin(), hits.end(), RaycastHit2DComparer(_picks, !workersFirst));
  }
  if (hits.empty()) return nullptr;

  Engine::GameObject& first = hits.front()->GetGameObject();
  // Only the front object is tested: if the filter refuses it, the pick fails and allowed objects
  // behind it are not tried.
  if (!IsObjectAllowed(&first)) return nullptr;
  // The filter has judged the proxy's own object, not its target. A proxy with an empty target
  // gives no pick.
  if (auto* proxy = first.Get<InputProxy>()) return proxy->Target.Get();
  return &first;
}

}  // namespace Game::Managers::InputManager
