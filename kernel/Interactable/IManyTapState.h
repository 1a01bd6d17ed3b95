#pragma once

namespace Game::Entities::Interactable {

// A stage finished by a number of started interactions, with a bar that may drain between them
// (ice, a landed meteor). The obstacles that carry it ask it through this face.
class IManyTapState {
 public:
  virtual ~IManyTapState() = default;
  // The count reached its target.
  virtual bool IsCompleted() const = 0;
  // Whether the count drains by a second a second.
  virtual void SetCooldown(bool isCooldown) = 0;
  // Count cleared, bar removed, the stage back where it stood.
  virtual void ResetState() = 0;
};

}  // namespace Game::Entities::Interactable
