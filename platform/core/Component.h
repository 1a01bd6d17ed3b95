#pragma once
#include "platform/core/Object.h"

namespace Engine {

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
  // component has no such hook, so the frame skips it from then on: overrides never call them.
  virtual void Update() { _skipUpdate = true; }
  // Once a frame in the late step, after routines and tweens.
  virtual void LateUpdate() { _skipLateUpdate = true; }
  virtual void OnDestroyed() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _created = false;  // OnCreated has run
  bool _started = false;
  bool _destroyed = false;
  bool _skipUpdate = false;
  bool _skipLateUpdate = false;
};

}  // namespace Engine
