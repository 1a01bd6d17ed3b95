/*
 * Gathers the level's services into an array indexed by slot, passes it to the tutorial actions of
 * the state machine on the same object, and forwards the start of play to that machine as an
 * event. Construct has to run before Initialize, which reads both the filled array and the signal
 * bus. The subscription made in Initialize lasts until OnDestroyed.
 */
#include "flow/FSMCustom/FSMMap.h"

#include "flow/FSMCustom/Interfaces/ITutorialProvider.h"
#include "flow/FSMCustom/TutorialOptions.h"
#include "hud/UIGoalDisplay/UIGoalDisplay.h"
#include "hud/UIResourceDisplay/UIResourceDisplay.h"
#include "hud/UISpellBar/UISpellBar.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/fsm/Fsm.h"
#include "platform/fsm/FsmAction.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::FSMCustom {

void FSMMap::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  _signalBus = resolver.TryResolve<DI::SignalBus>();
  // Sized to the slot count first, so that the indexed writes below stay in range.
  _options.assign(TutorialOptionCount, std::any());
  _options[WindowManagerSlot] = resolver.TryResolve<UI::Windows::IWindowManager>();
  _options[GoalDisplaySlot] = resolver.TryResolve<UI::UIGoalDisplay>();
  _options[ResourceDisplaySlot] = resolver.TryResolve<UI::UIResourceDisplay>();
  _options[SignalBusSlot] = _signalBus;
  _options[WorkerManagerSlot] = resolver.TryResolve<Managers::WorkerManager::WorkerManager>();
  _options[TaskManagerSlot] = resolver.TryResolve<Managers::TaskManager::TaskManager>();
  _options[BonusManagerSlot] = resolver.TryResolve<Managers::BonusManager::BonusManager>();
  _options[ContainerSlot] = &resolver.Scope();
  _options[ResourceManagerSlot] = resolver.TryResolve<Managers::ResourceManager::ResourceManager>();
  _options[SpellBarSlot] = resolver.TryResolve<UI::UISpellBar>();
  // std::any matches the exact pointer type, so const is added here to suit
  // GuideCheckGameVersionFSMProvider, which asks for a const GameVersion.
  _options[GameVersionSlot] = static_cast<const Configuration::GameVersion*>(resolver.TryResolve<Configuration::GameVersion>());
  _options[SaveManagerSlot] = resolver.TryResolve<Managers::SaveManager::ISaveManager>();
}

void FSMMap::Initialize() {
  MapEntity::Initialize();
  using Managers::GameManager::GameState;
  using Managers::GameManager::Signals::GameStateChangedSignal;
  // The handler reads _innerfsm when the signal arrives, so it may be subscribed before the lookup
  // below; without a machine the signal has no effect.
  if (_signalBus && _signalBus->IsDeclared<GameStateChangedSignal>())
    _gameStateChanged = _signalBus->Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& signal) {
      if (signal.NewGameState == GameState::Gameplay && _innerfsm) _innerfsm->SendEvent(GameStartedEvent);
    });
  _innerfsm = GetGameObject().Get<StateMachine::Fsm>();
  if (!_innerfsm) return;
  // Each action gets an array of its own.
  _innerfsm->ForEachAction([this](const std::string&, StateMachine::FsmAction& action) {
    // Actions that do not implement ITutorialProvider are passed over.
    if (auto* provider = dynamic_cast<Interfaces::ITutorialProvider*>(&action)) provider->SetOption(_options);
  });
}

void FSMMap::OnDestroyed() {
  // Dropped before the base class tears down, because the handler captures this.
  _gameStateChanged = {};
  MapEntity::OnDestroyed();
}

}  // namespace Game::FSMCustom
