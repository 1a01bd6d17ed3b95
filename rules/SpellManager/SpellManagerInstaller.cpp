/*
 * Turns a scene's authored spell fields into settings, then into container bindings.
 * RegisterSpells makes the installer known by name, ReadSettings parses the fields, and
 * InstallBindings declares the signals and gives the container a factory for each object. The
 * factories take their collaborators from the resolver: two handlers receive SpellManager itself,
 * while the sound and worker handlers are given the signal bus instead. The signals have to be
 * declared before the objects that fire or hear them are made.
 */
#include "rules/SpellManager/SpellManagerInstaller.h"

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/Audio/SpellAudioHandler.h"
#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/InteractionBar/IInteractionBarManager.h"
#include "kernel/SpellManager/Signals/SpellReadySignal.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "kernel/Tasks/ITaskCancelProvider.h"
#include "kernel/Workers/IWorkerRegistry.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneData.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/Helpers/ListFields.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/RulesRegistration.h"
#include "rules/SpellManager/Signals/DecreaseSpellPointSignal.h"
#include "rules/SpellManager/Signals/IncreaseSpellPointSignal.h"
#include "rules/SpellManager/Signals/SpellCreatedSignal.h"
#include "rules/SpellManager/SpellHandlers.h"
#include "rules/SpellManager/SpellManager.h"

namespace Game::Managers::SpellManager {

// Starts from the defaults of InstallerSettings, so an absent "PointPerSecond" keeps 0.5, which
// fills the 100-point bar in 200 seconds of unpaused play.
SpellManagerInstaller::InstallerSettings SpellManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  InstallerSettings settings;
  settings.PointPerSecond = fields.Float("PointPerSecond", settings.PointPerSecond);
  // Each pair ties a key to the address of its field, so the loop writes straight into `settings`.
  // A key that is absent leaves its prefab unset, which InstallBindings tests later.
  for (auto [key, slot] : {std::pair{"AviabilitySpellEffect", &settings.AviabilitySpellEffect},
                           std::pair{"ApplyingSpellEffect", &settings.ApplyingSpellEffect}})
    if (fields.Has(key)) *slot = fields.PrefabRef(key);
  // One record is appended per entry, and entries of the same type are not merged here. An entry
  // without a time or value gets 0.
  Helpers::ReadList(fields, "SpellBalanceSettings", [&](const Engine::FieldReader& entry) {
    ::Game::Managers::SpellManager::SpellBalanceSettings balance;
    // The names in this table are the spelling the scene data must use. A new spell type needs a
    // row here before a level can offer it.
    balance.SpellType = entry.Enum("SpellType", ESpellType::Acceleration,
                                   {{"Acceleration", ESpellType::Acceleration},
                                    {"AdditionalResources", ESpellType::AdditionalResources},
                                    {"AdditionalWorker", ESpellType::AdditionalWorker},
                                    {"BonusResources", ESpellType::BonusResources}});
    balance.Time = entry.Float("Time", 0);
    balance.FloatValue0 = entry.Float("FloatValue0", 0);
    settings.SpellBalanceSettings.push_back(balance);
  });
  return settings;
}

