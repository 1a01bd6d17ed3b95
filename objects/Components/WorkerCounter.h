#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace Skeleton {
class SkeletalView;
}
namespace Game::Entities::Interactable {
class WorkerBuilding;
}

namespace Game::Entities::Interactable::Components {

// The figures of the workers inside a worker building now, standing in its current stage: figure i
// stands for the (i+1)-th worker inside.
class WorkerCounter final : public Engine::Component, public Context::IInjectable, public DI::IDisposable {
 public:
  struct Parts {
    std::vector<Skeleton::SkeletalView*> Figures;
  };

  void Construct(DI::Resolver& resolver) override;
  void Dispose() override;
  void OnWorkerUpdated();
  void OnStateChanged();

 private:
  std::vector<Skeleton::SkeletalView*> _skeletonAnimations;
  WorkerBuilding* _workerBuilding = nullptr;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Entities::Interactable::Components
