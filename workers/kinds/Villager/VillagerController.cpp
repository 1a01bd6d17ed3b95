/*
 * Binds the villager's controller and replaces two reactions of the plain one, neither of which
 * calls the base version.
 */
#include "workers/kinds/Villager/VillagerController.h"

#include <memory>

#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"

namespace Game::Entities::Worker::Villager {

void VillagerController::Bind(DI::Container& container, float goHomeTimeout, Engine::ILog& log) {
  // The identifier and the injection condition keep this bare float from being mistaken for
  // another.
  container.Bind<float>().WithId(GoHomeTimeoutId).FromValue(goHomeTimeout).WhenInjectedInto<VillagerController>();
  // The lambda runs later and copies this pointer, so the log must outlive the container's use of
  // it.
  Engine::ILog* logPtr = &log;
  container.BindInterfacesAndSelfTo<VillagerController, WorkerController, Workers::IWorkerController, DI::ITickable>()
      .FromMethod([logPtr](DI::Resolver& r) { return std::make_unique<VillagerController>(ResolveParts(r, *logPtr)); })
      .AsSingle();
}

void VillagerController::SetSpeedMultiplier(float) {}

void VillagerController::StartExitSequence(Engine::GameObject*) {
  _aiFacade.GetAnimationController().SetIgnorePause(true);
}

}  // namespace Game::Entities::Worker::Villager
