#include "flow/GameManager/States/MenuState.h"

#include <any>

#include "flow/GameManager/GameManager.h"
#include "frame/SceneManager/SceneManager.h"
#include "platform/core/World.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::Managers::GameManager::States {

using UI::Windows::CreateProfileWindow::CreateProfileWindow;
using UI::Windows::CreateProfileWindow::CreateProfileWindowParams;

namespace {

CreateProfileWindowParams FirstLaunchParams(SaveManager::ISaveManager& saveManager) {
  return CreateProfileWindowParams{
      true, true, [&saveManager] { saveManager.GetCommonStorage().Set(MenuState::FirstStartAppKey, true); }};
}

}  // namespace

void MenuState::Start() {
  if (!_sceneManager.IsInitialized()) return;
  // The callback may run after this entity is gone: it holds only application services.
  auto& saveManager = _saveManager;
  auto& windowManager = _windowManager;
  Engine::Handle<GameManager> gameManager(&_gameManager);
  auto firstLaunch = _firstLaunch;
  _sceneManager.SwitchScene(
      "menu", [&saveManager, &windowManager, gameManager, firstLaunch](Engine::AsyncOperation& operation) {
        if (!operation.IsDone() || saveManager.GetCommonStorage().Has(FirstStartAppKey)) return;
        if (!gameManager || !gameManager->FirstMenuLaunch || *firstLaunch) return;
        *firstLaunch = true;
        windowManager.Show<CreateProfileWindow>({std::any(FirstLaunchParams(saveManager))});
      });
}

void MenuState::Tick() {
  auto& common = _saveManager.GetCommonStorage();
  if (common.Has(FirstStartAppKey) || *_firstLaunch || !_gameManager.FirstMenuLaunch) return;
  // Not while the switch to the menu still runs: its unload would hide the window again, and the
  // key stored below would never let it come back.
  if (!_sceneManager.IsReady()) return;
  *_firstLaunch = true;
  _windowManager.Show<CreateProfileWindow>({std::any(FirstLaunchParams(_saveManager))});
  common.Set(FirstStartAppKey, true);
}

}  // namespace Game::Managers::GameManager::States
