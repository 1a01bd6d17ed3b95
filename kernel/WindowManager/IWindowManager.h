#pragma once
#include <any>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "kernel/WindowManager/IOpenedWindows.h"
#include "kernel/WindowManager/IWindow.h"
#include "platform/di/TypeName.h"

namespace Game::UI::Windows {

// The window manager as the game below the windows sees it: windows are found by a type they
// implement (the level rules know the windows only by interfaces of their own).
class IWindowManager : public IOpenedWindows {
 public:
  // Throws std::runtime_error "Window {0} is not registered." when no registered window is a T.
  template <typename T>
  T& Show(std::vector<std::any> args = {}) {
    T& window = GetWindow<T>();
    ShowWindow(window, args);
    return window;
  }
  template <typename T>
  void Hide() {
    Hide(GetWindow<T>());
  }
  // Hides the window and removes every occurrence of it from the open ones.
  virtual void Hide(IWindow& window) = 0;
  // The first registered window that is a T.
  template <typename T>
  T& GetWindow() const {
    // Every Show and Hide asks again for one of a few windows: the answer is kept by the manager
    // until the registered windows change.
    if (void* known = KnownWindow(typeid(T))) return *static_cast<T*>(known);
    for (IWindow* w : RegisteredWindows())
      if (auto* t = dynamic_cast<T*>(w)) {
        RememberWindow(typeid(T), t);
        return *t;
      }
    throw std::runtime_error("Window " + DI::TypeName<T>() + " is not registered.");
  }
  // The windows shown and not yet hidden, in the order shown.
  virtual const std::vector<IWindow*>& GetOpenedWindows() const = 0;

 protected:
  virtual void ShowWindow(IWindow& window, const std::vector<std::any>& args) = 0;
  virtual const std::vector<IWindow*>& RegisteredWindows() const = 0;
  // The window found for a type since the registered windows last changed, or null.
  virtual void* KnownWindow(const std::type_info& type) const = 0;
  virtual void RememberWindow(const std::type_info& type, void* window) const = 0;
};

}  // namespace Game::UI::Windows
