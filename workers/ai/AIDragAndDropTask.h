#pragma once
#include "platform/core/Math.h"
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}
namespace Engine {
class ITime;
}

namespace Game::AI {

// A straight flight over the map to a point, ignoring the path graph (the cloud worker's way of
// moving); complete once the worker is within `epsilon` of it.
class AIDragAndDropTask final : public AITask {
 public:
  using Factory = DI::IFactory<AIDragAndDropTask, Entities::Workers::IAIFacade&, Engine::Vec3, float, float, float>;
  // `time` must outlive the scope.
  static void BindFactory(DI::Container& container, const Engine::ITime& time);

  // `aiFacade` is the worker that flies: a worker made from a template (its facade is its root's component).
  AIDragAndDropTask(Entities::Workers::IAIFacade& aiFacade, Engine::Vec3 targetPosition, float speed,
                    float speedMultiplier, float epsilon, const Engine::ITime& time)
      : _aiFacade(aiFacade),
        _targetPosition(targetPosition),
        _speed(speed),
        _speedMultiplier(speedMultiplier),
        _epsilon(epsilon),
        _time(time) {}

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  Entities::Workers::IAIFacade& _aiFacade;
  Engine::Vec3 _targetPosition;
  float _speed;
  float _speedMultiplier;
  float _epsilon;
  const Engine::ITime& _time;
};

}  // namespace Game::AI
