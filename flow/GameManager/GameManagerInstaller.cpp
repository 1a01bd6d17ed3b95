/*
 * Fills the dependency-injection scope that the game-state machine lives in. It installs the
 * signal bus, declares the signals, binds the authored settings, creates GameManager at once and
 * binds it under three types, then binds the state factory, its helpers and one factory per state.
 * The bus must be installed before it is resolved to declare signals, and the signals are declared
 * before the manager that subscribes to one of them is made. State objects are created later, when
 * GameStateFactory uses a bound factory, and they take their collaborators from the container at
 * that point.
 */
#include "flow/GameManager/GameManagerInstaller.h"

#include <memory>
#include <random>

#include "flow/GameManager/GameStateFactory.h"
#include "kernel/GameManager/Signals/ChapterUpdatedSignal.h"
#include "kernel/GameManager/Signals/GameDifficultyChangedSignal.h"
#include "kernel/GameManager/Signals/UpdateAllChaptersSignal.h"
#include "kernel/GameManager/Signals/MenuLaunchedSignal.h"
#include "flow/GameManager/States/CabinetState.h"
#include "flow/GameManager/States/ComicsState.h"
#include "flow/GameManager/States/EmptyState.h"
#include "flow/GameManager/States/GameplayState.h"
#include "flow/GameManager/States/InitLoadingState.h"
#include "flow/GameManager/States/MapState.h"
#include "flow/GameManager/States/MenuState.h"
#include "flow/GameManager/States/PuzzleState.h"
#include "flow/GameManager/States/SplashScreenState.h"
#include "flow/GameManager/States/TitleState.h"
#include "frame/GameManager/GamePauseManager.h"
#include "frame/Gamepad/IGamepadActivity.h"
#include "frame/Input/IInputManager.h"
#include "frame/SceneManager/SceneManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/LevelRefusals.h"
#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "map/TutorialRecordManager/TutorialRecordManagerInstaller.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Random.h"
#include "platform/core/SceneSystem.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/HighlightGoalsSignal.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "platform/di/SignalBusInstaller.h"
#include "rules/BoosterManager/BoosterHandler.h"
#include "rules/BoosterManager/IBoosterSelection.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/WindowManager/WindowManager.h"
#include "windows/WindowManager/WindowManagerInstaller.h"

