/*
 * Reads the clock's three optional sources. Without a time source no time passes, without a pause
 * manager nothing is paused, and without a game manager InGameplay, and so InPlay, is false.
 */
#include "hud/ProgressBars/TimedBars.h"

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/Time.h"

namespace Game::UI {

float BarClock::DeltaTime() const { return Time ? Time->DeltaTime() : 0; }
bool BarClock::IsPaused() const { return Pause && Pause->IsPaused(); }
bool BarClock::InGameplay() const {
  return GameManager && GameManager->GetCurrentState() == Managers::GameManager::GameState::Gameplay;
}

}  // namespace Game::UI
