/*
 * Puts the level's stock into the container: the signal that reports a change is declared first,
 * then the one ResourceManager is bound with its collaborators resolved from the container.
 */
#include "rules/ResourceManager/ResourceManagerInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"

namespace Game::Managers::ResourceManager {

void ResourceManagerInstaller::InstallBindings(DI::Container& container) {
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::ResourceChangedSignal>();
  // Bound as a single instance, so pushes and pops from different rules meet in the same counts.
  container.BindInterfacesAndSelfTo<ResourceManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod(DI::Make<ResourceManager, DI::SignalBus, LevelSettingsManager::LevelSettingsManager>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::ResourceManager
