/*
 * Offers a level for replay and, on confirmation, writes it to the active profile and starts
 * loading. Show settles `_currentLevel` from its argument or the profile, LineFor turns it into
 * the text, and OnReplayClick later uses that same value. Pad accept and reject keys arrive over
 * the bus and end in the same two handlers as the buttons. Construct must run first, since it
 * finds the template's parts and makes the subscriptions.
 */
#include "windows/RestartWindow/RestartWindow.h"

#include <fmt/format.h>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::RestartWindow {

using Managers::GameManager::GameSettings;
using Managers::GameManager::GameState;
using Managers::GamepadInputManager::PlayerActionTypes;

namespace {
constexpr float FadeSeconds = 0.2f;
}

RestartWindow::RestartWindow() = default;
RestartWindow::~RestartWindow() = default;

void RestartWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _gameManager = &c.GameManager;
  _gameSettings = &c.GameSettings;
  _localizationSystem = &c.Localization;
  _saveManager = &c.SaveManager;
  _log = &c.Log;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _levelText = &_common->Require<::UI::Text>("Panel/LevelText", "Text");
  // Optional: Show skips the pad icons when it is null.
  _gamepadIcon = c.Gamepad;
  _replayButton = &_common->Require<::UI::Button>("Panel/ReplayButton", "Button");
  _replayText = &_common->Require<::UI::Text>("Panel/ReplayButton/Label", "Text");
  _exitButton = &_common->Require<::UI::Button>("Panel/ExitButton", "Button");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_replayButton, [this] { OnReplayClick(); });
  _common->AddButton(*_exitButton, [this] { OnExitClick(); });
  _subscriptions.push_back(c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  // Needs both text fields and the save manager, all set above.
  Localize();
  _subscriptions.push_back(c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); }));
}

void RestartWindow::Initialize() { GetGameObject().SetActive(false); }

// Both ends of the bonus block count as bonus levels, and so does everything from YurnBonusLevel
// up. With a block of 100 to 104 and YurnBonusLevel 120, levels 100, 104 and 120 are bonus levels
// and 105 is not.
bool RestartWindow::IsBonusLevel(int level, const GameSettings& s) {
  return (s.FirstBonusLevel <= level && level <= s.LastBonusLevel) || level >= s.YurnBonusLevel;
}

// Levels and chapters are counted from 0 and shown from 1. Bonus levels get a line with a single
// number, others one with chapter and number.
RestartWindow::LevelLine RestartWindow::LineFor(int level, int chapter, const GameSettings& s) {
  if (IsBonusLevel(level, s)) {
    // From YurnBonusLevel up the number ignores `chapter`: 120 with a ChapterLength of 20 gives 6.
    // In the bonus block it is the chapter itself, so chapter 4 gives 5.
    const int number = level >= s.YurnBonusLevel ? s.YurnBonusLevel / s.ChapterLength : chapter + 1;
    return {"ui.window.briefing.bonus", fmt::format("{0}", number)};
  }
  // Past the bonus block the chapter's count leaves the bonus levels out.
  const int n = level <= s.LastBonusLevel ? level + 1 - chapter * s.ChapterLength
                                          : level + s.FirstBonusLevel - s.LastBonusLevel - chapter * s.ChapterLength;
  // With chapters of 20, level 24 in chapter 1 gives 24 + 1 - 20 = 5, shown as "2.5". With a bonus
  // block of 100 to 104, level 105 in chapter 5 gives 105 + 100 - 104 - 100 = 1, shown as "6.1".
  return {std::string(LocalKitPreffix) + "level", fmt::format("{0}.{1}", chapter + 1, n)};
}

