#pragma once
#include "platform/core/Object.h"
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}
namespace Engine {
class GameObject;
}

namespace Game::AI {

// Walks the worker over the graph to an object's waypoint (one short of it unless `inclusive`),
// with the walking animation of `moveType`; complete once the walk is.
class AIMoveToObjectTask final : public AITask {
 public:
  using Factory = DI::IFactory<AIMoveToObjectTask, Engine::GameObject&, float, bool>;
  static void BindFactory(DI::Container& container);

  AIMoveToObjectTask(Engine::GameObject& target, float moveType, bool inclusive);

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  Engine::Handle<Engine::GameObject> _target;
  float _moveType;
  bool _inclusive;
};

}  // namespace Game::AI
