#pragma once

namespace DI {
class SignalBus;
}

namespace Game::Managers::GameManager {

// The one global pause flag. Windows pause the game; entering Gameplay resumes it.
class GamePauseManager {
 public:
  explicit GamePauseManager(DI::SignalBus& signalBus) : _signalBus(signalBus) {}

  bool GamePaused() const { return _gamePaused; }
  // Stores the flag and fires GamePauseChangedSignal, on every assignment.
  void SetGamePaused(bool paused);
  bool IsPaused() const { return _gamePaused; }

 private:
  bool _gamePaused = false;
  DI::SignalBus& _signalBus;
};

}  // namespace Game::Managers::GameManager
