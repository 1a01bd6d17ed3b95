/*
 * Binds the services and declares the signals that interactive objects rely on, so that their
 * scene can run without the rest of the game. Nearly every step first asks the container or the
 * bus whether the item is already there, and adds it only if not. Small local classes answer for
 * the game state and a level's rules, while a listener turns order signals into log lines. The
 * factories take their services from the resolver when an object is built, and capture just the
 * engine, its log and the platform name.
 */
#include "states/demo/ObjectsDemoInstaller.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/GameAnalyticsGroup.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Make.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/Renderer.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "services/PackManager/BalanceSettingsRegistry.h"
#include "services/PackManager/CommonBundleProvider.h"
#include "services/PackManager/LevelPackNames.h"
#include "services/PackManager/PackManager.h"
#include "services/PackManager/UIIconLocatorBundle.h"
#include "services/ResourceGuard/ResourceGuard.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"

namespace Game::Entities::Interactable::States {

namespace {

using Managers::GameManager::GameState;

// Tells of its changes as the game's state machine does.
class DemoGameState final : public Managers::GameManager::IGameManager {
 public:
  explicit DemoGameState(DI::SignalBus& signalBus) : _signalBus(signalBus) {}
  GameState GetCurrentState() const override { return _state; }
  // The new state is stored before the signal goes out, so a handler that asks for the current
  // state already gets the new one. Going from Gameplay to Map fires {Map, Gameplay}. Setting the
  // state it already has fires as well, with both values equal.
  void ChangeState(GameState gameState) override {
    const GameState old = _state;
    _state = gameState;
    _signalBus.Fire(Managers::GameManager::Signals::GameStateChangedSignal{gameState, old});
  }

 private:
  DI::SignalBus& _signalBus;
  // The first state is set without a signal, so whoever needs it at the start must ask for it.
  GameState _state = GameState::Gameplay;
};

// The scene is no level of a pack: its rules get an empty record for any level, at once.
class DemoLevelSettings final : public Managers::LevelSettingsManager::ILevelSettingsProvider {
 public:
  // The callback runs before this call returns, so a caller must be ready for its answer by then.
  // Each call hands out a record of its own.
  void GetLevelSettings(int, Managers::LevelSettingsManager::LevelSettingsCallback callback) override {
    callback(std::make_shared<Managers::LevelSettingsManager::LevelSettings>());
  }
};

// The scene has no HUD to show what a click on an object did: it writes each order given, and
// each refused with its reason, to the log.
class DemoOrderLog final : public DI::IDisposable {
 public:
  // The handlers capture "this", so their subscriptions are kept in the object and must not
  // outlive it.
  DemoOrderLog(DI::SignalBus& signalBus, Engine::ILog& log) : _log(log) {
    namespace TS = Managers::TaskManager::Signals;
    Listen<TS::TaskCreatedSignal>(signalBus, [this](const TS::TaskCreatedSignal& signal) {
      // A signal may come without a task, or with a task that has no target; neither is logged.
      if (signal.Task && signal.Task->GetTarget())
        _log.Info("ObjectsDemo: work ordered on " + signal.Task->GetTarget()->GetSceneObject().Path());
    });
    Refusal<TS::TaskCreationFailedNotEnoughWorkersSignal>(signalBus, "no worker of its type");
    Refusal<TS::TaskCreationFailedNotEnoughFreeWorkersSignal>(signalBus, "no free worker");
    Refusal<TS::TaskCreationFailedNotEnoughResourcesSignal>(signalBus, "the stock lacks its cost");
    Refusal<TS::TaskCreationFailedPathBlockedSignal>(signalBus, "the way is blocked");
  }
  void Dispose() override { _subscriptions.clear(); }

 private:
  // Subscribes only to a signal the bus already knows, so the log also works where some order
  // signals are not declared. The check is made once, during construction: a signal declared later
  // is not heard.
  template <typename S, typename F>
  void Listen(DI::SignalBus& bus, F&& handler) {
    if (bus.IsDeclared<S>()) _subscriptions.push_back(bus.Subscribe<S>(std::forward<F>(handler)));
  }
  template <typename S>
  void Refusal(DI::SignalBus& bus, const char* reason) {
    // The handler keeps the bare pointer to the reason, so the text must live as long as the
    // subscription; the string literals passed above do.
    Listen<S>(bus, [this, reason](const S& signal) {
      // A refusal without a target still gives a full line, such as "the order on an object is
      // refused: no free worker".
      const std::string what = signal.TaskTarget ? signal.TaskTarget->GetSceneObject().Path() : "an object";
      _log.Info("ObjectsDemo: the order on " + what + " is refused: " + reason);
    });
  }

