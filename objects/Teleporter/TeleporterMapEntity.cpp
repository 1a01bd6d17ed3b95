/*
 * Hides workers while they travel between the pads of a teleporter and shows them again when they
 * come out. Construct finds the waypoints on the routes between pads and gives each usable pad a
 * part that knows its inner, central and outer waypoint. Teleported then asks those parts where a
 * worker is and moves its entry in _teleport through Outer, Enter and Inner. Separately, a path
 * change opens or closes all pad states together. Entries refer to workers this class does not
 * own, so Forget drops stale ones before they are used.
 */
#include "objects/Teleporter/TeleporterMapEntity.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "kernel/Interactable/IState.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/Path.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/IWorkerManager.h"
#include "objects/Teleporter/TeleportState.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "workers/AlignManager/AlignManager.h"

namespace Game::Entities::Teleporter {

using Managers::PathService::Path;
using Managers::PathService::WayPoint;

const Engine::FieldTable<TeleporterMapEntity>& TeleporterMapEntity::Fields() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const Engine::FieldTable<TeleporterMapEntity> table{{"IsInstantMoving", &TeleporterMapEntity::IsInstantMoving}};
  return table;
}

void TeleporterMapEntity::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  auto* graph = resolver.TryResolve<Managers::PathService::IPathGraph>();
  // Without a graph the second Construct is skipped: there are no pads or parts, and the methods
  // that use _pathGraph return early on null.
  if (!graph) return;
  auto* states = resolver.TryResolve<std::vector<Interactable::IState*>>();
  Construct(states ? *states : std::vector<Interactable::IState*>{}, *graph, resolver.TryResolve<DI::SignalBus>(),
            resolver.TryResolve<Managers::WorkerManager::IWorkerManager>());
}

void TeleporterMapEntity::Construct(std::vector<Interactable::IState*> states,
                                    Managers::PathService::IPathGraph& pathGraph, DI::SignalBus* signalBus,
                                    Managers::WorkerManager::IWorkerManager* workers) {
  _states = std::move(states);
  _pathGraph = &pathGraph;
  _signalBus = signalBus;
  _workers = workers;
  _wayPoints.clear();
  for (WayPoint* point : pathGraph.GetWayPoints(GetGameObject())) _wayPoints.emplace_back(point);
  // Done before the searches below, because an attached object blocks its waypoints and the routes
  // start and end on these very pads.
  DetachFromPath();

  std::vector<WayPoint*> inside;
  // Each pair is searched once, in one direction: three pads give 0-1, 0-2 and 1-2. The waypoints
  // of all found routes go into one list, where duplicates do no harm because it is only searched
  // for membership.
  for (size_t i = 0; i < _wayPoints.size(); ++i)
    for (size_t j = i + 1; j < _wayPoints.size(); ++j) {
      const Path path =
          pathGraph.SearchPath(_wayPoints[i]->GetGameObject().Position(), _wayPoints[j]->GetGameObject().Position());
      if (path.PathStatus == Path::EPathStatus::NotFound) continue;
      inside.insert(inside.end(), path.WayPoints.begin(), path.WayPoints.end());
    }

  for (const auto& handle : _wayPoints) {
    WayPoint& pad = *handle;
    const std::string where = "TeleporterMapEntity: the pad " + pad.GetGameObject().Path() + " of " + GetGameObject().Path();
    if (pad.ConnectedWayPoints.size() < 2 || !pad.ConnectedWayPoints[0] || !pad.ConnectedWayPoints[1]) {
      _problems.push_back(where + " needs two linked waypoints (inside and outside the teleporter); it gets no part");
      continue;
    }
    WayPoint* first = pad.ConnectedWayPoints[0].Get();
    WayPoint* second = pad.ConnectedWayPoints[1].Get();
    // Of the pad's first two links, the one lying on a route between pads leads inside. If the
    // first link is on a route it is taken as inner, even when the second is too; otherwise the
    // second is inner without a test of its own. Further links are not looked at.
    const bool firstInside = std::find(inside.begin(), inside.end(), first) != inside.end();
    WayPoint& inner = firstInside ? *first : *second;
    WayPoint& outer = firstInside ? *second : *first;
    auto part = std::make_unique<TeleporterPart>(inner, pad, outer, *this);

    Interactable::IState* nearest = nullptr;
    float best = 0;
    for (Interactable::IState* state : _states) {
      const Engine::GameObject* object = state ? state->GetGameObject() : nullptr;
      if (!object) continue;
      const Engine::Vec3 d = object->Position() - pad.GetGameObject().Position();
      const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      // The strict comparison keeps the earlier state on a tie: distances 3, 1, 1 pick the second
      // state.
      if (!nearest || distance < best) {
        nearest = state;
        best = distance;
      }
    }
    // The look gets a plain pointer while _parts takes ownership below. Moving the unique_ptr does
    // not move the part, so the pointer stays good for as long as _parts holds it.
    if (auto* look = dynamic_cast<States::TeleportState*>(nearest))
      look->SetTeleportPart(part.get());
    else
      _problems.push_back(where + " has no TeleportState nearest to it; it gets no part");
    _parts.push_back(std::move(part));
  }
  // Problems are gathered and logged after the loop, so one bad pad does not keep the others from
  // getting their parts.
  for (const std::string& problem : _problems) GetGameObject().GetWorld().Log().Error(problem);
}

