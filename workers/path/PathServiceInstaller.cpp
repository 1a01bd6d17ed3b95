#include "workers/path/PathServiceInstaller.h"

#include <unordered_map>
#include <vector>

#include "kernel/GameManager/LevelRefusals.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Path/WayPointGraphCheck.h"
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

namespace {

// The graph as the shared check reads it: the waypoints in node order, with the links that name
// another of them (the graph drops the others, and says so, when it is built).
WayPointGraphOutline OutlineOf(const WayPoints& wayPoints) {
  std::unordered_map<const WayPoint*, int> nodeOf;
  nodeOf.reserve(wayPoints.size());
  for (size_t i = 0; i < wayPoints.size(); ++i) nodeOf.emplace(wayPoints[i], static_cast<int>(i));
  WayPointGraphOutline outline;
  outline.Nodes.reserve(wayPoints.size());
  for (const WayPoint* wayPoint : wayPoints) {
    auto& node = outline.Nodes.emplace_back();
    node.Path = wayPoint->GetGameObject().Path();
    node.Position = wayPoint->GetGameObject().Position();
    for (const auto& other : wayPoint->ConnectedWayPoints)
      if (auto found = nodeOf.find(other.Get()); other && found != nodeOf.end()) node.Links.push_back(found->second);
  }
  return outline;
}

}  // namespace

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
  // A level whose graph cannot be searched is not played: the level loading state hears of it.
  auto* refusals = container.TryResolve<GameManager::LevelRefusals>();
  auto refuse = [&](const std::string& what) {
    if (refusals) refusals->Refuse("PathServiceInstaller: " + what);
  };
  Engine::GameObject* root = nullptr;
  for (Engine::GameObject* candidate : _context.Roots)
    if (candidate && candidate->Name() == _settings.Root) {
      root = candidate;
      break;
    }
  WayPoints wayPoints;
  if (root) {
    wayPoints = root->GetAllInChildren<WayPoint>(false);
    // In the content builder's words, which refuses the same graphs.
    if (std::string fault = CheckWayPointGraph(OutlineOf(wayPoints)); !fault.empty()) {
      log.Error("PathServiceInstaller: " + fault);
      refuse(fault);
    }
  } else {
    log.ErrorF("PathServiceInstaller: the scene has no root object \"{0}\"; its waypoint graph is empty",
               _settings.Root);
    refuse("the scene has no root object \"" + _settings.Root + "\"");
  }

  container.Bind<WayPoints>().FromValue(std::move(wayPoints)).WhenInjectedInto<PathGraph>();
  container.BindInterfacesAndSelfTo<PathGraph, IPathGraph>()
      .FromMethod([&log](DI::Resolver& r) {
        return std::make_unique<PathGraph>(r.Resolve<WayPoints>(), r.Resolve<DI::SignalBus>(), log);
      })
      .AsSingle();
}

}  // namespace Game::Managers::PathService
