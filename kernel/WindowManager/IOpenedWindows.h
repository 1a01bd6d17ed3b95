#pragma once

namespace Engine {
class GameObject;
}

namespace Game::UI::Windows {

// What the windows tell the input layers that play beside them: whether any window is open, and
// whether the tutorial window is showing (it lets the gamepad focus only the objects it allows).
class IOpenedWindows {
 public:
  virtual ~IOpenedWindows() = default;
  virtual bool HasOpenedWindows() const = 0;
  // The first open tutorial window is showing.
  virtual bool IsTutorialWindowShowing() const = 0;
  // The object of the window opened last and still open, where the pad's navigation stays; none
  // when no window is open.
  virtual Engine::GameObject* TopWindowObject() const { return nullptr; }
};

}  // namespace Game::UI::Windows
