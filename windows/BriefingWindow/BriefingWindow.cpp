/*
 * Runs the screen shown before a level. Goals arrive one by one through signals while a level is
 * set up and are kept until Show hands them to the goal list, works out the level number and its
 * caption, and opens the window with a fade. Play, by button or by pad, goes on to the next
 * window, and Cancel returns the game to the map state. Construct has to come before everything
 * else, since it creates the shared window helper and finds the parts the other methods use.
 */
#include "windows/BriefingWindow/BriefingWindow.h"

#include <fmt/format.h>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "frame/SceneManager/Signals/SceneUnloadSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "hud/UIBooster/UIBooster.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/GoalManager/Signals/GoalCreatedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/Analytics/AnalyticsEnums.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/BriefingWindow/BrifingGoals.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::BriefingWindow {

using Managers::GameManager::GameState;
using Managers::LevelSettingsManager::ELevelType;

namespace {
constexpr float FadeSeconds = 0.2f;
}

BriefingWindow::BriefingWindow() = default;
BriefingWindow::~BriefingWindow() = default;

void BriefingWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _gameManager = &c.GameManager;
  _gameSettings = &c.GameSettings;
  _saveManager = &c.SaveManager;
  _brifingGoals = &c.Goals;
  _localizationSystem = &c.Localization;
  _gameAnalyticsGroup = c.Analytics;
  _log = &c.Log;
  // Created before the lines below, which find the parts, register the window and attach the
  // buttons through it.
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _goalsText = &_common->Require<::UI::Text>("Panel/GoalsText", "Text");
  _levelNumText = &_common->Require<::UI::Text>("Panel/LevelNumText", "Text");
  _playButton = &_common->Require<::UI::Button>("Panel/PlayButton", "Button");
  _gamepadIcon = c.Gamepad;
  _cancelButton = &_common->Require<::UI::Button>("Panel/CancelButton", "Button");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_cancelButton, [this] { OnCancelClick(); });
  _common->AddButton(*_playButton, [this] { OnPlayClick(); });
  auto& bus = c.Bus;
  // Starts a new collection for each level. Goals have to be announced after this signal, as those
  // announced earlier are dropped.
  _subscriptions.push_back(
      bus.Subscribe<Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal>([this] { _goals.clear(); }));
  // The goals go with their level: a level loaded again must not show the last one's.
  _subscriptions.push_back(bus.Subscribe<Managers::SceneManager::Signals::SceneUnloadSignal>([this] { _goals.clear(); }));
  _subscriptions.push_back(bus.Subscribe<Managers::GoalManager::Signals::GoalCreatedSignal>(
      [this](const Managers::GoalManager::Signals::GoalCreatedSignal& s) {
        // The pointers are borrowed, not owned, and null goals are skipped. They stay in order of
        // arrival, which is the order handed to the goal list.
        if (s.Goal) _goals.push_back(s.Goal);
      }));
  _subscriptions.push_back(bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  _subscriptions.push_back(bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); }));
  Localize();
}

// Deactivates the object directly instead of calling Hide, so start-up has no fade and reports no
// screen time.
void BriefingWindow::Initialize() {
  _uiBooster = Engine::Handle<Engine::Component>(GetGameObject().GetInChildren<UIBooster>(true));
  GetGameObject().SetActive(false);
}

// "Content" may sit at any depth, but "BoostersSlots" has to be its direct child. A "Content"
// without that child does not end the search; null is returned when none fits.
Engine::GameObject* BriefingWindow::GetBoostersSlots() const {
  for (auto* rect : GetGameObject().GetAllInChildren<::UI::RectTransform>(true))
    if (rect->GetGameObject().Name() == "Content")
      for (Engine::GameObject* child : rect->GetGameObject().Children())
        if (child->Name() == "BoostersSlots") return child;
  return nullptr;
}

// Looks the row up again whenever the handle is empty, so callers have to expect null while there
// is none. The static_cast is valid because the handle is only ever filled from a search for
// UIBooster.
UIBooster* BriefingWindow::Boosters() const {
  // The row may be put on the window after the window was made.
  if (!_uiBooster.Get()) _uiBooster = Engine::Handle<Engine::Component>(GetGameObject().GetInChildren<UIBooster>(true));
  return static_cast<UIBooster*>(_uiBooster.Get());
}

// `current` counts from 0 and `level` from 1. Suppose a chapter length of 20, bonus levels 15 to
// 17 and a later YurnBonusLevel, all in chapter 0. Current 4 with level 5 gives "level" and "1.5";
// current 16 lies in the bonus range, both ends included, and gives "bonus" and "1". Current 18
// with level 19 is past the range, so its 3 levels are taken off: 19 - 3 gives "1.16". Without a
// current level neither bonus rule applies.
BriefingWindow::LevelCaption BriefingWindow::CaptionFor(std::optional<int> current, int chapter, int level,
                                                       const Managers::GameManager::GameSettings& s) {
  const int length = s.ChapterLength, first = s.FirstBonusLevel, last = s.LastBonusLevel;
  if (current && ((first <= *current && *current <= last) || *current >= s.YurnBonusLevel))
    return {"bonus", std::to_string(chapter + 1)};
  int n = level - chapter * length;
  // Past the bonus levels the chapter's count leaves them out.
  if (current && *current > last) n -= last - first + 1;
  return {"level", fmt::format("{0}.{1}", chapter + 1, n)};
}

