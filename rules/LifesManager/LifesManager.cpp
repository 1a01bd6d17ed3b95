/*
 * Counts the player's lives as a small state machine: Full waits, NotFull counts down to the next
 * life, Infinity counts down to its own end. Tick runs the countdowns on frame time, while the
 * network clock dates what is stored, so LoadLastState can work out the lives gained since the
 * last save. Signals drive the rest: going to the background saves, a reloaded clock loads again,
 * and a profile switch saves to the old profile before loading from the new one. Initialize must
 * run before lives are read or saved, since it binds the profile.
 */
#include "rules/LifesManager/LifesManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "rules/LifesManager/Signals/LifesCallbackSignal.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/NetworkTimeManager/Signals/NetworkTimeReloadedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::LifesManager {

using GameManager::GameState;
using SaveManager::ISaveStorage;

LifesManager::LifesManager(Settings settings, SaveManager::ISaveManager& saveManager,
                           NetworkTimeManager::NetworkTimeManager& networkTime,
                           GameManager::IGameManager& gameManager, const Engine::ITime& time, DI::SignalBus& signalBus,
                           Engine::ILog& log)
    : _settings(settings),
      _saveManager(saveManager),
      _profile(saveManager),
      _networkTime(networkTime),
      _gameManager(gameManager),
      _time(time),
      _signalBus(signalBus),
      _log(log) {
  _callback = _signalBus.Subscribe<Signals::LifesCallbackSignal>([this] { Fire(); });
  // Kept up to date for SaveCurrentState, which stores it so that the next load can tell whether
  // the game was left during a level.
  _gameStateChanged = _signalBus.Subscribe<GameManager::Signals::GameStateChangedSignal>(
      [this](const GameManager::Signals::GameStateChangedSignal& signal) { _lastGameState = signal.NewGameState; });
  _applicationPause = _signalBus.Subscribe<GameManager::Signals::ApplicationPauseSignal>(
      [this](const GameManager::Signals::ApplicationPauseSignal& signal) {
        if (signal.Flag) SaveCurrentState();
      });
  _networkTimeReloaded =
      _signalBus.Subscribe<NetworkTimeManager::Signals::NetworkTimeReloadedSignal>([this] { LoadLastState(); });
}

LifesManager::~LifesManager() = default;

void LifesManager::Initialize() {
  _profile.Bind();
  LoadLastState();
  _profileSwitched = Helpers::ProfileStorage::HearSwitch(_signalBus, [this] { FollowProfile(); });
}

void LifesManager::FollowProfile() {
  if (_isDisposed || !_profile.IsSwitched()) return;
  // The lives and their clock go back to the profile they came from before the new profile's are read.
  SaveCurrentState();
  _profile.Bind();
  LoadLastState();
}

double LifesManager::Now() const { return _networkTime.GetTotalSeconds(); }

void LifesManager::Fire() {
  // The state must be set before this runs, because it decides whether the count or INT32_MAX goes
  // out.
  _signalBus.Fire(Signals::LifesChangedSignal{_state == EState::Infinity ? INT32_MAX : _currentLifesCount});
}

