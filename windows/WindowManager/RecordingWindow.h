#pragma once
#include <any>
#include <vector>

#include "kernel/WindowManager/IWindow.h"

namespace Game::UI::Windows {

// What the stand-in windows share until the real dialogs exist: they remember how they were shown
// and answer IsShowing between Show and Hide.
class RecordingWindow : public IWindow {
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

}  // namespace Game::UI::Windows
