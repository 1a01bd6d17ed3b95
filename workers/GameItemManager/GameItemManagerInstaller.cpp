/*
 * Builds the bindings that let a level spawn collectable items. ReadSettings turns the authored
 * list into pairs of template and item kind, and InstallBindings later binds that list, the pool,
 * the tweens and the manager. Creating the manager resolves the list and the pool, which runs the
 * pool's factory and so creates the group object in the level scene. List, pool and tweens are
 * each bound for one consumer type only.
 */
#include "workers/GameItemManager/GameItemManagerInstaller.h"


#include <memory>
#include <string>

#include "platform/context/InstallerRegistry.h"
#include "platform/context/TemplateList.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/tween/TweenSystem.h"
#include "workers/GameItem/StarSpellPoints.h"

namespace Game::Managers::GameItemManager {

using Entities::GameItem::EGameItem;
using Entities::GameItem::GameItemEntity;

namespace {

// The item the template's root carries, read from its authored fields as the scene loader reads them.
std::optional<EGameItem> ItemOf(const Engine::PrefabData& prefab, const Engine::ComponentRegistry& registry) {
  // Stays empty when the callback does not run, that is, when the root has no GameItemEntity; the
  // manager then skips the template.
  std::optional<EGameItem> item;
  Context::ReadRootComponent<GameItemEntity>(prefab, registry, [&](GameItemEntity&, const Engine::FieldReader& fields) {
    item = fields.Enum("GameItem", EGameItem::Star, {{"Star", EGameItem::Star}});
  });
  return item;
}

}  // namespace

GameItemManagerInstaller::Settings GameItemManagerInstaller::ReadSettings(const Engine::FieldReader& fields,
                                                                          Context::InstallContext& context) {
  Settings settings;
  Engine::Engine& engine = context.Engine;
  Context::ReadTemplateList(fields, "GameItemTemplateList", engine, [&](Engine::Prefab& prefab, const Engine::FieldReader&) {
    // Read before the push: the braces are evaluated left to right, so calling ItemOf inside them
    // would dereference a prefab that had already been moved from.
    std::optional<EGameItem> item = ItemOf(*prefab, engine.Registry());
    settings.GameItemTemplateList.push_back({std::move(prefab), item});
  });
  return settings;
}

void GameItemManagerInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _context.Engine;
  const int sceneId = _context.SceneId;
  container.Bind<GameItemTemplateList>().FromValue(_settings.GameItemTemplateList).WhenInjectedInto<GameItemManager>();
  // The factory runs when the pool is first resolved, not here, so it takes the scene id by value;
  // the engine is held by reference and must still exist then.
  container.Bind<GameItemPool>()
      .FromMethod([&engine, sceneId](DI::Resolver&) {
        // The items live under one object of the level scene, so they go with it.
        Engine::World& world = engine.GetWorld();
        // The new group is placed by way of the active scene, so that is switched for the one call
        // and then put back; otherwise later objects could land in the wrong scene. If the level
        // scene is not found, the group is made in whichever scene is active.
        const Engine::SceneId previous = world.ActiveScene();
        if (world.GetScene(sceneId)) world.SetActiveScene(sceneId);
        Engine::GameObject& group = world.Create("GameItems");
        world.SetActiveScene(previous);
        return std::make_unique<GameItemPool>(engine.Builder(), engine.Log(),
                                              DI::MemoryPoolSettings{PoolInitialSize, DI::PoolExpandMethod::OneAtATime},
                                              group);
      })
      .AsSingle()
      .WhenInjectedInto<GameItemManager>();
  // StarSpellPoints resolves its tweens as a required service, so a star could not be constructed
  // without this binding.
  container.Bind<Tween::TweenSystem>().FromInstance(_tweens).WhenInjectedInto<Entities::GameItem::StarSpellPoints>();
  container.BindInterfacesAndSelfTo<GameItemManager, IGameItemSpawner, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // NonLazy on this binding means the pool and its group object are made along with the
        // manager, not at the first spawn.
        return std::make_unique<GameItemManager>(r.Resolve<GameItemTemplateList>(), r.Resolve<GameItemPool>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::GameItemManager
