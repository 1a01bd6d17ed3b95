#include "workers/ai/AIDragTask.h"

#include <cmath>
#include <memory>

#include "frame/Input/IInputManager.h"
#include "frame/Input/Signals/InputPreMovedSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "workers/AlignManager/MapEntity.h"
#include "workers/ai/AIWorkerParts.h"
#include "workers/worker/IWorkerComponents.h"
#include "workers/worker/IWorkerView.h"

namespace Game::AI {

using Components::EVirtualLayer;
using Entities::Workers::EAIAnimationState;
using Entities::Workers::IAIFacade;
using Managers::InputManager::IInputManager;
namespace InputSignals = Managers::InputManager::Signals;

namespace {

constexpr float GrabOffsetShrink = 0.8f;
constexpr float GrabOffsetEpsilon = 0.01f;

// The view's depth-sorted entity, where the worker's drawing layer lives; null for a worker without one.
Entities::MapEntity* SortedView(IAIFacade& facade) {
  auto* parts = AIWorkerParts::Components(facade);
  return parts ? dynamic_cast<Entities::MapEntity*>(&parts->GetWorkerView()) : nullptr;
}

// The depth sorter realigns only what moved: a layer change shows once the view counts as moved.
void SetLayer(Entities::MapEntity& view, EVirtualLayer layer) {
  view.Layer = layer;
  Engine::GameObject& transform = view.GetTransform();
  transform.SetLocalPosition(transform.LocalPosition());
}

// The input manager's far-left answer when no finger is down (or any point off the number line).
bool IsNoPointer(Engine::Vec2 at) {
  return !std::isfinite(at.x) || !std::isfinite(at.y) || at.x <= IInputManager::NoPointer.x;
}

Engine::Vec3 WorkerPosition(IAIFacade& facade) {
  if (Engine::GameObject* worker = AIWorkerParts::SceneObject(facade)) return worker->Position();
  return facade.GetViewController().GetPosition();
}

}  // namespace

void AIDragTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIDragTask, IAIFacade&>([](DI::Resolver& r, IAIFacade& workerFacade) {
    return std::make_unique<AIDragTask>(workerFacade, r.Resolve<DI::SignalBus>(), r.Resolve<IInputManager>());
  });
}

void AIDragTask::Start(IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  _workerFacade.GetAnimationController().SetState(EAIAnimationState::Dancing);
  _workerFacade.GetViewController().SetVisibility(true);
  const Engine::Vec2 pointer = _inputManager.GetPointerPosition().XY();
  // Without a finger there is no grab offset to keep: the worker stands still where it was picked
  // up until a finger moves it or lets go, and a release flies it back from there.
  _deltaPosition = IsNoPointer(pointer) ? Engine::Vec2{} : WorkerPosition(_workerFacade).XY() - pointer;
  _moved = _signalBus.Subscribe<InputSignals::InputPreMovedSignal>(
      [this](const InputSignals::InputPreMovedSignal& s) { OnMoved(s.CurrentPosition); });
  _up = _signalBus.Subscribe<InputSignals::InputPreUpSignal>([this] { _cancelTask = true; });
  _signalBus.Fire(InputSignals::WorkerDragedSignal{&_workerFacade});
  if (Entities::MapEntity* view = SortedView(_workerFacade)) {
    _lastLayer = view->Layer;
    SetLayer(*view, EVirtualLayer::Layer10);
  }
}

void AIDragTask::OnMoved(Engine::Vec2 currentPosition) {
  Engine::GameObject* worker = AIWorkerParts::SceneObject(_workerFacade);
  if (!worker || IsNoPointer(currentPosition)) return;
  const Engine::Vec2 at = currentPosition + _deltaPosition;
  worker->SetPosition({at.x, at.y, worker->Position().z});
}

bool AIDragTask::Tick(IAIFacade&) {
  if (std::hypot(_deltaPosition.x, _deltaPosition.y) > GrabOffsetEpsilon) _deltaPosition = _deltaPosition * GrabOffsetShrink;
  return _cancelTask;
}

void AIDragTask::Stop(IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  _workerFacade.GetAnimationController().SetState(EAIAnimationState::Staying);
  _moved.Unsubscribe();
  _up.Unsubscribe();
  if (Entities::MapEntity* view = SortedView(_workerFacade)) SetLayer(*view, _lastLayer);
}

}  // namespace Game::AI
