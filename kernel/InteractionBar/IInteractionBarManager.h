#pragma once

namespace Game::UI::InteractionBar {

// The HUD's bars over objects being worked on, as the level rules hand them their factors.
class IInteractionBarManager {
 public:
  virtual ~IInteractionBarManager() = default;
  // The totems' factor on the bars' speed; 1 until a work totem is used.
  virtual float TotemMultiplier() const = 0;
  virtual void SetTotemMultiplier(float multiplier) = 0;
  // The acceleration booster's factor, kept for the whole level.
  virtual void SetBoosterMultiplier(float multiplier) = 0;
  // The acceleration spell's factor while it runs; 1 when it stops.
  virtual void SetSpellMultiplier(float multiplier) = 0;
};

}  // namespace Game::UI::InteractionBar