void LifesManager::LoadLastState() {
  ISaveStorage* storage = _profile.Get();
  const double now = Now();
  const float period = _settings.RestoreOneLifeInSeconds();

  double reference = storage ? storage->GetLastPlayingTime() : 0.0;
  const int32_t storedState = storage ? storage->GetStateLifeManager() : 0;
  EState state = EState::Full;
  // A stored number outside 0 to 2 leaves the state Full, so the cast never makes a value the enum
  // lacks.
  if (storedState >= 0 && storedState <= static_cast<int32_t>(EState::Infinity)) state = static_cast<EState>(storedState);
  if (!std::isfinite(reference)) {
    // No clock reads NaN or infinity: the stored time is damaged, and counting from it would
    // give any number of lives. The lives start full, as for a new profile.
    _log.WarningF("Saved lives: the stored time {0} is damaged; the lives start full", reference);
    _lastGameState = _gameManager.GetCurrentState();
    EndInfinity();
    return;
  }
  // Infinite lives are left out because their stored time is the end of the grant, which rightly
  // lies ahead of now. For the other states it is the moment the refill counts from.
  if (state != EState::Infinity && reference > now) {
    // The clock went back: count from now, and keep it so at once.
    reference = now;
    if (storage) storage->SetLastPlayingTime(now);
    _saveManager.Save();
  }
  int32_t lives = storage ? storage->GetLastLifeCount() : 0;
  _lastGameState = storage ? storage->GetLastGameState() : GameState::Empty;
  _lastRestoreTime = reference;

  if (state == EState::Infinity) {
    if (reference > now) {
      _state = EState::Infinity;
      _currentLifesCount = lives;
      // 168 hours are 604800 s, so a stored end 700000 s ahead is cut to 604800 s.
      const double longest = LongestInfinityLifeHours * 3600.0;
      if (reference - now > longest) {
        _log.WarningF("Saved lives: infinite lives end {0} s from now, later than the longest grant; they end in {1} s",
                      reference - now, longest);
        reference = now + longest;
      }
      _currentLastTime = static_cast<float>(reference - now);
    } else {
      // The grant ran out while nothing was counting it down, so the lives are simply full from
      // now.
      EndInfinity();
    }
    return;
  }

  const GameState current = _gameManager.GetCurrentState();
  // A reload of the clock in the middle of a level finds the game still in Gameplay and costs
  // nothing.
  if (_lastGameState == GameState::Gameplay && current != GameState::Gameplay) {
    // The last run ended during a level. A negative stored count stays as it is.
    if (lives > 0) --lives;
    // That run is paid for: it must not cost a second life at the next load.
    _lastGameState = current;
  }

  // For example, with a period of 1800 s and 4000 s elapsed, 2 whole periods have passed and 400 s
  // remain. One stored life becomes 3, the restore time moves on by 3600 s and the next life is
  // 1400 s away, so the part of a period already waited is not lost.
  const double elapsed = now - reference;
  if (period > 0) {
    const double whole = std::trunc(elapsed / period);
    const double rest = std::fmod(elapsed, static_cast<double>(period));
    // Held at INT32_MAX while still a double, because converting a larger value to int32_t is
    // undefined.
    const double gained = std::min<double>(whole, static_cast<double>(INT32_MAX));
    lives = static_cast<int32_t>(std::min<double>(static_cast<double>(lives) + gained, INT32_MAX));
    _lastRestoreTime = reference + std::trunc(static_cast<double>(static_cast<float>(whole * period)));
    _currentLastTime = static_cast<float>(period - rest);
  } else {
    // No refill period: every missing life is back at once.
    lives = std::max(lives, _settings.MaxLifesCount);
  }
  // A count above the maximum is brought back to it here as well.
  if (lives >= _settings.MaxLifesCount) {
    lives = _settings.MaxLifesCount;
    _currentLastTime = -1;
    _state = EState::Full;
  } else {
    _state = EState::NotFull;
  }
  _currentLifesCount = lives;
  Fire();
}

void LifesManager::SaveCurrentState() {
  ISaveStorage* storage = _profile.Get();
  if (!storage) return;
  storage->SetLastLifeCount(_currentLifesCount);
  storage->SetLastGameState(_lastGameState);
  // For lives that are not full, this keeps the start of the running period. Full lives saved
  // during a level use the present time instead: the next load takes a life, and an old restore
  // time would give it straight back as refill.
  double reference = _lastRestoreTime;
  // Infinite lives store their end, not a start: with 3600 s left at time 10000, 13600 is stored,
  // and the load subtracts its own time from that.
  if (_state == EState::Infinity) reference = std::trunc(Now() + _currentLastTime);
  else if (_state == EState::Full && _lastGameState == GameState::Gameplay) reference = Now();
  storage->SetLastPlayingTime(reference);
  storage->SetStateLifeManager(static_cast<int32_t>(_state));
}

