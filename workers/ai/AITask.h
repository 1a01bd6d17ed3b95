#pragma once
#include <string>

namespace Game::Entities::Workers {
class IAIFacade;
}

namespace Game::AI {

// One step of a worker's AI queue, as the queue drives it.
class IAITask {
 public:
  virtual ~IAITask() = default;
  virtual void Start(Entities::Workers::IAIFacade& aiFacade) = 0;
  virtual void Stop(Entities::Workers::IAIFacade& aiFacade) = 0;
  // True when the step is complete.
  virtual bool Tick(Entities::Workers::IAIFacade& aiFacade) = 0;
  // The step's predicted remaining seconds; the queue sums them as the worker's time to be free.
  virtual float LastTime() const = 0;
  virtual bool IsRunning() const = 0;
  virtual void SendEvent(const std::string& ev) = 0;
};

// The base of every step: running between Start and Stop, complete at its first tick, ten seconds
// to go. A step that overrides Start or Stop sets or clears the running flag itself, first.
class AITask : public IAITask {
 public:
  bool IsRunning() const final { return _isRunning; }
  void Start(Entities::Workers::IAIFacade&) override { _isRunning = true; }
  void Stop(Entities::Workers::IAIFacade&) override { _isRunning = false; }
  bool Tick(Entities::Workers::IAIFacade&) override { return true; }
  float LastTime() const override { return 10; }
  void SendEvent(const std::string&) override {}

 protected:
  bool _isRunning = false;
};

}  // namespace Game::AI
