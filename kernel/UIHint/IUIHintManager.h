#pragma once
#include "kernel/UIHint/UIHintType.h"

namespace Game::UI {

class IHintProvider;
class IUIHint;

// The level's hint bubbles: one is handed out over an object and taken back when it is no longer
// needed. Several hints of one type may stand at once, one per object.
class IUIHintManager {
 public:
  virtual ~IUIHintManager() = default;
  // A hint of `type` over `owner`, fading in; the manager owns it.
  virtual IUIHint& GetHint(IHintProvider& owner, UIHintType type) = 0;
  // Fades `hint` out and takes it back; the reference is not used again.
  virtual void RemoveHint(IUIHint& hint) = 0;
};

}  // namespace Game::UI
