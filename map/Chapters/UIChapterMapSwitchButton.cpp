/*
 * Moves the player to a neighbouring chapter's map, by a press on the arrow or by the matching
 * shoulder key; both lead into OnButtonClick. The click stores the chapter and its level,
 * announces the new level settings, then changes the game state to the comics or, through NextMap,
 * to the map. Construct has to run first, because the methods that read the save go through the
 * services it stores. It also works out the arrow's visibility and caption from the stored
 * chapter.
 */
#include "map/Chapters/UIChapterMapSwitchButton.h"

#include <string>

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "map/Chapters/ChapterClick.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/ComicsManager/ComicsManager.h"

namespace Game::UI::Buttons {

namespace {

using Managers::GameManager::GameState;
using Managers::GamepadInputManager::PlayerActionTypes;
using Managers::InputManager::Signals::InputKeyDownSignal;

}  // namespace

const Engine::FieldTable<UIChapterMapSwitchButton>& UIChapterMapSwitchButton::Fields() {
  static const Engine::FieldTable<UIChapterMapSwitchButton> table{
      {"Button", &UIChapterMapSwitchButton::Button},
      {"ChapterText", &UIChapterMapSwitchButton::ChapterText},
      {"Mode", &UIChapterMapSwitchButton::Mode, {{"Forward", eMode::Forward}, {"Backward", eMode::Backward}}}};
  return table;
}

void UIChapterMapSwitchButton::Construct(DI::Resolver& resolver) {
  Construct(Chapters::ChapterServices::From(resolver), resolver.Resolve<Managers::ComicsManager::ComicsManager>());
}

void UIChapterMapSwitchButton::Construct(Chapters::ChapterServices services,
                                         const Managers::ComicsManager::ComicsManager& comicsManager) {
  // Dropping the old subscriptions first keeps a second Construct from answering one press twice.
  // The services and the progress are filled in before HideButton and OnLocalize, which read them.
  _subscriptions.clear();
  _services.emplace(services);
  _comicsManager = &comicsManager;
  // A copy: switching developer mode later does not show or hide this arrow until Construct runs
  // again.
  _devModeFlag = services.DevModeManager.DevModeFlag;
  _progress.emplace(services.SaveManager, services.LevelCompletedManager, services.GameSettings.GetGameSettings());
  auto& bus = services.SignalBus;
  const PlayerActionTypes key = Mode == eMode::Forward ? PlayerActionTypes::RightBumper : PlayerActionTypes::LeftBumper;
  // An unset reference falls back to a Button on this same object. Without either, the arrow still
  // works by its key.
  if (!Button) Button = Engine::Handle<::UI::Button>(GetGameObject().Get<::UI::Button>());
  if (::UI::Button* button = Button.Get()) {
    if (services.GamepadIconProvider) services.GamepadIconProvider->GetGamepadIconImage(*button, key);
    _subscriptions.push_back(button->AddListener([this] { OnButtonClick(); }));
    _subscriptions.push_back(button->AddListener([&bus] { Chapters::PlayClickSound(bus); }));
  }
  HideButton();
  // HideButton only deactivates the object and leaves this subscription alive, so the handler has
  // to test ActiveInHierarchy itself; otherwise a hidden arrow would still answer its key.
  _subscriptions.push_back(bus.Subscribe<InputKeyDownSignal>([this, key](const InputKeyDownSignal& signal) {
    if (signal.ActionType != key || _services->IsSomeWindowOpen(signal.IsSomeWindowOpen) ||
        !GetGameObject().ActiveInHierarchy())
      return;
    OnButtonClick();
    Chapters::PlayClickSound(_services->SignalBus);
  }));
  OnLocalize();
}

int32_t UIChapterMapSwitchButton::GetChapterCount() const { return _services->GameSettings.GetGameSettings().ChapterCount; }

int32_t UIChapterMapSwitchButton::GetChapters() const {
  const auto* storage = _services->SaveManager.GetActiveStorage();
  return storage ? storage->GetCurrentChapter() : 0;
}

void UIChapterMapSwitchButton::OnLocalize() {
  ::UI::Text* text = ChapterText.Get();
  if (!text) return;
  // The stored chapter counts from 0, the caption from 1. With 1 stored, which players know as
  // chapter 2, the forward arrow reads 1 + 2 = 3 and the backward arrow reads 1.
  const int32_t target = Mode == eMode::Forward ? GetChapters() + 2 : GetChapters();
  text->SetText(_services->LocalizationSystem._(CaptionKey, {std::to_string(target)}));
}

void UIChapterMapSwitchButton::HideButton() {
  const int32_t chapter = GetChapters();
  const int32_t length = _services->GameSettings.GetGameSettings().ChapterLength;
  bool shown = true;
  // With a ChapterLength of 15 and chapter 1 stored, the forward arrow needs a Progress() of at
  // least 15 * 2 = 30 or the developer flag. On the last chapter neither of them shows it.
  if (Mode == eMode::Backward) shown = chapter > 0;
  else shown = chapter + 1 != GetChapterCount() && (_devModeFlag || _progress->Progress() >= length * (chapter + 1));
  GetGameObject().SetActive(shown);
}

void UIChapterMapSwitchButton::OnButtonClick() {
  auto* storage = _services->SaveManager.GetActiveStorage();
  if (!storage) return;
  const auto& settings = _services->GameSettings.GetGameSettings();
  const int32_t count = settings.ChapterCount;
  int32_t next = storage->GetCurrentChapter() + (Mode == eMode::Forward ? 1 : -1);
  // With 4 chapters, 3 + 1 wraps to 0 and 0 - 1 wraps to 3. HideButton hides the arrow at both of
  // these ends, so the wrap matters when the method is called directly.
  if (next >= count) next = 0;
  if (next < 0) next = count - 1;
  storage->SetCurrentChapter(next);
  // Stored before the news goes out: the level rules reload the settings of the stored level.
  storage->SetCurrentLevel(settings.ChapterLength * next);
  _services->SignalBus.Fire(Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{settings.ChapterLength * next});

  // The comics of the chapter the records reach, or past the first bonus level the one after it.
  const int32_t completed = _progress->CompletedCount();
  // Whole division: 29 completed levels give 1, 30 give 2. From FirstBonusLevel on, the comics
  // looked up is one further, while the test below still compares the target chapter with this
  // number.
  const int32_t reached = completed / ComicsChapterLength;
  int32_t comicsChapter = reached;
  if (completed >= settings.FirstBonusLevel) comicsChapter = reached + 1;
  const Managers::ComicsManager::ComicsSet* comics = _comicsManager->GetComicsForChapter(comicsChapter);
  const bool seen = storage->Has("comics_" + std::to_string(comicsChapter));
  // A backward move, a chapter other than the one reached, or a comics already marked in the save
  // goes straight to the map. The chapter and level are stored by now, so the comics branch can
  // return without NextMap.
  if (comics && next == reached && Mode == eMode::Forward && !seen) {
    storage->SetCurrentComics(comics->ComicsNumber);
    _services->GameManager.ChangeState(GameState::Comics);
    return;
  }
  NextMap(next);
}

void UIChapterMapSwitchButton::NextMap(int32_t chapter) {
  auto* storage = _services->SaveManager.GetActiveStorage();
  if (!storage) return;
  const auto& settings = _services->GameSettings.GetGameSettings();
  // For a late chapter this replaces the level OnButtonClick stored, ChapterLength times the
  // chapter.
  if (Chapters::ChapterProgress::IsLateChapter(chapter, settings))
    storage->SetCurrentLevel(Chapters::ChapterProgress::LateChapterFirstLevel(chapter, settings));
  storage->SetCurrentChapter(chapter);
  _services->GameManager.ChangeState(GameState::Map);
  // Already on the map: the state starts again to load the other chapter's map.
  _services->GameManager.RestartCurrentState();
}

}  // namespace Game::UI::Buttons
