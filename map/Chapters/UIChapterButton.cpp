/*
 * Runs two chapter buttons that share the same press handling in OnChapterClick. UIChapterButton
 * also keeps a localized caption, dims it and disables the button for a closed chapter, and
 * answers the gamepad's Accept key; UIChapterContainerButton only reacts to its own button. Each
 * Construct fills _services and _progress, which the handlers dereference without a check, so no
 * handler may run before it has finished.
 */
#include "map/Chapters/UIChapterButton.h"

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/GameManager/Signals/ChapterUpdatedSignal.h"
#include "map/Chapters/ChapterClick.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::Buttons {

namespace {

using Managers::GameManager::Signals::ChapterUpdatedSignal;
using Managers::GamepadInputManager::PlayerActionTypes;
using Managers::InputManager::Signals::InputKeyDownSignal;

const Engine::Color OpenCaption = Engine::Color::White();
const Engine::Color ClosedCaption{0.5f, 0.5f, 0.5f, 0.6f};

// Without an active storage the answer is chapter 0, which counts as unlocked.
int32_t StoredChapter(Chapters::ChapterServices& services) {
  const auto* storage = services.SaveManager.GetActiveStorage();
  return storage ? storage->GetCurrentChapter() : 0;
}

}  // namespace

const Engine::FieldTable<UIChapterButton>& UIChapterButton::Fields() {
  // The second character of both keys is U+0441, a Cyrillic letter that looks like a Latin c.
  // Typing a plain c here would make a different key, and the authored fields would no longer
  // match.
  static const Engine::FieldTable<UIChapterButton> table{{"_\u0441hapterButton", &UIChapterButton::ChapterButton},
                                                         {"_\u0441hapterText", &UIChapterButton::ChapterText}};
  return table;
}

void UIChapterButton::Construct(DI::Resolver& resolver) { Construct(Chapters::ChapterServices::From(resolver)); }

void UIChapterButton::Construct(Chapters::ChapterServices services) {
  _subscriptions.clear();
  _services.emplace(services);
  auto& bus = services.SignalBus;
  // An authored button wins; the one on this object is only the fallback. If neither exists, the
  // block below is skipped and the Accept key still works.
  if (!ChapterButton) ChapterButton = Engine::Handle<::UI::Button>(GetGameObject().Get<::UI::Button>());
  if (::UI::Button* button = ChapterButton.Get()) {
    _subscriptions.push_back(button->AddListener([this] { OnChapterButton(); }));
    // The bus variable refers to the bus itself, not to the services parameter, so the captured
    // reference stays valid after this method returns.
    _subscriptions.push_back(button->AddListener([&bus] { Chapters::PlayClickSound(bus); }));
    if (services.GamepadIconProvider) services.GamepadIconProvider->GetGamepadIconImage(*button, PlayerActionTypes::Accept);
  }
  _subscriptions.push_back(bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
  // The chapter comes from the signal and not from the storage, which may still hold the chapter
  // being left when the signal arrives.
  _subscriptions.push_back(bus.Subscribe<ChapterUpdatedSignal>(
      [this](const ChapterUpdatedSignal& signal) { ChangeButtonAvailability(signal.Chapter); }));
  _subscriptions.push_back(bus.Subscribe<Helpers::DevModeManager::Signals::DevModeChangedSignal>(
      [this] { ChangeButtonAvailability(StoredChapter(*_services)); }));
  OnLocalize();
  _subscriptions.push_back(bus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& signal) {
    // The key reaches every listener on the bus, so the handler must rule out other actions, open
    // windows and an inactive object by itself. It does not ask whether the button is
    // interactable; OnChapterClick is what turns a closed chapter down.
    if (signal.ActionType != PlayerActionTypes::Accept || _services->IsSomeWindowOpen(signal.IsSomeWindowOpen) ||
        !GetGameObject().ActiveInHierarchy())
      return;
    Chapters::PlayClickSound(_services->SignalBus);
    OnChapterButton();
  }));
  _progress.emplace(services.SaveManager, services.LevelCompletedManager, services.GameSettings.GetGameSettings());
  // This comes last because it needs both _services and _progress. It sets the first state of the
  // button and caption, before any signal has come.
  ChangeButtonAvailability(StoredChapter(services));
}

void UIChapterButton::OnLocalize() {
  if (::UI::Text* text = ChapterText.Get()) text->SetText(_services->LocalizationSystem._(CaptionKey));
}

bool UIChapterButton::IsChapterUnlocked(int32_t chapter) const {
  // The developer flag is read at each call, so a switch counts from the next check on.
  return _progress->IsChapterUnlocked(chapter, _services->DevModeManager.DevModeFlag);
}

void UIChapterButton::ChangeButtonAvailability(int32_t chapter) {
  const bool open = IsChapterUnlocked(chapter);
  if (::UI::Button* button = ChapterButton.Get()) button->SetInteractable(open);
  ::UI::Text* text = ChapterText.Get();
  if (!text) return;
  // A fade still running is stopped first; otherwise two fades would write different colours to
  // the same caption when chapters change quickly.
  if (_captionFade.IsActive()) _captionFade.Kill();
  _captionFade = Tween::ToColor(*_tweens, *text, &::UI::Text::GetColor, &::UI::Text::SetColor,
                                open ? OpenCaption : ClosedCaption, FadeSeconds);
}

void UIChapterButton::OnChapterButton() { Chapters::OnChapterClick(*_services, *_progress); }

// The caption's fade runs out by itself: it ends with the caption it colours.
void UIChapterButton::Dispose() { _subscriptions.clear(); }

void UIChapterContainerButton::Construct(DI::Resolver& resolver) {
  Construct(Chapters::ChapterServices::From(resolver));
}

// No signal is followed here and the button is never disabled, so a press on a closed chapter is
// stopped only inside OnChapterClick.
void UIChapterContainerButton::Construct(Chapters::ChapterServices services) {
  _subscriptions.clear();
  _services.emplace(services);
  auto& bus = services.SignalBus;
  if (auto* button = GetGameObject().Get<::UI::Button>()) {
    _subscriptions.push_back(button->AddListener([this] { OnChapterButton(); }));
    _subscriptions.push_back(button->AddListener([&bus] { Chapters::PlayClickSound(bus); }));
  }
  // The progress is read only when the button is pressed, so it can be built after the listeners
  // are added.
  _progress.emplace(services.SaveManager, services.LevelCompletedManager, services.GameSettings.GetGameSettings());
}

void UIChapterContainerButton::OnChapterButton() { Chapters::OnChapterClick(*_services, *_progress); }

}  // namespace Game::UI::Buttons
