#pragma once
#include "kernel/BonusManager/BonusType.h"
#include "kernel/Interactable/ISwitchRestoreableState.h"
#include "kernel/Interactable/ITapable.h"
#include "states/RestoreableState/RestoreableState.h"

namespace Game::Managers::TaskManager {
class TaskManager;
}

namespace Game::Entities::Interactable {
class StateController;
}

namespace Game::Entities::Interactable::States {

// A restorable at which the player first picks one of the offered resources: a tap opens the
// chooser, a choice orders the work (a worker then carries only the chosen resource home), a cancel
// closes it. The hammer opens the chooser too and, on the choice, gives the chosen resource at once.
class SwitchRestoreableState : public RestoreableState,
                               public Interfaces::ITapable,
                               public Interfaces::ISwitchRestoreableState {
 public:
  using RestoreableState::RestoreableState;

  void Construct(DI::Resolver& resolver) override;
  using RestoreableState::Construct;
  void SetCollaborators(Managers::TaskManager::TaskManager* taskManager, StateController* stateController) {
    _taskManager = taskManager;
    _stateController = stateController;
  }
  void Enter() override;
  void Exit() override;

  // ITapable: only when ready, the chooser opens.
  void Tap() override;
  // ISwitchRestoreableState
  std::vector<ResourceStack> GetChoices() const override;
  void OnClick(Enums::EResourceType type) override;
  void OnCancel() override;

  void SetReady(bool isSilently) override;
  void ApplyHammerBonus(float multiplier) override;
  Game::Interfaces::DropResources GetDropResources() override;
  // In Waiting: the hammer's choice gives the chosen resource at once; a worker's finish leaves the
  // giving to the worker, who carries it home. Then the restore. Outside Waiting: nothing at all.
  void OnInteractionFinished(int multiplier) override;

  Enums::EResourceType GetCurrentType() const { return _currentType; }
  bool IsApplyingHammer() const { return _isApplyBonus; }

 protected:
  // The offered resources, separated by "/": the player gets one of them.
  UI::UIRowDefinition GiveRow() const override;

 private:
  void FireSelected();
  void OnBonusSignal(Managers::BonusManager::BonusType type);

  Managers::TaskManager::TaskManager* _taskManager = nullptr;
  StateController* _stateController = nullptr;
  Enums::EResourceType _currentType = Enums::EResourceType::Food;
  bool _isApplyBonus = false;
  int _multiplierBonus = 1;
  std::vector<DI::Subscription> _taskAndBonus;
};

}  // namespace Game::Entities::Interactable::States
