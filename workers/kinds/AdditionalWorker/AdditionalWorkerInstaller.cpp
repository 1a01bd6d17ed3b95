/*
 * Binds the parts that make a worker of the additional kind: its facade, view, animation
 * controller and event handlers. The facade and the view come from the template's root object,
 * which CheckTemplate examines for the same two classes. The binding methods only describe how
 * parts are found or made, so parts may refer to each other whatever the order of binding.
 */
#include "workers/kinds/AdditionalWorker/AdditionalWorkerInstaller.h"

#include "kernel/Interactable/IBounds.h"
#include "kernel/UIHint/IHintProvider.h"
#include "platform/animation/AnimationEventListener.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/di/Container.h"
#include "workers/kinds/AdditionalWorker/AdditionalWorkerAnimationController.h"
#include "workers/kinds/AdditionalWorker/AdditionalWorkerFacade.h"
#include "workers/kinds/AdditionalWorker/AdditionalWorkerView.h"
#include "workers/kinds/KindBindings.h"
#include "workers/worker/Animation/WorkerAnimatorEventListener.h"
#include "workers/worker/Handlers/WorkerBonusHandler.h"
#include "workers/worker/Handlers/WorkerGameOverHandler.h"
#include "workers/worker/Handlers/WorkerGameStartHandler.h"

namespace Game::Entities::Worker::AdditionalWorker {

// The root must carry an AdditionalWorkerFacade, as the result of Get is dereferenced unchecked.
// One instance answers for all the listed interfaces, so whoever asks for an IWorker or an
// IAIFacade reaches the same object.
void AdditionalWorkerInstaller::BindFacade(DI::Container& container) {
  container
      .BindInterfacesAndSelfTo<AdditionalWorkerFacade, Workers::WorkerFacade, Workers::IWorker, Workers::IWorkerFacade,
                               Workers::IAIFacade, Workers::IWorkerComponents, UI::IHintProvider,
                               Interactable::Interfaces::IBounds, DI::IDisposable>()
      .FromInstance(*Root().Get<AdditionalWorkerFacade>());
  // Limited to the facade's own injection, so other classes in the scope do not receive these
  // audio settings.
  container.Bind<::Game::Entities::Settings::WorkerAudioSettings>()
      .FromValue(_settings.WorkerAudioSettings)
      .WhenInjectedInto<AdditionalWorkerFacade>();
}

void AdditionalWorkerInstaller::BindWorkerView(DI::Container& container) {
  // Comes first because the listener below is bound on the view's game object.
  AdditionalWorkerView& view = KindBindings::BindView<AdditionalWorkerView>(
      container, Root(), _settings.RunEffect, _settings.TeleportationEffect, KindBindings::AllPoses());
  // Its factory resolves the listener bound just below; that works because the factory is only
  // registered here.
  AdditionalWorkerAnimationController::Bind(container);
  Context::BindNewComponentOn<Workers::WorkerAnimatorEventListener, Animation::AnimationEventListener>(
      _context.Contexts, container, view.GetGameObject())
      .AsSingle();
}

// Each handler registers itself through its own static Bind, so a further handler for this kind
// needs a line here.
void AdditionalWorkerInstaller::BindHandlers(DI::Container& container) {
  Handlers::WorkerGameStartHandler::Bind(container);
  Handlers::WorkerGameOverHandler::Bind(container);
  Handlers::WorkerBonusHandler::Bind(container);
}

// The class names are passed as text beside the types, so renaming a class means changing both.
std::string AdditionalWorkerInstaller::CheckTemplate() const {
  return CheckKindTemplate<AdditionalWorkerFacade, AdditionalWorkerView>(
      Root(), "AdditionalWorkerFacade", "AdditionalWorkerView", {"up_right", "down_right", "down"});
}

}  // namespace Game::Entities::Worker::AdditionalWorker
