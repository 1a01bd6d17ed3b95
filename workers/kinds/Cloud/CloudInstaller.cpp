/*
 * Fits the plain worker's set-up to the cloud by overriding the steps that bind its controller,
 * view, animation, task factories and input. The tween system given to the constructor is used for
 * the animation alone.
 */
#include "workers/kinds/Cloud/CloudInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "workers/ai/AIDragAndDropTask.h"
#include "workers/kinds/Cloud/CloudAnimationController.h"
#include "workers/kinds/Cloud/CloudController.h"
#include "workers/kinds/Cloud/CloudInputHandler.h"
#include "workers/kinds/Cloud/CloudView.h"
#include "workers/kinds/KindBindings.h"
#include "workers/worker/WorkerFacade.h"

namespace Game::Entities::Worker::Cloud {

void CloudInstaller::BindWorkerController(DI::Container& container) {
  CloudController::Bind(container, _settings.GoHomeTimeout, _context.Engine.Log());
}

void CloudInstaller::BindWorkerView(DI::Container& container) {
  // No effects and no impact moments: the cloud only works, greets and dances.
  KindBindings::BindView<CloudView>(container, Root(), {}, {}, {{Workers::WorkerView::BottomRenderersId, "down"}});
  // The animation is bound in the view's step and gets the tween system here, because its pulse is
  // a tween.
  CloudAnimationController::Bind(container, _tweens);
}

void CloudInstaller::SetupTaskFactories(DI::Container& container) {
  // The base's factories are kept, and the flight's factory is added to them because
  // CloudController resolves it when it is built.
  WorkerInstaller::SetupTaskFactories(container);
  AI::AIDragAndDropTask::BindFactory(container, _context.Engine.Time());
}

void CloudInstaller::BindInputHandler(DI::Container& container) { Handlers::CloudInputHandler::Bind(container); }

std::string CloudInstaller::CheckTemplate() const {
  // The pose name has to match the one bound in BindWorkerView, so a renamed pose must be changed
  // in both places.
  return CheckKindTemplate<Workers::WorkerFacade, CloudView>(Root(), "WorkerFacade", "CloudView", {"down"});
}

}  // namespace Game::Entities::Worker::Cloud
