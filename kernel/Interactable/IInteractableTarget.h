#pragma once
#include <string>

namespace Engine {
class GameObject;
}
namespace Game::AI {
class AIController;
}
namespace Game::Entities::Workers {
class IAIFacade;
}
namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Entities::Interactable {

// The contract between a worker and the object it works on (also an engine object's mark as an
// interactable object: it can be picked and take orders). The object facade implements it, and so
// do the states it forwards to.
class IInteractableTarget {
 public:
  virtual ~IInteractableTarget() = default;
  // A worker starts working on it.
  virtual void OnInteractionStarted() = 0;
  // An event of the working worker's animation, by name.
  virtual void OnInteractionProcessed(const std::string& animationEvent) = 0;
  // The work is done; `multiplier` counts how much of it (a hammer's bonus gives more than 1).
  virtual void OnInteractionFinished(int multiplier) = 0;
  // It takes orders now.
  virtual bool IsInteractable() const = 0;
  // Its resources, path, light and frost allow an order now.
  virtual bool IsAvailable() const = 0;
  virtual bool IsPathAvailable() const = 0;
  virtual bool IsAvailableForDeadlockManager() const = 0;
  // It takes orders or a worker is still at work on it.
  virtual bool IsInteractableOrWorking() const = 0;
  virtual bool IsInteractableOrWorkingForDeadlockManager() const = 0;
  // The object's own engine object (never one of its states').
  virtual Engine::GameObject& GetSceneObject() = 0;
  // Whether the object fills a worker's AI queue itself for a task on it.
  virtual bool IsProvideCustomPipeline() const = 0;
  // Queues the object's own steps for `task` on the worker's queue.
  virtual void ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                                       Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) = 0;
  // The task on it was cancelled while a worker was at work.
  virtual void OnInteractionCancelled() = 0;
  virtual bool IsLightAvailable() const = 0;
};

}  // namespace Game::Entities::Interactable