// The arguments are ignored; everything shown comes from the active profile and the collected
// goals. Without a profile the level type is Current, the chapter 0 and the level 1, so the
// caption is "1.1" for any chapter length.
void BriefingWindow::Show(const std::vector<std::any>&) {
  auto* profile = _saveManager->GetActiveStorage();
  _levelType = profile ? profile->GetTypeLevel() : ELevelType::Current;
  const int chapter = profile ? profile->GetCurrentChapter() : 0;
  _common->ScreenVisit(_gameAnalyticsGroup, Analytics::EScreenType::Briefing);
  const size_t slots = _brifingGoals->Slots().size();
  // Surplus goals are only logged; the whole list is still passed on.
  if (_goals.size() > slots)
    _log->WarningF("BriefingWindow: level {0} has {1} goals, the briefing shows {2}",
                   profile ? profile->GetCurrentLevel() : 0, _goals.size(), slots);
  _brifingGoals->SetNewGoals(_goals);
  // Registered on each showing: the glyphs of a level are forgotten when the player leaves it.
  if (_gamepadIcon) _gamepadIcon->GetGamepadIconImage(*_playButton, Managers::GamepadInputManager::PlayerActionTypes::Accept);
  // The stored level counts from 0 and the shown one from 1. With 4 stored, Current shows level 5,
  // while Previous shows level 4 and announces index 3, the level before the stored one. A random
  // level is used as the profile gives it.
  switch (_levelType) {
    case ELevelType::Current:
      _level = profile ? profile->GetCurrentLevel() + 1 : 1;
      break;
    case ELevelType::Previous:
      _level = profile ? profile->GetCurrentLevel() : 1;
      _common->Bus().Fire(Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{_level - 1});
      break;
    case ELevelType::Random:
      _level = profile ? profile->GetRandomLevel() : 1;
      break;
  }
  // Left empty without a profile, not set to 0, so that CaptionFor can tell "no profile" from the
  // first level.
  const std::optional<int> current = profile ? std::optional<int>(profile->GetCurrentLevel()) : std::nullopt;
  const LevelCaption caption = CaptionFor(current, chapter, _level, _gameSettings->GetGameSettings());
  _levelNumText->SetText(_localizationSystem->_(std::string(LocalKitPreffyx) + caption.Suffix, {caption.Argument}));
  _playButton->SetInteractable(true);
  _common->Open(FadeSeconds);
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
}

// The time is reported from Close's callback, and only if the object is still active then, so
// hiding an inactive window adds no visit.
void BriefingWindow::Hide() {
  _common->Close(FadeSeconds, [this] {
    if (GetGameObject().ActiveSelf()) _common->ScreenSpentTime(_gameAnalyticsGroup, Analytics::EScreenType::Briefing);
  });
}

// Can be asked before Construct: without the helper the answer is false.
bool BriefingWindow::IsShowing() const { return _common && _common->IsShowing(); }

// Both the button and the pad's Accept end here, so a change to what Play does reaches both.
void BriefingWindow::OnPlayClick() {
  // Through the manager, so the open list and the pause stay right.
  _windowManager->Show<PreGameplayWindow::PreGameplayWindow>();
  _windowManager->Hide(*this);
}

// The signal is sent after the window was hidden but still through its helper, so hiding must not
// destroy the window.
void BriefingWindow::OnCancelClick() {
  _gameManager->ChangeState(GameState::Map);
  _windowManager->Hide(*this);
  _common->Bus().Fire(Signals::EnablePlayButtonSignal{true});
}

// The subscription stays active while the window is hidden, so the active check keeps Accept from
// starting a level from elsewhere. The button itself is bypassed on this path, which is why the
// click sound is requested here.
void BriefingWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  if (signal.ActionType != Managers::GamepadInputManager::PlayerActionTypes::Accept) return;
  if (!signal.IsSomeWindowOpen || !GetGameObject().ActiveSelf()) return;
  _common->Bus().Fire(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  OnPlayClick();
}

// Construct calls this too, possibly with no active profile, and the number is then 1. Show writes
// the number text again at each opening, with the caption from CaptionFor.
void BriefingWindow::Localize() {
  _goalsText->SetText(_localizationSystem->_(std::string(LocalKitPreffyx) + "goals"));
  auto* profile = _saveManager->GetActiveStorage();
  _levelNumText->SetText(_localizationSystem->_(std::string(LocalKitPreffyx) + "level",
                                                {std::to_string(profile ? profile->GetCurrentLevel() + 1 : 1)}));
}

}  // namespace Game::UI::Windows::BriefingWindow
