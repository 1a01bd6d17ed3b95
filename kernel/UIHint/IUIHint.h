#pragma once
#include "kernel/UIHint/UIHintType.h"
#include "platform/core/Math.h"

namespace Game::UI {

struct UIRowDefinition;

// A hint bubble as the objects fill it: its type, where it stands, its rows, and the fit to the screen.
class IUIHint {
 public:
  virtual ~IUIHint() = default;
  virtual void SetType(UIHintType type) = 0;
  // Moves the bubble to a world position.
  virtual void SetPosition(Engine::Vec3 position) = 0;
  virtual void AddRow(const UIRowDefinition& row) = 0;
  // Keeps the bubble inside the screen.
  virtual void FitToScreen() = 0;
};

}  // namespace Game::UI
