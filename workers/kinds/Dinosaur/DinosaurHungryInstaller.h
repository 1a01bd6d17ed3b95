#pragma once
#include "workers/worker/WorkerInstaller.h"

namespace Game::Entities::Worker::Dinosaur {

// The hungry dinosaur's template: the plain facade on the root and a DinosaurHungryView with the
// three posed children. Its model's type is always Zarozido. It has no spell handler and no input
// handler: it cannot be picked up or tapped, and spells do not change its speed.
class DinosaurHungryInstaller final : public Workers::WorkerInstaller {
 public:
  using WorkerInstaller::WorkerInstaller;

 protected:
  void BindWorkerController(DI::Container& container) override;
  void BindWorkerView(DI::Container& container) override;
  void SetupTaskFactories(DI::Container& container) override;
  void BindHandlers(DI::Container& container) override;
  void BindInputHandler(DI::Container& container) override;
  // A bus of the worker's own scope, declaring the object's availability, path and resources
  // signals.
  void DeclareSignals(DI::Container& container) override;
  Enums::EWorkerType GetWorkerType() const override { return Enums::EWorkerType::Zarozido; }
  std::string CheckTemplate() const override;
};

}  // namespace Game::Entities::Worker::Dinosaur
