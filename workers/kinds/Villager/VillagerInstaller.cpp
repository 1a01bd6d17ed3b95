/*
 * Replaces two binding steps of the plain installer, one for the controller and one for the view
 * with its animation; the other steps are inherited.
 */
#include "workers/kinds/Villager/VillagerInstaller.h"

#include "platform/animation/AnimationEventListener.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "workers/kinds/Villager/VillagerAnimationController.h"
#include "workers/kinds/Villager/VillagerController.h"
#include "workers/worker/Animation/WorkerAnimatorEventListener.h"
#include "workers/worker/WorkerBindings.h"
#include "workers/worker/WorkerView.h"

namespace Game::Entities::Worker::Villager {

void VillagerInstaller::BindWorkerController(DI::Container& container) {
  VillagerController::Bind(container, _settings.GoHomeTimeout, _context.Engine.Log());
}

void VillagerInstaller::BindWorkerView(DI::Container& container) {
  Engine::GameObject& root = Root();
  // The plain view binding is enough here, as the villager has no view type of its own.
  Workers::WorkerBindings::BindWorkerView(container, root, _settings.RunEffect, _settings.TeleportationEffect);
  // Its collaborators are resolved only when it is built, so the listener it needs can be bound
  // after it.
  VillagerAnimationController::Bind(container);
  // The result of the search is used unchecked, so the template must have a WorkerView on its root
  // or below.
  Context::BindNewComponentOn<Workers::WorkerAnimatorEventListener, Animation::AnimationEventListener>(
      _context.Contexts, container, root.GetInChildren<Workers::WorkerView>(true)->GetGameObject())
      .AsSingle();
}

}  // namespace Game::Entities::Worker::Villager
