/*
 * Wires one game item's object into its container, in two steps that derived installers can
 * replace. The item is looked up on the owner object and bound first; a tap handler is then
 * created on that same object, so that a tap's target can be matched to the item.
 */
#include "workers/GameItem/GameItemInstaller.h"

#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"
#include "workers/GameItem/GameItemEntity.h"
#include "workers/GameItem/IGameItem.h"
#include "workers/GameItem/InputHandler.h"

namespace Game::Entities::GameItem {

void GameItemInstaller::InstallBindings(DI::Container& container) {
  BindGameItem(container);
  BindInputHandler(container);
}

void GameItemInstaller::BindGameItem(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  GameItemEntity* item = owner ? owner->Get<GameItemEntity>() : nullptr;
  // Throwing here also protects the next step: BindInputHandler dereferences the owner without a
  // check of its own.
  if (!item) {
    throw Engine::SceneDataError("GameItemInstaller: the object " + (owner ? owner->Path() : std::string("<none>")) +
                                 " has no game item");
  }
  container.BindInterfacesAndSelfTo<GameItemEntity, Interfaces::IGameItem, DI::IInitializable>().FromInstance(*item);
}

void GameItemInstaller::BindInputHandler(DI::Container& container) {
  auto& handler = _context.Contexts.NewComponentOn<Handler::InputHandler>(*_context.Owner);
  // NonLazy because the handler works by listening to the bus, with no need for another object to
  // ask for it.
  container.Bind<Handler::InputHandler>().FromInstance(handler).NonLazy();
}

}  // namespace Game::Entities::GameItem
