/*
 * Shows the gallery's windows one at a time, driven either by button clicks or by the clock.
 * Initialize picks the mode once: a headless run leaves the work to Tick, any other run builds
 * buttons whose listeners call ShowWindow. Both ways meet in ShowWindow, which keeps _shown as the
 * index of the open window, or -1 before the first.
 */
#include "windows/demo/WindowsGallery.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::UI::Windows::Demo {

WindowsGallery::WindowsGallery(DI::Container& scope, Engine::Engine& engine, std::vector<GalleryWindow> windows,
                               Engine::Prefab buttonPrefab, Engine::GameObject* row)
    : _scope(scope), _engine(engine), _windows(std::move(windows)), _buttonPrefab(std::move(buttonPrefab)), _row(row) {}

void WindowsGallery::Initialize() {
  _tour = _engine.IsHeadless();
  if (_tour || !_buttonPrefab || !_row) return;
  for (std::size_t i = 0; i < _windows.size(); ++i) {
    Engine::GameObject& button = _engine.Builder().Instantiate(*_buttonPrefab, _row);
    button.SetName(_windows[i].Type);
    if (auto* label = button.Find("Text"); label && label->Get<::UI::Text>())
      label->Get<::UI::Text>()->SetText(_windows[i].Type);
    if (auto* click = button.Get<::UI::Button>()) _clicks.push_back(click->AddListener([this, i] { ShowWindow(i); }));
  }
}

void WindowsGallery::Tick() {
  if (!_tour || _next >= _windows.size()) return;
  const double now = _engine.Time().RealtimeSinceStartup();
  // The first window skips the wait. If it is shown at 10.0 s, _nextAt becomes 12.0 and the second
  // waits until then.
  if (_next > 0 && now < _nextAt) return;
  ShowWindow(_next++);
  _nextAt = now + SecondsEach;
}

void WindowsGallery::ShowWindow(std::size_t index) {
  if (index >= _windows.size()) return;
  // Showing the index already open hides that window first, then shows it again.
  if (_shown >= 0) _windows[static_cast<std::size_t>(_shown)].Hide(_scope);
  _windows[index].Show(_scope);
  _shown = static_cast<std::ptrdiff_t>(index);
  _engine.Log().Info("windows demo: " + _windows[index].Type + " shown");
}

}  // namespace Game::UI::Windows::Demo
