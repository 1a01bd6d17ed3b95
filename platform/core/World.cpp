#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace Engine {

World::World(ILog& log, const ITime& time)
    : _log(log), _time(time), _routines(std::make_unique<RoutineScheduler>(time, log)) {
  _persistent.Id = PersistentScene;
  _persistent.Name = "DontDestroyOnLoad";
  _persistent.IsLoaded = true;
}

World::~World() {
  // Routines first: their frames may hold handles into the world.
  _routines.reset();
  for (auto& s : _scenes) {
    auto roots = s.Roots;
    for (auto* r : roots) FreeSubtree(*r);
  }
  auto roots = _persistent.Roots;
  for (auto* r : roots) FreeSubtree(*r);
}

ObjectId World::Register(Object& object) {
  object._world = this;
  object._id = _slots.Insert(&object);
  object._serial = _nextSerial++;
  return object._id;
}

void World::Unregister(Object& object) {
  Object* const* slot = _slots.Get(object._id);
  if (slot && *slot == &object) _slots.Erase(object._id);
}

Object* LookupObject(const World* world, ObjectId id) { return world ? world->Lookup(id) : nullptr; }

Object* World::Lookup(ObjectId id) const {
  Object* const* slot = _slots.Get(id);
  return slot ? *slot : nullptr;
}

GameObject& World::Create(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject& object = *owned;
  Register(object);
  object._name = std::move(name);
  object._parent = parent;
  object._activeInHierarchy = !parent || parent->_activeInHierarchy;
  if (parent) {
    object._scene = parent->_scene;
    parent->_children.push_back(&object);
  } else {
    if (_activeScene == 0 && _scenes.empty()) {
      // Objects made before any scene exists go to an untitled scene, as in an empty editor.
      SetActiveScene(CreateScene("Untitled", ""));
    }
    object._scene = _activeScene;
    SiblingList(object).push_back(&object);
  }
  _owned.push_back(std::move(owned));
  return object;
}

std::vector<GameObject*>& World::SiblingList(GameObject& object) {
  if (object._parent) return object._parent->_children;
  if (object._scene == PersistentScene) return _persistent.Roots;
  if (auto* s = GetScene(object._scene)) return s->Roots;
  throw std::logic_error("Object " + object.Path() + " belongs to no scene");
}

void World::RegisterComponent(Component& component) {
  Register(component);
  _components.push_back(&component);
  _pendingStart.push_back(&component);
  if (!IsBuilding()) Awake(component);
}

void World::Awake(Component& component) {
  if (component._created || component._destroyed) return;
  if (!component._gameObject->ActiveInHierarchy()) return;  // awakes when first activated
  component._created = true;
  component.OnCreated();
  if (component.IsActiveAndEnabled()) component.OnEnabled();
}

void World::OnHierarchyActiveChanged(GameObject&, const std::vector<std::pair<GameObject*, bool>>& before) {
  for (auto& [object, wasActive] : before) {
    bool isActive = object->ActiveInHierarchy();
    if (wasActive == isActive) continue;
    // Copy: a hook may add components.
    std::vector<Component*> components;
    for (auto& c : object->_components) components.push_back(c.get());
    for (auto* c : components) {
      if (c->_destroyed) continue;
      if (isActive) {
        if (!c->_created) {
          if (!IsBuilding()) Awake(*c);
        } else if (c->_enabled) {
          c->OnEnabled();
        }
      } else {
        // Deactivation stops the routines the object hosts; reactivation does not restart them.
        _routines->StopAll(c);
        if (c->_created && c->_enabled) c->OnDisabled();
      }
    }
  }
}

void World::OnComponentEnabledChanged(Component& component, bool wasActive) {
  bool isActive = component.IsActiveAndEnabled();
  if (wasActive == isActive || !component._created) return;
  if (isActive)
    component.OnEnabled();
  else
    component.OnDisabled();
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    _delayedDestroy.push_back({Handle<GameObject>(&object), delaySeconds});
    return;
  }
  if (object._destroyRequested) return;
  std::vector<GameObject*> subtree;
  object.CollectSubtree(subtree);
  for (auto* o : subtree) o->_destroyRequested = true;
  _pendingDestroy.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component._destroyed) return;
  _pendingComponentDestroy.emplace_back(&component);
}

