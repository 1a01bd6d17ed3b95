#pragma once
#include "kernel/UIHint/UIHintType.h"
#include "platform/core/Math.h"

namespace Game::UI {

struct UIRowDefinition;

// A hint bubble as the objects fill it: its type, where it stands, its rows, and the fit to the screen.
class IUIHint {
 public:
  virtual ~IUIHint() = default;
  // Replaces the whole type, side flags included, and shows that type's picture.
  virtual void SetType(UIHintType type) = 0;
  virtual UIHintType GetHintType() const = 0;
  // Moves the bubble to a world position.
  virtual void SetPosition(Engine::Vec3 position) = 0;
  virtual void AddRow(const UIRowDefinition& row) = 0;
  // Moves the bubble to another side of its object when it would leave the screen's safe area.
  virtual void FitToScreen() = 0;
  // Makes the bubble invisible at once; it stays its owner's until the manager removes it.
  virtual void FadeVeryFastOut() = 0;
};

}  // namespace Game::UI
