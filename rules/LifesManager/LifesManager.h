#pragma once
#include <cstdint>

#include "kernel/GameManager/GameState.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"
#include "rules/Helpers/ProfileStorage.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
class ITime;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::NetworkTimeManager {
class NetworkTimeManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
}

namespace Game::Managers::LifesManager {

// The player's lives: up to a maximum, one coming back per period of real time measured on the
// network clock, so that the refill goes on while the game is closed. Leaving the game during a
// level costs a life at the next load. Read from the active profile at initialisation and on every
// reload of the network clock; stored on going to the background and on disposal.
class LifesManager final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  struct Settings {
    int32_t MaxLifesCount = 5;
    float MinuteRestoreOneLife = 30;
    // The period, in seconds (single precision, as it is counted).
    float RestoreOneLifeInSeconds() const { return MinuteRestoreOneLife * 60.0f; }
  };
  enum class EState : int32_t { Full = 0, NotFull = 1, Infinity = 2 };

  // The longest run of infinite lives the game grants. Infinite lives never last longer from now
  // than this: a stored end beyond it (a damaged or tampered profile) and grants that would add up
  // past it are held at it.
  static constexpr int32_t LongestInfinityLifeHours = 24 * 7;

  // Subscribes at once; the first load is Initialize's.
  LifesManager(Settings settings, SaveManager::ISaveManager& saveManager,
               NetworkTimeManager::NetworkTimeManager& networkTime, GameManager::IGameManager& gameManager,
               const Engine::ITime& time, DI::SignalBus& signalBus, Engine::ILog& log);
  ~LifesManager() override;

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  int32_t CurrentLifesCount() const { return _currentLifesCount; }
  // Sets the lives and tells them.
  void SetCurrentLifesCount(int32_t count);
  // Seconds until the next life (NotFull) or until infinite lives end (Infinity); -1 when Full.
  double CurrentLastTime() const { return _currentLastTime; }
  bool IsLifes() const { return _currentLifesCount > 0; }
  bool IsFull() const { return _state == EState::Full || _state == EState::Infinity; }
  bool IsInfinity() const { return _state == EState::Infinity; }
  // How many lives are missing.
  int32_t NotEnoughLife() const { return _settings.MaxLifesCount - _currentLifesCount; }
  EState GetState() const { return _state; }

  // One life back (NotFull only); the countdown to the next goes on.
  void RestoreLife();
  void AddInfinityLifeHours(int32_t lifeHours);
  void LoseLife();
  void IncrementCountLife();
  void NextTime();

  void LoadLastState();
  void SaveCurrentState();

 private:
  double Now() const;
  void Fire();
  void OneLifeFewer();
  // Full lives from now on (infinite lives ended, or the stored time was damaged).
  void EndInfinity();
  void FollowProfile();

  Settings _settings;
  SaveManager::ISaveManager& _saveManager;
  // The profile the lives were read from; they are stored back there.
  Helpers::ProfileStorage _profile;
  NetworkTimeManager::NetworkTimeManager& _networkTime;
  GameManager::IGameManager& _gameManager;
  const Engine::ITime& _time;
  DI::SignalBus& _signalBus;
  Engine::ILog& _log;

  int32_t _currentLifesCount = 0;
  double _lastRestoreTime = 0;
  GameManager::GameState _lastGameState = GameManager::GameState::Empty;
  EState _state = EState::Full;
  double _currentLastTime = -1;
  bool _isDisposed = false;

  DI::Subscription _callback;
  DI::Subscription _gameStateChanged;
  DI::Subscription _applicationPause;
  DI::Subscription _networkTimeReloaded;
  DI::Subscription _profileSwitched;
};

}  // namespace Game::Managers::LifesManager
