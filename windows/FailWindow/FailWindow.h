#pragma once
#include <optional>

#include "kernel/WindowManager/IFailWindow.h"
#include "windows/WindowManager/RecordingWindow.h"

namespace Game::Managers::GameManager {
class IGameManager;
}

namespace Game::UI::Windows::FailWindow {

// Stand-in for the screen of a level lost on time: keeps the record it was shown with; its button
// goes to the map.
class FailWindow final : public RecordingWindowOf<IFailWindow> {
 public:
  explicit FailWindow(Managers::GameManager::IGameManager& gameManager) : _gameManager(gameManager) {}

  void Show(const std::vector<std::any>& args) override;
  void OnMapClick();

  const std::optional<FailWindowParams>& Params() const { return _params; }

 private:
  Managers::GameManager::IGameManager& _gameManager;
  std::optional<FailWindowParams> _params;
};

}  // namespace Game::UI::Windows::FailWindow
