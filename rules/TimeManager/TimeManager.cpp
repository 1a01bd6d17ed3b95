/*
 * Runs the level's countdown and derives stars, bar positions and result statistics from it. The
 * level settings set the clock and start it, Tick lowers it, and the IncreaseTime methods raise it
 * again. A flag per threshold remembers whether its loss has been announced: Tick raises the flags
 * and RunRestoreTests clears them, so each crossing fires one signal. Changes of the game state
 * are reported to analytics from the same figures.
 */
#include "rules/TimeManager/TimeManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/Signals/BronzeTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/GoldTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/GoldTimeoutSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeoutSignal.h"
#include "rules/TimeManager/Signals/TimeManagerInitializedSignal.h"
#include "rules/TimeManager/Signals/TimeoutSignal.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/AnalyticsLevelContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::TimeManager {

using GameManager::EGameDifficulty;
using GameManager::GameState;

namespace {

// The nearest integer, halves to even (the default rounding mode).
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// On Challenge the level gets more time.
constexpr float ChallengeTimeFactor = 1.15f;

}  // namespace

TimeManager::TimeManager(DI::SignalBus& signalBus, const TimeRestoreSettings& timeRestoreSettings,
                         GameManager::IGameManager& gameManager, GameManager::GamePauseManager& gamePauseManager,
                         LevelSettingsManager::LevelSettingsManager& levelSettingsManager,
                         ResourceManager::ResourceManager& resourceManager, AudioManager::AudioManager& audioManager,
                         AudioManager::IAudioLoader& audioLoader, Analytics::IGameAnalyticsGroup& analyticsSystems,
                         Analytics::AnalyticsGlobalContext& analyticsGlobalContext,
                         Analytics::AnalyticsLevelContext& analyticsLevelContext,
                         SaveManager::ISaveManager& saveManager, const Engine::ITime& time, Engine::ILog& log)
    : _hiddenTime(timeRestoreSettings.HiddenTime),
      _signalBus(signalBus),
      _timeRestoreSettings(timeRestoreSettings),
      _gameManager(gameManager),
      _gamePauseManager(gamePauseManager),
      _levelSettingsManager(levelSettingsManager),
      _resourceManager(resourceManager),
      _audioManager(audioManager),
      _analyticsSystems(analyticsSystems),
      _analyticsGlobalContext(analyticsGlobalContext),
      _analyticsLevelContext(analyticsLevelContext),
      _frameTime(time),
      _log(log) {
  // Read once: a difficulty changed during the level applies from the next one.
  if (auto* storage = saveManager.GetActiveStorage()) _currentDifficulty = storage->GetGameDifficulty();
  // The clips may arrive after this object is gone. Each callback holds its own token and checks
  // it before touching a member.
  Engine::LifetimeToken alive = _lifetime.Token();
  audioLoader.LoadAudioClipAsync("Other/end_time", [this, alive](std::shared_ptr<const ::Audio::AudioClip> clip) {
    if (alive.IsAlive()) _timeoutAudio = std::move(clip);
  });
  audioLoader.LoadAudioClipAsync("Other/red_time", [this, alive](std::shared_ptr<const ::Audio::AudioClip> clip) {
    if (alive.IsAlive()) _redTimeAudio = std::move(clip);
  });
}

// Dispose expires the token as well; doing it here covers an object destroyed without being
// disposed.
TimeManager::~TimeManager() { _lifetime.Expire(); }

void TimeManager::Initialize() {
  _settingsInitialized = _signalBus.Subscribe<LevelSettingsManager::Signals::LevelSettingsInitializedSignal>(
      [this] { OnLevelSettingsInitialized(); });
  _gameStateChanged = _signalBus.Subscribe<GameManager::Signals::GameStateChangedSignal>(
      [this](const GameManager::Signals::GameStateChangedSignal& s) { OnGameStateChanged(s); });
  // The settings may have been ready before this subscription existed, in which case their signal
  // will not come again for us. Checking after subscribing covers both orders.
  if (_levelSettingsManager.IsInitialized()) OnLevelSettingsInitialized();
}

void TimeManager::Dispose() {
  _settingsInitialized.Unsubscribe();
  _gameStateChanged.Unsubscribe();
  _lifetime.Expire();
}

