#pragma once
#include <vector>

#include "kernel/Cameras/EVirtualLayer.h"
#include "kernel/Path/EWayPointType.h"
#include "kernel/Path/ITeleportable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::PathService {

// A node of the level's waypoint graph. Its links to other waypoints are authored (and expected on
// both ends); the objects attached to it (obstacles, buildings, dropped resources) make it expensive
// to enter and block a path through it. The graph owns the rules; this component only keeps lists.
class WayPoint final : public Engine::Component, public ITeleportable {
 public:
  using ObjectList = std::vector<Engine::Handle<Engine::GameObject>>;

  // Authored: "ConnectedSceneObjects" and "ConnectedNotifySceneObjects" (arrays of object
  // references), "ConnectedWayPoints" (references to WayPoint components), "Layer" ("Layer0" to
  // "Layer10"), "Type" ("Main" or "Additional").
  static const Engine::FieldTable<WayPoint>& Fields();

  // Objects attached to this waypoint; the count is what makes the waypoint expensive.
  ObjectList ConnectedSceneObjects;
  // Objects that only want to hear about this waypoint; no search reads them.
  ObjectList ConnectedNotifySceneObjects;
  // Links (edges) to other waypoints, in authored order.
  std::vector<Engine::Handle<WayPoint>> ConnectedWayPoints;
  Components::EVirtualLayer Layer = Components::EVirtualLayer::Layer5;
  EWayPointType Type = EWayPointType::Main;

  // ITeleportable
  void Teleporting(Entities::Workers::IAIFacade& aiFacade) override;
  void SetTeleport(ITeleport* teleport) override { _teleport = teleport; }
  bool IsTeleport() const override { return _teleport != nullptr; }

  const ObjectList& GetSceneObjects() const { return ConnectedSceneObjects; }
  int GetSceneObjectsCount() const { return static_cast<int>(ConnectedSceneObjects.size()); }
  bool HasSceneObject(const Engine::GameObject& object) const;
  // Appends the object unless it is already attached; true when the list changed.
  bool AddSceneObjectLink(Engine::GameObject& object);
  // Removes the object (the last entry takes its slot, so order is not kept); true when it was there.
  bool RemoveSceneObjectLink(const Engine::GameObject& object);
  // The same on ConnectedNotifySceneObjects.
  bool RemoveSceneObjectWeakLink(const Engine::GameObject& object);

 private:
  // Set by a teleporter standing on this waypoint, which clears it before it goes.
  ITeleport* _teleport = nullptr;
};

}  // namespace Game::Managers::PathService
