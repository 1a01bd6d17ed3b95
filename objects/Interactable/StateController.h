#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/BoosterManager/IBoosterProvider.h"
#include "kernel/GoalManager/IGoalTarget.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IBonusEffectProvider.h"
#include "kernel/Interactable/IBounds.h"
#include "kernel/Interactable/IFXSettingsProvider.h"
#include "kernel/Interactable/IGoalAttentionSettingsProvider.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Interactable/IPathController.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Interactable/IProgressBarSettingsProvider.h"
#include "kernel/Interactable/IRecoveryBonusProvider.h"
#include "kernel/Interactable/IResourceAttentionProvider.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Interactable/ITaskMarkerPositionProvider.h"
#include "kernel/Interactable/IUpdateStateIconProvider.h"
#include "kernel/Interactable/IWinProvider.h"
#include "kernel/Interfaces/IPathBlockedProvider.h"
#include "kernel/Interfaces/IResourceConsumer.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "kernel/Settings/IGamepadTargetProvider.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/UIHint/IHintProvider.h"
#include "workers/AlignManager/MapEntity.h"

namespace StateMachine {
class Fsm;
}
namespace DI {
class SignalBus;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::TaskManager {
class TaskManager;
}
namespace Game::Managers::PathService {
class IPathGraph;
class WayPoint;
}  // namespace Game::Managers::PathService

namespace Game::Entities::Interactable {

class AviabilityHandler;
namespace Interfaces {
class IRecArrowPositionProvider;
}

// The states an object's scope found under it, in hierarchy order (the controller's States).
struct InteractableStates {
  std::vector<IState*> States;
};

// The face of an interactable object towards the rest of the game. It holds the object's ordered
// states (child objects, one state component each; the hierarchy owns them), keeps exactly one of
// them current and active, steps through them, tells the object's state machine what happened and
// fires the object's signals. Almost every question it answers is its current state's answer,
// asked at the moment of the call, with a fixed fallback for a state that lacks the interface.
// Derived controllers (buildings, obstacles, mechanisms) override the virtual operations.
class StateController : public MapEntity,
                        public Managers::TaskManager::ITaskTarget,
                        public IInteractableTarget,
                        public IStateController,
                        public Interfaces::IPathController,
                        public IPlayerNotifyController,
                        public Interfaces::IFXSettingsProvider,
                        public Interfaces::IBounds,
                        public Interfaces::IProgressBarSettingsProvider,
                        public Interfaces::IRecoveryBonusProvider,
                        public Interfaces::IBonusEffectProvider,
                        public Interfaces::IUpdateStateIconProvider,
                        public Managers::BonusManager::IHammerBonusProvider,
                        public Game::Interfaces::IPathBlockedProvider,
                        public Interfaces::IGoalAttentionSettingsProvider,
                        public Interfaces::IOutlineProvider,
                        public Interfaces::IWinProvider,
                        public Settings::IGamepadTargetProvider,
                        public Interfaces::IBalanceSettingsProvider,
                        public Managers::GoalManager::IGoalTarget,
                        public Managers::BoosterManager::IBoosterProvider,
                        public Game::Interfaces::IResourceProvider,
                        public Game::Interfaces::IResourceConsumer,
                        public Interfaces::IResourceAttentionProvider,
                        public UI::IHintProvider,
                        public Interfaces::ITaskMarkerPositionProvider {
 public:
  using ResourceStacks = std::vector<ResourceStack>;
  using EResourceFailed = Managers::TaskManager::ETaskFailedReason;

  // Authored: the index of the state the object starts in.
  int StartState = 0;
  // The ordered states; replaced at construction by the scope's list.
  std::vector<IState*> States;

  // Takes its collaborators from the object's scope (the states list, graph, pause, availability,
  // the object's bus, tasks, game state), then builds as the typed Construct below.
  void Construct(DI::Resolver& resolver) override;
  // Once, before initialisation. Any collaborator but the states may be missing: what needs it is
  // skipped. Stores them, finds the waypoint and sets the current state to StartState.
  virtual void Construct(std::vector<IState*> states, Managers::PathService::IPathGraph* pathGraph,
                         Managers::GameManager::GamePauseManager* gamePauseManager,
                         AviabilityHandler* aviabilityHandler, DI::SignalBus* signalBus,
                         Managers::TaskManager::TaskManager* taskManager,
                         Managers::GameManager::IGameManager* gameManager);
  // Registers for depth sorting, prepares every state (an input proxy towards this object,
  // deactivated, Init), activates and enters the current one, then fires InteractableCreatedSignal
  // and StateChangedSignal.
  void Initialize() override;
  // The current state's Tick, only in unpaused Gameplay.
  void Tick() override;

  // ITaskTarget
  Engine::GameObject& GetSceneObject() override { return Component::GetGameObject(); }
  Enums::EWorkerType GetWorkerType() const override;
  Enums::EHandleType GetHandleType() const override;
  int GetWorkerCount() const override;
  ResourceStacks GetRequireResourceStack() override;
  bool IsAllWorkersAtOnce() const override;
  Managers::CancelManager::ECancelCommandType GetCancelType() const override;
  bool IsCheckPathToTarget() const override;

  // IInteractableTarget
  void OnInteractionStarted() override;
  void OnInteractionProcessed(const std::string& animationEvent) override;
  void OnInteractionFinished(int multiplier) override;
  bool IsInteractable() const override;
  bool IsAvailable() const override;
  bool IsPathAvailable() const override;
  bool IsAvailableForDeadlockManager() const override { return IsAvailable(); }
  bool IsInteractableOrWorking() const override;
  bool IsInteractableOrWorkingForDeadlockManager() const override { return IsInteractableOrWorking(); }
  bool IsProvideCustomPipeline() const override;
  void ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                               Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) override;
  void OnInteractionCancelled() override;
  bool IsLightAvailable() const override;

