/*
 * Runs the achievements window: it fills a list with one row per achievement, shows how many are
 * unlocked, fades in and out, and scrolls while a key is held. Construct collects the parts and
 * subscribes, then Initialize builds the rows while the window is inactive. Showing the window
 * announces it on the bus, which makes the rows refresh themselves. Scrolling is shared between
 * the key handlers, which set and clear a flag, and a routine that moves the list until it finds
 * the flag cleared.
 */
#include "windows/AchievementsWindow/UiAchievementsWindow.h"

#include <string>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Input/Signals/InputKeyUpSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "rules/AchievementManager/Signals/AchievementsShowSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/SaveStorageReference.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::AchievementsWindow {

using Managers::GamepadInputManager::PlayerActionTypes;

namespace {

// Moves the list while the window says it is scrolling; ends at the first step that finds it not.
Engine::Routine AchievScrollCourutine(std::weak_ptr<UiAchievementsWindow*> window, ::UI::ScrollRect* scrollRect,
                                      float scrollSpeed) {
  while (true) {
    auto alive = window.lock();
    // The window is checked before the scroll view is touched, because `scrollRect` is a plain
    // pointer that is good only while the window exists.
    if (!alive || !(*alive)->IsScrolling()) co_return;
    scrollRect->SetVerticalNormalizedPosition(scrollRect->VerticalNormalizedPosition() + scrollSpeed);
    // Let go before the wait. If the routine held on to it, the next lock would succeed even after
    // the window was destroyed and yield a dangling pointer.
    alive.reset();
    co_await Engine::Seconds{UiAchievementsWindow::ScrollStepSeconds};
  }
}

}  // namespace

UiAchievementsWindow::UiAchievementsWindow() = default;
UiAchievementsWindow::~UiAchievementsWindow() = default;

void UiAchievementsWindow::Construct(const Collaborators& c) {
  _version = &c.Version;
  _localizationSystem = &c.Localization;
  _factory = &c.SlotFactory;
  _saveManager = &c.SaveManager;
  _achievementManager = &c.Achievements;
  _windowManager = &c.Windows;
  _asyncManager = &c.Async;
  // The one collaborator that may be null; Show() tests it before use.
  _gamepadIcon = c.Gamepad;
  _tweens = &c.Tweens;
  // Expires together with the window. Scroll routines get a weak pointer to it and so notice when
  // the window is gone.
  _alive = std::make_shared<UiAchievementsWindow*>(this);
  // The template's own canvas group, its alpha at 0.
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  auto& w = *_common;
  _headerText = &w.Require<::UI::Text>("Window/Header", "Text");
  _cancelButton = &w.Require<::UI::Button>("Window/CancelButton", "Button");
  _buttonText = &w.Require<::UI::Text>("Window/CancelButton/Label", "Text");
  _unlockedAchievements = &w.Require<::UI::Text>("Window/Progress", "Text");
  _progressSlider = &w.Require<::UI::Slider>("Window/ProgressSlider", "Slider");
  _scrollRect = &w.Require<::UI::ScrollRect>("Window/ScrollView", "ScrollRect");
  _achievementSlots = w.FindPath("Window/ScrollView/Viewport/AchievementSlots");
  // Reached only when the path is not found; it asks for the same path again so that a missing
  // list is reported in the same way as the other missing parts.
  if (!_achievementSlots) w.Require<::UI::RectTransform>("Window/ScrollView/Viewport/AchievementSlots", "RectTransform");
  w.Register(c.Windows, *this);
  w.AddButton(*_cancelButton, [this] { OnCancelButton(); });
  _subscriptions.push_back(
      c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
  _subscriptions.push_back(c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); }));
  _subscriptions.push_back(c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyUpSignal>(
      [this](const Managers::InputManager::Signals::InputKeyUpSignal& s) { OnInputUp(s); }));
}

void UiAchievementsWindow::Initialize() {
  GetGameObject().SetActive(false);
  Hide();
  OnAchievementCreated();
  // Comes after the rows, because making them may add entries to the record that is counted here.
  SetProgressBar();
  OnLocalize();
}

std::string UiAchievementsWindow::ProfileName() const {
  auto reference = _saveManager->GetActiveStorageReference();
  return reference ? reference->DisplayName : std::string();
}

