/*
 * Holds an object's ordered states, keeps one of them current, and answers the game's questions by
 * passing them to that state. Construct takes the collaborators and picks the start index,
 * Initialize then prepares every state and enters the current one, and Tick runs it. NextState and
 * SetState share the same exit and enter steps, while SafeDestroy ends the object. Most queries
 * read a cached table of the current state's interfaces, rebuilt whenever the current element
 * changes, and use a fixed fallback where an interface is absent. Bonuses, boosters and resource
 * totals walk all the states instead.
 */
#include "objects/Interactable/StateController.h"

#include <algorithm>
#include <memory>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/InputProxy.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Interactable/IPathSettingsProvider.h"
#include "kernel/Interactable/IRecArrowPositionProvider.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/Task.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "objects/Interactable/HammerOrder.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/fsm/Fsm.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable {

namespace {

using ResourceStacks = std::vector<ResourceStack>;

// Adds `from` into `into`: a type already there gets its count added, a new type is appended.
void Concat(ResourceStacks& into, const ResourceStacks& from) {
  // The search covers what was appended earlier in this same loop, so duplicates inside `from`
  // merge too: {A 2} joined with {A 3, B 1, B 1} becomes {A 5, B 2}. First-seen order is kept.
  for (const ResourceStack& stack : from) {
    auto same = std::find_if(into.begin(), into.end(),
                             [&](const ResourceStack& s) { return s.ResourceType == stack.ResourceType; });
    if (same == into.end())
      into.push_back(stack);
    else
      same->ResourceCount += stack.ResourceCount;
  }
}

}  // namespace

const Engine::FieldTable<StateController>& StateController::Fields() {
  static const Engine::FieldTable<StateController> table{{"StartState", &StateController::StartState}};
  return table;
}

// The base part is built first. A scope without a states list yields an empty vector, and other
// missing collaborators arrive as null. The inner Construct is a virtual call, so a derived
// controller's typed version is the one that runs.
void StateController::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  auto* states = resolver.TryResolve<InteractableStates>();
  Construct(states ? states->States : std::vector<IState*>{}, resolver.TryResolve<Managers::PathService::IPathGraph>(),
            resolver.TryResolve<Managers::GameManager::GamePauseManager>(), resolver.TryResolve<AviabilityHandler>(),
            resolver.TryResolve<DI::SignalBus>(), resolver.TryResolve<Managers::TaskManager::TaskManager>(),
            resolver.TryResolve<Managers::GameManager::IGameManager>());
}

void StateController::Construct(std::vector<IState*> states, Managers::PathService::IPathGraph* pathGraph,
                                Managers::GameManager::GamePauseManager* gamePauseManager,
                                AviabilityHandler* aviabilityHandler, DI::SignalBus* signalBus,
                                Managers::TaskManager::TaskManager* taskManager,
                                Managers::GameManager::IGameManager* gameManager) {
  _aviabilityHandler = aviabilityHandler;
  _gameManager = gameManager;
  _pathGraph = pathGraph;
  _signalBus = signalBus;
  _taskManager = taskManager;
  // Set before the virtual FindWayPoint, so an override that leaves the field alone still has the
  // attached waypoint. Without a graph this null is what stays.
  _wayPoint = _pathGraph ? _pathGraph->GetWayPoint(GetSceneObject()) : nullptr;
  FindWayPoint();
  // The list must be in place before the start index is clamped, because GetStatesCount reads it.
  States = std::move(states);
  _gamePauseManager = gamePauseManager;
  // The content builder refuses a StartState outside the states; a hand-built object is held inside.
  _currentState = States.empty() ? 0 : std::clamp(StartState, 0, GetStatesCount() - 1);
  // Needs both States and _currentState set. With three states a StartState of 5 has become 2 and
  // one of -1 has become 0; with no states CurrentElement gives null and the cache is emptied.
  ResolveCurrent(CurrentElement());
}

void StateController::FindWayPoint() {
  if (!_pathGraph) return;
  _wayPoint = _pathGraph->GetWayPoint(GetSceneObject());
  // The lookup by position is only the fallback for an object the graph does not know. If that
  // finds nothing either, _wayPoint stays null and attaching or detaching does nothing.
  if (!_wayPoint) _wayPoint = _pathGraph->GetWayPoint(GetSceneObject().Position());
}

