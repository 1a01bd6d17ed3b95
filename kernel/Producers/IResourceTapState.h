#pragma once
#include <string>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"

namespace Game::Entities::Interactable::Interfaces {

// The state of a tap collectable as its facade and the spot that threw it out see it: what a tap
// gives, and the picture it shows instead of the resource's own.
class IResourceTapState {
 public:
  virtual ~IResourceTapState() = default;
  // The stacks a tap gives (kept as given; a tap gives copies) and their icon.
  virtual void SetResourceStack(const std::vector<ResourceStack>& stack) = 0;
  // An icon by name shown in place of the resource's; empty: none. Set before the stacks.
  virtual void SetOverrideIcon(const std::string& overrideIcon) = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
