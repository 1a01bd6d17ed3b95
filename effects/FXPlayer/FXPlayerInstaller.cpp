#include "effects/FXPlayer/FXPlayerInstaller.h"

#include <memory>

#include "effects/FXDropResourcesManager/FXDropResourcesManager.h"
#include "effects/FXFloatingResourcesManager/FXFloatingResourcesManager.h"
#include "effects/FXFlyingGoalManager/FXFlyingGoalManager.h"
#include "effects/FXPlayer/FXPlayer.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/di/Container.h"

namespace Game::FX {

void FXPlayerInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _context.Engine;
  const int sceneId = _context.SceneId;
  container.BindInterfacesAndSelfTo<FXPlayer, IFXPlayer>()
      .FromMethod([&engine, sceneId](DI::Resolver&) { return std::make_unique<FXPlayer>(engine, sceneId); })
      .AsSingle();
  container.BindInterfacesAndSelfTo<FXFlyingGoalManager, IFXFlyingGoalManager>().AsSingle();
  container.BindInterfacesAndSelfTo<FXDropResourcesManager, IFXDropResourcesManager>().AsSingle();
  container.BindInterfacesAndSelfTo<FXFloatingResourcesManager, IFXFloatingResourcesManager>().AsSingle();
}

}  // namespace Game::FX