void StateController::Initialize() {
  MapEntity::Initialize();
  // Fetched before any state's Init or Enter, so an event sent from inside them can reach the
  // machine. Until this line SendFsmEvent drops what it is given.
  _fsm = GetSceneObject().Get<StateMachine::Fsm>();
  for (IState* state : States) {
    if (Engine::GameObject* object = state->GetGameObject()) {
      // A state lives on its own child object, so the proxy there names the controller's object as
      // its target.
      auto& proxy = object->Add<Managers::InputManager::InputProxy>();
      proxy.Target = Engine::Handle<Engine::GameObject>(&GetSceneObject());
      // Every state object is switched off here, the current one included. Only the one activated
      // after the loop is left on, which establishes the rule of a single active state.
      object->SetActive(false);
    }
    // Init runs for every state, even one that has no object of its own, and before any state is
    // entered.
    state->Init();
  }
  // Forced even when the element is the same as at construction: Current() compares only address
  // and class, so it would not ask again for the balance settings slot after Init.
  ResolveCurrent(CurrentElement());
  if (IState* current = GetCurrentState()) {
    if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(true);
    current->Enter();
  }
  // Fired after Enter, so listeners that query the object get answers from a state already
  // entered. Creation is announced before the first state change.
  if (_signalBus) {
    _signalBus->Fire(Signals::InteractableCreatedSignal{this});
    _signalBus->Fire(Signals::StateChangedSignal{});
  }
}

void StateController::Tick() {
  // A missing game manager or pause manager counts as not playing: the state is then never ticked.
  if (!_gameManager || _gameManager->GetCurrentState() != Managers::GameManager::GameState::Gameplay) return;
  if (!_gamePauseManager || _gamePauseManager->IsPaused()) return;
  if (IState* current = CurrentElement()) current->Tick();
}

// --- stepping ----------------------------------------------------------------------------------

void StateController::ExitCurrentState() {
  IState* current = GetCurrentState();
  if (!current) return;
  // Exit runs while the state's object is still active; only then is it switched off.
  // _currentState is left alone, so during Exit the facade still answers for the state being left.
  current->Exit();
  if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(false);
}

// The caller must have exited the old state and must pass an index inside States that holds a
// state, since the result is used without a null check.
void StateController::EnterState(int index) {
  _currentState = index;
  // Taken before Enter, so whatever the new state asks of the facade while entering is answered by
  // itself and not by the state just left.
  ResolveCurrent(CurrentElement());
  IState* current = GetCurrentState();
  if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(true);
  current->Enter();
  // The mark belongs to the object while the effect belongs to a state, so the newly entered state
  // has to be told again. The qualified name runs this class's version even where a derived
  // controller overrides it.
  if (_isLightRestorable) StateController::StartLightRestorable();
  if (_signalBus) _signalBus->Fire(Signals::StateChangedSignal{});
}

// With three states, a call at index 0 enters 1, and a call at index 2 exits the state and ends
// the object. The closing check looks at the state reached, and IsLastState is also true for one
// that is not interactable, so the event can go out before the last index.
void StateController::NextState() {
  if (States.empty() || !_isAlive) return;
  ExitCurrentState();
  if (_currentState < GetStatesCount() - 1)
    EnterState(_currentState + 1);
  else
    SafeDestroy();
  // The object is still whole here after a SafeDestroy: its destruction waits for the frame's end.
  if (IsLastState()) SendFsmEvent("ON_RESOURCE_TASK_FINISHED");
}

void StateController::SetState(int stateIndex) {
  // With three states, index 3 is refused, and with none every index is. Asking for the current
  // state does nothing, so it is not exited and entered again and no signal is fired.
  if (stateIndex < 0 || stateIndex == _currentState || stateIndex >= GetStatesCount()) return;
  ExitCurrentState();
  EnterState(stateIndex);
}

