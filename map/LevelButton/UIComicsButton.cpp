/*
 * Runs a comics stand: decides whether it is open, draws its look and starts its comics. Construct
 * wires the click, level and key handlers, and Initialize then reads the records once and fixes
 * `_already`, which the other methods rely on. Level updates switch between the idle and the
 * selected look, while a touch or the Accept key ends in OnButtonClick, which stores the choice
 * and changes the game state.
 */
#include "map/LevelButton/UIComicsButton.h"

#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::LevelButton {

using Managers::InputManager::Signals::InputKeyDownSignal;
using Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using PlayerActionTypes = Managers::GamepadInputManager::PlayerActionTypes;

namespace {

template <typename T>
void SetActive(const Engine::Handle<T>& handle, bool active) {
  if (auto* c = handle.Get()) c->GetGameObject().SetActive(active);
}

// The comics that follows the bonus levels and the one that follows the last level.
constexpr int32_t AfterBonusComics = 4;
// Comics are numbered from zero, so these two stands show 5 and 7.
constexpr int32_t LastComics = 6;

}  // namespace

const Engine::FieldTable<UIComicsButton>& UIComicsButton::Fields() {
  static const Engine::FieldTable<UIComicsButton> table{
      {"Comics", &UIComicsButton::Comics},       {"_button", &UIComicsButton::_button},
      {"_image", &UIComicsButton::_image},       {"_lockImage", &UIComicsButton::_lockImage},
      {"_current", &UIComicsButton::_current},   {"_hero", &UIComicsButton::_hero},
      {"_number", &UIComicsButton::_number}};
  return table;
}

// No pack check is asked for, since this stand changes to the comics state itself and does not go
// through LaunchFromStand.
void UIComicsButton::Construct(DI::Resolver& resolver) { Construct(ResolveMapServices(resolver, _owned, false)); }

void UIComicsButton::Construct(const MapServices& services) {
  _services = services;
  auto& bus = *_services.SignalBus;
  AddClickWithSound(_button.Get(), bus, [this] { OnButtonClick(); }, _subscriptions);
  _subscriptions.push_back(
      bus.Subscribe<LevelSettingsUpdatedSignal>([this](const LevelSettingsUpdatedSignal& s) { OnLevelSettingsUpdated(s.Level); }));
  _subscriptions.push_back(bus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) { OnInputDown(s); }));
  _constructed = true;
}

void UIComicsButton::OnCreated() {
  // Covers the case where nothing has called Initialize by the time the object is created.
  // Initialize does not test the flag itself, so the guard has to be here.
  if (_constructed && !_initialized) Initialize();
}

void UIComicsButton::Initialize() {
  _initialized = true;
  _profileName = ActiveProfileName(*_services.SaveManager);
  const auto& settings = _services.Settings->GetGameSettings();
  auto* storage = _services.SaveManager->GetActiveStorage();
  const int32_t chapter = storage ? storage->GetCurrentChapter() : 0;
  _completedBonusLevelsCount = CountCompletedBonusLevels(*_services.Records, _profileName, settings, chapter);
  const int32_t completed = _services.Records->GetLevelCompletedCount(_profileName);
  // Bonus levels must not help open the comics after them. With FirstBonusLevel 60, 62 completed
  // levels of which 3 are bonus give 59 and keep it locked; one more main level gives 60 and opens
  // it.
  const int32_t progress = completed - _completedBonusLevelsCount;
  _already = true;
  if (!IsDevMode(_services.DevMode)) {
    // The last comics counts bonus levels too and needs more than MaxLevel records: with MaxLevel
    // 79, 79 keep it locked and 80 open it.
    if (Comics == LastComics && completed <= settings.MaxLevel) _already = false;
    if (Comics == AfterBonusComics && progress <= settings.FirstBonusLevel - 1) _already = false;
  }
  SetActive(_image, _already);
  if (auto* button = _button.Get()) {
    button->GetGameObject().SetActive(true);
    button->SetInteractable(_already);
    // A locked stand keeps its button object active but draws no button picture and takes no
    // clicks.
    if (auto* picture = button->GetGameObject().Get<::UI::Image>()) picture->SetEnabled(_already);
  }
  SetActive(_current, false);
  SetActive(_hero, false);
  SetActive(_lockImage, !_already);
  SetActive(_number, true);
  if (auto* number = _number.Get()) number->SetText(std::to_string(Comics + 1));
}

void UIComicsButton::OnLevelSettingsUpdated(int32_t level) {
  auto* storage = _services.SaveManager->GetActiveStorage();
  if (!storage) return;
  const auto& s = _services.Settings->GetGameSettings();
  const int32_t chapter = storage->GetCurrentChapter();
  // With chapters of 15, chapter 2 takes any level from 30 up as inside. Only chapter 3 has an
  // upper bound; chapter 4 instead singles out two values that pass the lower bound but count as
  // outside.
  bool inside = level >= chapter * s.ChapterLength;
  if (chapter == 3) inside = inside && level <= s.LastBonusLevel;
  if (chapter == LateChapter) inside = inside && level != s.LastBonusLevel && level != s.YurnBonusLevel + 1;
  if (inside) {
    SetActive(_image, _already);
    SetActive(_current, false);
    SetActive(_hero, false);
    return;
  }
  // Outside the chapter's levels a comics stand is selected: only that one changes.
  if (storage->GetCurrentComics() != Comics) return;
  // The selected look ignores `_already`, so a locked stand can show it as well.
  SetActive(_image, false);
  SetActive(_current, true);
  SetActive(_hero, true);
}

void UIComicsButton::OnInputDown(const InputKeyDownSignal& signal) {
  // Every stand hears the same key, so the stored comics number below decides which one answers.
  if (signal.ActionType != PlayerActionTypes::Accept || signal.IsSomeWindowOpen) return;
  auto* storage = _services.SaveManager->GetActiveStorage();
  if (!storage || storage->GetCurrentComics() != Comics) return;
  // The walk can rest on a locked comics stand; a locked comics does not play from the pad either.
  if (!_already) return;
  OnButtonClick();
}

void UIComicsButton::OnButtonClick() {
  auto* storage = _services.SaveManager->GetActiveStorage();
  if (!storage) return;
  storage->SetCurrentComics(Comics);
  // The level becomes the first of the current chapter, for example 15 * 2 = 30 in chapter 2. Both
  // values are stored before ChangeState so that they are in place when the comics state begins.
  storage->SetCurrentLevel(_services.Settings->GetGameSettings().ChapterLength * storage->GetCurrentChapter());
  _services.GameManager->ChangeState(Managers::GameManager::GameState::Comics);
}

void UIComicsButton::OnDestroyed() {
  // This drops every listener on the button, including ones added elsewhere. The bus handlers
  // capture this object, so their subscriptions must end with it too.
  if (auto* button = _button.Get()) button->RemoveAllListeners();
  _subscriptions.clear();
}

}  // namespace Game::UI::LevelButton
