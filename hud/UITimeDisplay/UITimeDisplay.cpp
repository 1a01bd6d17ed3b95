/*
 * Drives the bar, arrow, star markers and timer text from the level timer. Construct stores the
 * parts and puts them in a neutral state, the timer's initialised signal then aligns the markers,
 * and from there Update copies the progress to the parts each frame. The level settings signal can
 * hide the whole display. Apart from this, a running offset, _deltaTime, spreads out the landing
 * points of time flights still under way.
 */
#include "hud/UITimeDisplay/UITimeDisplay.h"

#include "hud/UITimeDisplay/UITimeParts.h"
#include "kernel/GameManager/EGameDifficulty.h"
#include "kernel/WindowManager/Signals/TimeBarRegisterSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/RectTransform.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/TimeManager/Signals/TimeManagerInitializedSignal.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI {

void UITimeDisplay::Construct(DI::Resolver& r) {
  Construct(r.Resolve<Managers::TimeManager::TimeManager>(), r.Resolve<UITimeProgressBar>(), r.Resolve<UIArrow>(),
            r.Resolve<UITimeGoldStarIcon>(), r.Resolve<UITimeSilverStarIcon>(), r.Resolve<UITimeBronzeStarIcon>(),
            r.Resolve<DI::SignalBus>(), r.Resolve<Managers::LevelSettingsManager::LevelSettingsManager>(),
            r.Resolve<UITimer>(), r.Resolve<Managers::SaveManager::ISaveManager>());
}

void UITimeDisplay::Construct(Managers::TimeManager::TimeManager& timeManager, UITimeProgressBar& progressBar,
                              UIArrow& arrow, UITimeGoldStarIcon& goldStar, UITimeSilverStarIcon& silverStar,
                              UITimeBronzeStarIcon& bronzeStar, DI::SignalBus& signalBus,
                              Managers::LevelSettingsManager::LevelSettingsManager& levelSettingsManager,
                              UITimer& timer, Managers::SaveManager::ISaveManager& saveManager) {
  _timeManager = &timeManager;
  _progressBar = &progressBar;
  _arrow = &arrow;
  _goldStar = &goldStar;
  _silverStar = &silverStar;
  _bronzeStar = &bronzeStar;
  _levelSettingsManager = &levelSettingsManager;
  _timer = &timer;
  _saveManager = &saveManager;
  // Until the timer is known: a full bar, the arrow at its right end, no markers.
  _progressBar->SetProgress(1);
  // BarWidth reads through _progressBar, so the pointers have to be stored before this. For a
  // width of 400 the arrow goes to 200, just where Update puts it at zero progress.
  _arrow->SetPosition(BarWidth() / 2);
  _goldStar->Hide();
  _silverStar->Hide();
  _bronzeStar->Hide();
  _subscriptions.push_back(signalBus.Subscribe<Managers::TimeManager::Signals::TimeManagerInitializedSignal>(
      [this] { OnTimeManagerInitialized(); }));
  _subscriptions.push_back(signalBus.Subscribe<Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal>(
      [this] { OnLevelSettingsInitialized(); }));
  // Fired last, so that a listener receiving this pointer finds the parts set and the
  // subscriptions made.
  signalBus.Fire(Windows::Signals::TimeBarRegisterSignal{this});
}

// Gives 0 when there is no bar or no rect, which puts the arrow and the markers at x 0.
float UITimeDisplay::BarWidth() const {
  auto* rect = _progressBar ? _progressBar->GetRectTransform() : nullptr;
  return rect ? rect->GetRect().width : 0;
}

void UITimeDisplay::OnTimeManagerInitialized() {
  _deltaTime = 0;
  _timerInitialized = true;
  _timer->InitTime(_timeManager->GetRestTime());
  const float width = BarWidth();
  auto place = [](UITimeStarIcon& star, float x) {
    if (auto* rect = star.GetGameObject().Get<::UI::RectTransform>()) rect->SetAnchoredPosition({x, 0});
  };
  // Markers run from 0 to the width, while the arrow runs from minus half to plus half of it. With
  // a width of 400 and a threshold at 0.25 the marker gets x 300, and the arrow at that progress
  // gets 100. The two line up only if the marker's anchor lies half a width to the left of the
  // arrow's.
  place(*_goldStar, (1 - _timeManager->GetGoldRelativePosition()) * width);
  place(*_silverStar, (1 - _timeManager->GetSilverRelativePosition()) * width);
  _goldStar->GetGameObject().SetActive(true);
  _silverStar->GetGameObject().SetActive(true);
  // Construct hid the pictures as well as leaving the objects to be switched here, so both need
  // turning on. Gold takes its state from the timer without a pulse; silver starts bright and
  // pulses.
  _goldStar->ActiveDisactive(_timeManager->IsStar());
  _bronzeStar->GetGameObject().SetActive(false);
  _silverStar->Enable();
}

void UITimeDisplay::OnLevelSettingsInitialized() {
  auto* storage = _saveManager->GetActiveStorage();
  if (storage && storage->GetGameDifficulty() == Managers::GameManager::EGameDifficulty::Relax)
    GetGameObject().SetActive(false);
  // The comparison is strict: a level of 5000 keeps its display and one of 5001 loses it. The
  // settings are read only once the manager reports itself initialised.
  if (_levelSettingsManager->IsInitialized() && _levelSettingsManager->GetLevelSettings().FullTime > UnlimitedFullTime) {
    _timer->Disable();
    GetGameObject().SetActive(false);
  }
}

// Progress counts time used up, so it is inverted for the bar. At progress 0.25 and width 400 the
// fill is 0.75 and the arrow stands at 0.75 * 400 - 200 = 100, on the edge of the fill.
void UITimeDisplay::Update() {
  if (!_timerInitialized) return;
  const float p = _timeManager->GetProgress();
  _progressBar->SetProgress(1 - p);
  _timer->SetTime(_timeManager->GetRestTime());
  const float width = BarWidth();
  _arrow->SetPosition((1 - p) * width - width / 2);
}

Engine::Vec3 UITimeDisplay::GetTimeDisplayPosition() const { return GetGameObject().Position(); }
// The arrow's position, not the bar's centre: flights land where the remaining time ends.
Engine::Vec3 UITimeDisplay::GetProgressBarPosition() const { return _arrow->GetGameObject().Position(); }
Engine::Vec3 UITimeDisplay::GetGoldStarPosition() const { return _goldStar->GetGameObject().Position(); }

// Returns the landing point before adding this flight's own share, so that flights queue up behind
// each other. With shares of 3 and 5 the first lands at the arrow, the second 3 to the right of
// it, and the offset then stands at 8.
Engine::Vec3 UITimeDisplay::GetPredictionProgressBarPosition(Entities::Enums::EResourceType resourceType) {
  const float share = _timeManager->GetPredictionRestoreTime(resourceType);
  Engine::Vec3 at = GetProgressBarPosition();
  at.x += _deltaTime;  // along the world's right axis
  _deltaTime += share;
  return at;
}

// Gives back the share that a GetPredictionProgressBarPosition call for the same type added: with
// 3 and 5 pending, giving back 3 leaves 5. Calls must be paired, or the offset drifts until the
// timer is next initialised.
void UITimeDisplay::IncreasePredictionProgressBarPosition(Entities::Enums::EResourceType resourceType) {
  _deltaTime -= _timeManager->GetPredictionRestoreTime(resourceType);
}

void UITimeDisplay::GoldStarHide() { _goldStar->Hide(); }

}  // namespace Game::UI
