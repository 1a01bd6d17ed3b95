#pragma once
#include <functional>

#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}

namespace Game::AI {

// Runs its action as it starts and completes in the same frame; it takes no time.
class AIFunctionTask final : public AITask {
 public:
  using Action = std::function<void(Entities::Workers::IAIFacade&)>;
  using Factory = DI::IFactory<AIFunctionTask, Action>;
  static void BindFactory(DI::Container& container);

  explicit AIFunctionTask(Action action) : _action(std::move(action)) {}

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  float LastTime() const override { return 0; }

 private:
  Action _action;
};

}  // namespace Game::AI
