#pragma once
#include "kernel/Interactable/IClampedButton.h"
#include "kernel/Interactable/IProducingProvider.h"
#include "objects/Buttons/ButtonController.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/ai/AIPressingButtonTask.h"
#include "workers/ai/AIWaitForOtherWorkers.h"

namespace Game::UI {
class ICancelButtonManager;
}

namespace Game::Entities::Interactable {

// A button a worker holds down for as long as the player lets it. The worker's own pipeline walks
// it there, waits for its companions, lets go of any other held button, and holds this one until
// the order is called off (the undo, the cancel button, a second tap, another held button).
// Holding tells the press listeners; letting go tells the release listeners.
class ClampedButtonController : public ButtonController,
                                public IProducingProvider,
                                public Interfaces::IClampedButton {
 public:
  enum class EState : int32_t { Empty = 0, Busy = 1 };

  // Release listeners, in registration order.
  std::vector<Listener> Cancel;

  // Also takes the worker step factories of its own scope and the level's cancel buttons.
  using ButtonController::Construct;
  void Construct(DI::Resolver& resolver) override;

  Managers::CancelManager::ECancelCommandType GetCancelType() const override;
  bool IsProvideCustomPipeline() const override { return true; }
  void ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                               Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) override;
  // The worker starts holding: down, press listeners.
  void OnInteractionStarted() override;
  // The worker lets go: up, release listeners.
  void OnInteractionFinished(int multiplier) override;
  bool IsAvailable() const override;
  bool IsAvailableBonus() override { return false; }
  void ToEndState() override {}

  // IProducingProvider
  bool IsBusy() const override { return _currentEState == EState::Busy; }
  bool IsEmpty() const override { return _currentEState == EState::Empty; }
  void SetBusy() override { _currentEState = EState::Busy; }
  void SetEmpty() override { _currentEState = EState::Empty; }

  void SubscrubeCancel(const void* listener, Action action) { Add(Cancel, listener, std::move(action)); }

 private:
  // The primary worker's step before it holds: other held buttons let go, the task waits for its
  // cancel, the button is busy and the cancel button shows.
  void StartHolding(const std::shared_ptr<Managers::TaskManager::Task>& task);

  EState _currentEState = EState::Empty;
  AI::AIFunctionTask::Factory* _aiFunctionTaskFactory = nullptr;
  AI::AIMoveToObjectTask::Factory* _aiMoveToObjectTaskFactory = nullptr;
  AI::AIWaitForOtherWorkers::Factory* _aiWaitingForOtherWorkersFactory = nullptr;
  AI::AIPressingButtonTask::Factory* _aiPressingButtonTaskFactory = nullptr;
  UI::ICancelButtonManager* _cancelButtonManager = nullptr;
};

}  // namespace Game::Entities::Interactable