  // IStateController, IUpdateStateIconProvider
  IState* GetCurrentState() const override;
  std::vector<IState*> GetStates() const override { return States; }
  bool IsSpotState() const override;
  bool IsLastState() const override;
  bool IsPreLastState() const override;

  // IPathController
  void AttachToPath() override;
  void DetachFromPath() override;
  bool CheckWayPoint(const Managers::PathService::WayPoint* point) const override { return point == _wayPoint; }
  std::vector<Managers::PathService::WayPoint*> GetWayPoints() const override { return {_wayPoint}; }

  // IPlayerNotifyController
  void NotifyStartTask() override;
  void NotifyPathBlocked() override;
  void NotifyCanProvideResources(bool softMode) override;
  // Forwarded, then "TASK_FAILED" and, for missing resources, "TASK_FAILED_BY_RESOURCES".
  void NotifyFailedTask(Managers::TaskManager::ETaskFailedReason reason) override;
  void NotifyHighlightGoal() override;
  const Settings::HighlightSettings* GetHighlightSettings() const override;

  // Anchors, boxes, effect settings (the object's own position when the state has none).
  Engine::Vec3 GetFXPosition() const override;
  float GetPauseEffect() const override;
  Interfaces::Bounds GetBounds() const override;
  Engine::Vec3 GetProgressBarPosition() const override;
  Engine::Vec3 GetRoundProgressBarPosition() const override;
  Engine::Vec3 GetTaskMarkerPosition() const override;
  Engine::Vec3 GetCancelButtonPosition() const override;
  Engine::Vec3 GetHintPosition(UI::EHintPositionType type) const override;
  Engine::Vec3 GetHammerBonusIconPosition() const override;
  Engine::Vec3 GetGoalAttentionPosition() const override;
  Settings::ScaleSettings GetScaleSettings() const override;
  // The scale factor of this facade's own GetScaleSettings (never forwarded); 0 for an unknown size.
  float GetScaleSettingsParam() const override;
  const Settings::OutlineSettings* GetOutlineSettings() const override;
  Engine::Vec3 GetOutlinePosition() const override;
  Engine::Vec3 GetGamepadTargetPosition(Settings::EGamepadTargetPositionType type) const override;