void RestartWindow::Show(const std::vector<std::any>& args) {
  auto* profile = _saveManager->GetActiveStorage();
  _currentLevel = profile ? profile->GetCurrentLevel() : 0;
  // The pointer form of any_cast gives null for another type instead of throwing, so a missing
  // argument and one that is not an int both reach the error log and keep the profile's level.
  const int* offered = args.empty() ? nullptr : std::any_cast<int>(&args[0]);
  if (!offered)
    _log->Error("RestartWindow: shown without the level to offer (an int); the current level is offered");
  else if (*offered != -1)
    _currentLevel = *offered;
  // The chapter comes from the profile, as the argument names only a level; without a profile it
  // is 0.
  const LevelLine line = LineFor(_currentLevel, profile ? profile->GetCurrentChapter() : 0, _gameSettings->GetGameSettings());
  _levelText->SetText(_localizationSystem->_(line.Key, {line.Argument}));
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_replayButton, PlayerActionTypes::Accept);
    _gamepadIcon->GetGamepadIconImage(*_exitButton, PlayerActionTypes::Reject);
  }
  _common->Open(FadeSeconds);
  _common->Bus().Fire(Signals::OpenWindowSignal{});
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
}

void RestartWindow::Hide() { _common->Close(FadeSeconds); }

bool RestartWindow::IsShowing() const { return _common && _common->IsShowing(); }

// The result can be null, certainly before Construct, so callers have to check it.
Engine::GameObject* RestartWindow::GetBoostersSlots() const {
  return _common ? _common->FindPath("Panel/Content/BoostersSlots") : nullptr;
}

void RestartWindow::OnReplayClick() {
  const GameSettings& s = _gameSettings->GetGameSettings();
  // The profile must hold the chosen level before the state change below, since that is what saves
  // it. Without a profile nothing is stored, but loading still starts.
  if (auto* profile = _saveManager->GetActiveStorage()) {
    if (IsBonusLevel(_currentLevel, s)) {
      // The chapter is stored counting from 0, hence the - 1: 120 / 20 - 1 = 5, the chapter
      // LineFor shows as 6. For the bonus block the profile's own chapter is written back, and for
      // ordinary levels the chapter is not touched.
      const int chapter = _currentLevel >= s.YurnBonusLevel ? s.YurnBonusLevel / s.ChapterLength - 1
                                                            : profile->GetCurrentChapter();
      profile->SetCurrentChapter(chapter);
    }
    profile->SetCurrentLevel(_currentLevel);
  }
  // The state change saves every storage.
  _gameManager->ChangeState(GameState::LevelLoading);
  _windowManager->Hide(*this);
}

void RestartWindow::OnExitClick() { _windowManager->Hide(*this); }

void RestartWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // The subscription lasts while the window is hidden, so keys are dropped unless some window is
  // open and this one is active.
  if (!signal.IsSomeWindowOpen || !GetGameObject().ActiveSelf()) return;
  if (signal.ActionType != PlayerActionTypes::Accept && signal.ActionType != PlayerActionTypes::Reject) return;
  // A button picked with the pad takes the accept instead.
  if (signal.ActionType == PlayerActionTypes::Accept && _common->HoldsSelection()) return;
  // The handlers are called directly here, not through a button, so the click sound is requested
  // by hand.
  _common->Bus().Fire(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  if (signal.ActionType == PlayerActionTypes::Accept)
    OnReplayClick();
  else
    OnExitClick();
}

void RestartWindow::Localize() {
  _replayText->SetText(_localizationSystem->_(std::string(LocalKitPreffix) + "replay"));
  // The plain line: the profile's current level in its chapter, without the bonus case.
  auto* profile = _saveManager->GetActiveStorage();
  const int level = profile ? profile->GetCurrentLevel() : 0;
  // Without a profile both values are 0 and the line reads "1.1"; level 24 in chapter 1 with
  // chapters of 20 reads "2.5".
  const int chapter = profile ? profile->GetCurrentChapter() : 0;
  const int length = _gameSettings->GetGameSettings().ChapterLength;
  _levelText->SetText(_localizationSystem->_(std::string(LocalKitPreffix) + "level",
                                             {fmt::format("{0}.{1}", chapter + 1, level + 1 - chapter * length)}));
}

}  // namespace Game::UI::Windows::RestartWindow
