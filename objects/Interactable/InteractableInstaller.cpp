#include "objects/Interactable/InteractableInstaller.h"

#include <memory>
#include <string>

#include "kernel/Interactable/IState.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/Interactable/StateController.h"
#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/tween/TweenSystem.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::Installers {

std::vector<IState*> InteractableInstaller::ResolveStates() const {
  if (!_context.Owner) return {};
  return _context.Owner->GetAllInChildren<IState>(true);
}

void InteractableInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  if (!owner) return;
  auto* controller = owner->Get<StateController>();
  std::vector<IState*> states = ResolveStates();
  std::string refusal;
  if (!controller)
    refusal = "has no StateController";
  else if (states.empty())
    refusal = "has no states";
  else if (controller->StartState < 0 || controller->StartState >= static_cast<int>(states.size()))
    refusal = "field \"StartState\": " + std::to_string(controller->StartState) + " is not one of its " +
              std::to_string(states.size()) + " states";
  if (!refusal.empty()) {
    owner->GetWorld().Log().Error("InteractableInstaller: the object " + owner->Path() + " " + refusal +
                                  "; it is not built");
    owner->GetWorld().Destroy(*owner);
    return;
  }

  DI::SignalBusInstaller::Install(container);
  // 1. The states, which become the controller's States.
  container.Bind<InteractableStates>().FromValue(InteractableStates{std::move(states)});
  // 2. The controller.
  BindController(container);
  // 4. Availability.
  container.Bind<AviabilityHandler>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<AviabilityHandler>(r.TryResolve<Managers::TaskManager::TaskManager>(),
                                                   r.Resolve<Managers::TaskManager::ITaskTarget>());
      })
      .AsSingle()
      .NonLazy();
  // 8. The object's own signals.
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::AviabilityChangedSignal>();
  bus.DeclareSignal<Signals::LightChangeSignal>();
  bus.DeclareSignal<Signals::PathAviabilityChangedSignal>();
  bus.DeclareSignal<Signals::ResourcesAviabilityChangedSignal>();
  bus.DeclareSignal<Signals::InteractionFinishedSignal>();
  bus.DeclareSignal<Signals::StateChangedSignal>();
  // 10. The material animator, made when a state first asks for it.
  container.Bind<MaterialAnimator>().AsSingle();
  // The states' feedback tweens.
  container.Bind<Tween::TweenSystem>().FromInstance(_tweens);
}

void InteractableInstaller::BindController(DI::Container& container) {
  auto& controller = *_context.Owner->Get<StateController>();
  container
      .BindInterfacesAndSelfTo<StateController, Managers::TaskManager::ITaskTarget, IInteractableTarget,
                               IStateController, Interfaces::IPathController, IPlayerNotifyController,
                               Interfaces::IBalanceSettingsProvider, Managers::BonusManager::IHammerBonusProvider,
                               Interfaces::IBonusEffectProvider, Interfaces::IRecoveryBonusProvider,
                               Managers::BoosterManager::IBoosterProvider, Game::Interfaces::IResourceProvider,
                               Game::Interfaces::IResourceConsumer, Managers::GoalManager::IGoalTarget,
                               UI::IHintProvider, DI::IInitializable>()
      .FromInstance(controller);
}

}  // namespace Game::Entities::Interactable::Installers
