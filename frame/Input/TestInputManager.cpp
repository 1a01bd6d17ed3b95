/*
 * Plays a pointer driven by code: Click writes a position and flags into a shared record, and the
 * next Tick turns them into signals. Tick picks the object under that position, reports a hover
 * change, then uses up the one-frame flags for Down and Up. A held click leaves its release to a
 * routine that shares the record and raises the up flag when the time is over.
 */
#include "frame/Input/TestInputManager.h"

#include "frame/Cameras/MainCamera.h"
#include "frame/Input/InputProxy.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/Signals/InputOutSignal.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "frame/Input/Signals/InputUpSignal.h"
#include "kernel/Async/AsyncManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace Game::Tests::Utils {

namespace Signals = Managers::InputManager::Signals;

namespace {

// Parameters are copied into the routine, which may outlive the manager that started it.
Engine::Routine HoldPointer(std::shared_ptr<TestInputManager::Pointer> pointer, float lengthSeconds) {
  co_await Engine::Seconds{lengthSeconds};
  // The next Tick sends the Up, to whatever object is under the pointer by then.
  pointer->IsDown = false;
  pointer->IsUpOneFrame = true;
}

}  // namespace

TestInputManager::TestInputManager(Engine::Engine& engine, DI::SignalBus& signalBus,
                                   Managers::CameraManager::MainCamera& mainCamera,
                                   Managers::AsyncManager::AsyncManager& asyncManager)
    : _engine(engine),
      _signalBus(signalBus),
      _mainCamera(mainCamera),
      _asyncManager(asyncManager),
      _physics(engine.GetWorld()) {}

TestInputManager::~TestInputManager() = default;

// Pick asks the main camera again when this handle yields nothing.
void TestInputManager::Initialize() { _camera = _mainCamera.GetView(); }

// IsDown is left alone, so IsPointerDown does not report such a click. Two clicks before one tick
// merge into one, at the later position.
void TestInputManager::Click(Engine::Vec3 position) {
  _pointer->Position = position;
  _pointer->IsDownOneFrame = true;
  _pointer->IsUpOneFrame = true;
}

void TestInputManager::Click(float lengthSeconds, Engine::Vec3 position) {
  _pointer->Position = position;
  _pointer->IsDown = true;
  _pointer->IsDownOneFrame = true;
  _asyncManager.StartRoutine(HoldPointer(_pointer, lengthSeconds));
}

::UI::EventSystem* TestInputManager::FindEventSystem() const {
  for (auto* system : _engine.GetWorld().FindAll<::UI::EventSystem>())
    if (system->Enabled()) return system;
  return nullptr;
}

Engine::GameObject* TestInputManager::Pick() {
  // An interface element under the pointer hides the world.
  Render::Camera* camera = _camera.Get();
  if (!camera) camera = _mainCamera.GetView();
  auto* events = FindEventSystem();
  // The event system works in screen points, so the world position is converted first. Without a
  // camera or an enabled event system this test is skipped and the world is picked.
  if (events && camera && events->IsPointerOverUI(camera->WorldToScreen(_pointer->Position, _engine.Screen())))
    return nullptr;
  auto hits = _physics.QueryPoint({_pointer->Position.x, _pointer->Position.y});
  if (hits.empty()) return nullptr;
  // No ranks or filters apply: the first hit in physics order wins.
  Engine::GameObject& hit = hits.front()->GetGameObject();
  // A proxy with an empty target makes the pick empty; it does not fall back to the proxy's own
  // object. The target's own proxy, if it has one, is not followed.
  if (auto* proxy = hit.Get<Managers::InputManager::InputProxy>()) return proxy->Target.Get();
  return &hit;
}

void TestInputManager::Tick() {
  Engine::Handle<Engine::GameObject> under = Pick();
  if (under.Get() != _activeGameObject.Get()) {
    Engine::Handle<Engine::GameObject> previous = _activeGameObject;
    // Stored before the signals, so listeners that ask for the active object get the new one. A
    // click on a newly reached object gives Over, Down and Up in one tick.
    _activeGameObject = under;
    if (previous) _signalBus.Fire(Signals::InputOutSignal{previous});
    if (under) _signalBus.Fire(Signals::InputOverSignal{under});
  }
  // Cleared first: a listener may click again for the next tick.
  const bool pressed = _pointer->IsDownOneFrame;
  const bool released = _pointer->IsUpOneFrame;
  _pointer->IsDownOneFrame = false;
  _pointer->IsUpOneFrame = false;
  // A click on empty ground still sends its signals, with an empty target.
  if (pressed) _signalBus.Fire(Signals::InputDownSignal{_activeGameObject});
  if (released) _signalBus.Fire(Signals::InputUpSignal{_activeGameObject});
}

Engine::Vec3 TestInputManager::GetPointerPosition() const { return _pointer->Position; }

bool TestInputManager::IsPointerDown() const { return _pointer->IsDown; }

bool TestInputManager::IsObjectAllowed(const Engine::GameObject* object) const {
  return Managers::InputManager::InputFilter::Allows(_filters, object);
}

// Replaces the whole list; nothing is merged with earlier filters.
void TestInputManager::SetFilters(std::vector<Engine::Handle<Engine::GameObject>> filters) {
  _filters = std::move(filters);
}

}  // namespace Game::Tests::Utils