void StateController::SafeDestroy() {
  // A second end (two finishes in one frame) would tell the registry twice.
  if (!_isAlive) return;
  // Cleared before anything is sent, so a listener that calls SafeDestroy or NextState in response
  // returns at the guard.
  _isAlive = false;
  SendFsmEvent("ON_RESOURCE_TASK_FINISHED");
  // Uses this class's own detach, whatever a derived controller overrides. The waypoint is
  // released before listeners hear of the end, so they see the path without this object.
  StateController::DetachFromPath();
  // Carries a pointer to this controller, so it is fired before the object is handed over for
  // destruction.
  if (_signalBus) _signalBus->Fire(Signals::InteractableDestroyedSignal{this});
  GetSceneObject().GetWorld().Destroy(GetSceneObject());
}

IState* StateController::GetPreviousState(const IState* relative) const {
  auto found = std::find(States.begin(), States.end(), relative);
  // Neither a state that was not found nor the first one has an element before it, so the step
  // back below is taken only from index 1 on.
  if (found == States.end() || found == States.begin()) return nullptr;
  return *(found - 1);
}

Engine::Vec3 StateController::GetRecArrowPosition(UI::EHintPositionType type) const {
  auto* state = Current().RecArrowPositionProvider;
  // The fallback is the zero vector and not Position(), unlike the anchors further down, because
  // this value is an offset.
  return state ? state->GetRecArrowPosition(type) : Engine::Vec3{};
}

void StateController::SendFsmEvent(std::string_view sendEvent) {
  if (_fsm) _fsm->SendEvent(sendEvent);
}

Engine::Vec3 StateController::Position() const { return Component::GetGameObject().Position(); }

// Const because queries trigger it through Current(); it writes only the mutable cache. The reset
// comes first, so no pointer of the previous state survives, and a null state leaves every entry
// null.
void StateController::ResolveCurrent(IState* state) const {
  _current = CurrentInterfaces{};
  if (!state) return;
  _current.Key = state;
  // Taken from the object itself, so it is the state's most derived class. The type_info lives as
  // long as the program, so comparing its address later is valid even after the state is gone.
  _current.KeyType = &typeid(*state);
  _current.InteractableTarget = dynamic_cast<IInteractableTarget*>(state);
  _current.TaskStateProvider = dynamic_cast<Interfaces::ITaskStateProvider*>(state);
  _current.BalanceSettingsProvider = dynamic_cast<Interfaces::IBalanceSettingsProvider*>(state);
  // The slot points at the state's own shared pointer, so an asset replaced there is seen at the
  // next question without resolving again. If the provider offers no slot, CurrentBalanceSettings
  // calls the provider each time.
  if (_current.BalanceSettingsProvider)
    _current.BalanceSettingsSlot = _current.BalanceSettingsProvider->GetBalanceSettingsSlot();
  _current.PlayerNotifyController = dynamic_cast<IPlayerNotifyController*>(state);
  _current.FXSettingsProvider = dynamic_cast<Interfaces::IFXSettingsProvider*>(state);
  _current.Bounds = dynamic_cast<Interfaces::IBounds*>(state);
  _current.ProgressBarSettingsProvider = dynamic_cast<Interfaces::IProgressBarSettingsProvider*>(state);
  _current.TaskMarkerPositionProvider = dynamic_cast<Interfaces::ITaskMarkerPositionProvider*>(state);
  _current.HintProvider = dynamic_cast<UI::IHintProvider*>(state);
  _current.HammerBonusProvider = dynamic_cast<Managers::BonusManager::IHammerBonusProvider*>(state);
  _current.GoalAttentionSettingsProvider = dynamic_cast<Interfaces::IGoalAttentionSettingsProvider*>(state);
  _current.OutlineProvider = dynamic_cast<Interfaces::IOutlineProvider*>(state);
  _current.GamepadTargetProvider = dynamic_cast<Settings::IGamepadTargetProvider*>(state);
  _current.ResourceProvider = dynamic_cast<Game::Interfaces::IResourceProvider*>(state);
  _current.WinProvider = dynamic_cast<Interfaces::IWinProvider*>(state);
  _current.BonusEffectProvider = dynamic_cast<Interfaces::IBonusEffectProvider*>(state);
  _current.RecArrowPositionProvider = dynamic_cast<Interfaces::IRecArrowPositionProvider*>(state);
}

// --- IStateController ----------------------------------------------------------------------------

IState* StateController::GetCurrentState() const { return CurrentElement(); }

// The index is 0 for an empty list too, so the list has to be checked as well.
bool StateController::IsSpotState() const { return !States.empty() && _currentState == 0; }