// Runs while the scope is being set up: only the signal bus is resolved at once, everything else
// inside the factories.
void SpellManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::SpellCreatedSignal>();
  bus.DeclareSignal<Signals::SpellReadySignal>();
  bus.DeclareSignal<Signals::SpellStartedSignal>();
  bus.DeclareSignal<Signals::SpellStopedSignal>();
  bus.DeclareSignal<Signals::IncreaseSpellPointSignal>();
  bus.DeclareSignal<Signals::DecreaseSpellPointSignal>();
  // This signal belongs to the bonus feature, which may have declared it already, so it is
  // declared here only when still missing.
  if (!bus.IsDeclared<BonusManager::Signals::UpdateBonusSignal>()) bus.DeclareSignal<BonusManager::Signals::UpdateBonusSignal>();

  // The SpellManager factory captures this copy, not `this`, so it does not depend on the
  // installer still existing when it runs.
  const InstallerSettings settings = _settings;
  // Both effects share the type Engine::Prefab and are told apart by id alone. An effect that was
  // not authored gets no binding under its id.
  for (auto [id, prefab] : {std::pair{"AviabilitySpellEffect", settings.AviabilitySpellEffect},
                            std::pair{"ApplyingSpellEffect", settings.ApplyingSpellEffect}})
    if (prefab) container.Bind<Engine::Prefab>().WithId(id).FromInstance(std::make_unique<Engine::Prefab>(prefab));
  // The log and the clock come from the engine rather than the container. The factories hold them
  // by reference, so both must outlive the objects made with them.
  Engine::ILog& log = _context.Engine.Log();
  const Engine::ITime& time = _context.Engine.Time();
  container.BindInterfacesAndSelfTo<SpellManager, DI::IInitializable, DI::ITickable, DI::IDisposable>()
      .FromMethod([settings, &log, &time](DI::Resolver& r) {
        // The values are matched to the fields of Collaborators by position, so this list must
        // follow the order of that struct. Achievements and interaction bars are optional
        // neighbours, looked up with TryResolve and passed on as pointers that may be null.
        SpellManager::Collaborators c{r.Resolve<GameManager::IGameManager>(),
                                      r.Resolve<GameManager::GamePauseManager>(),
                                      r.Resolve<LevelSettingsManager::LevelSettingsManager>(),
                                      r.TryResolve<AchievementManager::AchievementManager>(),
                                      r.Resolve<DI::SignalBus>(),
                                      time,
                                      log,
                                      r.TryResolve<UI::InteractionBar::IInteractionBarManager>()};
        return std::make_unique<SpellManager>(c, settings.SpellBalanceSettings, settings.PointPerSecond);
      })
      .AsSingle()
      .NonLazy();
  // Nothing in this function asks for the handler by type, so NonLazy is what gets it made;
  // without it no one might ever listen to its signals.
  container.BindInterfacesAndSelfTo<SpellChangedHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<SpellChangedHandler>(r.Resolve<SpellManager>(), r.Resolve<AsyncManager::AsyncManager>(),
                                                     r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
  container.BindInterfacesAndSelfTo<SpellBonusResourcesHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<SpellBonusResourcesHandler>(
            r.Resolve<SpellManager>(), r.Resolve<ResourceManager::ResourceManager>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
  // Bound for disposal only: this handler has no Initialize step in the container, unlike its
  // neighbours.
  container.BindInterfacesAndSelfTo<AudioManager::SpellAudioHandler, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<AudioManager::SpellAudioHandler>(
            r.Resolve<AudioManager::IAudioLoader>(), r.Resolve<AudioManager::AudioManager>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
  // Buildings, workers and task cancelling are optional here, so a level without them can still
  // build its spells.
  container.BindInterfacesAndSelfTo<SpellAdditionalWorkerHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([&log](DI::Resolver& r) {
        return std::make_unique<SpellAdditionalWorkerHandler>(SpellAdditionalWorkerHandler::Collaborators{
            r.Resolve<DI::SignalBus>(), r.Resolve<AsyncManager::AsyncManager>(), log,
            r.TryResolve<BuildingManager::BuildingManager>(), r.TryResolve<WorkerManager::IWorkerRegistry>(),
            r.TryResolve<TaskManager::ITaskCancelProvider>()});
      })
      .AsSingle()
      .NonLazy();
  // Bound under its own type with no lifecycle interface. It needs the concrete
  // SpellAdditionalWorkerHandler, which resolves because that binding includes the class itself as
  // well as its interfaces.
  container.Bind<SpellAviabilityHandler>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<SpellAviabilityHandler>(r.Resolve<SpellAdditionalWorkerHandler>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::SpellManager

namespace Game {

// The string is the name under which scene data refers to this installer, so renaming it means
// changing that data too.
void RegisterSpells(Context::InstallerRegistry& installers) {
  installers.Register<Managers::SpellManager::SpellManagerInstaller>("SpellManagerInstaller");
}

}  // namespace Game
