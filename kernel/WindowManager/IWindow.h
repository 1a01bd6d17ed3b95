#pragma once
#include <any>
#include <vector>

namespace Game::UI::Windows {

// A dialog the window manager shows by type with positional arguments.
class IWindow {
 public:
  virtual ~IWindow() = default;
  virtual void Show(const std::vector<std::any>& args) = 0;
  virtual void Hide() = 0;
  virtual bool IsShowing() const = 0;
};

}  // namespace Game::UI::Windows