void TeleporterMapEntity::Initialize() {
  MapEntity::Initialize();
  using Managers::PathService::Signals::PathChangedSignal;
  if (_signalBus && _signalBus->IsDeclared<PathChangedSignal>())
    _pathChanged = _signalBus->Subscribe<PathChangedSignal>([this](const PathChangedSignal&) { OnPathChanged(); });
}

void TeleporterMapEntity::OnDestroyed() {
  MapEntity::OnDestroyed();
  // The callback captures this, so it has to be dropped before the teleporter goes; the parts are
  // unhooked for the same end, as each was built with a reference to it.
  _pathChanged.Unsubscribe();
  for (const auto& part : _parts) part->Unhook();
}

void TeleporterMapEntity::AttachToPath() {
  if (!_pathGraph) return;
  // Handles are tested one by one, since a waypoint may be gone before the teleporter is.
  for (const auto& point : _wayPoints)
    if (point) _pathGraph->ToggleSceneObjectAttachment(*point, GetGameObject(), true);
}

void TeleporterMapEntity::DetachFromPath() {
  if (!_pathGraph) return;
  for (const auto& point : _wayPoints)
    if (point) _pathGraph->ToggleSceneObjectAttachment(*point, GetGameObject(), false);
}

bool TeleporterMapEntity::CheckWayPoint(const WayPoint* point) const {
  return std::any_of(_wayPoints.begin(), _wayPoints.end(),
                     [point](const Engine::Handle<WayPoint>& pad) { return pad.Get() == point; });
}

std::vector<WayPoint*> TeleporterMapEntity::GetWayPoints() const {
  std::vector<WayPoint*> points;
  for (const auto& point : _wayPoints)
    if (point) points.push_back(point.Get());
  return points;
}

Interactable::Interfaces::Bounds TeleporterMapEntity::GetBounds() const {
  Engine::Vec3 low{}, high{};
  for (Interactable::IState* state : _states) {
    auto* bounded = dynamic_cast<Interactable::Interfaces::IBounds*>(state);
    if (!bounded) continue;
    const auto box = bounded->GetBounds();
    const Engine::Vec3 half{box.Size.x / 2, box.Size.y / 2, box.Size.z / 2};
    low = {std::min(low.x, box.Center.x - half.x), std::min(low.y, box.Center.y - half.y),
           std::min(low.z, box.Center.z - half.z)};
    high = {std::max(high.x, box.Center.x + half.x), std::max(high.y, box.Center.y + half.y),
            std::max(high.z, box.Center.z + half.z)};
  }
  return {{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2},
          {high.x - low.x, high.y - low.y, high.z - low.z}};
}

void TeleporterMapEntity::OnPathChanged() {
  Forget();
  if (!_pathGraph) return;
  // One broken pair closes the whole teleporter: with three pads, a break between 0 and 2 also
  // closes 1. The states open only after every pair has passed, and a TeleportState that is
  // already in the wanted position ignores the call.
  for (size_t i = 0; i < _wayPoints.size(); ++i)
    for (size_t j = i + 1; j < _wayPoints.size(); ++j)
      if (!_pathGraph->IsPathOk(_pathGraph->GetWayPointIndex(_wayPoints[i].Get()),
                                _pathGraph->GetWayPointIndex(_wayPoints[j].Get()))) {
        for (Interactable::IState* state : _states) state->Exit();
        return;
      }
  for (Interactable::IState* state : _states) state->Enter();
}

bool TeleporterMapEntity::IsRegistered(Workers::IAIFacade& aiFacade) const {
  // With no worker manager there is no list to check against, so every worker counts as
  // registered.
  if (!_workers) return true;
  for (Workers::IWorker* worker : _workers->GetAllWorkers())
    if (dynamic_cast<Workers::IAIFacade*>(worker) == &aiFacade) return true;
  return false;
}

void TeleporterMapEntity::Forget() {
  if (_teleport.empty()) return;
  // Dead components go first, by their handles. The second pass drops workers that still exist but
  // are no longer on the manager's list; it compares addresses only and does not call through the
  // stored facade.
  std::erase_if(_teleport, [](const Tracked& tracked) { return !tracked.Alive.IsAlive(); });
  if (!_workers) return;
  const auto workers = _workers->GetAllWorkers();
  std::erase_if(_teleport, [&workers](const Tracked& tracked) {
    return std::none_of(workers.begin(), workers.end(), [&tracked](Workers::IWorker* worker) {
      return dynamic_cast<Workers::IAIFacade*>(worker) == tracked.Facade;
    });
  });
}

