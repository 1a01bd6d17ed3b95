/*
 * Holds shared ownership of engine objects in a plain list, so an object stays alive at least as
 * long as its entry does.
 */
#include "services/ResourceGuard/ResourceGuard.h"

#include <algorithm>

#include "platform/core/World.h"

namespace Game::Managers::ResourceGuard {

void ResourceGuard::AddReference(std::shared_ptr<const void> object) {
  if (!object) return;
  auto same = [&object](const std::shared_ptr<const void>& held) { return held.get() == object.get(); };
  if (std::none_of(ReferencedObjects.begin(), ReferencedObjects.end(), same))
    ReferencedObjects.push_back(std::move(object));
}

void ResourceGuard::RemoveReference(const void* object) {
  // The raw pointer is only compared, never dereferenced. Erasing the entry destroys the object if
  // this was its last owner.
  std::erase_if(ReferencedObjects, [object](const std::shared_ptr<const void>& held) { return held.get() == object; });
}

void ResourceGuard::OnCreated() {
  Engine::GameObject& object = GetGameObject();
  object.SetParent(nullptr);
  GetWorld().KeepAcrossScenes(object);
}

}  // namespace Game::Managers::ResourceGuard
