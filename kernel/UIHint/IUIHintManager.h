#pragma once
#include <cstdint>

#include "kernel/UIHint/UIHintType.h"

namespace Game::UI {

class IHintProvider;
class IUIHint;

// One showing of a bubble. Bubbles are pooled: the same bubble shown again carries a new token, so
// a reference kept from an earlier showing reaches nothing. `Hint` may be used right after GetHint;
// later, hand the reference back to the manager rather than reading through it.
struct UIHintRef {
  IUIHint* Hint = nullptr;
  uint64_t Token = 0;
  explicit operator bool() const { return Hint != nullptr; }
  friend bool operator==(const UIHintRef&, const UIHintRef&) = default;
};

// The level's hint bubbles: at most one per provider, shown on request, removed singly or all at
// once (the level's end, a tutorial overlay). Removals of a bubble that is no longer shown do nothing.
class IUIHintManager {
 public:
  virtual ~IUIHintManager() = default;
  // A new bubble of `type` over `owner`, fading in. It first takes away one other bubble whose type
  // holds every flag of `type` (unless `type` is NeedWater) and the owner's own bubble.
  virtual UIHintRef GetHint(IHintProvider& owner, UIHintType type) = 0;
  // The bubble shown for `owner`, or none.
  virtual UIHintRef GetActiveHint(const IHintProvider& owner) const = 0;
  // Fades that showing out slowly (0.3 s).
  virtual void RemoveHint(UIHintRef hint) = 0;
  // Fades the owner's bubble out fast (0.05 s).
  virtual void RemoveHint(const IHintProvider& owner) = 0;
  // Fades `hint` out slowly, only while it is still the owner's bubble.
  virtual void RemoveHint(const IHintProvider& owner, UIHintRef hint) = 0;
  // Fades out fast the first bubble whose type holds every flag of `type`.
  virtual void RemoveHint(UIHintType type) = 0;
  virtual void RemoveAllHint() = 0;
};

}  // namespace Game::UI
