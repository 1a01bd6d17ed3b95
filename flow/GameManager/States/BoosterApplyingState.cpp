#include "flow/GameManager/States/BoosterApplyingState.h"

#include "flow/GameManager/GameManager.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/BoosterManager/BoosterHandler.h"

namespace Game::Managers::GameManager::States {

void BoosterApplyingState::Start() {
  // Runs after this entity may be gone: it holds only application services.
  Engine::Handle<GameManager> gameManager(&_gameManager);
  auto& signalBus = _signalBus;
  _boosterHandler.Start([gameManager, &signalBus] {
    // The briefing still opens after the boosters.
    if (gameManager) gameManager->ChangeState(GameState::PreGameplay);
    signalBus.Fire(BonusManager::Signals::UpdateBonusSignal{BonusManager::BonusType::MultifunctionalHammer});
  });
}

bool BoosterApplyingState::CanLeave() const { return !_boosterHandler.IsApplying(); }

void BoosterApplyingState::Dispose() { _boosterHandler.Clear(); }

}  // namespace Game::Managers::GameManager::States
