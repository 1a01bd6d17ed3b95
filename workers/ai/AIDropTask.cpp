#include "workers/ai/AIDropTask.h"

#include <cmath>
#include <memory>

#include "frame/Cameras/MainCamera.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/InputManagerSettings.h"
#include "frame/Input/InputProxy.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsQuery.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "workers/ai/AIWorkerParts.h"
#include "workers/tasks/TaskManager.h"
#include "workers/worker/IWorkerComponents.h"

namespace Game::AI {

using Entities::Workers::IAIFacade;
using Managers::CameraManager::MainCamera;
using Managers::InputManager::IInputManager;
using Managers::InputManager::InputManagerSettings;
using Managers::TaskManager::TaskManager;

namespace {

constexpr float ArrivalDistance = 0.001f;

float Distance(Engine::Vec2 a, Engine::Vec2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The object a hit stands for: the target of an input proxy, else the hit object itself.
Engine::GameObject* HitObject(Engine::GameObject& hit) {
  if (auto* proxy = hit.Get<Managers::InputManager::InputProxy>()) return proxy->Target.Get();
  return &hit;
}

bool IsDroppableNow(Engine::GameObject& object) {
  auto* droppable = object.Get<Entities::Interactable::IDroppableTarget>();
  return droppable && droppable->IsDroppableState();
}

bool HasEventSystem(Engine::World& world) {
  for (auto* system : world.FindAll<::UI::EventSystem>())
    if (system->Enabled()) return true;
  return false;
}

}  // namespace

void AIDropTask::BindFactory(DI::Container& container, Engine::Engine& engine) {
  container.BindFactory<AIDropTask, Engine::Vec2>([&engine](DI::Resolver& r, Engine::Vec2 lastPosition) {
    return std::make_unique<AIDropTask>(lastPosition, r.Resolve<MainCamera>(), r.Resolve<IInputManager>(),
                                        r.Resolve<InputManagerSettings>(), r.Resolve<TaskManager>(),
                                        r.Resolve<DI::SignalBus>(), engine);
  });
}

AIDropTask::AIDropTask(Engine::Vec2 lastPosition, MainCamera& mainCamera, IInputManager& inputManager,
                       const InputManagerSettings& inputManagerSettings, TaskManager& taskManager,
                       DI::SignalBus& signalBus, Engine::Engine& engine)
    : _lastPosition(lastPosition),
      _mainCamera(mainCamera),
      _inputManager(inputManager),
      _inputManagerSettings(inputManagerSettings),
      _taskManager(taskManager),
      _signalBus(signalBus),
      _engine(engine) {}

Engine::GameObject* AIDropTask::FindDropTarget(Physics2D::PhysicsQuery& physics, Engine::Vec2 center,
                                               Engine::Vec2 touchPosition, float radius) {
  // One scan in hit order: a later object wins only when it is nearer by at least half a hundredth
  // (the difference in hundredths taken to the nearest integer, halves to even). Comparing rounded
  // differences is no ordering a sort may rely on, but it is a sound "is clearly nearer" test.
  Engine::GameObject* best = nullptr;
  float bestDistance = 0;
  for (Physics2D::Collider2D* collider : physics.QueryCircle(center, radius)) {
    Engine::GameObject& hit = collider->GetGameObject();
    Engine::GameObject* object = HitObject(hit);
    if (!object || object == best) continue;
    const float distance = Distance(object->Position().XY(), touchPosition);
    if (best && std::nearbyint(100 * (distance - bestDistance)) >= 0) continue;
    // Only a hit that would win is asked what it is: a worker's own collider counts for nothing.
    if (hit.Get<Entities::Workers::IWorker>() || !IsDroppableNow(*object)) continue;
    best = object;
    bestDistance = distance;
  }
  return best;
}

Engine::GameObject* AIDropTask::FindDropTarget(Engine::Vec2 touchPosition) const {
  if (!HasEventSystem(_engine.GetWorld()) || _inputManager.IsPointerOverUI()) return nullptr;
  Engine::Vec2 center = touchPosition;
  // The centre is where the camera's ray through the touch's screen point starts.
  if (Render::Camera* camera = _mainCamera.GetView()) {
    const Engine::ScreenSize screen = _engine.Screen();
    center = camera->ScreenToWorld(camera->WorldToScreen({touchPosition.x, touchPosition.y, 0}, screen), screen).XY();
  }
  Physics2D::PhysicsQuery physics(_engine.GetWorld());
  return FindDropTarget(physics, center, touchPosition, _inputManagerSettings.RaycastDropRadius);
}

void AIDropTask::Start(IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  _signalBus.Fire(Managers::InputManager::Signals::WorkerDropedSignal{});
  const Engine::Vec2 pointer = _inputManager.GetPointerPosition().XY();
  // No finger (the far-left answer): nothing is under it, and the worker flies back.
  if (!std::isfinite(pointer.x) || !std::isfinite(pointer.y) || pointer.x <= IInputManager::NoPointer.x) return;
  Engine::GameObject* target = FindDropTarget(pointer);
  if (!target) return;
  auto* taskTarget = target->Get<Managers::TaskManager::ITaskTarget>();
  Entities::Workers::IWorker* worker = AIWorkerParts::Worker(aiFacade);
  if (taskTarget && worker) _isDrop = _taskManager.TryPushDropTask(*taskTarget, *worker);
}

bool AIDropTask::Tick(IAIFacade& aiFacade) {
  if (_isDrop) return true;
  Engine::GameObject* worker = AIWorkerParts::SceneObject(aiFacade);
  if (!worker) return true;
  const Engine::Vec3 at = worker->Position();
  const Engine::Vec2 toTarget = _lastPosition - at.XY();
  const float remaining = Distance(at.XY(), _lastPosition);
  const float step = ReturnSpeed * _engine.Time().DeltaTime();
  const Engine::Vec2 next = remaining <= step ? _lastPosition : at.XY() + toTarget * (step / remaining);
  worker->SetPosition({next.x, next.y, at.z});
  return Distance(next, _lastPosition) < ArrivalDistance;
}

void AIDropTask::Stop(IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  if (!_isDrop) return;
  if (auto* parts = AIWorkerParts::Components(aiFacade))
    if (Physics2D::Collider2D* collider = parts->GetCollider()) collider->SetEnabled(false);
}

}  // namespace Game::AI