// Starts the level's clock afresh, clearing all the losses of an earlier run.
void TimeManager::OnLevelSettingsInitialized() {
  const auto& settings = _levelSettingsManager.GetLevelSettings();
  _fullTime = static_cast<float>(settings.FullTime);
  _goldTime = static_cast<float>(settings.GoldTime);
  _silverTime = static_cast<float>(settings.SilverTime);
  // Scaling all three times alike keeps the marks where they are on the bar: 200 seconds with gold
  // at 120 become 230 and 138, still 0.6 of the whole. The hidden reserve is not scaled.
  if (_currentDifficulty == EGameDifficulty::Challenge) {
    _fullTime *= ChallengeTimeFactor;
    _goldTime *= ChallengeTimeFactor;
    _silverTime *= ChallengeTimeFactor;
  }
  _time = _playTime = _fullTime;
  _failGoldTime = _failThirtySecondTime = _failBronzeTime = false;
  _currentLevel = settings.Level;
  _isRunning = false;
  // Gold equal to the full time is refused too. The clock then stays stopped and
  // TimeManagerInitializedSignal is not fired.
  if (!(_goldTime < _fullTime)) {
    _log.Error(fmt::format("Wrong time settings for level {0}", _currentLevel));
    return;
  }
  _isRunning = true;
  _signalBus.Fire(Signals::TimeManagerInitializedSignal{});
}

// Moves the clock one frame and announces the thresholds it passes. On Relax it returns at once,
// so there the countdown costs no stars and never times out.
void TimeManager::Tick() {
  // The clock stops only once the reserve is passed, the same test as the timeout's: a time that
  // lands exactly on the reserve runs on into the timeout instead of standing still.
  if (!_isRunning || _currentDifficulty == EGameDifficulty::Relax || _time < _hiddenTime || _gamePauseManager.IsPaused() ||
      _gameManager.GetCurrentState() != GameState::Gameplay)
    return;
  // The star tests use this value, so they answer one frame late: with silver at 30, a frame from
  // 30.01 to 29.99 fires nothing and the next one does.
  const float before = _time;
  const float dt = _frameTime.DeltaTime();
  _time -= dt;
  _playTime -= dt;
  // The stars go by the time before this frame's decrease, silver first.
  if (before < _silverTime && !_failThirtySecondTime) {
    // Each flag is raised before its signal, so a listener that adds time at once finds the loss
    // recorded and can have it restored.
    _failThirtySecondTime = true;
    _signalBus.Fire(Signals::ThirtySecondTimeoutSignal{});
  }
  if (before < _goldTime && !_failGoldTime) {
    _failGoldTime = true;
    _signalBus.Fire(Signals::GoldTimeoutSignal{});
  }
  // This test needs the time after the decrease. Once the clock is below the reserve the next Tick
  // returns early, so a test on `before` would never see it.
  if (_time < _hiddenTime && !_failBronzeTime) {
    _failBronzeTime = true;
    _signalBus.Fire(Signals::TimeoutSignal{});
    _audioManager.Play(_timeoutAudio, AudioManager::EPlayMode::Single, 0, false, AudioManager::EMixer::Sound, true);
  }
}

// Halves go to the even neighbour, so 2.5 shows as 2 and 3.5 as 4. The result can be 0 a moment
// before the time is really used up.
int TimeManager::GetRestTime() const { return _time < 0 ? 0 : RoundHalfEven(_time); }

// Added time never reaches _playTime, so this is what would remain of the level's own time without
// any refills.
int TimeManager::GetPlayTime() const { return _playTime < 0 ? 0 : RoundHalfEven(_playTime); }

// Silver is the lower threshold and is asked first, since its loss outweighs gold's. The result is
// never below 1, even after a timeout.
int TimeManager::GetStars() const {
  if (_failThirtySecondTime) return 1;
  if (_failGoldTime) return 2;
  return 3;
}

// The spent share of the full time: 50 left of 200 gives 0.75. The lower bound matters when a
// refill has lifted the clock above the full time.
float TimeManager::GetProgress() const { return std::max(0.0f, 1 - _time / _fullTime); }

// Uses the same scale as GetProgress: gold at 120 of 200 sits at 0.4, which the progress reaches
// just as 120 seconds remain.
float TimeManager::GetGoldRelativePosition() const { return 1 - _goldTime / _fullTime; }

