#pragma once
#include "objects/Droppable/DroppableStateController.h"
#include "objects/Interactable/StateController.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Container.h"

// An object's controller is bound as itself and as every interface it implements. C++ cannot list a
// class's bases by itself, so each controller class lists them here, once, and every installer binds
// its controller through BindController.
namespace Game::Entities::Interactable::Installers {

template <typename... TContracts>
struct Contracts {};

// Contracts<A..., B...>.
template <typename TList, typename... TMore>
struct WithContracts;
template <typename... TContracts, typename... TMore>
struct WithContracts<Contracts<TContracts...>, TMore...> {
  using Type = Contracts<TContracts..., TMore...>;
};

// Every interface of the controller class, as `Type`.
template <typename TController>
struct ControllerContracts;

template <>
struct ControllerContracts<StateController> {
  using Type = Contracts<Managers::TaskManager::ITaskTarget, IInteractableTarget, IStateController,
                         Interfaces::IPathController, IPlayerNotifyController, Interfaces::IFXSettingsProvider,
                         Interfaces::IBounds, Interfaces::IProgressBarSettingsProvider,
                         Interfaces::IRecoveryBonusProvider, Interfaces::IBonusEffectProvider,
                         Interfaces::IUpdateStateIconProvider, Managers::BonusManager::IHammerBonusProvider,
                         Game::Interfaces::IPathBlockedProvider, Interfaces::IGoalAttentionSettingsProvider,
                         Interfaces::IOutlineProvider, Interfaces::IWinProvider, Settings::IGamepadTargetProvider,
                         Interfaces::IBalanceSettingsProvider, Managers::GoalManager::IGoalTarget,
                         Managers::BoosterManager::IBoosterProvider, Game::Interfaces::IResourceProvider,
                         Game::Interfaces::IResourceConsumer, Interfaces::IResourceAttentionProvider,
                         UI::IHintProvider, Interfaces::ITaskMarkerPositionProvider, IAlignableEntity,
                         Context::IInjectable, DI::IInitializable>;
};

// A worker house is also found as a facade, a building, a home and an upgrade.
template <>
struct ControllerContracts<WorkerBuilding> {
  using Type = WithContracts<ControllerContracts<StateController>::Type, StateController,
                             Managers::BuildingManager::Interfaces::IWorkerProviderBuilding,
                             Managers::BuildingManager::Interfaces::IBuilding, Interfaces::IWorkerPositionProvider,
                             Interfaces::IWorkerIconProvider, Interfaces::IUpgradeProvider>::Type;
};

// A droppable object also answers whether it takes a dragged worker and which workers it holds.
template <>
struct ControllerContracts<DroppableStateController> {
  using Type = WithContracts<ControllerContracts<StateController>::Type, StateController, IDroppableTarget,
                             Interfaces::IWorkerHandlerProvider>::Type;
};

namespace detail {
template <typename TController, typename... TContracts>
DI::BindingBuilder<TController> BindAs(DI::Container& container, Contracts<TContracts...>) {
  return container.BindInterfacesAndSelfTo<TController, TContracts...>();
}
}  // namespace detail

// `controller` (a component on the object) as itself and its contracts, one instance.
template <typename TController>
DI::BindingBuilder<TController> BindController(DI::Container& container, TController& controller) {
  return detail::BindAs<TController>(container, typename ControllerContracts<TController>::Type{})
      .FromInstance(controller);
}

}  // namespace Game::Entities::Interactable::Installers
