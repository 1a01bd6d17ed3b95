#pragma once
#include "workers/worker/WorkerInstaller.h"

namespace Game::Entities::Worker::AdditionalWorker {

// The additional worker's template: an AdditionalWorkerFacade on the root, an AdditionalWorkerView
// with the three posed children, its own animation, and no playing handler, so that it is never
// counted blocked and never teleported home when cut off.
class AdditionalWorkerInstaller final : public Workers::WorkerInstaller {
 public:
  using WorkerInstaller::WorkerInstaller;

 protected:
  void BindFacade(DI::Container& container) override;
  void BindWorkerView(DI::Container& container) override;
  void BindHandlers(DI::Container& container) override;
  std::string CheckTemplate() const override;
};

}  // namespace Game::Entities::Worker::AdditionalWorker
