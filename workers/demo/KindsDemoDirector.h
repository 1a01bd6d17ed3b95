#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/di/ITickable.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
class ILog;
class ITime;
class World;
}  // namespace Engine
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::TaskManager {
class TaskManager;
}
namespace Game::Managers::WorkerManager {
class IWorkerManager;
}

namespace Game::Managers::GameManager {

// The worker kinds' demo scene plays itself: it opens the play (the briefing, then the play, as a
// level does), presses every free cloud every "PressEverySeconds" (2) as the player's finger would,
// and orders work on each object named by "Orders" (the feeding building, the dinosaur's rocks)
// whenever it takes orders. It writes in the log each step of the two rounds it shows: a cloud
// flying from its geyser to an object, working it and back in its geyser; a dinosaur working,
// vanishing hungry and back once fed; and, once both rounds have been seen, that the demo has
// shown them.
class KindsDemoDirector final : public DI::ITickable {
 public:
  KindsDemoDirector(IGameManager& gameManager, WorkerManager::IWorkerManager& workers,
                    TaskManager::TaskManager& tasks, DI::SignalBus& signalBus, Engine::World& world,
                    const Engine::ITime& time, Engine::ILog& log, std::vector<std::string> orders, float pressEverySeconds);

  void Tick() override;

 private:
  void Press();
  void Order();
  void Watch();

  IGameManager& _gameManager;
  WorkerManager::IWorkerManager& _workers;
  TaskManager::TaskManager& _tasks;
  DI::SignalBus& _signalBus;
  Engine::World& _world;
  const Engine::ITime& _time;
  Engine::ILog& _log;
  std::vector<std::string> _orders;
  float _pressEverySeconds;
  float _untilPress;
  int _frames = 0;
  // Where each worker is in its round, by name.
  struct Round {
    bool Left = false;    // a cloud out of its geyser on a job
    bool Worked = false;  // working an object on this round
    bool Hungry = false;  // a dinosaur gone hungry after its work
  };
  std::map<std::string, Round> _rounds;
  bool _cloudCameHome = false;
  bool _dinosaurWasFed = false;
  bool _shown = false;
};

}  // namespace Game::Managers::GameManager
