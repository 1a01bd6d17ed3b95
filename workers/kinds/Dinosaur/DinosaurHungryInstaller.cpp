/*
 * Supplies the steps of WorkerInstaller in which this worker differs, mostly by binding its parts
 * into the container it is given. Those parts meet in that container: the view is bound as
 * IHungryProvider, and the controller takes it by reference along with the factories of the three
 * hungry tasks, so they must be bound by the time the controller is built. The template check
 * looks for the same children that the view's renderer groups are taken from.
 */
#include "workers/kinds/Dinosaur/DinosaurHungryInstaller.h"

#include "kernel/Interactable/Signals/ObjectSignals.h"
#include "kernel/Workers/IHungryProvider.h"
#include "platform/animation/AnimationEventListener.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "workers/ai/AIInteractHungryTask.h"
#include "workers/ai/AISecondaryInteractHungryTask.h"
#include "workers/ai/AIWaitFoodTask.h"
#include "workers/kinds/Dinosaur/DinosaurHungryController.h"
#include "workers/kinds/Dinosaur/DinosaurHungryView.h"
#include "workers/kinds/KindBindings.h"
#include "workers/worker/Animation/WorkerAnimationController.h"
#include "workers/worker/Animation/WorkerAnimatorEventListener.h"
#include "workers/worker/Handlers/WorkerGameOverHandler.h"
#include "workers/worker/Handlers/WorkerGameStartHandler.h"
#include "workers/worker/Handlers/WorkerPlayingHandler.h"
#include "workers/worker/WorkerFacade.h"

namespace Game::Entities::Worker::Dinosaur {

void DinosaurHungryInstaller::BindWorkerController(DI::Container& container) {
  DinosaurHungryController::Bind(container, _settings.GoHomeTimeout, _context.Engine.Log());
}

void DinosaurHungryInstaller::BindWorkerView(DI::Container& container) {
  // IHungryProvider is bound to the same object as the drawing, so whoever resolves it reads and
  // changes the hunger that hides and shows the dinosaur. BindView throws when there is no such
  // view on the root or below it.
  DinosaurHungryView& view = KindBindings::BindView<DinosaurHungryView, Workers::IHungryProvider>(
      container, Root(), _settings.RunEffect, _settings.TeleportationEffect, KindBindings::AllPoses());
  Workers::WorkerAnimationController::Bind(container);
  // The listener goes on the view's object, which may be a child of the root.
  Context::BindNewComponentOn<Workers::WorkerAnimatorEventListener, Animation::AnimationEventListener>(
      _context.Contexts, container, view.GetGameObject())
      .AsSingle();
}

void DinosaurHungryInstaller::SetupTaskFactories(DI::Container& container) {
  // The base's factories stay bound; the hungry ones are added to them.
  WorkerInstaller::SetupTaskFactories(container);
  const Engine::ITime& time = _context.Engine.Time();
  AI::AIInteractHungryTask::BindFactory(container, time);
  AI::AISecondaryInteractHungryTask::BindFactory(container, time);
  AI::AIWaitFoodTask::BindFactory(container, time);
}

// The base version is not called, so a handler bound there does not reach this worker and has to
// be added here as well.
void DinosaurHungryInstaller::BindHandlers(DI::Container& container) {
  Handlers::WorkerGameStartHandler::Bind(container);
  Handlers::WorkerGameOverHandler::Bind(container);
  Handlers::WorkerPlayingHandler::Bind(container);
}

void DinosaurHungryInstaller::BindInputHandler(DI::Container&) {}

void DinosaurHungryInstaller::DeclareSignals(DI::Container& container) {
  // Must come first: the Resolve below needs the bus to be bound.
  DI::SignalBusInstaller::Install(container);
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Interactable::Signals::AviabilityChangedSignal>();
  bus.DeclareSignal<Interactable::Signals::PathAviabilityChangedSignal>();
  bus.DeclareSignal<Interactable::Signals::ResourcesAviabilityChangedSignal>();
}

std::string DinosaurHungryInstaller::CheckTemplate() const {
  // These names must match the children in KindBindings::AllPoses. The first fault found is the
  // one returned: a view without its last pose gives: has no child "down" under its view.
  return CheckKindTemplate<Workers::WorkerFacade, DinosaurHungryView>(Root(), "WorkerFacade", "DinosaurHungryView",
                                                                       {"up_right", "down_right", "down"});
}

}  // namespace Game::Entities::Worker::Dinosaur
