/*
 * Pages the stored chapter forward or back on a click or a shoulder key, without changing the game
 * state, and shows or hides the pager's arrows to match. A press runs through OnButtonClick, which
 * works out the new index, announces it, stores it and refreshes the arrows. The arrows share the
 * chapter through the save storage, so none keeps a copy that could go stale.
 */
#include "map/Chapters/UISwitchChapterButton.h"

#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "map/Chapters/ChapterClick.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::Buttons {

namespace {

using Managers::GameManager::Signals::ChapterUpdatedSignal;
using Managers::GamepadInputManager::PlayerActionTypes;
using Managers::InputManager::Signals::InputKeyDownSignal;

void ReadArrows(UISwitchChapterButton& arrow, const Engine::FieldReader& fields) {
  // A scene without the field leaves the list as it is; HideButton copes with an empty one.
  if (!fields.Has("_uiSwitchChapterButton")) return;
  arrow.Arrows.clear();
  for (Engine::GameObject* object : fields.ObjectRefs("_uiSwitchChapterButton")) {
    // HideButton goes by position in this list, so an empty reference is reported: leaving it out
    // would move the later arrows to the wrong index.
    if (!object) fields.Fail("_uiSwitchChapterButton", "refers to no object");
    arrow.Arrows.emplace_back(object);
  }
}

}  // namespace

const Engine::FieldTable<UISwitchChapterButton>& UISwitchChapterButton::Fields() {
  static const Engine::FieldTable<UISwitchChapterButton> table{
      {{"Button", &UISwitchChapterButton::Button},
       {"Mode", &UISwitchChapterButton::Mode, {{"Forward", eMode::Forward}, {"Backward", eMode::Backward}}}},
      &ReadArrows};
  return table;
}

void UISwitchChapterButton::Construct(DI::Resolver& resolver) { Construct(Chapters::ChapterServices::From(resolver)); }

void UISwitchChapterButton::Construct(Chapters::ChapterServices services) {
  _subscriptions.clear();
  _services.emplace(services);
  auto& bus = services.SignalBus;
  if (!Button) Button = Engine::Handle<::UI::Button>(GetGameObject().Get<::UI::Button>());
  if (::UI::Button* button = Button.Get()) {
    _subscriptions.push_back(button->AddListener([this] { OnButtonClick(); }));
    if (services.GamepadIconProvider)
      services.GamepadIconProvider->GetGamepadIconImage(
          *button, Mode == eMode::Backward ? PlayerActionTypes::LeftBumper : PlayerActionTypes::RightBumper);
    _subscriptions.push_back(button->AddListener([&bus] { Chapters::PlayClickSound(bus); }));
  }
  _subscriptions.push_back(bus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& signal) {
    // Worked out at each press, so the key follows a later change of Mode; the icon above is
    // chosen once.
    const PlayerActionTypes key = Mode == eMode::Backward ? PlayerActionTypes::LeftBumper : PlayerActionTypes::RightBumper;
    if (signal.ActionType != key || _services->IsSomeWindowOpen(signal.IsSomeWindowOpen)) return;
    ::UI::Button* button = Button.Get();
    // A key press does not pass through the button, so its hidden and disabled states have to be
    // tested here. Without a button the key does nothing.
    if (!GetGameObject().ActiveInHierarchy() || !button || !button->Interactable()) return;
    OnButtonClick();
    Chapters::PlayClickSound(_services->SignalBus);
  }));
  const auto* storage = services.SaveManager.GetActiveStorage();
  // Without an active storage the arrows are set as for chapter 0.
  HideButton(storage ? storage->GetCurrentChapter() : 0);
}

int32_t UISwitchChapterButton::GetChapterCount() const { return _services->GameSettings.GetGameSettings().ChapterCount; }

void UISwitchChapterButton::HideButton(int32_t chapter) {
  // Showing all of them first brings back an arrow that an earlier page had hidden. With 3
  // chapters, page 2 then hides index 0 and page 0 hides index 1; with a single chapter both go.
  for (auto& arrow : Arrows)
    if (Engine::GameObject* object = arrow.Get()) object->SetActive(true);
  auto setActive = [this](size_t index, bool active) {
    if (index < Arrows.size())
      if (Engine::GameObject* object = Arrows[index].Get()) object->SetActive(active);
  };
  if (chapter <= 0) setActive(1, false);
  if (chapter + 1 == GetChapterCount()) setActive(0, false);
}

void UISwitchChapterButton::OnButtonClick() {
  auto* storage = _services->SaveManager.GetActiveStorage();
  if (!storage) return;
  const int32_t count = GetChapterCount();
  int32_t next = storage->GetCurrentChapter() + (Mode == eMode::Forward ? 1 : -1);
  // With 3 chapters, 2 + 1 wraps to 0 and 0 - 1 wraps to 2, so the stored index stays within the
  // count.
  if (next >= count) next = 0;
  if (next < 0) next = count - 1;
  // The listeners still find the chapter being left in the storage.
  _services->SignalBus.Fire(ChapterUpdatedSignal{next, Mode});
  storage->SetCurrentChapter(next);
  HideButton(next);
}

}  // namespace Game::UI::Buttons
