#pragma once
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace Engine {

class ComponentList;
class GameObject;

// A behaviour attached to a game object. The object owns its components. Hooks run in the engine's
// fixed frame order; see Engine.h for the phases.
class Component : public Object {
 public:
  GameObject& GetGameObject() const { return *_gameObject; }
  // Own enabled flag (a behaviour that is switched off keeps its state but gets no frame hooks).
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return _started; }

  // Hooks. OnCreated runs once, when the component first exists on an active object.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  // Before the first frame hook, at the next frame's start step.
  virtual void OnStart() {}
  // Once a frame, in creation order, after the container ticks. The base versions only note that a
  // component has no such hook, so the frame drops it from its list: overrides never call them.
  virtual void Update() { _skipUpdate = true; }
  // Once a frame in the late step, after routines and tweens.
  virtual void LateUpdate() { _skipLateUpdate = true; }
  virtual void OnDestroyed() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class ComponentList;
  friend class GameObject;
  friend class World;
  friend class detail::TypeQuery;
  GameObject* _gameObject = nullptr;
  uint32_t _typeId = 0;      // detail::ComponentTypeId of the concrete class
  int32_t _pendingIndex = -1;  // slot in the world's start list, or -1
  int32_t _listPlace[3] = {-1, -1, -1};  // places in the world's fixed lists (see ComponentList::Kind)
  bool _enabled = true;
  bool _created = false;  // OnCreated has run
  bool _started = false;
  bool _destroyed = false;
  bool _skipUpdate = false;
  bool _skipLateUpdate = false;
  bool _pendingNow = false;  // the slot is in the start list being run
};

bool detail::TypeQuery::Matches(const Component& component) {
  uint32_t id = component._typeId;
  if (id < _known.size() && _known[id] != Unknown) return _known[id] == Yes;
  return Learn(component);
}

}  // namespace Engine