// Makes the rows and then fits the height of the list to them. Rows are added to those already
// held, so a second call would list the achievements twice.
void UiAchievementsWindow::OnAchievementCreated() {
  const bool fourChapters = _version->BuildType == Configuration::GameBuildType::Dalvo;
  // The ids first: making a row reads the record, which may grow it.
  std::vector<std::string> ids;
  for (const auto& [id, info] : _achievementManager->GetProfileInfo(ProfileName()).AchievementData)
    if (!(fourChapters && info.Event == FifthChapterEvent)) ids.push_back(id);
  for (const std::string& id : ids) {
    auto& slot = _factory->Create(id);
    slot.GetGameObject().SetLocalScale({1, 1, 1});
    _achivementDisplaySlots.push_back(&slot);
  }
  // The list is as tall as its rows, so that the scroll view can move it.
  auto* content = _achievementSlots->Get<::UI::RectTransform>();
  // A list without a RectTransform keeps its size; its rows are made all the same.
  if (!content) return;
  float height = 0;
  for (auto* slot : _achivementDisplaySlots)
    if (auto* rect = slot->GetGameObject().Get<::UI::RectTransform>()) height += rect->SizeDelta().y;
  // Three rows of 100 with a spacing of 10 and a padding of 5 above and below give 300 + 20 + 10 =
  // 330.
  if (auto* layout = _achievementSlots->Get<::UI::VerticalLayoutGroup>()) {
    // The size is unsigned, so for an empty list size() - 1 would wrap round to a huge number.
    if (!_achivementDisplaySlots.empty())
      height += layout->Spacing() * static_cast<float>(_achivementDisplaySlots.size() - 1);
    height += layout->GetPadding().Top + layout->GetPadding().Bottom;
  }
  content->SetSizeDelta({content->SizeDelta().x, height});
  // The position is relative to the height of the content, so it is set after the new height.
  _scrollRect->SetVerticalNormalizedPosition(1);
}

// With 3 of 12 unlocked the text is "3/12" and the bar stands at 0.25. An empty record gives "0/0"
// if nothing is unlocked, and the bar is set to 0 without a division.
void UiAchievementsWindow::SetProgressBar() {
  const std::string name = ProfileName();
  const int unlocked = _achievementManager->GetUnlockedAchievementsCount(name);
  const size_t total = _achievementManager->GetProfileInfo(name).AchievementData.size();
  _unlockedAchievements->SetText(std::to_string(unlocked) + "/" + std::to_string(total));
  // The bar runs from none to every achievement of the record.
  _progressSlider->SetValue(total ? static_cast<float>(unlocked) / static_cast<float>(total) : 0.0f);
}

// Covers the window's own texts; the rows listen for the language change themselves.
void UiAchievementsWindow::OnLocalize() {
  _buttonText->SetText(_localizationSystem->_("ui.window.achievements.close"));
  _headerText->SetText(_localizationSystem->_("ui.window.achievements.header"));
}

void UiAchievementsWindow::Show(const std::vector<std::any>&) {
  GetGameObject().SetActive(true);
  // The rows answer this by looking up their status again, so changes made while the window was
  // closed are shown.
  _common->Bus().Fire(Managers::AchievementManager::Signals::AchievementsShowSignal{});
  SetProgressBar();
  ::UI::CanvasGroup& group = _common->Group();
  group.SetInteractable(true);
  // The cancel key and the rays are taken only once the window has faded in.
  _common->FadeIn(FadeInSeconds, [&group] { group.SetBlocksRaycasts(true); });
  if (_gamepadIcon) _gamepadIcon->GetGamepadIconImage(*_cancelButton, PlayerActionTypes::Reject);
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
}

void UiAchievementsWindow::Hide() { _common->Close(FadeOutSeconds); }

// Also answers before Construct has run, when there is no common part yet.
bool UiAchievementsWindow::IsShowing() const { return _common && _common->IsShowing(); }

void UiAchievementsWindow::OnCancelButton() {
  // Goes through the window manager and not straight to Hide(), so that the manager takes part in
  // the closing.
  _windowManager->Hide(*this);
  // A key released after the window has become inactive is ignored by OnInputUp(), so a scroll
  // still running has to be ended here.
  _isScrolling = false;
}

void UiAchievementsWindow::StartScrolling(float scrollSpeed) {
  // Set before the routine starts, since the routine ends at its first step if it finds the flag
  // cleared.
  _isScrolling = true;
  _asyncManager->StartRoutine(AchievScrollCourutine(_alive, _scrollRect, scrollSpeed));
}

void UiAchievementsWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // Keys count only while some window is open and this one is active; an inactive window still
  // receives the signals.
  if (!signal.IsSomeWindowOpen || !GetGameObject().ActiveInHierarchy()) return;
  switch (signal.ActionType) {
    case PlayerActionTypes::Reject:
      // Ignored while the window is still fading in, so a press that comes too early does not
      // close it.
      if (!_common->Group().BlocksRaycasts()) return;
      // The key does not press the button on screen, so the click sound is fired by hand.
      _common->Bus().Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
      OnCancelButton();
      break;
    case PlayerActionTypes::Up:
      // Up and Down use the same step with opposite signs; the routine adds it once per
      // ScrollStepSeconds.
      StartScrolling(ScrollSpeed);
      break;
    case PlayerActionTypes::Down:
      StartScrolling(-ScrollSpeed);
      break;
    default:
      break;
  }
}

void UiAchievementsWindow::OnInputUp(const Managers::InputManager::Signals::InputKeyUpSignal& signal) {
  if (!signal.IsSomeWindowOpen || !GetGameObject().ActiveInHierarchy()) return;
  // Clears the flag and nothing else; the routine sees it at its next step and ends without moving
  // the list again.
  if (signal.ActionType == PlayerActionTypes::Up || signal.ActionType == PlayerActionTypes::Down) _isScrolling = false;
}

}  // namespace Game::UI::Windows::AchievementsWindow
