#pragma once
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}
namespace Engine {
class ITime;
}

namespace Game::AI {

// Waits `timeout` seconds of scaled frame time, the frame of its start included; complete in the
// first frame that takes the rest below 0 (a timeout of 0 completes at once).
class AITimeoutTask final : public AITask {
 public:
  using Factory = DI::IFactory<AITimeoutTask, float>;
  // `time` must outlive the scope.
  static void BindFactory(DI::Container& container, const Engine::ITime& time);

  AITimeoutTask(float timeout, const Engine::ITime& time) : _timeout(timeout), _time(time) {}

  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  // The seconds still to wait.
  float LastTime() const override { return _timeout; }

 private:
  float _timeout;
  const Engine::ITime& _time;
};

}  // namespace Game::AI
