/*
 * Walks the map selection with the gamepad's Left and Right keys. OnKeyDown moves the stored level
 * by one, then corrects the result for the chapter's ends, its comics stands and its bonus stand,
 * and hands it to Store, which saves it and fires the signal the stands redraw on. The comics
 * number in the save tells whether the walk rests on a comics stand, with -1 for none. Progress is
 * reckoned with the bonus count taken when a gamepad attaches.
 */
#include "map/LevelButton/UILevelSwitch.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Input/Signals/CheckGamepadSignal.h"
#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::Buttons {

using Managers::InputManager::Signals::InputKeyDownSignal;
using Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using PlayerActionTypes = Managers::GamepadInputManager::PlayerActionTypes;

void UILevelSwitch::Construct(DI::Resolver& resolver) {
  Construct(LevelButton::ResolveMapServices(resolver, _owned, false));
}

void UILevelSwitch::Construct(const LevelButton::MapServices& services) {
  _services = services;
  _profileName = LevelButton::ActiveProfileName(*_services.SaveManager);
  _devModeFlag = LevelButton::IsDevMode(_services.DevMode);
  auto& bus = *_services.SignalBus;
  namespace Input = Managers::InputManager::Signals;
  _subscriptions.push_back(bus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) { OnKeyDown(s); }));
  _subscriptions.push_back(bus.Subscribe<Input::GamepadIsAtachedSignal>([this] { OnGamepadAttached(); }));
  _subscriptions.push_back(bus.Subscribe<Input::GamepadDisconnectSignal>([this] { OnGamepadDisconnected(); }));
  // Fired after the subscriptions, so that an attach signal sent in answer finds its handler in
  // place and the bonus count gets taken.
  bus.Fire(Input::CheckGamepadSignal{});
}

void UILevelSwitch::OnGamepadAttached() {
  auto* storage = _services.SaveManager->GetActiveStorage();
  if (!storage) return;
  _completedBonusLevelsCount = LevelButton::CountCompletedBonusLevels(
      *_services.Records, _profileName, _services.Settings->GetGameSettings(), storage->GetCurrentChapter());
  // Level -1 is the comics stand left of chapter 0, so its comics number is kept; from level 0 on
  // the walk starts on a level stand.
  if (storage->GetCurrentLevel() >= 0) storage->SetCurrentComics(-1);
}

int32_t UILevelSwitch::GetCharters() const {
  auto* storage = _services.SaveManager->GetActiveStorage();
  return storage ? storage->GetCurrentChapter() : 0;
}

// Needs an active storage, which OnKeyDown has checked. The level is saved before the signal, so a
// listener that reads the save sees the new one.
void UILevelSwitch::Store(int32_t level) {
  _services.SaveManager->GetActiveStorage()->SetCurrentLevel(level);
  _services.SignalBus->Fire(LevelSettingsUpdatedSignal{level});
}

void UILevelSwitch::OnKeyDown(const InputKeyDownSignal& signal) {
  if (signal.ActionType != PlayerActionTypes::Left && signal.ActionType != PlayerActionTypes::Right) return;
  auto* storage = _services.SaveManager->GetActiveStorage();
  if (!storage) return;
  const auto& s = _services.Settings->GetGameSettings();
  const int32_t L = s.ChapterLength, B = s.LastBonusLevel, Y = s.YurnBonusLevel;
  int32_t a = storage->GetCurrentLevel();
  const int32_t progress = _services.Records->GetLevelCompletedCount(_profileName) - _completedBonusLevelsCount;
  const int32_t c = storage->GetCurrentChapter();
  _services.SignalBus->Fire(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  // With a window open the step is 0: the level stays, and the cases below put back the comics
  // number that is cleared next.
  const int32_t step = signal.IsSomeWindowOpen ? 0 : (signal.ActionType == PlayerActionTypes::Right ? 1 : -1);
  a += step;
  storage->SetCurrentComics(-1);

  // With ChapterLength 10, FirstBonusLevel 40 and chapter 1, the main levels are 10 to 19, the
  // bonus level is 41 and the left comics stand is 9.
  const int32_t bonus = s.FirstBonusLevel + c;  // the chapter's bonus level
  const int32_t last = (c + 1) * L - 1;         // its last main level
  // The order of the cases matters: LateChapter's own stops and the comics past the bonus level in
  // chapter 3 are settled first, before the general rules for a chapter can claim the same
  // numbers.
  if (c == LevelButton::LateChapter && a == B) {
    storage->SetCurrentComics(5);
    Store(B);
    return;
  }
  if (c == LevelButton::LateChapter && a >= Y + 1) {
    storage->SetCurrentComics(6);
    a = Y + 1;
  } else if (c == 3 && a > B) {
    storage->SetCurrentComics(4);
    a = B + 1;
  } else if (a < c * L - 1) {
    return;
  } else if (c == LevelButton::LateChapter && a == B - 1) {
    return;
  } else if (a == c * L - 1) {
    // In the example, Left from 10 gives 9: comics 1 is stored together with level 9. A further
    // Left gives 8, which the case above turns away.
    storage->SetCurrentComics(c);
  } else if (a == bonus - 1) {
    // Bonus numbers do not follow the chapter's main levels, so Left from 41 gives 40 and has to
    // be turned into 19.
    a = last;  // leaving the bonus stand to the left
  } else if ((_services.Puzzles->IsPuzzleCompleted(_profileName, c) && (a > bonus || a >= (c + 1) * L) && a <= B + 1) ||
             (_devModeFlag && last < a && a < B + 1)) {
    // Right from 19 gives 20, which becomes 41 once the jigsaw is complete; Right from 41 gives 42
    // and falls back to 41. With the jigsaw incomplete and dev mode off, 20 goes to the next case
    // and back to 19.
    a = bonus;  // onto, or staying on, the bonus stand
  } else if (a == (c + 1) * L && a < B) {
    a = last;  // the bonus stand is closed: stay on the last main level
  } else if (progress < a && !_devModeFlag) {
    return;  // the level is not open yet
  }
  Store(a);
}

}  // namespace Game::UI::Buttons
