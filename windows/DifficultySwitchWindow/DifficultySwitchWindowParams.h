#pragma once

namespace Game::UI::Windows::DifficultySwitchWindow {

struct DifficultySwitchWindowParams {
  bool IsHiddenClose = false;  // no cancel button: the cancel key confirms instead
};

}  // namespace Game::UI::Windows::DifficultySwitchWindow