float TimeManager::GetSilverRelativePosition() const { return 1 - _silverTime / _fullTime; }

// The first pair of the type wins, and a type without a pair is worth the default time.
float TimeManager::GetResourcePriceInTime(EResourceType resourceType) const {
  for (const auto& pair : _timeRestoreSettings.ResourceTimePairs)
    if (pair.Type == resourceType) return pair.Time;
  return _timeRestoreSettings.defaultTime;
}

// The share of the bar that one unit of the resource would give back, such as 0.05 for 10 seconds
// of 200.
float TimeManager::GetPredictionRestoreTime(EResourceType resourceType) const {
  return GetResourcePriceInTime(resourceType) / _fullTime;
}

// Counts the unspent resources as time: 40 seconds left and 3 units worth 10 each make 70. The sum
// is held between 0 and the full time. Levels below 3 report the fixed StaticTimeMaxValue instead.
int TimeManager::GetRestTimeWithResources() const {
  if (_currentLevel < 3) return StaticTimeMaxValue;
  float total = _time;
  for (const auto& [type, count] : _resourceManager.GetResources())
    total += GetResourcePriceInTime(type) * static_cast<float>(count);
  return RoundHalfEven(std::clamp(total, 0.0f, _fullTime));
}

// Not clamped: with gold at 120, 50 seconds left gives -70, meaning that the gold time was missed
// by 70.
int TimeManager::GetRestTimeToStar() const {
  if (_currentLevel < 3) return StaticTimeMaxValue;
  return RoundHalfEven(_time - _goldTime);
}

// Unlike the resource overload this one has no cap, so the clock may rise above the full time.
void TimeManager::IncreaseTime(float time) {
  _time += time;
  RunRestoreTests();
}

void TimeManager::IncreaseTime(EResourceType resourceType) {
  _time += GetResourcePriceInTime(resourceType);
  // Capped at the full time, and the stars it wins back are still announced.
  _time = std::min(_time, _fullTime);
  RunRestoreTests();
}

// Stars come back only strictly above their threshold: with gold at 120, exactly 120 stays lost.
// Several signals can fire in one call when a large step passes more than one threshold.
void TimeManager::RunRestoreTests() {
  if (_failGoldTime && _time > _goldTime) {
    _failGoldTime = false;
    _signalBus.Fire(Signals::GoldTimeRestoreSignal{});
  }
  if (_failThirtySecondTime && _time > _silverTime) {
    _failThirtySecondTime = false;
    _signalBus.Fire(Signals::ThirtySecondTimeRestoreSignal{});
  }
  // Back on the reserve is no longer lost (the clock runs there), so it counts as restored: the
  // next fall below it times out again.
  if (_failBronzeTime && _time >= _hiddenTime) {
    _failBronzeTime = false;
    _signalBus.Fire(Signals::BronzeTimeRestoreSignal{});
  }
}

// Sets one second and runs no tests; the flags and signals follow from the next ticks.
void TimeManager::SetTimeToZero() { _time = _playTime = 1; }

// Reports only a loss or a win; other states send nothing. A level resumed after GameOver can
// therefore report a loss first and a win later.
void TimeManager::OnGameStateChanged(const GameManager::Signals::GameStateChangedSignal& signal) {
  const int level = _analyticsGlobalContext.GetCurrentLevel();
  const bool previous = _analyticsLevelContext.IsPreviousLevelPlaying();
  if (signal.NewGameState == GameState::GameOver) {
    const int progress = _analyticsLevelContext.GetCurrentSpentProgress();
    if (previous) _analyticsSystems.PreviousLevelLosed(level, progress);
    else _analyticsSystems.LevelLosed(level, progress);
  } else if (signal.NewGameState == GameState::Victory) {
    // A previous level reports IsStar() where a current one reports the star count; the three time
    // figures are the same for both.
    if (previous)
      _analyticsSystems.PreviousLevelWon(level, IsStar(), GetRestTime(), GetRestTimeWithResources(),
                                         GetRestTimeToStar());
    else
      _analyticsSystems.LevelWon(level, GetStars(), GetRestTime(), GetRestTimeWithResources(), GetRestTimeToStar());
  }
}

}  // namespace Game::Managers::TimeManager
