#include "states/demo/ObjectsDemoInstaller.h"

#include <memory>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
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

namespace Game::Entities::Interactable::States {

namespace {

using Managers::GameManager::GameState;

// Tells of its changes as the game's state machine does.
class DemoGameState final : public Managers::GameManager::IGameManager {
 public:
  explicit DemoGameState(DI::SignalBus& signalBus) : _signalBus(signalBus) {}
  GameState GetCurrentState() const override { return _state; }
  void ChangeState(GameState gameState) override {
    const GameState old = _state;
    _state = gameState;
    _signalBus.Fire(Managers::GameManager::Signals::GameStateChangedSignal{gameState, old});
  }

 private:
  DI::SignalBus& _signalBus;
  GameState _state = GameState::Gameplay;
};

}  // namespace

void ObjectsDemoInstaller::InstallBindings(DI::Container& container) {
  using Managers::GameManager::GamePauseManager;
  auto& bus = container.Resolve<DI::SignalBus>();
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
  if (!bus.IsDeclared<UI::ProducingBar::Signals::ProducingStartSignal>()) UI::DeclareProgressBarSignals(bus);
  // The common bundle, for the atlases, the skeleton, the balance assets and the icons, as the
  // packs' installer opens it in the game.
  namespace PM = Managers::PackManager;
  if (!container.HasBinding<PM::IBundleProvider>()) {
    Engine::Engine& engine = _context.Engine;
    const std::string platform = PM::LevelPackNames::PlatformName(PM::PackManager::Platform());
    container.BindInterfacesAndSelfTo<PM::CommonBundleProvider, PM::IBundleProvider, DI::IDisposable>()
        .FromMethod([&engine, platform](DI::Resolver& r) {
          return std::make_unique<PM::CommonBundleProvider>(
              r.Resolve<Managers::ResourceGuard::ResourceGuard>(), engine.PackagedData(), platform,
              r.Resolve<Render::IImageDecoder>(), engine.Async(), engine.Log(), r.TryResolve<Render::Renderer>(),
              r.TryResolve<Skeleton::SkeletonLibrary>());
        })
        .AsSingle()
        .NonLazy();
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