  // Flags and switches.
  bool IsShowingHint() const override;
  void OnHintShown(UI::IUIHint& hint) override;
  bool IsShowingOutline() const override;
  bool IsCheckPath() const override;
  void SetApplyingBonus(bool flag) override;
  bool IsPathWillUnblocked() override { return false; }
  bool IsPathWillBeUnlockedDuringGameplay() override { return false; }
  bool IsCountGoals() const override { return true; }
  std::string GetGoalTag() const override { return GoalTag; }
  Engine::GameObject& GetGameObject() const override { return Component::GetGameObject(); }

  // IBalanceSettingsProvider: the current state's asset, or none.
  const Settings::BalanceSettings* GetBalanceSettings() const override;

  // Resources. Authored stacks come out as copies: no caller can change an asset through them.
  ResourceStacks GetProvidedResources() override;
  // StateController's own GetProvidedResources, also in derived classes that override it.
  ResourceStacks GetProvidedResourcesForDeadlockManager() override { return StateController::GetProvidedResources(); }
  ResourceStacks GetProvidedResourcesWithAdditional() override;
  Game::Interfaces::DropResources GetDropResources() override;
  ResourceStacks GetConsumedResources() override { return StateController::GetRequireResourceStack(); }
  // Every state's cost, counts of a type summed.
  ResourceStacks GetAllConsumedResources() override;
  // Every providing state's yield, counts of a type summed.
  ResourceStacks GetProvidedResourcesForAttention() override;
  ResourceStacks GetGiveResources() override;
  void ToEndState() override;

  // Boosters and bonuses.
  // To every state that takes boosters.
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;
  // To every state that takes the quick-recovery factor; the try form answers the last one's answer.
  void SetSpeedMultiplier(float multiplier) override;
  bool TrySetSpeedMultiplier(float multiplier) override;
  void StartLightRestorable() override;
  void StopLightRestorable() override;
  void StartLighting() override;
  void StopLighting() override;
  bool IsLight() const override { return _isLight; }
  bool IsLightRestorable() const override { return _isLightRestorable; }
  bool IsAvailableBonus() override;
  // The state's strike, a cancel of the object's task, the finish with the truncated multiplier,
  // and a finished synchronous task for whoever counts them.
  void ApplyHammerBonus(float multiplier) override;

  // Stepping.
  int GetCurrentStateIndex() const { return _currentState; }
  int GetStatesCount() const { return static_cast<int>(States.size()); }
  // Jumps to a state; nothing for an index out of range or the current one. Sends no event and
  // never destroys the object.
  void SetState(int stateIndex);
  // Steps to the next state, or ends the object after the last.
  virtual void NextState();
  // Ends the object: it leaves its waypoint and the registry, and its object is destroyed at the
  // end of the frame (so the rest of the call that ended it still finds it whole). Once only.
  void SafeDestroy();
  bool IsAlive() const { return _isAlive; }
  // The state just before `relative`, or none for the first state or one not in States.
  IState* GetPreviousState(const IState* relative) const;
  // The tutorial arrow's offset for that side: the current state's hint offset when it is a
  // BaseState, else zero.
  Engine::Vec3 GetRecArrowPosition(UI::EHintPositionType type) const;

  // "StartState" beside MapEntity's fields.
  static const Engine::FieldTable<StateController>& Fields();

 protected:
  // Sets _wayPoint: the waypoint the object is attached to, else the nearest one.
  virtual void FindWayPoint();
  void SendFsmEvent(std::string_view sendEvent);
  Engine::Vec3 Position() const;

