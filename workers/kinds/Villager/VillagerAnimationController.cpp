/*
 * Adds a random idle offset to the plain worker animation. Bind chooses the source of the random
 * numbers when the controller is built, and Initialize draws from it once for each animator still
 * alive. The controller keeps only a reference to that source, so the source must outlive it.
 */
#include "workers/kinds/Villager/VillagerAnimationController.h"

#include <random>

#include "kernel/Workers/IAIFacade.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "workers/worker/Animation/WorkerAnimatorEventListener.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerMovementController.h"

namespace Game::Entities::Worker::Villager {

namespace {

// The villager's own generator, when its scope gives it none.
struct OwnRandom {
  // A type of its own, so that binding it does not answer a request for IRandom and Bind can still
  // tell whether the scope has one.
  std::shared_ptr<Engine::IRandom> Random;
};

}  // namespace

// The parameter's name is hashed once here, and Initialize uses the hash for every animator.
VillagerAnimationController::VillagerAnimationController(
    Workers::WorkerMovementController& workerMovementController, AnimatorList animators,
    Workers::WorkerAnimatorEventListener& animatorEventListener, DI::SignalBus& signalBus,
    Workers::WorkerModel& workerModel, Workers::IAIFacade& workerFacade, Engine::IRandom& random)
    : WorkerAnimationController(workerMovementController, std::move(animators), animatorEventListener, signalBus,
                                workerModel, workerFacade),
      _idleOffsetHash(Animation::Animator::StringToHash("idle_offset")),
      _random(random) {}

void VillagerAnimationController::Bind(DI::Container& container) {
  // The single OwnRandom holds the shared pointer that keeps the generator alive while the
  // controller refers to it. The seed comes from random_device, so the offsets are not meant to
  // repeat from run to run.
  container.Bind<OwnRandom>()
      .FromMethod([](DI::Resolver&) { return OwnRandom{std::make_shared<Engine::SeededRandom>(std::random_device{}())}; })
      .AsSingle()
      .WhenInjectedInto<VillagerAnimationController>();
  container
      .BindInterfacesAndSelfTo<VillagerAnimationController, Workers::WorkerAnimationController,
                               Workers::IAIAnimationController, DI::IInitializable, DI::ITickable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // The scope's generator wins; the fallback is resolved only when this gives null.
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        if (!random) random = r.Resolve<OwnRandom>().Random.get();
        return std::make_unique<VillagerAnimationController>(
            r.Resolve<Workers::WorkerMovementController>(), r.Resolve<AnimatorList>(),
            r.Resolve<Workers::WorkerAnimatorEventListener>(), r.Resolve<DI::SignalBus>(),
            r.Resolve<Workers::WorkerModel>(), r.Resolve<Workers::IAIFacade>(), *random);
      })
      .AsSingle()
      .NonLazy();
}

void VillagerAnimationController::Initialize() {
  // The base's start runs first, and the offsets are set on top of it. An animator whose handle
  // has gone empty is skipped and uses up no draw. With draws of 0.2 and 0.7, the first live
  // animator gets 0.2 and the second 0.7.
  WorkerAnimationController::Initialize();
  for (const auto& handle : Animators())
    if (Animation::Animator* animator = handle.Get()) animator->SetFloat(_idleOffsetHash, _random.RangeFloat(0, 1));
}

}  // namespace Game::Entities::Worker::Villager
