/*
 * Fills the container of a walker's scope with its facade, its animation and the shared worker
 * parts. ReadSettings supplies the speed, epsilon and effects that InstallBindings hands to the
 * WorkerBindings helpers. PlaceholderWalker later resolves the results in its Construct.
 */
#include "workers/demo/PlaceholderWalkerInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/ResolveError.h"
#include "workers/demo/PlaceholderWalker.h"
#include "workers/worker/WorkerBindings.h"

namespace Game::Entities::Workers {

PlaceholderWalkerInstaller::Settings PlaceholderWalkerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  settings.Speed = fields.Float("Speed", settings.Speed);
  settings.Epsilon = fields.Float("Epsilon", settings.Epsilon);
  // Prefabs have no authored default, so an absent field leaves the empty Prefab in place.
  if (fields.Has("RunEffect")) settings.RunEffect = fields.PrefabRef("RunEffect");
  if (fields.Has("TeleportationEffect")) settings.TeleportationEffect = fields.PrefabRef("TeleportationEffect");
  return settings;
}

void PlaceholderWalkerInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* root = _context.Owner;
  // A missing owner and an owner without the component end in the same error, thrown before
  // anything is bound.
  PlaceholderWalker* walker = root ? root->Get<PlaceholderWalker>() : nullptr;
  if (!walker) throw DI::ResolveError("PlaceholderWalkerInstaller sits on an object without a PlaceholderWalker");
  // The component already on the root is used as the instance; the container does not make a
  // second walker.
  container.BindInterfacesAndSelfTo<PlaceholderWalker, IAIFacade>().FromInstance(*walker);
  // Bound only under its interface, through which the walker resolves it and hands it out.
  container.BindInterfacesTo<PlaceholderAnimation, IAIAnimationController>().AsSingle();
  const Engine::ITime& time = _context.Engine.Time();
  WorkerBindings::BindTaskFactories(container, time);
  WorkerBindings::BindWorkerView(container, *root, _settings.RunEffect, _settings.TeleportationEffect);
  WorkerBindings::BindAIController(container);
  WorkerBindings::BindWorkerMovementController(container, *root, _settings.Speed, _settings.Epsilon, time);
}

}  // namespace Game::Entities::Workers
