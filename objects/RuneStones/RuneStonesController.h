#pragma once
#include <string>

#include "objects/Buttons/SteeringStateController.h"
#include "objects/Sounds/NamedClips.h"

namespace Physics2D {
class Collider2D;
}
namespace Skeleton {
class SkeletalView;
}

namespace Game::Entities::Interactable {

// Rune stones: buttons that must be pressed in their authored order. Each right press keeps its
// stone down and moves the stones' animation on; a wrong one plays the error sound and brings every
// stone back up. The last right press frees the way for good: the stones leave their waypoint, go
// two layers down and take no more taps. Their own states never step.
class RuneStonesController : public SteeringStateController {
 public:
  // Found under the object: plays the stones' animations by name.
  Skeleton::SkeletalView* SkeletonAnimation = nullptr;

  // The facade's construction, then the one below with the object's own path attachment.
  using SteeringStateController::Construct;
  void Construct(DI::Resolver& resolver) override;
  void Construct(Interfaces::IPathController* pathController);
  void PlayAnimation(const std::string& animationName);

  void Click(Interfaces::IButton& button) override;
  // A box 1.2 wide every way, 0.2 above the object.
  Interfaces::Bounds GetBounds() const override;
  bool IsLastState() const override;

 private:
  void Open();

  Interfaces::IPathController* _pathController = nullptr;
  Physics2D::Collider2D* _collider2D = nullptr;
  Sounds::NamedClips _clips;
};

}  // namespace Game::Entities::Interactable