bool StateController::IsLastState() const {
  // A state that takes no interaction counts as last wherever it stands. Among three interactable
  // states only index 2 is last; with no state at all the answer is true.
  if (!IsInteractable()) return true;
  return _currentState == GetStatesCount() - 1;
}

// Goes by index alone, without asking whether the state is interactable. With three states only
// index 1 qualifies, a single state is its own pre-last, and an empty list gives false.
bool StateController::IsPreLastState() const {
  const int count = GetStatesCount();
  return count == 1 || (count > 1 && _currentState == count - 2);
}

// --- ITaskTarget -------------------------------------------------------------------------------

const Settings::BalanceSettings* StateController::GetBalanceSettings() const { return CurrentBalanceSettings(); }

Enums::EWorkerType StateController::GetWorkerType() const {
  const auto* settings = CurrentBalanceSettings();
  // A state without balance settings falls back to an ordinary worker, a tap and, in
  // GetWorkerCount, zero workers, so callers need no null check.
  return settings ? settings->WorkerType : Enums::EWorkerType::Worker;
}

Enums::EHandleType StateController::GetHandleType() const {
  const auto* settings = CurrentBalanceSettings();
  return settings ? settings->HandleType : Enums::EHandleType::Tap;
}

int StateController::GetWorkerCount() const {
  const auto* settings = CurrentBalanceSettings();
  return settings ? settings->WorkerCount : 0;
}

ResourceStacks StateController::GetRequireResourceStack() {
  const auto* settings = CurrentBalanceSettings();
  return settings ? settings->Cost : ResourceStacks{};
}

bool StateController::IsAllWorkersAtOnce() const {
  auto* provider = Current().TaskStateProvider;
  // The fallback is true here and in IsCheckPathToTarget: a state that says nothing about its task
  // gets all workers at once and a path check.
  return provider ? provider->IsAllWorkersAtOnce() : true;
}

Managers::CancelManager::ECancelCommandType StateController::GetCancelType() const {
  auto* provider = Current().TaskStateProvider;
  return provider ? provider->GetCancelType() : Managers::CancelManager::ECancelCommandType::Task;
}

bool StateController::IsCheckPathToTarget() const {
  auto* provider = Current().TaskStateProvider;
  return provider ? provider->IsCheckPathToTarget() : true;
}

// --- IInteractableTarget -----------------------------------------------------------------------

void StateController::OnInteractionStarted() {
  SendFsmEvent("ON_INTERACTION_STARTED");
  if (auto* target = Current().InteractableTarget) target->OnInteractionStarted();
}

void StateController::OnInteractionProcessed(const std::string& animationEvent) {
  if (auto* target = Current().InteractableTarget) target->OnInteractionProcessed(animationEvent);
}

// The state machine hears first, then the state, then the object's listeners. The state's handler
// may step or end the object, so the signal comes last and nothing after the handler uses the old
// target pointer.
void StateController::OnInteractionFinished(int multiplier) {
  SendFsmEvent("ON_INTERACTION_FINISHED");
  if (auto* target = Current().InteractableTarget) target->OnInteractionFinished(multiplier);
  if (_signalBus) _signalBus->Fire(Signals::InteractionFinishedSignal{});
}

bool StateController::IsInteractable() const {
  auto* target = Current().InteractableTarget;
  // No target means not interactable, while the availability questions below answer yes when their
  // handler is missing.
  return target && target->IsInteractable();
}

bool StateController::IsAvailable() const { return !_aviabilityHandler || _aviabilityHandler->IsAvailable(); }

bool StateController::IsPathAvailable() const {
  return !_aviabilityHandler || _aviabilityHandler->IsPathAvailable();
}

bool StateController::IsLightAvailable() const {
  return !_aviabilityHandler || _aviabilityHandler->IsLightAvailable();
}

bool StateController::IsInteractableOrWorking() const {
  auto* target = Current().InteractableTarget;
  return target && target->IsInteractableOrWorking();
}

bool StateController::IsProvideCustomPipeline() const {
  auto* target = Current().InteractableTarget;
  return target && target->IsProvideCustomPipeline();
}

void StateController::ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                                              Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) {
  if (auto* target = Current().InteractableTarget)
    target->ProvisionCustomPipeline(aiController, task, aiFacade, multiplier, isPrimaryMode);
}