void World::KeepAcrossScenes(GameObject& object) {
  if (object._parent) {
    _log.Warning("Only root objects can be kept across scenes: " + object.Path());
    return;
  }
  auto& list = SiblingList(object);
  list.erase(std::remove(list.begin(), list.end(), &object), list.end());
  std::vector<GameObject*> subtree;
  object.CollectSubtree(subtree);
  for (auto* o : subtree) o->_scene = PersistentScene;
  _persistent.Roots.push_back(&object);
}

void World::FreeSubtree(GameObject& object) {
  std::vector<GameObject*> subtree;
  object.CollectSubtree(subtree);
  // 1. OnDestroyed hooks, pre-order.
  for (auto* o : subtree) {
    for (auto& c : o->_components) {
      if (c->_destroyed) continue;
      if (c->_created) {
        try {
          c->OnDestroyed();
        } catch (const std::exception& e) {
          _log.Error("OnDestroyed of " + o->Path() + " failed: " + e.what());
        }
      }
    }
  }
  // 2. Listeners (the object's DI scope is disposed here).
  const auto listeners = _destroyListeners.Take();
  for (auto* o : subtree) listeners.ForEach([o](const DestroyListener& listener, int) { listener(*o); });
  // 3. Routines the subtree hosts.
  for (auto* o : subtree)
    for (auto& c : o->_components) {
      if (_routines) _routines->StopAll(c.get());
    }
  // 4. Free.
  if (object._parent) {
    auto& siblings = object._parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
  } else {
    auto& list = SiblingList(object);
    list.erase(std::remove(list.begin(), list.end(), &object), list.end());
  }
  for (auto* o : subtree) {
    for (auto& c : o->_components) {
      c->_destroyed = true;
      Unregister(*c);
      auto it = std::find(_components.begin(), _components.end(), c.get());
      if (it != _components.end()) *it = nullptr;
      _pendingStart.erase(std::remove(_pendingStart.begin(), _pendingStart.end(), c.get()), _pendingStart.end());
    }
    Unregister(*o);
  }
  _componentsDirty = true;
  std::vector<GameObject*> freeing(subtree.begin(), subtree.end());
  std::sort(freeing.begin(), freeing.end());
  _owned.erase(std::remove_if(_owned.begin(), _owned.end(),
                              [&](const std::unique_ptr<GameObject>& p) {
                                return std::binary_search(freeing.begin(), freeing.end(), p.get());
                              }),
               _owned.end());
}

void World::DestroyImmediate(GameObject& object) { FreeSubtree(object); }

void World::FlushDestroyed(float deltaTime) {
  for (auto& d : _delayedDestroy) {
    d.Remaining -= deltaTime;
    if (d.Remaining <= 0)
      if (auto* o = d.Target.Get()) Destroy(*o);
  }
  _delayedDestroy.erase(std::remove_if(_delayedDestroy.begin(), _delayedDestroy.end(),
                                       [](const DelayedDestroy& d) { return d.Remaining <= 0 || !d.Target; }),
                        _delayedDestroy.end());

  // OnDestroyed hooks may ask for more destruction: loop until quiet.
  while (!_pendingDestroy.empty() || !_pendingComponentDestroy.empty()) {
    auto components = std::move(_pendingComponentDestroy);
    _pendingComponentDestroy.clear();
    for (auto& h : components) {
      Component* c = h.Get();
      if (!c || c->_destroyed) continue;
      if (c->_created) c->OnDestroyed();
      _routines->StopAll(c);
      c->_destroyed = true;
      Unregister(*c);
      auto it = std::find(_components.begin(), _components.end(), c);
      if (it != _components.end()) *it = nullptr;
      _pendingStart.erase(std::remove(_pendingStart.begin(), _pendingStart.end(), c), _pendingStart.end());
      auto& list = c->_gameObject->_components;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
      _componentsDirty = true;
    }
    auto objects = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    for (auto& h : objects)
      if (auto* o = h.Get()) FreeSubtree(*o);
  }
  if (_componentsDirty) {
    _components.erase(std::remove(_components.begin(), _components.end(), nullptr), _components.end());
    _componentsDirty = false;
  }
}

SceneId World::CreateScene(std::string name, std::string path) {
  SceneInfo info;
  info.Id = _nextSceneId++;
  info.Name = std::move(name);
  info.Path = std::move(path);
  info.IsLoaded = true;
  _scenes.push_back(std::move(info));
  return _scenes.back().Id;
}

