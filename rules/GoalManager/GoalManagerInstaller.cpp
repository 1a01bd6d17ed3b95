/*
 * Binds the goal system into a scene's container, in one of two forms chosen by the
 * MenuSceneContext setting. Both forms declare the goal signals, bind factories with the same
 * signatures and create one GoalManager, so the manager builds goals without knowing which kind it
 * gets. A level scene also gets the level end bindings, the highlight timer and the goal sounds.
 * Most of the work here only registers recipes: the lambdas run when the container builds the
 * objects.
 */
#include "rules/GoalManager/GoalManagerInstaller.h"

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/GoalAudioHandler.h"
#include "rules/GoalManager/GoalCount.h"
#include "rules/GoalManager/GoalCountMenu.h"
#include "rules/GoalManager/GoalEvent.h"
#include "rules/GoalManager/GoalEventMenu.h"
#include "rules/GoalManager/GoalHighlightHandler.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/GoalManager/GoalTask.h"
#include "rules/GoalManager/GoalTaskMenu.h"
#include "rules/GoalManager/Signals/GoalBehindMapSignal.h"
#include "rules/GoalManager/Signals/GoalCompleteSignal.h"
#include "rules/GoalManager/Signals/GoalEventSignal.h"
#include "rules/GoalManager/Signals/GoalProgressUpdated.h"
#include "rules/LevelEnd/LevelEndBindings.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/ResourceManager/ResourceManager.h"

namespace Game::Managers::GoalManager {

namespace {

constexpr const char* InMenuId = "InMenu";
constexpr const char* GoalsHighlightTimeId = "GoalsHighlightTime";

using EResourceType = Entities::Enums::EResourceType;
using Targets = std::vector<IGoalTarget*>;

// Searches depth first and tests an object before its children, so of several objects with the tag
// the first in that order wins.
Engine::GameObject* FindTagged(Engine::GameObject& object, const std::string& tag) {
  if (object.Tag() == tag) return &object;
  for (Engine::GameObject* child : object.Children())
    if (auto* found = FindTagged(*child, tag)) return found;
  return nullptr;
}

}  // namespace

// The strings are the names under which the fields are looked up, so they have to match the stored
// settings. The table is built on the first call and, being static, can be returned by reference.
const Engine::FieldTable<GoalManagerInstaller::Settings>& GoalManagerInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{
      {"MenuSceneContext", &Settings::MenuSceneContext},
      {"WinEffect", &Settings::WinEffect},
      {"GoalsHighlightTime", &Settings::GoalsHighlightTime},
  };
  return table;
}

GoalManagerInstaller::Settings GoalManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

// Takes the first match in root order and skips null roots. The result is null when no object
// carries the tag, and it is passed on to the level end bindings like that.
Engine::GameObject* GoalManagerInstaller::FindExitTarget(const Context::InstallContext& context) {
  for (Engine::GameObject* root : context.Roots)
    if (auto* found = root ? FindTagged(*root, ExitTargetTag) : nullptr) return found;
  return nullptr;
}

void GoalManagerInstaller::InstallBindings(DI::Container& container) {
  const bool menu = _settings.MenuSceneContext;
  // The lambdas below capture this by reference and may run after the method has returned. They
  // reach the engine itself, not the local name, so the engine must still exist when the container
  // builds the objects.
  Engine::Engine& engine = _context.Engine;

  // 1.
  auto& bus = container.Resolve<DI::SignalBus>();
  // The bus is resolved on the spot, so it has to be bound before this installer runs.
  bus.DeclareSignal<Signals::GoalEventSignal>();
  bus.DeclareSignal<Signals::GoalCompleteSignal>();
  bus.DeclareSignal<Signals::GoalBehindMapSignal>();
  bus.DeclareSignal<Signals::GoalProgressUpdated>();

  // 2.
  if (menu) {
    // The type lists must equal those of the factory aliases that GoalManager takes, including
    // their order: count goals start with the targets, event goals end with them.
    container.BindFactory<IGoal, Targets, std::string>(DI::Make<GoalTaskMenu>());
    container.BindFactory<IGoal, Targets, int, EResourceType, std::string>(DI::Make<GoalCountMenu>());
    container.BindFactory<IGoal, std::string, std::string, int, Targets>(DI::Make<GoalEventMenu>());
  } else {
    // The types after the goal class in Make are its injected dependencies. They follow the
    // creation values in the constructor, so GoalCount names the resource manager before the bus.
    container.BindFactory<IGoal, Targets, std::string>(DI::Make<GoalTask, DI::SignalBus>());
    container.BindFactory<IGoal, std::string, std::string, int, Targets>(DI::Make<GoalEvent, DI::SignalBus>());
    container.BindFactory<IGoal, Targets, int, EResourceType, std::string>(
        DI::Make<GoalCount, ResourceManager::ResourceManager, DI::SignalBus>());
  }

  // 3.
  if (!menu) {
    LevelEnd::BindGoalLevelEnd(container, FindExitTarget(_context), _settings.WinEffect);
    container.Bind<float>()
        .WithId(GoalsHighlightTimeId)
        .FromValue(_settings.GoalsHighlightTime)
        .WhenInjectedInto<GoalHighlightHandler>();
    // NonLazy matters here, as the handler works through ticks and signals and may have nobody
    // asking for it. Its recipe resolves GoalManager, which is bound further down; that works
    // because the recipe runs later.
    container.BindInterfacesAndSelfTo<GoalHighlightHandler, DI::ITickable, DI::IDisposable>()
        .FromMethod([&engine](DI::Resolver& r) {
          return std::make_unique<GoalHighlightHandler>(
              r.Resolve<float>(GoalsHighlightTimeId), r.Resolve<AsyncManager::AsyncManager>(),
              r.Resolve<GameManager::GamePauseManager>(), r.Resolve<GoalManager>(), r.Resolve<DI::SignalBus>(),
              engine.Time());
        })
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<GoalAudioHandler, DI::IInitializable, DI::IDisposable>()
        .FromMethod(DI::Make<GoalAudioHandler, AudioManager::AudioManager, AudioManager::IAudioLoader>())
        .AsSingle()
        .NonLazy();
  }

  // 4.
  container.Bind<bool>().WithId(InMenuId).FromValue(menu).WhenInjectedInto<GoalManager>();
  container.BindInterfacesAndSelfTo<GoalManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([&engine](DI::Resolver& r) {
        // TryResolve fits the two pointer parameters, which may be null: the menu branch binds no
        // GoalAudioHandler, and the manager checks both before use.
        return std::make_unique<GoalManager>(
            r.Resolve<GoalTaskFactory>(), r.Resolve<GoalCountFactory>(), r.Resolve<GoalEventFactory>(),
            r.Resolve<LevelSettingsManager::LevelSettingsManager>(),
            r.TryResolve<InteractableManager::IInteractableManager>(), r.TryResolve<GoalAudioHandler>(),
            r.Resolve<DI::SignalBus>(), r.Resolve<bool>(InMenuId), engine.GetWorld(), engine.Log());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::GoalManager