void StateController::OnInteractionCancelled() {
  if (auto* target = Current().InteractableTarget) target->OnInteractionCancelled();
}

// --- IPathController ---------------------------------------------------------------------------

void StateController::AttachToPath() {
  if (_wayPoint && _pathGraph) _pathGraph->ToggleSceneObjectAttachment(*_wayPoint, GetSceneObject(), true);
}

// Only the attachment is undone. _wayPoint is kept, so CheckWayPoint still matches and
// AttachToPath can attach to the same point again.
void StateController::DetachFromPath() {
  if (_wayPoint && _pathGraph) _pathGraph->ToggleSceneObjectAttachment(*_wayPoint, GetSceneObject(), false);
}

// --- IPlayerNotifyController -------------------------------------------------------------------

void StateController::NotifyStartTask() {
  if (auto* notify = Current().PlayerNotifyController) notify->NotifyStartTask();
}

void StateController::NotifyPathBlocked() {
  if (auto* notify = Current().PlayerNotifyController) notify->NotifyPathBlocked();
}

void StateController::NotifyCanProvideResources(bool softMode) {
  if (auto* notify = Current().PlayerNotifyController) notify->NotifyCanProvideResources(softMode);
}

// The state reacts before the machine is told. Every reason sends the general event; a lack of
// resources sends two, the general one first.
void StateController::NotifyFailedTask(Managers::TaskManager::ETaskFailedReason reason) {
  if (auto* notify = Current().PlayerNotifyController) notify->NotifyFailedTask(reason);
  SendFsmEvent("TASK_FAILED");
  if (reason == Managers::TaskManager::ETaskFailedReason::NotEnoughResources)
    SendFsmEvent("TASK_FAILED_BY_RESOURCES");
}

void StateController::NotifyHighlightGoal() {
  if (auto* notify = Current().PlayerNotifyController) notify->NotifyHighlightGoal();
}

const Settings::HighlightSettings* StateController::GetHighlightSettings() const {
  auto* notify = Current().PlayerNotifyController;
  return notify ? notify->GetHighlightSettings() : nullptr;
}

// --- anchors -----------------------------------------------------------------------------------

Engine::Vec3 StateController::GetFXPosition() const {
  auto* provider = Current().FXSettingsProvider;
  return provider ? provider->GetFXPosition() : Position();
}

float StateController::GetPauseEffect() const {
  auto* provider = Current().FXSettingsProvider;
  return provider ? provider->GetPauseEffect() : 0.0f;
}

Interfaces::Bounds StateController::GetBounds() const {
  auto* provider = Current().Bounds;
  // Without its own bounds a state gets a box at the object's position with ones in the second
  // vector, so it is never empty.
  return provider ? provider->GetBounds() : Interfaces::Bounds{Position(), {1, 1, 1}};
}

Engine::Vec3 StateController::GetProgressBarPosition() const {
  auto* provider = Current().ProgressBarSettingsProvider;
  return provider ? provider->GetProgressBarPosition() : Position();
}

Engine::Vec3 StateController::GetRoundProgressBarPosition() const {
  auto* provider = Current().ProgressBarSettingsProvider;
  return provider ? provider->GetRoundProgressBarPosition() : Position();
}

Engine::Vec3 StateController::GetTaskMarkerPosition() const {
  auto* provider = Current().TaskMarkerPositionProvider;
  return provider ? provider->GetTaskMarkerPosition() : Position();
}

Engine::Vec3 StateController::GetCancelButtonPosition() const {
  auto* provider = Current().TaskMarkerPositionProvider;
  return provider ? provider->GetCancelButtonPosition() : Position();
}

Engine::Vec3 StateController::GetHintPosition(UI::EHintPositionType type) const {
  auto* provider = Current().HintProvider;
  return provider ? provider->GetHintPosition(type) : Position();
}

Engine::Vec3 StateController::GetHammerBonusIconPosition() const {
  auto* provider = Current().HammerBonusProvider;
  return provider ? provider->GetHammerBonusIconPosition() : Position();
}

Engine::Vec3 StateController::GetGoalAttentionPosition() const {
  auto* provider = Current().GoalAttentionSettingsProvider;
  return provider ? provider->GetGoalAttentionPosition() : Position();
}