  // The current state seen through every interface the facade forwards to, null where the state
  // lacks one. A state's classes never change, so the casts are done once per current state instead
  // of on every question.
  struct CurrentInterfaces {
    // The element of States these were taken from, and its class: a state destroyed and another
    // one made at the same address is told apart by its class (the same class gives the same
    // pointers).
    IState* Key = nullptr;
    const std::type_info* KeyType = nullptr;
    IInteractableTarget* InteractableTarget = nullptr;
    Interfaces::ITaskStateProvider* TaskStateProvider = nullptr;
    Interfaces::IBalanceSettingsProvider* BalanceSettingsProvider = nullptr;
    const std::shared_ptr<const Settings::BalanceSettings>* BalanceSettingsSlot = nullptr;
    IPlayerNotifyController* PlayerNotifyController = nullptr;
    Interfaces::IFXSettingsProvider* FXSettingsProvider = nullptr;
    Interfaces::IBounds* Bounds = nullptr;
    Interfaces::IProgressBarSettingsProvider* ProgressBarSettingsProvider = nullptr;
    Interfaces::ITaskMarkerPositionProvider* TaskMarkerPositionProvider = nullptr;
    UI::IHintProvider* HintProvider = nullptr;
    Managers::BonusManager::IHammerBonusProvider* HammerBonusProvider = nullptr;
    Interfaces::IGoalAttentionSettingsProvider* GoalAttentionSettingsProvider = nullptr;
    Interfaces::IOutlineProvider* OutlineProvider = nullptr;
    Settings::IGamepadTargetProvider* GamepadTargetProvider = nullptr;
    Game::Interfaces::IResourceProvider* ResourceProvider = nullptr;
    Interfaces::IWinProvider* WinProvider = nullptr;
    Interfaces::IBonusEffectProvider* BonusEffectProvider = nullptr;
    Interfaces::IRecArrowPositionProvider* RecArrowPositionProvider = nullptr;
  };
  // The current state's interfaces, taken again when the current element of States is another
  // one than last time: a step or a jump (which take them at once), or a list changed from outside.
  const CurrentInterfaces& Current() const {
    IState* state = CurrentElement();
    if (state != _current.Key || (state && &typeid(*state) != _current.KeyType)) ResolveCurrent(state);
    return _current;
  }
  // The current state as an interface the facade does not keep (a derived facade's own): a cast
  // per call.
  template <typename I>
  I* CurrentAs() const {
    return dynamic_cast<I*>(CurrentElement());
  }
  // The element of States at _currentState, or none outside it.
  IState* CurrentElement() const {
    const auto index = static_cast<size_t>(_currentState);
    return _currentState >= 0 && index < States.size() ? States[index] : nullptr;
  }
  // Read through the state's slot when it has one: no call.
  const Settings::BalanceSettings* CurrentBalanceSettings() const {
    const CurrentInterfaces& current = Current();
    if (current.BalanceSettingsSlot) return current.BalanceSettingsSlot->get();
    return current.BalanceSettingsProvider ? current.BalanceSettingsProvider->GetBalanceSettings() : nullptr;
  }
  // Enters the state at `index` after the current one was exited: activate, Enter, carry the
  // quick-recovery mark, StateChangedSignal.
  void EnterState(int index);
  void ExitCurrentState();

  AviabilityHandler* _aviabilityHandler = nullptr;
  int _currentState = 0;
  StateMachine::Fsm* _fsm = nullptr;
  Managers::GameManager::GamePauseManager* _gamePauseManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::PathService::IPathGraph* _pathGraph = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Managers::TaskManager::TaskManager* _taskManager = nullptr;
  Managers::PathService::WayPoint* _wayPoint = nullptr;
  bool _isAlive = true;

 private:
  // Takes `state`'s interfaces into _current (all none for no state).
  void ResolveCurrent(IState* state) const;

  // Every state of States seen through the bonus interfaces the facade passes to all of them, cast
  // once per state (and again for an element changed since, told apart as for _current): the
  // hammer and the quick recovery reach every object of a level at once.
  struct StateBonusInterfaces {
    IState* Key = nullptr;
    const std::type_info* KeyType = nullptr;
    Interfaces::IBonusEffectProvider* BonusEffectProvider = nullptr;
    Interfaces::IRecoveryBonusProvider* RecoveryBonusProvider = nullptr;
  };
  const std::vector<StateBonusInterfaces>& EachStateBonus() const;

  bool _isLight = false;
  bool _isLightRestorable = false;
  mutable CurrentInterfaces _current;
  mutable std::vector<StateBonusInterfaces> _eachStateBonus;
};

}  // namespace Game::Entities::Interactable
