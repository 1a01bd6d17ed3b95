#pragma once
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}
namespace Engine {
class ITime;
}
namespace Game::Entities::Workers {
class IHungryProvider;
}

namespace Game::AI {

// Waits for the hungry worker to be fed, then 0.2 s more of scaled frame time; while it is hungry
// the delay holds where it is and the step cannot say how long it will take.
class AIWaitFoodTask final : public AITask {
 public:
  using Factory = DI::IFactory<AIWaitFoodTask, Entities::Workers::IHungryProvider&>;
  // `time` must outlive the scope.
  static void BindFactory(DI::Container& container, const Engine::ITime& time);

  AIWaitFoodTask(Entities::Workers::IHungryProvider& hungryProvider, const Engine::ITime& time)
      : _hungryProvider(hungryProvider), _time(time) {}

  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  // 3.4028235e38 while hungry, else the rest of the delay.
  float LastTime() const override;

 private:
  Entities::Workers::IHungryProvider& _hungryProvider;
  float _delay = 0.2f;
  const Engine::ITime& _time;
};

}  // namespace Game::AI
