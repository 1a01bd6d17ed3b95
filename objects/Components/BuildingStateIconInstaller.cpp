/*
 * Checks the icon object's parts and hands them to the container under the names that
 * BuildingStateIcon::Construct resolves. The icon and its four renderers are looked up first and
 * the bindings follow only when none is missing, so a refusal leaves no partial set of bindings
 * behind.
 */
#include "objects/Components/BuildingStateIconInstaller.h"

#include <string>

#include "objects/Components/BuildingStateIcon.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Interactable::Components {

void BuildingStateIconInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  if (!owner) return;
  auto* icon = owner->GetInChildren<BuildingStateIcon>(true);
  if (!icon) {
    owner->GetWorld().Log().Error("BuildingStateIconInstaller: the object " + owner->Path() +
                                  " has no BuildingStateIcon; it is not built");
    return;
  }
  // The order ties ids[i] to renderers[i] in both loops below.
  const char* ids[] = {BuildingStateIcon::PossibleUpdateId, BuildingStateIcon::UnpossibleUpdateId,
                       BuildingStateIcon::PossibleBuildId, BuildingStateIcon::UnpossibleBuildId};
  Render::SpriteRenderer* renderers[4] = {};
  for (int i = 0; i < 4; ++i) {
    Engine::GameObject* picture = owner->Find(ids[i]);
    // A missing child and a child without a renderer end in the same null, and so in the same
    // error.
    renderers[i] = picture ? picture->Get<Render::SpriteRenderer>() : nullptr;
    if (!renderers[i]) {
      owner->GetWorld().Log().Error("BuildingStateIconInstaller: the object " + owner->Path() +
                                    " has no sprite renderer \"" + ids[i] + "\"; its building icon is not built");
      return;
    }
  }
  for (int i = 0; i < 4; ++i)
    container.Bind<Render::SpriteRenderer>().FromInstance(*renderers[i]).WithId(ids[i]).WhenInjectedInto<BuildingStateIcon>();
  // The component already exists on its object, so the container is given that instance under its
  // type and its interfaces.
  container.BindInterfacesAndSelfTo<BuildingStateIcon>().FromInstance(*icon);
}

}  // namespace Game::Entities::Interactable::Components
