#pragma once
#include <optional>

#include "windows/CreateProfileWindow/CreateProfileWindowParams.h"
#include "windows/WindowManager/RecordingWindow.h"

namespace Game::UI::Windows::CreateProfileWindow {

// Stand-in for the create-profile dialog: keeps the parameters it was shown with.
class CreateProfileWindow final : public RecordingWindow {
 public:
  void Show(const std::vector<std::any>& args) override;
  // The parameters of the last Show, when it carried them.
  const std::optional<CreateProfileWindowParams>& Params() const { return _params; }

 private:
  std::optional<CreateProfileWindowParams> _params;
};

}  // namespace Game::UI::Windows::CreateProfileWindow
