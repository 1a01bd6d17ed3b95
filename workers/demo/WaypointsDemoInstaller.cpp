#include "workers/demo/WaypointsDemoInstaller.h"

#include <memory>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Make.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/GameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/Renderer.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "services/PackManager/BalanceSettingsRegistry.h"
#include "services/PackManager/CommonBundleProvider.h"
#include "services/PackManager/LevelPackNames.h"
#include "services/PackManager/PackManager.h"
#include "services/ResourceGuard/ResourceGuard.h"
#include "rules/SpellManager/Signals/IncreaseSpellPointSignal.h"
#include "workers/GameItemManager/IGameItemSpawner.h"
#include "workers/demo/StarFountain.h"

namespace Game::Managers::GameManager {

namespace {

// Tells of its changes as the game's state machine does.
class DemoGameState final : public IGameManager {
 public:
  // The bus is held by reference and must outlive this object.
  explicit DemoGameState(DI::SignalBus& signalBus) : _signalBus(signalBus) {}
  GameState GetCurrentState() const override { return _state; }
  void ChangeState(GameState gameState) override {
    // The old state is saved for the signal and the new one stored before firing, so a listener
    // that asks GetCurrentState gets the new state. Changing to the current state still fires,
    // with both values equal.
    const GameState old = _state;
    _state = gameState;
    _signalBus.Fire(Signals::GameStateChangedSignal{gameState, old});
  }

 private:
  DI::SignalBus& _signalBus;
  GameState _state = GameState::Gameplay;
};

// The scene is no level of a pack: its rules get an empty record for any level, at once.
class DemoLevelSettings final : public LevelSettingsManager::ILevelSettingsProvider {
 public:
  // The callback runs before this method returns, so a caller must be ready for the answer when it
  // asks. Each call hands out a fresh record, so no two callers share one.
  void GetLevelSettings(int, LevelSettingsManager::LevelSettingsCallback callback) override {
    callback(std::make_shared<LevelSettingsManager::LevelSettings>());
  }
};

}  // namespace

WaypointsDemoInstaller::Settings WaypointsDemoInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  // Both fields fall back to the defaults of Settings when they are not authored.
  settings.StarSpot = fields.String("StarSpot", settings.StarSpot);
  settings.StarEverySeconds = fields.Float("StarEverySeconds", settings.StarEverySeconds);
  return settings;
}

