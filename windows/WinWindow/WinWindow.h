#pragma once
#include <optional>

#include "kernel/WindowManager/IWinWindow.h"
#include "platform/di/Lazy.h"
#include "windows/WindowManager/RecordingWindow.h"

namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::Windows::WinWindow {

// Stand-in for the victory screen: keeps the record it was shown with, and its Play decides where
// the game goes after the won level: the next level, the map or the comics.
class WinWindow final : public RecordingWindowOf<IWinWindow> {
 public:
  // The window manager is reached on a click (it lists this window among those it shows).
  WinWindow(Managers::GameManager::IGameManager& gameManager,
            Managers::GameManager::IGameSettingsProvider& gameSettings, Managers::SaveManager::ISaveManager& saveManager,
            DI::Lazy<IWindowManager> windowManager)
      : _gameManager(gameManager),
        _gameSettings(gameSettings),
        _saveManager(saveManager),
        _windowManager(std::move(windowManager)) {}

  void Show(const std::vector<std::any>& args) override;
  void AllowMovingForward(bool allow) override { _allowMovingForward = allow; }

  // Play: the comics after the last level before the bonus levels and after the highest level;
  // otherwise the map at a chapter's end, after a bonus level or past the highest level, else the
  // next level.
  void OnPlayClick();

  const std::optional<WinWindowParams>& Params() const { return _params; }
  bool IsMovingForwardAllowed() const { return _allowMovingForward; }

 private:
  Managers::GameManager::IGameManager& _gameManager;
  Managers::GameManager::IGameSettingsProvider& _gameSettings;
  Managers::SaveManager::ISaveManager& _saveManager;
  DI::Lazy<IWindowManager> _windowManager;
  std::optional<WinWindowParams> _params;
  bool _allowMovingForward = false;
};

}  // namespace Game::UI::Windows::WinWindow
