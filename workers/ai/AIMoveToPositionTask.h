#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}
namespace Engine {
class ILog;
}

namespace Game::AI {

// Walks the worker over the graph to a point's waypoint (one short of it unless `inclusive`), with
// the walking animation of `moveType`; complete once the walk is.
class AIMoveToPositionTask : public AITask {
 public:
  using Factory = DI::IFactory<AIMoveToPositionTask, Engine::Vec3, float, bool>;
  static void BindFactory(DI::Container& container);

  AIMoveToPositionTask(Engine::Vec3 target, float moveType, bool inclusive);

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 protected:
  Engine::Vec3 _target;
  float _moveType;
  bool _inclusive;
};

// The walk home with a carried bag (move type 1).
class AIMoveToPositionWithBagTask final : public AIMoveToPositionTask {
 public:
  using Factory = DI::IFactory<AIMoveToPositionWithBagTask, Engine::Vec3, bool>;
  static void BindFactory(DI::Container& container);

  AIMoveToPositionWithBagTask(Engine::Vec3 target, bool inclusive) : AIMoveToPositionTask(target, 1, inclusive) {}
};

// A walk to the point itself that calls back when it is cut short: stopped while the worker was
// still walking (its queue was reset), it logs "callback" and calls `cancelCallback` before it
// stops the walk. A walk that arrived calls nothing.
class AIMoveToPositionWithCancelCallbackTask final : public AIMoveToPositionTask {
 public:
  using Callback = std::function<void(Entities::Workers::IAIFacade&)>;
  using Factory = DI::IFactory<AIMoveToPositionWithCancelCallbackTask, Engine::Vec3, float, Callback>;
  // The info line goes to `log`, which must outlive the scope.
  static void BindFactory(DI::Container& container, Engine::ILog& log);

  AIMoveToPositionWithCancelCallbackTask(Engine::Vec3 target, float moveType, Callback cancelCallback,
                                         Engine::ILog& log);

  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  Callback _cancelCallback;
  Engine::ILog& _log;
};

}  // namespace Game::AI