void WaypointsDemoInstaller::InstallBindings(DI::Container& container) {
  // Resolved during installation, so the SignalBus must be bound before this installer runs.
  auto& bus = container.Resolve<DI::SignalBus>();
  if (!container.HasBinding<IGameManager>()) {
    bus.DeclareSignal<Signals::GameStateChangedSignal>();
    container.BindInterfacesTo<DemoGameState, IGameManager>()
        .FromMethod([](DI::Resolver& r) { return std::make_unique<DemoGameState>(r.Resolve<DI::SignalBus>()); })
        .AsSingle();
  }
  // The same pairing of binding and signal as for the game state above.
  if (!container.HasBinding<GamePauseManager>()) {
    bus.DeclareSignal<Signals::GamePauseChangedSignal>();
    container.Bind<GamePauseManager>()
        .FromMethod([](DI::Resolver& r) { return std::make_unique<GamePauseManager>(r.Resolve<DI::SignalBus>()); })
        .AsSingle();
  }
  // Bound under the interface alone, so nothing can come to depend on the demo class.
  if (!container.HasBinding<LevelSettingsManager::ILevelSettingsProvider>())
    container.BindInterfacesTo<DemoLevelSettings, LevelSettingsManager::ILevelSettingsProvider>().AsSingle();
  // These signals are checked on the bus one by one, as each may have been declared without the
  // others.
  if (!bus.IsDeclared<LevelSettingsManager::Signals::LevelSettingsInitializedSignal>())
    bus.DeclareSignal<LevelSettingsManager::Signals::LevelSettingsInitializedSignal>();
  if (!bus.IsDeclared<PackManager::Signals::LoadedLevelPackSignal>())
    bus.DeclareSignal<PackManager::Signals::LoadedLevelPackSignal>();
  if (!bus.IsDeclared<LevelSettingsManager::Signals::LevelSettingsUpdatedSignal>())
    bus.DeclareSignal<LevelSettingsManager::Signals::LevelSettingsUpdatedSignal>();
  bus.DeclareSignal<SpellManager::Signals::IncreaseSpellPointSignal>();
  // What the workers hear of the spells and the totems, whose installers the scene does not have.
  if (!bus.IsDeclared<SpellManager::Signals::SpellStartedSignal>())
    bus.DeclareSignal<SpellManager::Signals::SpellStartedSignal>();
  if (!bus.IsDeclared<SpellManager::Signals::SpellStopedSignal>())
    bus.DeclareSignal<SpellManager::Signals::SpellStopedSignal>();
  if (!bus.IsDeclared<WorkerManager::Signals::SpeedInteractUpdatedSignal>())
    bus.DeclareSignal<WorkerManager::Signals::SpeedInteractUpdatedSignal>();
  // The undo commands note their use for the analytics, which report to nobody here.
  if (!container.HasBinding<Analytics::AnalyticsGlobalContext>())
    container.Bind<Analytics::AnalyticsGlobalContext>()
        .FromMethod(DI::Make<Analytics::AnalyticsGlobalContext, SaveManager::ISaveManager>())
        .AsSingle();
  // The group gets an empty list of analytics, so callers can use it as usual while there is no
  // receiver to pass anything to.
  if (!container.HasBinding<Analytics::IGameAnalyticsGroup>()) {
    Engine::ILog& log = _context.Engine.Log();
    container.Bind<Analytics::IGameAnalyticsGroup>()
        .FromMethod([&log](DI::Resolver&) {
          return std::make_unique<Analytics::GameAnalyticsGroup>(std::vector<Analytics::IGameAnalytics*>{}, log);
        })
        .AsSingle();
  }
  // The common bundle, for the balance assets, the sounds and the icons, as the packs' installer
  // opens it in the game.
  namespace PM = PackManager;
  // The one check covers both the bundle provider and the balance registry: a scope that already
  // has a provider gets neither from here.
  if (!container.HasBinding<PM::IBundleProvider>()) {
    Engine::Engine& engine = _context.Engine;
    // Worked out now and captured by value, so the factory owns its copy of the string.
    const std::string platform = PM::LevelPackNames::PlatformName(PM::PackManager::Platform());
    // Also bound as IDisposable and built with the scope rather than at first use, so the bundle
    // does not wait for somebody to ask for it.
    container.BindInterfacesAndSelfTo<PM::CommonBundleProvider, PM::IBundleProvider, DI::IDisposable>()
        .FromMethod([&engine, platform](DI::Resolver& r) {
          // The renderer and the skeleton library are resolved optionally, so the provider can be
          // made in a scope that lacks them. The guard and the image decoder are required.
          return std::make_unique<PM::CommonBundleProvider>(
              r.Resolve<ResourceGuard::ResourceGuard>(), engine.PackagedData(), platform,
              r.Resolve<Render::IImageDecoder>(), engine.Async(), engine.Log(), r.TryResolve<Render::Renderer>(),
              r.TryResolve<Skeleton::SkeletonLibrary>());
        })
        .AsSingle()
        .NonLazy();
    // Not marked NonLazy, unlike the provider: it is made when first asked for, and resolves the
    // provider through its interface.
    container.Bind<PM::BalanceSettingsRegistry>()
        .FromMethod([&engine](DI::Resolver& r) {
          return std::make_unique<PM::BalanceSettingsRegistry>(r.Resolve<PM::IBundleProvider>(), engine.Log());
        })
        .AsSingle();
  }

  // Stays default-constructed when no root has the name.
  Engine::Vec3 spot;
  // Only the roots themselves are compared, not their children. The loop does not stop at a match,
  // so of several roots with the same name the last one gives the spot.
  for (Engine::GameObject* root : _context.Roots)
    if (root && root->Name() == _settings.StarSpot) spot = root->Position();
  // The spot and the period are fixed here: moving the object afterwards does not move the
  // fountain.
  const Engine::ITime& time = _context.Engine.Time();
  const float period = _settings.StarEverySeconds;
  container.Bind<StarFountain>()
      .FromMethod([&time, spot, period](DI::Resolver& r) {
        // The fountain is built with the scope, so it gets the spawner as a Lazy, which puts off
        // resolving it until the fountain first spawns a star.
        return std::make_unique<StarFountain>(DI::Lazy<GameItemManager::IGameItemSpawner>(r), time, spot, period);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::GameManager
