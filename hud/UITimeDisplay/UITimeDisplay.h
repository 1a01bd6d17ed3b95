#pragma once
#include <vector>

#include "kernel/UITimeDisplay/IUITimeDisplay.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::TimeManager {
class TimeManager;
}

namespace Game::UI {

class UIArrow;
class UITimeBronzeStarIcon;
class UITimeGoldStarIcon;
class UITimeProgressBar;
class UITimeSilverStarIcon;
class UITimer;

// The level timer at the top of the HUD: a bar that empties from right to left, the arrow on its
// edge, the gold and silver star markers at their thresholds and the (hidden) minutes:seconds text.
// It aligns itself when the level timer is initialised, hides itself on Relax and for levels
// without a real time limit, and hands out the world positions where time flights land. Before the
// timer is initialised the bar is full, the arrow at its right end and the markers hidden.
class UITimeDisplay final : public Engine::Component, public Context::IInjectable, public IUITimeDisplay {
 public:
  // Levels longer than this have no real time limit.
  static constexpr int UnlimitedFullTime = 5000;

  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::TimeManager::TimeManager& timeManager, UITimeProgressBar& progressBar, UIArrow& arrow,
                 UITimeGoldStarIcon& goldStar, UITimeSilverStarIcon& silverStar, UITimeBronzeStarIcon& bronzeStar,
                 DI::SignalBus& signalBus, Managers::LevelSettingsManager::LevelSettingsManager& levelSettingsManager,
                 UITimer& timer, Managers::SaveManager::ISaveManager& saveManager);

  Engine::Vec3 GetTimeDisplayPosition() const override;
  Engine::Vec3 GetProgressBarPosition() const override;
  Engine::Vec3 GetGoldStarPosition() const override;
  Engine::Vec3 GetPredictionProgressBarPosition(Entities::Enums::EResourceType resourceType) override;
  void IncreasePredictionProgressBarPosition(Entities::Enums::EResourceType resourceType) override;
  void GoldStarHide() override;

  void Update() override;
  bool IsInitialized() const { return _timerInitialized; }
  float DeltaTime() const { return _deltaTime; }

 private:
  void OnTimeManagerInitialized();
  void OnLevelSettingsInitialized();
  float BarWidth() const;

  Managers::TimeManager::TimeManager* _timeManager = nullptr;
  UITimeProgressBar* _progressBar = nullptr;
  UIArrow* _arrow = nullptr;
  UITimeGoldStarIcon* _goldStar = nullptr;
  UITimeSilverStarIcon* _silverStar = nullptr;
  UITimeBronzeStarIcon* _bronzeStar = nullptr;
  UITimer* _timer = nullptr;
  Managers::LevelSettingsManager::LevelSettingsManager* _levelSettingsManager = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  float _deltaTime = 0;
  bool _timerInitialized = false;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
