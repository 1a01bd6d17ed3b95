#include "states/demo/ObjectsDemoInstaller.h"

#include <memory>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/di/Container.h"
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
}

}  // namespace Game::Entities::Interactable::States
