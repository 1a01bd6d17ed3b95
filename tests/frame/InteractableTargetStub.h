#pragma once
#include <string>

#include "kernel/Interactable/IInteractableTarget.h"

namespace FrameTest {

// The worker side of an interactable object, for fakes whose tests never send a worker: quiet
// notifications, no pipeline of its own, path and light open. The fake answers IsInteractable,
// IsAvailable and GetSceneObject itself.
class InteractableTargetStub : public Game::Entities::Interactable::IInteractableTarget {
 public:
  void OnInteractionStarted() override {}
  void OnInteractionProcessed(const std::string&) override {}
  void OnInteractionFinished(int) override {}
  bool IsPathAvailable() const override { return true; }
  bool IsAvailableForDeadlockManager() const override { return IsAvailable(); }
  bool IsInteractableOrWorking() const override { return IsInteractable(); }
  bool IsInteractableOrWorkingForDeadlockManager() const override { return IsInteractableOrWorking(); }
  bool IsProvideCustomPipeline() const override { return false; }
  void ProvisionCustomPipeline(Game::AI::AIController&, Game::Managers::TaskManager::Task&,
                               Game::Entities::Workers::IAIFacade&, float, bool) override {}
  void OnInteractionCancelled() override {}
  bool IsLightAvailable() const override { return true; }
};

}  // namespace FrameTest
