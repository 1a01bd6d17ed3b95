/*
 * Decides whether a teleporter object can be built and, if so, fills its container. The checks
 * come first and gather one refusal text; a refused object is logged and destroyed before anything
 * is bound. An accepted one gets its pad states, which the teleporter later resolves as a list,
 * then the teleporter under its interfaces, then the material animator.
 */
#include "objects/Teleporter/TeleporterInstaller.h"

#include <memory>
#include <string>
#include <vector>

#include "kernel/Interactable/IState.h"
#include "kernel/Path/IPathGraph.h"
#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "objects/Teleporter/TeleporterMapEntity.h"
#include "platform/context/IInjectable.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"
#include "platform/render/RendererComponent.h"

namespace Game::Entities::Teleporter {

void TeleporterInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  if (!owner) return;
  auto* teleporter = owner->Get<TeleporterMapEntity>();
  std::string refusal;
  if (!teleporter) {
    refusal = "has no TeleporterMapEntity";
  } else if (auto* graph = container.TryResolve<Managers::PathService::IPathGraph>()) {
    // The pads are counted only when the container has a path graph; without one the teleporter is
    // still bound.
    const auto pads = graph->GetWayPoints(*owner);
    // The teleporter looks for routes between pairs of pads: 0 or 1 pad makes no pair, 2 make one
    // and 3 make three.
    if (pads.size() < 2)
      refusal = "is attached to " + std::to_string(pads.size()) + " waypoint(s); a teleporter needs two pads or more";
  }
  if (!refusal.empty()) {
    owner->GetWorld().Log().Error("TeleporterInstaller: the object " + owner->Path() + " " + refusal +
                                  "; it is not built");
    // The log line comes before this because it reads the owner's world and path.
    owner->GetWorld().Destroy(*owner);
    return;
  }
  // 1. Every pad state under it, inactive ones included.
  container.Bind<std::vector<Interactable::IState*>>().FromValue(owner->GetAllInChildren<Interactable::IState>(true));
  // 2. The teleporter.
  container
      .BindInterfacesAndSelfTo<TeleporterMapEntity, Interactable::Interfaces::IPathController,
                               Managers::PathService::ITeleport, Interactable::Interfaces::IBounds,
                               IAlignableEntity, Context::IInjectable, DI::IInitializable>()
      .FromInstance(*teleporter);
  // 3, 4. The renderers, for the material animator only, and the animator.
  std::vector<Render::RendererComponent*> renderers;
  // Inactive renderers are taken too, so the animator also gets the looks that are hidden at this
  // moment.
  for (auto* renderer : owner->GetAllInChildren<Render::RendererComponent>(true))
    if (renderer->Type() != Render::RendererType::ParticleSystem) renderers.push_back(renderer);
  // The list is moved away here and must not be read afterwards.
  Interactable::MaterialAnimator::Bind(container, std::move(renderers), _tweens, _context.Engine.Log());
}

}  // namespace Game::Entities::Teleporter
