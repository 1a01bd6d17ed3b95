#pragma once
#include <cstdint>
#include <memory>

#include "kernel/GameManager/EGameDifficulty.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"
#include "rules/TimeManager/TimeRestoreSettings.h"

namespace Audio {
class AudioClip;
}
namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
class ITime;
}  // namespace Engine
namespace Game::Analytics {
class AnalyticsGlobalContext;
class AnalyticsLevelContext;
class IGameAnalyticsGroup;
}  // namespace Game::Analytics
namespace Game::Managers::AudioManager {
class AudioManager;
class IAudioLoader;
}  // namespace Game::Managers::AudioManager
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
namespace Signals {
struct GameStateChangedSignal;
}
}  // namespace Game::Managers::GameManager
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Managers::TimeManager {

// The level's countdown. It starts at the level's full time (more on Challenge), runs only in
// Gameplay while the game is not paused, and announces when the remaining time falls below the gold
// and the silver thresholds (a star each) and below the hidden reserve (the level is lost). Added
// time can win the stars back. One per level scene.
class TimeManager final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  using EResourceType = Entities::Enums::EResourceType;
  static constexpr int StaticTimeMaxValue = 9999;

  // Reads the profile's difficulty here, once, and starts loading the clips.
  TimeManager(DI::SignalBus& signalBus, const TimeRestoreSettings& timeRestoreSettings,
              GameManager::IGameManager& gameManager, GameManager::GamePauseManager& gamePauseManager,
              LevelSettingsManager::LevelSettingsManager& levelSettingsManager,
              ResourceManager::ResourceManager& resourceManager, AudioManager::AudioManager& audioManager,
              AudioManager::IAudioLoader& audioLoader, Analytics::IGameAnalyticsGroup& analyticsSystems,
              Analytics::AnalyticsGlobalContext& analyticsGlobalContext,
              Analytics::AnalyticsLevelContext& analyticsLevelContext, SaveManager::ISaveManager& saveManager,
              const Engine::ITime& time, Engine::ILog& log);
  ~TimeManager() override;

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  // Whole seconds, halves to even; 0 once the time is below 0.
  int GetRestTime() const;
  int GetPlayTime() const;
  float GetFullTime() const { return _fullTime; }
  int GetStars() const;
  // The gold threshold has not been passed (or was won back).
  bool IsStar() const { return !_failGoldTime; }
  // The elapsed share of the level, for the time bar.
  float GetProgress() const;
  float GetGoldRelativePosition() const;
  float GetSilverRelativePosition() const;
  float GetResourcePriceInTime(EResourceType resourceType) const;
  // The share of the bar one unit of the type would refill.
  float GetPredictionRestoreTime(EResourceType resourceType) const;
  // The rest time with the stock valued in time, at most the full time; 9999 on the first three levels.
  int GetRestTimeWithResources() const;
  // The rest time above the gold threshold (negative once passed); 9999 on the first three levels.
  int GetRestTimeToStar() const;
  // Adds seconds, without an upper bound.
  void IncreaseTime(float time);
  // Adds the time of one unit of the type, at most up to the full time.
  void IncreaseTime(EResourceType resourceType);
  // One second left: the level runs out of time by itself.
  void SetTimeToZero();

 private:
  void OnLevelSettingsInitialized();
  void OnGameStateChanged(const GameManager::Signals::GameStateChangedSignal& signal);
  void RunRestoreTests();

  GameManager::EGameDifficulty _currentDifficulty = GameManager::EGameDifficulty::Hard;
  float _fullTime = 0;
  float _goldTime = 0;
  float _silverTime = 0;
  float _time = 0;
  float _playTime = 0;
  float _hiddenTime = 0;
  int32_t _currentLevel = 0;
  bool _failGoldTime = false;
  bool _failThirtySecondTime = false;
  bool _failBronzeTime = false;
  // The level's times are set and sound: before that (or with broken times) the clock stands.
  bool _isRunning = false;
  std::shared_ptr<const ::Audio::AudioClip> _timeoutAudio;
  // Loaded with the timeout clip; no warning sound plays as time runs short.
  std::shared_ptr<const ::Audio::AudioClip> _redTimeAudio;

  DI::SignalBus& _signalBus;
  const TimeRestoreSettings& _timeRestoreSettings;
  GameManager::IGameManager& _gameManager;
  GameManager::GamePauseManager& _gamePauseManager;
  LevelSettingsManager::LevelSettingsManager& _levelSettingsManager;
  ResourceManager::ResourceManager& _resourceManager;
  AudioManager::AudioManager& _audioManager;
  Analytics::IGameAnalyticsGroup& _analyticsSystems;
  Analytics::AnalyticsGlobalContext& _analyticsGlobalContext;
  Analytics::AnalyticsLevelContext& _analyticsLevelContext;
  const Engine::ITime& _frameTime;
  Engine::ILog& _log;
  Engine::LifetimeGuard _lifetime;
  DI::Subscription _settingsInitialized;
  DI::Subscription _gameStateChanged;
};

}  // namespace Game::Managers::TimeManager
