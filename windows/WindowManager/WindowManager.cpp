/*
 * Tracks registered and open windows by raw pointer, and drives the game's pause and the input
 * layer's signal from the open list. ShowWindow appends to that list and Hide removes from it.
 * _windowKinds matches _windowList index by index, so both must change together, and the type
 * lookup cache is emptied whenever registration changes.
 */
#include "windows/WindowManager/WindowManager.h"

#include <algorithm>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/SceneManager/Signals/SceneUnloadSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/WindowManager/IRefusingWindow.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "windows/TutorialWindow/TutorialWindow.h"

namespace Game::UI::Windows {

using Managers::GameManager::GameState;

WindowManager::WindowManager(DI::SignalBus& signalBus, Managers::GameManager::IGameManager& gameManager,
                             Managers::GameManager::GamePauseManager& gamePauseManager)
    : _signalBus(signalBus), _gameManager(gameManager), _gamePauseManager(gamePauseManager) {}

void WindowManager::Initialize() {
  _sceneUnloadSubscription =
      _signalBus.Subscribe<Managers::SceneManager::Signals::SceneUnloadSignal>([this] { OnSceneUnload(); });
}

void WindowManager::Dispose() { _sceneUnloadSubscription = {}; }

void WindowManager::ShowWindow(IWindow& window, const std::vector<std::any>& args) {
  window.Show(args);
  // A window that turned the request down leaves nothing behind: no entry, no pause.
  if (auto* refusing = KindsOf(window).Refusing; refusing && refusing->WasShowRefused()) return;
  OpenedWindows.push_back(&window);
  if (!_gamePauseManager.IsPaused()) _gamePauseManager.SetGamePaused(true);
  if (!OpenedWindows.empty()) _signalBus.Fire(Signals::InputWindowsSignal{true});
}

void WindowManager::Hide(IWindow& window) {
  // Only a registered window is asked to hide; its open entries go in any case.
  auto registered = std::find(_windowList.begin(), _windowList.end(), &window);
  if (registered != _windowList.end()) (*registered)->Hide();
  // Drops every entry of this window, so one Hide undoes two shows.
  OpenedWindows.erase(std::remove(OpenedWindows.begin(), OpenedWindows.end(), &window), OpenedWindows.end());
  // With A and B open, hiding A stops here and hiding B goes on. An already empty list also goes
  // on, so hiding a window that was not open still fires the signal.
  if (!OpenedWindows.empty()) return;
  if (_gameManager.GetCurrentState() == GameState::Gameplay) _gamePauseManager.SetGamePaused(false);
  _signalBus.Fire(Signals::InputWindowsSignal{false});
}

void WindowManager::RegisterWindow(IWindow& window) {
  _windowList.push_back(&window);
  // The casts need the finished object: during a base class's constructor they would not see what
  // the derived class adds.
  _windowKinds.push_back({dynamic_cast<IRefusingWindow*>(&window), dynamic_cast<TutorialWindow::TutorialWindow*>(&window)});
  _knownWindows.clear();
}

void WindowManager::UnregisterWindow(IWindow& window) {
  // Walking backwards keeps the indexes still to be visited valid after an erase.
  for (size_t i = _windowList.size(); i-- > 0;)
    if (_windowList[i] == &window) {
      _windowList.erase(_windowList.begin() + static_cast<std::ptrdiff_t>(i));
      _windowKinds.erase(_windowKinds.begin() + static_cast<std::ptrdiff_t>(i));
    }
  _knownWindows.clear();
  // Unlike Hide, this neither resumes the game nor fires the input signal, even when the last open
  // window leaves.
  OpenedWindows.erase(std::remove(OpenedWindows.begin(), OpenedWindows.end(), &window), OpenedWindows.end());
}

WindowManager::WindowKinds WindowManager::KindsOf(IWindow& window) const {
  for (size_t i = 0; i < _windowList.size(); ++i)
    if (_windowList[i] == &window) return _windowKinds[i];
  // A window that was never registered can still be shown, so its kinds are worked out on the
  // spot.
  return {dynamic_cast<IRefusingWindow*>(&window), dynamic_cast<TutorialWindow::TutorialWindow*>(&window)};
}

void* WindowManager::KnownWindow(const std::type_info& type) const {
  // Compares the type_info objects, not their addresses, because one type may have several of
  // them.
  for (auto& [known, window] : _knownWindows)
    if (*known == type) return window;
  return nullptr;
}

void WindowManager::RememberWindow(const std::type_info& type, void* window) const {
  _knownWindows.emplace_back(&type, window);
}

void WindowManager::OnSceneUnload() {
  // The pause flag stays as it is, and the input layer hears nothing. A window's Hide may make
  // others leave, so the walk goes over a copy.
  const std::vector<IWindow*> windows = _windowList;
  // A copied pointer may dangle by now, so it is only compared until the live list confirms it.
  for (IWindow* w : windows)
    if (std::find(_windowList.begin(), _windowList.end(), w) != _windowList.end() && w->IsShowing()) w->Hide();
  // The loop calls the windows' own Hide, not the manager's, so the open entries are cleared here.
  OpenedWindows.clear();
}

bool WindowManager::IsTutorialWindowShowing() const {
  // The first tutorial window in the list decides; later ones are not asked.
  for (auto* window : OpenedWindows)
    if (auto* tutorial = KindsOf(*window).Tutorial) return tutorial->IsShowing();
  return false;
}

Engine::GameObject* WindowManager::TopWindowObject() const {
  if (OpenedWindows.empty()) return nullptr;
  // A cross-cast from the window interface: a window that is not a Component gives null.
  auto* component = dynamic_cast<Engine::Component*>(OpenedWindows.back());
  return component ? &component->GetGameObject() : nullptr;
}

}  // namespace Game::UI::Windows
