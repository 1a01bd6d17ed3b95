/*
 * Works through the first-launch windows one action at a time, with one BeforeFrame call ahead of
 * each engine step. A touch spans two calls: Tap queues its beginning and keeps the point, and the
 * next call queues its end there and starts the pause. What to do next is read afresh from the
 * windows, so no position in a script is stored. PassFirstLaunch runs the loop and asks Done
 * before each frame.
 */
#include "flow/Tests/Utils/FirstLaunchTapper.h"

#include "flow/GameManager/States/MenuState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"
#include "windows/DifficultySwitchWindow/DifficultySwitchWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::Tests::Utils {

namespace {

using UI::Windows::CreateProfileWindow::CreateProfileWindow;
using UI::Windows::DifficultySwitchWindow::DifficultySwitchWindow;

// Frames between two actions, as a player takes a moment.
constexpr int GapFrames = 10;

// Null for any other back end, which BeforeFrame takes as the sign to stay idle.
Engine::HeadlessBackend* HeadlessOf(Engine::Engine& engine) {
  return dynamic_cast<Engine::HeadlessBackend*>(&engine.Backend());
}

bool FadedIn(const Engine::GameObject& object) { return ::UI::CanvasGroup::ChainAlpha(object) >= 1; }

}  // namespace

FirstLaunchTapper::FirstLaunchTapper(Engine::Engine& engine, UI::Windows::WindowManager& windows,
                                     Managers::SaveManager::ISaveManager& saves,
                                     std::function<void(const std::string&)> print, bool touches)
    : _engine(engine),
      _backend(HeadlessOf(engine)),
      _windows(windows),
      _saves(saves),
      _print(std::move(print)),
      _touches(touches) {}

void FirstLaunchTapper::Report(const std::string& action) {
  if (_print) _print("first launch: " + action);
}

bool FirstLaunchTapper::Done() const {
  // MenuState::Tick stores the key right after showing the window, so the key alone would count as
  // done with the form still open.
  return _saves.GetCommonStorage().Has(Managers::GameManager::States::MenuState::FirstStartAppKey) &&
         !_windows.GetWindow<CreateProfileWindow>().IsShowing() &&
         !_windows.GetWindow<DifficultySwitchWindow>().IsShowing();
}

void FirstLaunchTapper::BeforeFrame() {
  // With a real window the player answers the windows.
  if (!_backend) return;
  // The release goes out before the windows are looked at, so a touch is ended even if its window
  // has closed since.
  if (_pressed) {
    _backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, {_x, _y}, {}});
    _pressed = false;
    _wait = GapFrames;
    return;
  }
  // After a pause is set to 10, ten calls return here and the eleventh acts.
  if (_wait > 0) {
    --_wait;
    return;
  }
  auto& create = _windows.GetWindow<CreateProfileWindow>();
  if (create.IsShowing() && FadedIn(create.GetGameObject())) {
    auto& field = create.Input();
    // Focus, text and create each take their own call. The field's present state picks the step,
    // so a focus that did not take is tried again.
    if (!field.IsFocused()) {
      if (_touches) Tap("the name field", nullptr, *field.GetGameObject().Get<::UI::RectTransform>());
      else field.Focus();
    } else if (field.GetText().empty()) {
      if (_touches) _backend->Next().TextInput = ProposedName;
      else field.TakeInput(ProposedName, 0);
      Report(std::string("typed \"") + ProposedName + "\"");
      _wait = GapFrames;
    } else {
      Tap("create", &create.CreateButton(), *create.CreateButton().GetGameObject().Get<::UI::RectTransform>());
    }
    return;
  }
  auto& difficulty = _windows.GetWindow<DifficultySwitchWindow>();
  // Taps count once the window has faded in.
  if (difficulty.IsShowing() && difficulty.GetGameObject().ActiveSelf() &&
      ::UI::CanvasGroup::ChainBlocksRaycasts(difficulty.GetGameObject()))
    Tap("OK", &difficulty.OkButton(), *difficulty.OkButton().GetGameObject().Get<::UI::RectTransform>());
}

void FirstLaunchTapper::Tap(const std::string& what, ::UI::Button* button, const ::UI::RectTransform& rect) {
  // A direct click needs no release, so _pressed stays false and the pause starts here instead of
  // in BeforeFrame.
  if (!_touches) {
    if (button) button->Click();
    Report("clicked " + what);
    _wait = GapFrames;
    return;
  }
  // The touch lands in the middle of the rectangle: x 100 with width 40 gives 120.
  const Engine::Rect area = rect.WorldRect();
  _x = area.x + area.width / 2;
  _y = area.y + area.height / 2;
  _backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, {_x, _y}, {}});
  _pressed = true;
  Report("tapped " + what);
}

bool PassFirstLaunch(Engine::Engine& engine, UI::Windows::WindowManager& windows,
                     Managers::SaveManager::ISaveManager& saves, int maxFrames,
                     std::function<void(const std::string&)> print, bool touches) {
  FirstLaunchTapper tapper(engine, windows, saves, std::move(print), touches);
  for (int frame = 0; frame < maxFrames && !tapper.Done(); ++frame) {
    tapper.BeforeFrame();
    engine.StepFrame();
  }
  // Asked once more after the loop, so a first launch finished by the last allowed frame still
  // counts.
  return tapper.Done();
}

}  // namespace Game::Tests::Utils
