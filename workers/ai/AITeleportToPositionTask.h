#pragma once
#include "platform/core/Math.h"
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}

namespace Game::AI {

// Puts the worker at a point of the plane, keeping its depth: complete at its first tick, the worker
// is moved as the step stops, in the same frame. A step still waiting at a reset moves nothing.
// The worker is the engine object of the facade's component.
class AITeleportToPositionTask final : public AITask {
 public:
  using Factory = DI::IFactory<AITeleportToPositionTask, Engine::Vec2>;
  static void BindFactory(DI::Container& container);

  explicit AITeleportToPositionTask(Engine::Vec2 target) : _target(target) {}

  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  Engine::Vec2 _target;
};

}  // namespace Game::AI