Settings::ScaleSettings StateController::GetScaleSettings() const {
  auto* provider = Current().GoalAttentionSettingsProvider;
  return provider ? provider->GetScaleSettings() : Settings::ScaleSettings::Normal;
}

float StateController::GetScaleSettingsParam() const {
  // GetScaleSettings is virtual, so a derived controller's size decides the factor. A state
  // without a provider counts as Normal and gets that factor.
  switch (GetScaleSettings()) {
    case Settings::ScaleSettings::Normal:
      return Settings::ScaleParamState::Normal;
    case Settings::ScaleSettings::Big:
      return Settings::ScaleParamState::Big;
    case Settings::ScaleSettings::Biggest:
      return Settings::ScaleParamState::Biggest;
  }
  // Reached only for a value outside the three sizes. With no default case, a compiler can warn
  // when a size is added and not handled above.
  return 0;
}

const Settings::OutlineSettings* StateController::GetOutlineSettings() const {
  auto* provider = Current().OutlineProvider;
  return provider ? provider->GetOutlineSettings() : nullptr;
}

Engine::Vec3 StateController::GetOutlinePosition() const {
  auto* provider = Current().OutlineProvider;
  return provider ? provider->GetOutlinePosition() : Position();
}

Engine::Vec3 StateController::GetGamepadTargetPosition(Settings::EGamepadTargetPositionType type) const {
  auto* provider = Current().GamepadTargetProvider;
  return provider ? provider->GetGamepadTargetPosition(type) : Position();
}

// --- flags -------------------------------------------------------------------------------------

bool StateController::IsShowingHint() const {
  auto* provider = Current().HintProvider;
  return provider && provider->IsShowingHint();
}

void StateController::OnHintShown(UI::IUIHint& hint) {
  if (auto* provider = Current().HintProvider) provider->OnHintShown(hint);
}

bool StateController::IsShowingOutline() const {
  auto* provider = Current().OutlineProvider;
  return provider && provider->IsShowingOutline();
}

bool StateController::IsCheckPath() const {
  auto* provider = Current().OutlineProvider;
  return provider && provider->IsCheckPath();
}

void StateController::SetApplyingBonus(bool flag) {
  if (auto* provider = Current().HammerBonusProvider) provider->SetApplyingBonus(flag);
}

// --- resources ---------------------------------------------------------------------------------

ResourceStacks StateController::GetProvidedResources() {
  // Read from the current state's balance settings, not from the state's own IResourceProvider,
  // which the two methods below and the attention total ask instead.
  const auto* settings = CurrentBalanceSettings();
  return settings ? settings->Give : ResourceStacks{};
}

ResourceStacks StateController::GetProvidedResourcesWithAdditional() {
  auto* provider = Current().ResourceProvider;
  return provider ? provider->GetProvidedResourcesWithAdditional() : ResourceStacks{};
}

Game::Interfaces::DropResources StateController::GetDropResources() {
  auto* provider = Current().ResourceProvider;
  return provider ? provider->GetDropResources() : Game::Interfaces::DropResources{};
}

// Sums over the whole list whatever the current index, so states already passed still count. Costs
// of {A 2} and {A 3, B 1} give {A 5, B 1}; a state without settings adds nothing.
ResourceStacks StateController::GetAllConsumedResources() {
  ResourceStacks all;
  for (IState* state : States) {
    auto* provider = dynamic_cast<Interfaces::IBalanceSettingsProvider*>(state);
    const Settings::BalanceSettings* settings = provider ? provider->GetBalanceSettings() : nullptr;
    if (settings) Concat(all, settings->Cost);
  }
  return all;
}

// Asks each state itself for its yield, so a state can answer something other than its authored
// settings. States that provide nothing are skipped.
ResourceStacks StateController::GetProvidedResourcesForAttention() {
  ResourceStacks all;
  for (IState* state : States)
    if (auto* provider = dynamic_cast<Game::Interfaces::IResourceProvider*>(state))
      Concat(all, provider->GetProvidedResources());
  return all;
}

ResourceStacks StateController::GetGiveResources() {
  auto* provider = Current().WinProvider;
  return provider ? provider->GetGiveResources() : ResourceStacks{};
}

