#pragma once
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Math.h"

namespace Game::UI {

// The HUD's time bar, as the level rules and the effects place things at it. Positions are world
// positions of the level view.
class IUITimeDisplay {
 public:
  virtual ~IUITimeDisplay() = default;
  virtual Engine::Vec3 GetTimeDisplayPosition() const = 0;
  // The world position of the bar's moving mark (the arrow).
  virtual Engine::Vec3 GetProgressBarPosition() const = 0;
  virtual Engine::Vec3 GetGoldStarPosition() const = 0;
  // Where the next flight of one unit of the type lands on the bar; reserves the room it takes
  // until IncreasePredictionProgressBarPosition gives it back.
  virtual Engine::Vec3 GetPredictionProgressBarPosition(Entities::Enums::EResourceType resourceType) = 0;
  virtual void IncreasePredictionProgressBarPosition(Entities::Enums::EResourceType resourceType) = 0;
  // Hides both pictures of the gold star marker.
  virtual void GoldStarHide() = 0;
};

}  // namespace Game::UI
