#pragma once
#include "workers/worker/WorkerInstaller.h"

namespace Tween {
class TweenSystem;
}

namespace Game::Entities::Worker::Cloud {

// The cloud's template: the plain facade on the root and a CloudView with its one pose "down". It
// flies, pulses with `tweens` when it dances, and takes its orders from a press on itself.
class CloudInstaller final : public Workers::WorkerInstaller {
 public:
  CloudInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : WorkerInstaller(std::move(settings), context), _tweens(tweens) {}

 protected:
  void BindWorkerController(DI::Container& container) override;
  void BindWorkerView(DI::Container& container) override;
  void SetupTaskFactories(DI::Container& container) override;
  void BindInputHandler(DI::Container& container) override;
  std::string CheckTemplate() const override;

 private:
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::Entities::Worker::Cloud
