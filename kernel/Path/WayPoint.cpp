/*
 * Reads a waypoint's authored fields and links, and keeps the lists of objects tied to it. Lookup
 * goes by object identity, and both removals share one helper that does not preserve order. The
 * link methods announce nothing themselves: they return whether the list changed, so the caller
 * can tell a real change from a repeat.
 */
#include "kernel/Path/WayPoint.h"

#include <algorithm>

#include "kernel/Path/ITeleport.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace Game::Managers::PathService {

namespace {

void ReadLists(WayPoint& wayPoint, const Engine::FieldReader& fields) {
  for (auto* object : fields.ObjectRefs("ConnectedSceneObjects")) wayPoint.ConnectedSceneObjects.emplace_back(object);
  for (auto* object : fields.ObjectRefs("ConnectedNotifySceneObjects"))
    wayPoint.ConnectedNotifySceneObjects.emplace_back(object);
  // A link names the WayPoint component of the other end; the reader hands back its object.
  auto linked = fields.ObjectRefs("ConnectedWayPoints");
  for (size_t i = 0; i < linked.size(); ++i) {
    // An empty link keeps its place as an empty entry, so later entries stay at their authored
    // index; code walking the list has to expect null.
    if (!linked[i]) {
      wayPoint.ConnectedWayPoints.emplace_back();
      continue;
    }
    auto* other = linked[i]->Get<WayPoint>();
    if (!other)
      fields.Fail("ConnectedWayPoints", "entry " + std::to_string(i) + " refers to " + linked[i]->Path() +
                                            ", which is not a WayPoint");
    wayPoint.ConnectedWayPoints.emplace_back(other);
  }
}

// Finds the first entry that is this very object, comparing addresses; empty entries never match.
ptrdiff_t IndexOf(const WayPoint::ObjectList& list, const Engine::GameObject& object) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == &object; });
  return it == list.end() ? -1 : it - list.begin();
}

bool RemoveSwapped(WayPoint::ObjectList& list, const Engine::GameObject& object) {
  ptrdiff_t at = IndexOf(list, object);
  if (at < 0) return false;
  // The last entry fills the gap, which avoids shifting the rest: removing A from A, B, C leaves
  // C, B. One call removes one entry, so an object listed twice stays listed once.
  list[static_cast<size_t>(at)] = list.back();
  list.pop_back();
  return true;
}

}  // namespace

const Engine::FieldTable<WayPoint>& WayPoint::Fields() {
  using enum Components::EVirtualLayer;
  static const Engine::FieldTable<WayPoint> table{
      {
          {"Layer",
           &WayPoint::Layer,
           {{"Layer0", Layer0}, {"Layer1", Layer1}, {"Layer2", Layer2}, {"Layer3", Layer3}, {"Layer4", Layer4},
            {"Layer5", Layer5}, {"Layer6", Layer6}, {"Layer7", Layer7}, {"Layer8", Layer8}, {"Layer9", Layer9},
            {"Layer10", Layer10}}},
          {"Type", &WayPoint::Type, {{"Main", EWayPointType::Main}, {"Additional", EWayPointType::Additional}}},
      },
      ReadLists};
  return table;
}

void WayPoint::Teleporting(Entities::Workers::IAIFacade& aiFacade) {
  // Without a teleport set, the walker is left as it is.
  if (_teleport) _teleport->Teleported(aiFacade);
}

bool WayPoint::HasSceneObject(const Engine::GameObject& object) const {
  return IndexOf(ConnectedSceneObjects, object) >= 0;
}

bool WayPoint::AddSceneObjectLink(Engine::GameObject& object) {
  // Refusing a second entry matters because removal takes out just one.
  if (HasSceneObject(object)) return false;
  ConnectedSceneObjects.emplace_back(&object);
  return true;
}

bool WayPoint::RemoveSceneObjectLink(const Engine::GameObject& object) {
  return RemoveSwapped(ConnectedSceneObjects, object);
}

bool WayPoint::RemoveSceneObjectWeakLink(const Engine::GameObject& object) {
  // Touches the notify list alone; an attachment of the same object in ConnectedSceneObjects
  // remains.
  return RemoveSwapped(ConnectedNotifySceneObjects, object);
}

}  // namespace Game::Managers::PathService
