/*
 * Runs a window's fades, input and registration around the CanvasGroup on its root. FadeIn and
 * Close tween the group's alpha, and both first complete what still runs on the group, so two
 * fades do not compete for it. The interactable flag doubles as the showing state: Open sets it
 * before the fade, EndClose drops it after. Register ties the object to a manager, and the
 * destructor undoes that.
 */
#include "windows/WindowManager/WindowCommon.h"

#include <cmath>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/di/Resolver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows {

// A root without a CanvasGroup is given one. The window starts transparent and deaf to input, but
// the root's active flag is not touched here.
WindowCommon::WindowCommon(Engine::GameObject& root, Tween::TweenSystem& tweens, DI::SignalBus& signalBus,
                           const Engine::ITime& time)
    : _root(root), _tweens(tweens), _signalBus(signalBus), _time(time) {
  _group = root.Get<::UI::CanvasGroup>();
  if (!_group) _group = &root.Add<::UI::CanvasGroup>();
  _group->SetAlpha(0);
  _group->SetInteractable(false);
  _group->SetBlocksRaycasts(false);
}

WindowCommon::~WindowCommon() {
  // The manager may be destroyed first, so the weak token is checked before the raw pointer is
  // used. A window that was never registered has a null _manager.
  if (_manager && !_managerLife.expired()) _manager->UnregisterWindow(*_window);
}

void WindowCommon::Register(WindowManager& manager, IWindow& window) {
  _manager = &manager;
  _window = &window;
  _managerLife = manager.LifeToken();
  manager.RegisterWindow(window);
}

void WindowCommon::AddButton(::UI::Button& button, std::function<void()> action) {
  _listeners.push_back(button.AddListener(std::move(action)));
  _listeners.push_back(button.AddListener([this] {
    _signalBus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  }));
}

void WindowCommon::ClickSound() const {
  _signalBus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
}

void WindowCommon::Focus(Engine::GameObject& control) const {
  for (auto* events : _root.GetWorld().FindAll<::UI::EventSystem>())
    if (events->Enabled()) {
      events->SetSelected(&control);
      return;
    }
}

bool WindowCommon::HasFocus() const {
  // The first enabled event system decides alone, even if it has no selection and a later one
  // does.
  for (auto* events : _root.GetWorld().FindAll<::UI::EventSystem>())
    if (events->Enabled()) return events->CurrentSelected() != nullptr;
  return false;
}

// The false skips the tweens' end steps. Without it, an Open during a fade-out would run EndClose
// and deactivate the window being opened. The interrupted fade's atEnd is dropped as well.
void WindowCommon::CompleteGroupTweens() { _tweens.Complete(*_group, false); }

void WindowCommon::CompleteTweens() {
  CompleteGroupTweens();
  _tweens.Complete(_root, false);
}

void WindowCommon::Open(float seconds, std::function<void()> atEnd) {
  _root.SetActive(true);
  _group->SetInteractable(true);
  _group->SetBlocksRaycasts(true);
  FadeIn(seconds, std::move(atEnd));
}

void WindowCommon::FadeIn(float seconds, std::function<void()> atEnd) {
  _root.SetActive(true);
  // Completing first puts the alpha at the old fade's end value: reopening at 0.4 during a
  // fade-out jumps to 0, then rises to 1.
  CompleteTweens();
  if (seconds <= 0) {
    _group->SetAlpha(1);
    // With no fade, atEnd runs before this call returns, so callers cannot count on a later frame.
    if (atEnd) atEnd();
    return;
  }
  auto fade = Tween::ToFloat(_tweens, *_group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 1.0f, seconds);
  if (atEnd) fade.OnComplete(std::move(atEnd));
}

void WindowCommon::Close(float seconds, std::function<void()> atEnd) {
  // Only the group's tweens are ended here; those on the root object keep running, unlike in
  // FadeIn.
  CompleteGroupTweens();
  if (seconds <= 0) {
    _group->SetAlpha(0);
    EndClose(atEnd);
    return;
  }
  Tween::ToFloat(_tweens, *_group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 0.0f, seconds)
      .OnComplete([this, atEnd = std::move(atEnd)] { EndClose(atEnd); });
}

// During atEnd the window is still active and interactable, so IsShowing is true. An Open called
// from atEnd would be undone by the lines after it.
void WindowCommon::EndClose(const std::function<void()>& atEnd) {
  if (atEnd) atEnd();
  _group->SetInteractable(false);
  _group->SetBlocksRaycasts(false);
  _root.SetActive(false);
}

bool WindowCommon::IsShowing() const { return _group->Interactable(); }

bool WindowCommon::HoldsSelection() const {
  for (auto* events : _root.GetWorld().FindAll<::UI::EventSystem>())
    if (events->IsActiveAndEnabled() && events->SelectedIn(_root)) return true;
  return false;
}

void WindowCommon::ScreenVisit(Analytics::IGameAnalyticsGroup* analytics, Analytics::EScreenType screen) {
  // The start is noted even without analytics, so SpentTimeStart holds the latest visit either
  // way.
  _spentTime = _time.RealtimeSinceStartup();
  if (analytics) analytics->ScreenVisit(screen);
}

void WindowCommon::ScreenSpentTime(Analytics::IGameAnalyticsGroup* analytics, Analytics::EScreenType screen) {
  if (analytics) analytics->ScreenSpentTime(screen, RoundSeconds(_time.RealtimeSinceStartup() - _spentTime));
}

// For example, 2.5 gives 2 and 3.5 gives 4.
int WindowCommon::RoundSeconds(double seconds) {
  // The default rounding mode takes halves to the even neighbour.
  return static_cast<int>(std::nearbyint(seconds));
}

// An empty path means the window's own root, which lets Require look for a component there.
Engine::GameObject* WindowCommon::FindPath(std::string_view path) const { return path.empty() ? &_root : _root.Find(path); }

void WindowCommon::MissingPart(std::string_view path, std::string_view typeName) const {
  // The copy is named after its template, with the engine's mark of a copy.
  std::string name = _root.Name();
  // The mark is 7 characters long: "PauseWindow(Clone)" has 18 and is cut to 11.
  if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
  throw Engine::SceneDataError("window template " + name + ": no \"" + std::string(path) + "\" with a " +
                               std::string(typeName));
}

Engine::GameObject& WindowCommon::Place(DI::Resolver& resolver, Engine::Engine& engine, const Engine::Prefab& prefab,
                                        std::string_view placeName) {
  auto& canvas = resolver.Resolve<UIGlobalCanvas>().GetGameObject();
  Engine::GameObject* place = canvas.Find(placeName);
  // Checked before the copy is made, so a wrong name leaves no stray object behind.
  if (!place)
    throw Engine::SceneDataError(canvas.Path() + ": the global canvas has no child \"" + std::string(placeName) + "\"");
  return engine.Builder().Instantiate(*prefab, place);
}

}  // namespace Game::UI::Windows
