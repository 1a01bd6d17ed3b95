#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace Game::Managers::ResourceGuard {

// Keeps loaded engine objects (asset bundles, the sprite atlases taken from them) alive for the
// whole run while services still hand them out. Lives on an object of its own that survives every
// scene switch. Main thread only.
class ResourceGuard final : public Engine::Component {
 public:
  // Each object held once, in the order added; objects are told apart by address.
  std::vector<std::shared_ptr<const void>> ReferencedObjects;

  // Appends `object` when it is not held yet; nothing for null.
  void AddReference(std::shared_ptr<const void> object);
  // Drops every entry that is `object`; nothing when it is not held.
  void RemoveReference(const void* object);

  // Detaches the object from any parent and keeps it across scene loads.
  void OnCreated() override;
};

}  // namespace Game::Managers::ResourceGuard
