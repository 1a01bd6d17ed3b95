/*
 * Steps the puzzle screen one chapter forward or backward. Construct caches the profile name and
 * the developer flag, binds the click and the matching bumper key, and finally sets the button's
 * visibility from chapter and progress. A press goes through OnButtonClick, which works out the
 * new chapter, has NextMap store it and restart the screen, then stores that chapter's first level
 * and announces it on the bus.
 */
#include "map/Puzzle/UIPuzzleChangeButton.h"

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "map/Buttons/LaunchButtonParts.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/SaveStorageReference.h"

namespace Game::UI::Buttons {

namespace {
using Managers::GameManager::GameState;
using Managers::GamepadInputManager::PlayerActionTypes;
using Managers::InputManager::Signals::InputKeyDownSignal;
}  // namespace

void UIPuzzleChangeButton::Load(UIPuzzleChangeButton& button, const Engine::FieldReader& fields) {
  if (fields.Has("Button")) button.Button = fields.ComponentRef<::UI::Button>("Button");
  button.Mode = fields.Enum("Mode", button.Mode, {{"Forward", eMode::Forward}, {"Backward", eMode::Backward}});
}

void UIPuzzleChangeButton::Construct(DI::Resolver& r) {
  Construct({r.Resolve<Managers::SaveManager::ISaveManager>(), r.Resolve<Managers::GameManager::IGameManager>(),
             r.Resolve<DI::SignalBus>(), r.TryResolve<Helpers::DevModeManager::DevModeManager>(),
             r.Resolve<Managers::LevelCompletedManager::LevelCompletedManager>(),
             r.Resolve<Managers::GameManager::IGameSettingsProvider>(), r.TryResolve<GamepadIcon>()});
}

void UIPuzzleChangeButton::Construct(const Collaborators& c) {
  _saveManager = &c.Saves;
  _gameManager = &c.GameManager;
  _signalBus = &c.Bus;
  _levelCompletedManager = &c.Records;
  _settings = &c.Settings;
  // Copied once, so a change of developer mode shows only after the next Construct.
  _devModeFlag = c.DevMode && c.DevMode->DevModeFlag;
  auto reference = c.Saves.GetActiveStorageReference();
  _profileName = reference ? reference->DisplayName : std::string();
  if (!Button.Get()) Button = GetGameObject().Get<::UI::Button>();
  // Chosen from Mode, so Load must have run before Construct. The key handler captures the value
  // and does not follow later changes of Mode.
  const PlayerActionTypes key = Mode == eMode::Forward ? PlayerActionTypes::RightBumper : PlayerActionTypes::LeftBumper;
  _clicks.clear();
  _subscriptions.clear();
  if (auto* button = Button.Get()) {
    _clicks.push_back(button->AddListener([this] { OnButtonClick(); }));
    _clicks.push_back(button->AddListener([this] { PlayClickSound(*_signalBus); }));
    if (c.Gamepad) c.Gamepad->GetGamepadIconImage(*button, key);
  }
  _subscriptions.push_back(c.Bus.Subscribe<InputKeyDownSignal>([this, key](const InputKeyDownSignal& s) {
    // The key signal arrives whether or not the button is visible, so IsShown keeps a hidden
    // button from turning the chapter.
    if (s.ActionType != key || s.IsSomeWindowOpen || !IsShown()) return;
    OnButtonClick();
    PlayClickSound(*_signalBus);
  }));
  UpdateVisibility();
}

void UIPuzzleChangeButton::OnDestroyed() {
  _subscriptions.clear();
  _clicks.clear();
}

bool UIPuzzleChangeButton::IsShown() const {
  const auto* button = Button.Get();
  // Asks for activity in the whole hierarchy, so a button under an inactive parent counts as
  // hidden too.
  return button && button->GetGameObject().ActiveInHierarchy();
}

// Needs the profile name, flag and settings, which is why Construct calls it last. Forward asks
// for every level up to the end of the current chapter: with 15 levels a chapter and chapter 0
// open, the limit is 15 × 1 − 1 = 14, so 14 completed levels hide the button and 15 show it.
// Without a storage the chapter counts as 0, which hides Backward.
void UIPuzzleChangeButton::UpdateVisibility() {
  auto* button = Button.Get();
  if (!button) return;
  const auto* storage = _saveManager->GetActiveStorage();
  const int c = storage ? storage->GetCurrentChapter() : 0;
  const auto& settings = _settings->GetGameSettings();
  const int length = settings.ChapterLength;
  bool shown = true;
  if (Mode == eMode::Backward) {
    if (c <= 0) shown = false;
  } else if (c == settings.ChapterCount - 1) {
    shown = false;
  } else if (!_devModeFlag && _levelCompletedManager->GetLevelCompletedCount(_profileName) <= length * (c + 1) - 1) {
    // The next chapter's levels are not reached yet.
    shown = false;
  }
  button->GetGameObject().SetActive(shown);
}

void UIPuzzleChangeButton::OnButtonClick() {
  auto* storage = _saveManager->GetActiveStorage();
  if (!storage) return;
  const int count = _settings->GetGameSettings().ChapterCount;
  // The step wraps at both ends: with 5 chapters, forward from 4 gives 5 and so 0, and backward
  // from 0 gives -1 and so 4.
  int c = storage->GetCurrentChapter() + (Mode == eMode::Forward ? 1 : -1);
  if (c >= count) c = 0;
  if (c < 0) c = count - 1;
  storage->SetCurrentChapter(c);
  NextMap(c);
  // The first level of the new chapter: chapter 2 with 15 levels a chapter gives 30. Levels run on
  // across chapters, counted from 0.
  const int level = _settings->GetGameSettings().ChapterLength * storage->GetCurrentChapter();
  storage->SetCurrentLevel(level);
  _signalBus->Fire(Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{level});
}

// Expects an active storage, which OnButtonClick has checked. A chapter outside the range moves
// only the current level, to the last one (5 chapters of 15 give 74) or to 0, and returns without
// touching the chapter or the game state.
void UIPuzzleChangeButton::NextMap(int chapter) {
  auto* storage = _saveManager->GetActiveStorage();
  const auto& settings = _settings->GetGameSettings();
  const int count = settings.ChapterCount;
  if (chapter >= count) {
    storage->SetCurrentLevel(count * settings.ChapterLength - 1);
    return;
  }
  if (chapter < 0) {
    storage->SetCurrentLevel(0);
    return;
  }
  storage->SetCurrentChapter(chapter);
  // The screen is already the running state: it starts again on the new chapter's jigsaw.
  _gameManager->ChangeState(GameState::Puzzle);
  _gameManager->RestartCurrentState();
}

}  // namespace Game::UI::Buttons