TeleporterMapEntity::Tracked* TeleporterMapEntity::Find(const Workers::IAIFacade& aiFacade) {
  // The result points into _teleport, so a later Track, Untrack or Forget can leave it dangling.
  // Read what is needed from it before calling them.
  for (Tracked& tracked : _teleport)
    if (tracked.Facade == &aiFacade && tracked.Alive.IsAlive()) return &tracked;
  return nullptr;
}

std::optional<TeleporterMapEntity::EState> TeleporterMapEntity::GetTracked(const Workers::IAIFacade& aiFacade) const {
  // Being const, this cannot purge stale entries as Forget does, so it filters them out instead.
  // The handle is tested before the facade is dereferenced.
  for (const Tracked& tracked : _teleport)
    if (tracked.Facade == &aiFacade && tracked.Alive.IsAlive() && IsRegistered(*tracked.Facade)) return tracked.State;
  return std::nullopt;
}

void TeleporterMapEntity::Track(Workers::IAIFacade& aiFacade, EState state) {
  // Removing the old entry first keeps at most one per worker, so a change of state is a
  // replacement.
  Untrack(aiFacade);
  // The handle is what later tells whether the worker still exists, as the raw facade pointer
  // cannot. It needs a facade that is also an Engine::Component; for another the cast gives null.
  _teleport.push_back({&aiFacade, Engine::Handle<Engine::Component>(dynamic_cast<Engine::Component*>(&aiFacade)), state});
}

void TeleporterMapEntity::Untrack(const Workers::IAIFacade& aiFacade) {
  std::erase_if(_teleport, [&aiFacade](const Tracked& tracked) { return tracked.Facade == &aiFacade; });
}

void TeleporterMapEntity::Hide(Workers::IAIFacade& aiFacade) {
  aiFacade.GetViewController().SetVisibility(false);
  // The raised multiplier applies only while the worker is hidden and only with IsInstantMoving
  // set; Show puts it back to 1 in either case.
  aiFacade.GetMovementController().SetTeleportMultiplier(IsInstantMoving ? InstantMultiplier : 1);
}

void TeleporterMapEntity::Show(Workers::IAIFacade& aiFacade) {
  aiFacade.GetViewController().SetVisibility(true);
  aiFacade.GetMovementController().SetTeleportMultiplier(1);
}

void TeleporterMapEntity::Teleported(Workers::IAIFacade& aiFacade) {
  // A worker that left the level is forgotten first, so that another one made at its address
  // starts untracked.
  Forget();
  if (!IsRegistered(aiFacade)) return;
  TeleporterPart::State where = TeleporterPart::State::None;
  for (Interactable::IState* state : _states) {
    auto* look = dynamic_cast<States::TeleportState*>(state);
    if (!look || !look->GetTeleportPart()) continue;
    where = look->GetTeleportPart()->CheckState(aiFacade);
    // The first part that recognises the worker's place decides, and the remaining pads are not
    // asked.
    if (where != TeleporterPart::State::None) break;
  }
  Tracked* tracked = Find(aiFacade);
  switch (where) {
    case TeleporterPart::State::None:
      return;
    case TeleporterPart::State::Outer:
      // A full trip runs Outer, Central, Inner, then Central at the far pad: tracked, hidden as
      // Enter, kept hidden as Inner, then shown and untracked. The next Outer step tracks it
      // afresh, so it can turn round and go back in.
      if (!tracked) {
        Track(aiFacade, EState::Outer);
      } else if (tracked->State == EState::Enter) {
        // It turned back before going in.
        Show(aiFacade);
        Untrack(aiFacade);
      }
      return;
    case TeleporterPart::State::Central:
      // A worker first seen on the pad itself is left alone, since nothing tells whether it is
      // going in or coming out. One already in Enter also stays as it is.
      if (!tracked) return;
      if (tracked->State == EState::Outer) {
        Hide(aiFacade);
        Track(aiFacade, EState::Enter);
      } else if (tracked->State == EState::Inner) {
        // It came out on a pad.
        Show(aiFacade);
        Untrack(aiFacade);
      }
      return;
    case TeleporterPart::State::Inner:
      // Needs no earlier entry: a worker first noticed inside is hidden as well, and its Inner
      // state lets the next Central step show it. Repeated inner steps just renew the same state.
      Hide(aiFacade);
      Track(aiFacade, EState::Inner);
      return;
  }
  // Each named place returns from its case, so this is met only by a value outside the four.
  throw std::logic_error("Code should not be reached");
}

}  // namespace Game::Entities::Teleporter