void LifesManager::Tick() {
  if (_state == EState::NotFull) {
    _currentLastTime -= _time.DeltaTime();
    if (_currentLastTime < 0) {
      // The life about to be added is counted in. With a maximum of 5, holding 3 gives 4 and
      // restarts the countdown, while holding 4 gives 5 and makes the state Full.
      if (_currentLifesCount + 1 < _settings.MaxLifesCount) {
        _currentLastTime = _settings.RestoreOneLifeInSeconds();
      } else {
        _state = EState::Full;
        _currentLastTime = -1;
      }
      ++_currentLifesCount;
      Fire();
      // Marks the start of the new period, so that a save from here on does not count this life
      // again at the next load.
      _lastRestoreTime = Now();
    }
  } else if (_state == EState::Infinity) {
    _currentLastTime -= _time.DeltaTime();
    if (_currentLastTime < 0) EndInfinity();
  }
}

void LifesManager::Dispose() {
  // A second call must not store the lives again. The same flag keeps FollowProfile from acting
  // after disposal.
  if (_isDisposed) return;
  _isDisposed = true;
  SaveCurrentState();
  _callback = {};
  _gameStateChanged = {};
  _applicationPause = {};
  // A manager that is gone has nothing to reload either.
  _networkTimeReloaded = {};
  _profileSwitched = {};
}

void LifesManager::SetCurrentLifesCount(int32_t count) {
  _currentLifesCount = count;
  Fire();
}

void LifesManager::EndInfinity() {
  _state = EState::Full;
  _currentLastTime = -1;
  // Whatever the count was before, the lives end at the maximum.
  _currentLifesCount = _settings.MaxLifesCount;
  Fire();
  _lastRestoreTime = Now();
}

void LifesManager::RestoreLife() {
  if (_state != EState::NotFull) return;
  ++_currentLifesCount;
  if (_currentLifesCount >= _settings.MaxLifesCount) {
    _state = EState::Full;
    _currentLastTime = -1;
  }
  Fire();
}

void LifesManager::AddInfinityLifeHours(int32_t lifeHours) {
  const double longest = LongestInfinityLifeHours * 3600.0;
  // Widened to double before multiplying, since a large number of hours would overflow int32_t in
  // seconds.
  const double duration = static_cast<double>(lifeHours) * 3600.0;
  if (_state == EState::Infinity) {
    // A further grant adds to the time left: 24 hours plus 2 give 26, while 167 plus 2 are held at
    // 168. No signal is fired, because the count told to listeners is already INT32_MAX.
    _currentLastTime = std::min(_currentLastTime + duration, longest);
    return;
  }
  _state = EState::Infinity;
  _lastRestoreTime = Now();
  _currentLifesCount = _settings.MaxLifesCount;
  Fire();
  _currentLastTime = std::min(duration, longest);
}

// With no lives left, listeners hear -1 and then 0, and the count settles at 0.
void LifesManager::OneLifeFewer() {
  --_currentLifesCount;
  Fire();
  if (_currentLifesCount < 0) {
    _currentLifesCount = 0;
    Fire();
  }
}

void LifesManager::LoseLife() {
  // The first life lost from Full starts the refill period. A further loss in NotFull leaves the
  // running countdown alone, and infinite lives match neither branch, so they lose nothing.
  if (_state == EState::Full) {
    _state = EState::NotFull;
    _lastRestoreTime = Now();
    OneLifeFewer();
    _currentLastTime = _settings.RestoreOneLifeInSeconds();
  } else if (_state == EState::NotFull) {
    OneLifeFewer();
  }
}

// Checks neither the state nor the maximum, so the count may pass MaxLifesCount until a later load
// lowers it.
void LifesManager::IncrementCountLife() {
  ++_currentLifesCount;
  Fire();
}

// Moves the countdown by one frame without looking at the state; adding a life when it falls below
// 0 is left to Tick.
void LifesManager::NextTime() { _currentLastTime -= _time.DeltaTime(); }

}  // namespace Game::Managers::LifesManager