  Engine::ILog& _log;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace

void ObjectsDemoInstaller::InstallBindings(DI::Container& container) {
  using Managers::GameManager::GamePauseManager;
  auto& bus = container.Resolve<DI::SignalBus>();
  // The signal is declared in the same branch as its binding: a scope that brings a game manager
  // is relied on to have declared the state signal too. The pause manager below follows the same
  // rule.
  if (!container.HasBinding<Managers::GameManager::IGameManager>()) {
    bus.DeclareSignal<Managers::GameManager::Signals::GameStateChangedSignal>();
    container.BindInterfacesTo<DemoGameState, Managers::GameManager::IGameManager>()
        .FromMethod([](DI::Resolver& r) { return std::make_unique<DemoGameState>(r.Resolve<DI::SignalBus>()); })
        .AsSingle();
  }
  if (!container.HasBinding<GamePauseManager>()) {
    bus.DeclareSignal<Managers::GameManager::Signals::GamePauseChangedSignal>();
    container.Bind<GamePauseManager>()
        .FromMethod([](DI::Resolver& r) { return std::make_unique<GamePauseManager>(r.Resolve<DI::SignalBus>()); })
        .AsSingle();
  }
  // One signal stands for the whole group: if the producing start is declared, the other bar
  // signals are taken to be declared as well.
  if (!bus.IsDeclared<UI::ProducingBar::Signals::ProducingStartSignal>()) UI::DeclareProgressBarSignals(bus);
  Engine::ILog& log = _context.Engine.Log();
  // What the stock, the orders and the worker need of a level's rules, where the scene has none.
  namespace LS = Managers::LevelSettingsManager;
  if (!container.HasBinding<LS::ILevelSettingsProvider>())
    container.BindInterfacesTo<DemoLevelSettings, LS::ILevelSettingsProvider>().AsSingle();
  // These signals are checked one by one, apart from the provider above, since a scope may have
  // declared some of them and not others.
  if (!bus.IsDeclared<LS::Signals::LevelSettingsInitializedSignal>())
    bus.DeclareSignal<LS::Signals::LevelSettingsInitializedSignal>();
  if (!bus.IsDeclared<Managers::PackManager::Signals::LoadedLevelPackSignal>())
    bus.DeclareSignal<Managers::PackManager::Signals::LoadedLevelPackSignal>();
  if (!bus.IsDeclared<LS::Signals::LevelSettingsUpdatedSignal>()) bus.DeclareSignal<LS::Signals::LevelSettingsUpdatedSignal>();
  if (!bus.IsDeclared<Managers::SpellManager::Signals::SpellStartedSignal>())
    bus.DeclareSignal<Managers::SpellManager::Signals::SpellStartedSignal>();
  if (!bus.IsDeclared<Managers::SpellManager::Signals::SpellStopedSignal>())
    bus.DeclareSignal<Managers::SpellManager::Signals::SpellStopedSignal>();
  if (!bus.IsDeclared<Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal>())
    bus.DeclareSignal<Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal>();
  // Calling an order off notes it for the analytics, which report to nobody here.
  namespace AN = Game::Analytics;
  // The context is made from the save manager, which is not bound here, so another installer has
  // to supply it before the context is resolved.
  if (!container.HasBinding<AN::AnalyticsGlobalContext>())
    container.Bind<AN::AnalyticsGlobalContext>()
        .FromMethod(DI::Make<AN::AnalyticsGlobalContext, Managers::SaveManager::ISaveManager>())
        .AsSingle();
  if (!container.HasBinding<AN::IGameAnalyticsGroup>())
    container.Bind<AN::IGameAnalyticsGroup>()
        .FromMethod([&log](DI::Resolver&) {
          // The group gets an empty list of receivers, so callers can use it as usual while no
          // receiver is there to be told.
          return std::make_unique<AN::GameAnalyticsGroup>(std::vector<AN::IGameAnalytics*>{}, log);
        })
        .AsSingle();
  // Nothing asks for the order log, so without NonLazy it would not be built and no order would be
  // heard. It is bound without a check for an earlier binding, as its class exists only in this
  // code.
  container.BindInterfacesAndSelfTo<DemoOrderLog, DI::IDisposable>()
      .FromMethod([&log](DI::Resolver& r) { return std::make_unique<DemoOrderLog>(r.Resolve<DI::SignalBus>(), log); })
      .AsSingle()
      .NonLazy();
  // The common bundle, for the atlases, the skeleton, the balance assets and the icons, as the
  // packs' installer opens it in the game.
  namespace PM = Managers::PackManager;
  // This one check covers three bindings: a scope that already has a bundle provider is relied on
  // to bring the balance registry and the icon locator too.
  if (!container.HasBinding<PM::IBundleProvider>()) {
    Engine::Engine& engine = _context.Engine;
    // The name is worked out during the install and copied into the factory, which may run after
    // this local variable is gone.
    const std::string platform = PM::LevelPackNames::PlatformName(PM::PackManager::Platform());
    container.BindInterfacesAndSelfTo<PM::CommonBundleProvider, PM::IBundleProvider, DI::IDisposable>()
        .FromMethod([&engine, platform](DI::Resolver& r) {
          // The renderer and the skeleton library are fetched with TryResolve, so the provider can
          // also be built where they are not bound. The guard and the image decoder are required.
          return std::make_unique<PM::CommonBundleProvider>(
              r.Resolve<Managers::ResourceGuard::ResourceGuard>(), engine.PackagedData(), platform,
              r.Resolve<Render::IImageDecoder>(), engine.Async(), engine.Log(), r.TryResolve<Render::Renderer>(),
              r.TryResolve<Skeleton::SkeletonLibrary>());
        })
        .AsSingle()
        .NonLazy();
    // The registry is not marked NonLazy, unlike the provider and the icon locator, so it waits
    // until something resolves it.
    container.Bind<PM::BalanceSettingsRegistry>()
        .FromMethod([&engine](DI::Resolver& r) {
          return std::make_unique<PM::BalanceSettingsRegistry>(r.Resolve<PM::IBundleProvider>(), engine.Log());
        })
        .AsSingle();
    container.BindInterfacesAndSelfTo<PM::UIIconLocatorBundle, UI::IUIIconLocator>()
        .FromMethod(DI::Make<PM::UIIconLocatorBundle, PM::IBundleProvider>())
        .AsSingle()
        .NonLazy();
  }
}

}  // namespace Game::Entities::Interactable::States