SceneInfo* World::GetScene(SceneId id) {
  if (id == PersistentScene) return &_persistent;
  for (auto& s : _scenes)
    if (s.Id == id) return &s;
  return nullptr;
}

SceneInfo* World::FindScene(std::string_view name) {
  for (auto& s : _scenes)
    if (s.Name == name) return &s;
  return nullptr;
}

std::vector<SceneInfo*> World::LoadedScenes() {
  std::vector<SceneInfo*> out;
  for (auto& s : _scenes) out.push_back(&s);
  return out;
}

void World::SetActiveScene(SceneId id) { _activeScene = id; }

void World::RemoveScene(SceneId id) {
  auto* scene = GetScene(id);
  if (!scene || id == PersistentScene) return;
  auto roots = scene->Roots;
  for (auto* r : roots) FreeSubtree(*r);
  _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(), [id](const SceneInfo& s) { return s.Id == id; }),
                _scenes.end());
  if (_activeScene == id) _activeScene = _scenes.empty() ? 0 : _scenes.front().Id;
}

std::vector<GameObject*> World::GetRootObjects(SceneId id) {
  auto* s = GetScene(id);
  return s ? s->Roots : std::vector<GameObject*>{};
}

void World::Visit(GameObject& o, const std::function<void(GameObject&)>& fn, bool includeInactive) {
  if (!includeInactive && !o._activeSelf) return;
  fn(o);
  auto children = o._children;  // a visitor may change the hierarchy
  for (auto* c : children) Visit(*c, fn, includeInactive);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
  std::vector<GameObject*> roots;
  for (auto& s : _scenes) roots.insert(roots.end(), s.Roots.begin(), s.Roots.end());
  roots.insert(roots.end(), _persistent.Roots.begin(), _persistent.Roots.end());
  for (auto* r : roots) Visit(*r, fn, includeInactive);
}

GameObject* World::FindByName(std::string_view name, bool includeInactive) {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found && o._name == name) found = &o;
  }, includeInactive);
  return found;
}

GameObject* World::FindByTag(std::string_view tag) {
  auto all = FindAllByTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindAllByTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o._tag == tag) out.push_back(&o);
  });
  return out;
}

void World::RunPendingStarts() {
  auto pending = std::move(_pendingStart);
  _pendingStart.clear();
  std::vector<Component*> waiting;
  for (auto* c : pending) {
    if (!c || c->_destroyed || c->_started) continue;
    if (!c->_created || !c->IsActiveAndEnabled()) {
      waiting.push_back(c);  // starts once it is active and enabled
      continue;
    }
    c->_started = true;
    try {
      c->OnStart();
    } catch (const std::exception& e) {
      _log.Error("OnStart of " + c->_gameObject->Path() + " failed: " + e.what());
    }
  }
  // Components made by OnStart hooks start next frame, after the ones still waiting.
  waiting.insert(waiting.end(), _pendingStart.begin(), _pendingStart.end());
  _pendingStart = std::move(waiting);
}

void World::RunFrameHook(void (Component::*hook)(), bool Component::*skip, const char* what) {
  size_t count = _components.size();  // components added by a hook wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (!c || c->*skip || !c->_started || c->_destroyed || !c->_enabled) continue;
    const GameObject& o = *c->_gameObject;
    if (!o._activeInHierarchy || o._destroyRequested) continue;
    try {
      (c->*hook)();
    } catch (const std::exception& e) {
      _log.Error(std::string(what) + " of " + c->_gameObject->Path() + " failed: " + e.what());
    }
  }
}

void World::RunUpdates() { RunFrameHook(&Component::Update, &Component::_skipUpdate, "Update"); }

void World::RunLateUpdates() { RunFrameHook(&Component::LateUpdate, &Component::_skipLateUpdate, "LateUpdate"); }

void World::BroadcastApplicationPause(bool paused) {
  auto components = _components;
  for (auto* c : components) {
    if (!c || c->_destroyed || !c->_created) continue;
    c->OnApplicationPause(paused);
  }
}

Subscription World::AddDestroyListener(DestroyListener listener) { return _destroyListeners.Add(std::move(listener)); }

}  // namespace Engine