void StateController::ToEndState() {
  if (auto* provider = Current().WinProvider) provider->ToEndState();
}

// --- boosters and bonuses ----------------------------------------------------------------------

void StateController::AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                                     const std::vector<Managers::BoosterManager::BoosterArgument>& args) {
  for (IState* state : States)
    if (auto* provider = dynamic_cast<Managers::BoosterManager::IBoosterProvider*>(state))
      provider->AppliedBooster(boosterType, args);
}

const std::vector<StateController::StateBonusInterfaces>& StateController::EachStateBonus() const {
  // Entries of indices that remain are kept, and new ones start with a null Key, which makes them
  // resolve below. Callers walk this same vector, so a state called during that walk must not
  // change the length of States and come back here.
  _eachStateBonus.resize(States.size());
  for (size_t i = 0; i < States.size(); ++i) {
    IState* state = States[i];
    StateBonusInterfaces& seen = _eachStateBonus[i];
    // The null test comes before typeid, which would throw on a null pointer. If two states swap
    // places, both entries miss their key and are cast again; an unchanged list costs one
    // comparison per state.
    if (state == seen.Key && (!state || &typeid(*state) == seen.KeyType)) continue;
    seen = StateBonusInterfaces{};
    seen.Key = state;
    if (!state) continue;
    seen.KeyType = &typeid(*state);
    seen.BonusEffectProvider = dynamic_cast<Interfaces::IBonusEffectProvider*>(state);
    seen.RecoveryBonusProvider = dynamic_cast<Interfaces::IRecoveryBonusProvider*>(state);
  }
  return _eachStateBonus;
}

void StateController::SetSpeedMultiplier(float multiplier) {
  for (const StateBonusInterfaces& state : EachStateBonus())
    if (auto* provider = state.RecoveryBonusProvider) provider->SetSpeedMultiplier(multiplier);
}

// Every state is asked, with no early exit, and each answer replaces the one before: true then
// false gives false. With no taker the answer is false.
bool StateController::TrySetSpeedMultiplier(float multiplier) {
  bool answer = false;
  for (const StateBonusInterfaces& state : EachStateBonus())
    if (auto* provider = state.RecoveryBonusProvider) answer = provider->TrySetSpeedMultiplier(multiplier);
  return answer;
}

// Only the current state is told. The flag is what lets EnterState pass the mark on to the states
// that follow.
void StateController::StartLightRestorable() {
  if (auto* provider = Current().BonusEffectProvider) provider->StartLightRestorable();
  _isLightRestorable = true;
}

void StateController::StopLightRestorable() {
  // Goes to all states, because each one entered while the mark was set was started too: begun in
  // state 0 and stepped to 1, both have to be stopped.
  for (const StateBonusInterfaces& state : EachStateBonus())
    if (auto* provider = state.BonusEffectProvider) provider->StopLightRestorable();
  _isLightRestorable = false;
}

void StateController::StartLighting() {
  if (auto* provider = Current().BonusEffectProvider) provider->StartLighting();
  _isLight = true;
}

void StateController::StopLighting() {
  // The state that was lit may no longer be the current one, so every state is told to stop.
  for (const StateBonusInterfaces& state : EachStateBonus())
    if (auto* provider = state.BonusEffectProvider) provider->StopLighting();
  _isLight = false;
}

bool StateController::IsAvailableBonus() {
  auto* provider = Current().HammerBonusProvider;
  // A state without hammer support does not refuse the bonus, but the path to the object must be
  // available in either case.
  return (!provider || provider->IsAvailableBonus()) && IsPathAvailable();
}

// The object's task is cancelled before the finish, since the finish may step to another state or
// end the object. The report can still use this object afterwards, because destruction waits for
// the end of the frame.
void StateController::ApplyHammerBonus(float multiplier) {
  if (auto* provider = Current().HammerBonusProvider) provider->ApplyHammerBonus(multiplier);
  if (_taskManager) _taskManager->TryCancelTask(*this, true);
  // The cast drops the fraction: 2.7 finishes with 2 and 0.5 with 0, while the strike above
  // received the full value.
  OnInteractionFinished(static_cast<int>(multiplier));
  ReportHammerFinished(_taskManager, *this);
}

}  // namespace Game::Entities::Interactable
