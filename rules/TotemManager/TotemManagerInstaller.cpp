/*
 * Prepares the container so that TotemManager can listen from the moment it is constructed. Its
 * constructor subscribes to TotemEffectStartedSignal, so the signal is declared ahead of the
 * binding. NonLazy matters because an effect started before the object exists would not be added
 * to its factors.
 */
#include "rules/TotemManager/TotemManagerInstaller.h"

#include <memory>

#include "kernel/InteractionBar/IInteractionBarManager.h"
#include "kernel/Workers/IWorkerManager.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/TotemManager/Signals/TotemEffectStartedSignal.h"
#include "rules/TotemManager/TotemManager.h"

namespace Game::Managers::TotemManager {

void TotemManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::TotemEffectStartedSignal>();
  bus.DeclareSignal<WorkerManager::Signals::SpeedInteractUpdatedSignal>();
  // Captured by reference and kept by TotemManager, so the log must outlive it.
  Engine::ILog& log = _context.Engine.Log();
  container.BindInterfacesAndSelfTo<TotemManager, DI::IDisposable>()
      .FromMethod([&log](DI::Resolver& r) {
        return std::make_unique<TotemManager>(r.Resolve<DI::SignalBus>(), r.Resolve<WorkerManager::IWorkerManager>(),
                                              r.Resolve<UI::InteractionBar::IInteractionBarManager>(), log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::TotemManager
