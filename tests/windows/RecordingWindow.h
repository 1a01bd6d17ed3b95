#pragma once
#include <any>
#include <vector>

#include "kernel/WindowManager/IWindow.h"

namespace Game::UI::Windows {

// A window for the manager's tests: it remembers how it was shown and answers IsShowing between
// Show and Hide. `TWindow` is the window interface it implements (IWindow itself, or one the level
// rules know it by).
template <typename TWindow = IWindow>
class RecordingWindowOf : public TWindow {
 public:
  void Show(const std::vector<std::any>& args) override {
    _showing = true;
    ++_showCount;
    _lastArguments = args;
  }
  void Hide() override {
    _showing = false;
    ++_hideCount;
  }
  bool IsShowing() const override { return _showing; }

  int ShowCount() const { return _showCount; }
  int HideCount() const { return _hideCount; }
  const std::vector<std::any>& LastArguments() const { return _lastArguments; }

 private:
  bool _showing = false;
  int _showCount = 0;
  int _hideCount = 0;
  std::vector<std::any> _lastArguments;
};

using RecordingWindow = RecordingWindowOf<IWindow>;

}  // namespace Game::UI::Windows
