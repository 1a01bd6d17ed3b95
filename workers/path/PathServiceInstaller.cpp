#include "workers/path/PathServiceInstaller.h"

#include <vector>

#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "workers/path/PathGraph.h"

namespace Game::Managers::PathService {

using WayPoints = std::vector<WayPoint*>;

const Engine::FieldTable<PathServiceInstaller::Settings>& PathServiceInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"Root", &Settings::Root}};
  return table;
}

PathServiceInstaller::Settings PathServiceInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void PathServiceInstaller::InstallBindings(DI::Container& container) {
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::PathChangedSignal>();

  Engine::ILog& log = _context.Engine.Log();
  Engine::GameObject* root = nullptr;
  for (Engine::GameObject* candidate : _context.Roots)
    if (candidate && candidate->Name() == _settings.Root) {
      root = candidate;
      break;
    }
  WayPoints wayPoints;
  if (root)
    wayPoints = root->GetAllInChildren<WayPoint>(false);
  else
    log.ErrorF("PathServiceInstaller: the scene has no root object \"{0}\"; its waypoint graph is empty",
               _settings.Root);

  container.Bind<WayPoints>().FromValue(std::move(wayPoints)).WhenInjectedInto<PathGraph>();
  container.BindInterfacesAndSelfTo<PathGraph, IPathGraph>()
      .FromMethod([&log](DI::Resolver& r) {
        return std::make_unique<PathGraph>(r.Resolve<WayPoints>(), r.Resolve<DI::SignalBus>(), log);
      })
      .AsSingle();
}

}  // namespace Game::Managers::PathService
