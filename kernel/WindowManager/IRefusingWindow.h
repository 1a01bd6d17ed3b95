#pragma once

namespace Game::UI::Windows {

// A window that may turn a request down (a tutorial step that is not wanted now). The window
// manager asks right after Show: a refused window is not listed as open, nor does it pause the game
// or tell the input layer.
class IRefusingWindow {
 public:
  virtual ~IRefusingWindow() = default;
  // Whether the Show just made was refused.
  virtual bool WasShowRefused() const = 0;
};

}  // namespace Game::UI::Windows
