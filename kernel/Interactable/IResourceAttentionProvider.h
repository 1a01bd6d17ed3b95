#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"

namespace Game::Entities::Interactable::Interfaces {

// What the object can provide over all its states, for the resource attention marks.
class IResourceAttentionProvider {
 public:
  virtual ~IResourceAttentionProvider() = default;
  virtual std::vector<ResourceStack> GetProvidedResourcesForAttention() = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
