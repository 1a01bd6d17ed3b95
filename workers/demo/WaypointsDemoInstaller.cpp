#include "workers/demo/WaypointsDemoInstaller.h"

#include <memory>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/SpellManager/Signals/IncreaseSpellPointSignal.h"
#include "workers/GameItemManager/IGameItemSpawner.h"
#include "workers/demo/StarFountain.h"

namespace Game::Managers::GameManager {

namespace {

// Tells of its changes as the game's state machine does.
class DemoGameState final : public IGameManager {
 public:
  explicit DemoGameState(DI::SignalBus& signalBus) : _signalBus(signalBus) {}
  GameState GetCurrentState() const override { return _state; }
  void ChangeState(GameState gameState) override {
    const GameState old = _state;
    _state = gameState;
    _signalBus.Fire(Signals::GameStateChangedSignal{gameState, old});
  }

 private:
  DI::SignalBus& _signalBus;
  GameState _state = GameState::Gameplay;
};

}  // namespace

WaypointsDemoInstaller::Settings WaypointsDemoInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  settings.StarSpot = fields.String("StarSpot", settings.StarSpot);
  settings.StarEverySeconds = fields.Float("StarEverySeconds", settings.StarEverySeconds);
  return settings;
}

void WaypointsDemoInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  if (!container.HasBinding<IGameManager>()) {
    bus.DeclareSignal<Signals::GameStateChangedSignal>();
    container.BindInterfacesTo<DemoGameState, IGameManager>()
        .FromMethod([](DI::Resolver& r) { return std::make_unique<DemoGameState>(r.Resolve<DI::SignalBus>()); })
        .AsSingle();
  }
  if (!container.HasBinding<GamePauseManager>()) {
    bus.DeclareSignal<Signals::GamePauseChangedSignal>();
    container.Bind<GamePauseManager>()
        .FromMethod([](DI::Resolver& r) { return std::make_unique<GamePauseManager>(r.Resolve<DI::SignalBus>()); })
        .AsSingle();
  }
  bus.DeclareSignal<SpellManager::Signals::IncreaseSpellPointSignal>();

  Engine::Vec3 spot;
  for (Engine::GameObject* root : _context.Roots)
    if (root && root->Name() == _settings.StarSpot) spot = root->Position();
  const Engine::ITime& time = _context.Engine.Time();
  const float period = _settings.StarEverySeconds;
  container.Bind<StarFountain>()
      .FromMethod([&time, spot, period](DI::Resolver& r) {
        return std::make_unique<StarFountain>(DI::Lazy<GameItemManager::IGameItemSpawner>(r), time, spot, period);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::GameManager
