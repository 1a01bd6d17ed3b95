#pragma once
#include <map>
#include <set>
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
// whenever it takes orders. It writes in the
// log when a cloud is back in its geyser and when a dinosaur goes hungry and is fed, and once both
// have happened, that the demo has shown its round.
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
  // What each worker was last frame, by name: busy for a cloud, hungry for a dinosaur.
  std::map<std::string, bool> _was;
  // The dinosaurs that have had a task.
  std::set<std::string> _dinosaurWorked;
  bool _cloudCameHome = false;
  bool _dinosaurWasFed = false;
  bool _shown = false;
};

}  // namespace Game::Managers::GameManager
