#include "workers/demo/WaypointsDemoInstaller.h"

#include <memory>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::GameManager {

namespace {

class DemoGameState final : public IGameManager {
 public:
  GameState GetCurrentState() const override { return _state; }
  void ChangeState(GameState gameState) override { _state = gameState; }

 private:
  GameState _state = GameState::Gameplay;
};

}  // namespace

void WaypointsDemoInstaller::InstallBindings(DI::Container& container) {
  if (!container.HasBinding<IGameManager>()) container.BindInterfacesTo<DemoGameState, IGameManager>().AsSingle();
  if (!container.HasBinding<GamePauseManager>()) {
    container.Resolve<DI::SignalBus>().DeclareSignal<Signals::GamePauseChangedSignal>();
    container.Bind<GamePauseManager>()
        .FromMethod([](DI::Resolver& r) { return std::make_unique<GamePauseManager>(r.Resolve<DI::SignalBus>()); })
        .AsSingle();
  }
}

}  // namespace Game::Managers::GameManager