namespace Game::Managers::GameManager {

using namespace States;
using SaveManager::ISaveManager;
using UI::Windows::WindowManager;

namespace {

// A state's factory, for GameStateFactory only; its collaborators are resolved at each entry.
template <typename TState, typename... Collaborators>
void BindState(DI::Container& container) {
  // The `template` keyword is needed because the type that BindFactory returns depends on TState;
  // without it the following `<` would be parsed as less-than.
  container.BindFactory<TState>(DI::Make<TState, Collaborators...>()).template WhenInjectedInto<GameStateFactory>();
}

}  // namespace

GameManagerInstaller::Settings GameManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void GameManagerInstaller::InstallBindings(DI::Container& container) {
  // 1. The signal bus of this scope.
  DI::SignalBusInstaller::Install(container);

  // 2. The application-wide signals, in this order.
  auto& bus = container.Resolve<DI::SignalBus>();
  // GameManager fires this one at the end of each completed change and ApplicationPauseSignal on
  // each pause, so both belong to the bus it resolves.
  bus.DeclareSignal<Signals::GameStateChangedSignal>();
  bus.DeclareSignal<Signals::GamePauseChangedSignal>();
  bus.DeclareSignal<Signals::ApplicationPauseSignal>();
  bus.DeclareSignal<GoalManager::Signals::HighlightGoalsSignal>();
  bus.DeclareSignal<Signals::GameDifficultyChangedSignal>();
  bus.DeclareSignal<Signals::ChapterUpdatedSignal>();
  bus.DeclareSignal<Signals::UpdateAllChaptersSignal>();
  // GameManager::Construct subscribes to this signal, and its handler sets FirstMenuLaunch.
  bus.DeclareSignal<Signals::MenuLaunchedSignal>();

  // 3. The authored record, as it is, for these three only; everyone else reads GetGameSettings.
  container.Bind<GameManager::GameSettings>()
      .FromValue(_settings.GameSettings)
      .WhenInjectedInto<GameManager, UI::Windows::WindowManagerInstaller,
                        TutorialRecordManager::TutorialRecordManagerInstaller>();

  // 4. GameManager on its own object, made now.
  auto& gameManager = _context.Contexts.NewComponentOnNewObject<GameManager>(_context, "GameManager", _context.Engine);
  // The three bindings share the one object made above, so a change made through IGameManager is
  // what holders of the other two types see.
  container.Bind<GameManager>().FromInstance(gameManager);
  container.Bind<IGameManager>().FromInstance(gameManager);
  // Consumers of this interface get the settings after ForBuildType has adjusted them, not the
  // authored record bound in step 3.
  container.Bind<IGameSettingsProvider>().FromInstance(gameManager);

  // 5.
  using DI::IFactory;
  // Each IFactory listed here has its binding in step 6, so a new state needs an entry in both
  // places. For the same reason GameStateFactory must not be resolved before step 6 is done.
  container.Bind<GameStateFactory>()
      .FromMethod(DI::Make<GameStateFactory, IFactory<EmptyState>, IFactory<SplashScreenState>, IFactory<MenuState>,
                           IFactory<LevelLoadingState>, IFactory<MapState>, IFactory<PuzzleState>,
                           IFactory<InitLoadingState>, IFactory<CabinetState>, IFactory<BoosterApplyingState>,
                           IFactory<TitleState>, IFactory<PreGameplayState>, IFactory<GameplayState>,
                           IFactory<GameOverState>, IFactory<VictoryState>, IFactory<ComicsState>>())
      .AsSingle();
  // Single, so the level loading and gameplay states work on the same pause manager.
  container.Bind<GamePauseManager>().FromMethod(DI::Make<GamePauseManager, DI::SignalBus>()).AsSingle();
  // What the level scene coming in refuses of itself, for the level loading state.
  container.Bind<LevelRefusals>().FromMethod([](DI::Resolver&) { return std::make_unique<LevelRefusals>(); }).AsSingle();

  // 6. One factory per state, for GameStateFactory only.
  using Scenes = SceneManager::SceneManager;
  // The network time manager is optional, so this state can also be made in a scope that binds
  // none.
  BindState<EmptyState, GameManager, Scenes, ISaveManager, DI::Optional<NetworkTimeManager::NetworkTimeManager>>(container);
  BindState<SplashScreenState, Scenes>(container);
  BindState<MenuState, Scenes, ISaveManager, GameManager, WindowManager>(container);
  // Hints are drawn from the scope's IRandom when one is bound (tests seed it), else from our own.
  auto ownRandom = std::make_shared<Engine::SeededRandom>(std::random_device{}());
  // A local reference lets the lambda capture the log itself instead of `this`. The factory then
  // does not depend on the installer staying alive, only on the engine.
  Engine::ILog& log = _context.Engine.Log();
  container
      .BindFactory<LevelLoadingState>([ownRandom, &log](DI::Resolver& r) {
        // Looked up each time a state is made, not at install, so an IRandom bound later still
        // counts. The fallback is captured as a shared_ptr because the lambda outlives this
        // method. Copies of the lambda share that one generator, so successive level loads
        // continue a single sequence instead of restarting it.
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        // Services fetched with Resolve are required. The three fetched with TryResolve can arrive
        // as null pointers, so the state has to work without a booster selection, refusals or
        // level settings.
        return std::make_unique<LevelLoadingState>(
            r.Resolve<ISaveManager>(), r.Resolve<Scenes>(), r.Resolve<GameManager>(), r.Resolve<GamePauseManager>(),
            r.Resolve<WindowManager>(), r.Resolve<LevelLoadingState::Settings>(), random ? *random : *ownRandom, log,
            r.TryResolve<BoosterManager::IBoosterSelection>(), r.TryResolve<LevelRefusals>(),
            r.TryResolve<LevelSettingsManager::LevelSettingsManager>());
      })
      .WhenInjectedInto<GameStateFactory>();
  // Captured by reference for the same reason as the log above, so the engine must outlive the
  // factory.
  Engine::Engine& engine = _context.Engine;
  container
      .BindFactory<MapState>([&engine](DI::Resolver& r) {
        // The built-in scenes are asked for when a MapState is made, not while the bindings are
        // installed.
        return std::make_unique<MapState>(r.Resolve<Scenes>(), r.Resolve<ISaveManager>(), engine.Scenes().BuiltIn(),
                                          engine.Log());
      })
      .WhenInjectedInto<GameStateFactory>();
  BindState<PuzzleState, Scenes, ISaveManager>(container);
  BindState<InitLoadingState, Scenes, GameManager>(container);
  BindState<CabinetState, Scenes>(container);
  BindState<BoosterApplyingState, GameManager, BoosterManager::BoosterHandler, DI::SignalBus>(container);
  BindState<TitleState, Scenes>(container);
  // Gamepad activity is optional here, while the input manager and the other collaborators must be
  // bound.
  BindState<PreGameplayState, GameManager, WindowManager, InputManager::IInputManager, Scenes,
            DI::Optional<GamepadInputManager::IGamepadActivity>>(container);
  BindState<GameplayState, GamePauseManager, ISaveManager, Analytics::IGameAnalyticsGroup,
            Analytics::AnalyticsGlobalContext>(container);
  // Its settings are bound only in step 7. That order works because they are resolved when the
  // state is made, not on this line.
  BindState<GameOverState, AsyncManager::AsyncManager, GameOverState::Settings>(container);
  BindState<VictoryState>(container);
  BindState<ComicsState, Scenes, ISaveManager>(container);

  // 7. The states' authored records.
  const auto& states = _settings.GameStatesSettings;
  // These records carry no WhenInjectedInto condition, so unlike GameSettings they are not limited
  // to named consumers.
  container.Bind<GameOverState::Settings>().FromValue(states.GameOverState);
  container.Bind<VictoryState::Settings>().FromValue(states.VictoryState);
  container.Bind<PreGameplayState::Settings>().FromValue(states.PreGameplayState);
  // The level loading lambda above resolves this record on each creation, so it must be bound
  // before the first level load.
  container.Bind<LevelLoadingState::Settings>().FromValue(states.LevelLoadingState);
  // 8. The developer restart handler joins here once developer mode exists.
}

}  // namespace Game::Managers::GameManager
