#pragma once
#include <functional>

namespace UI {
class RectTransform;
}

namespace Game::UI {

// A pre-level booster slot as the booster tutorial points at it: where it stands, and a call made
// once the player picks that booster (an empty one clears it).
class IBoosterTutorialSlot {
 public:
  virtual ~IBoosterTutorialSlot() = default;
  virtual ::UI::RectTransform& GetRectTransform() = 0;
  virtual void SetCallback(std::function<void()> callback) = 0;
};

}  // namespace Game::UI
