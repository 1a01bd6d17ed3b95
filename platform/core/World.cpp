#include "platform/core/World.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace Engine {

namespace detail {
// Room for game objects, taken in blocks so that objects made together lie together (a scene's walk
// then reads memory in order) and making or freeing one costs no trip to the heap. A freed room is
// the first taken again.
class GameObjectStore {
 public:
  void* Take() {
    if (!_free.empty()) {
      void* room = _free.back();
      _free.pop_back();
      return room;
    }
    if (_usedInLast == BlockSize || _blocks.empty()) {
      _blocks.push_back(std::make_unique<Room[]>(BlockSize));
      _usedInLast = 0;
    }
    return &_blocks.back()[_usedInLast++];
  }
  void Give(void* room) { _free.push_back(room); }

 private:
  static constexpr std::size_t BlockSize = 64;
  struct alignas(GameObject) Room {
    unsigned char Bytes[sizeof(GameObject)];
  };
  std::vector<std::unique_ptr<Room[]>> _blocks;
  std::size_t _usedInLast = 0;
  std::vector<void*> _free;
};
}  // namespace detail

// Holds every component list still while it lives; the last hold out squeezes each list once.
class World::BulkFree {
 public:
  explicit BulkFree(World& world) : _world(world), _types(world._askedTypes.size()) {
    _world._components.Hold();
    _world._updates.Hold();
    _world._lateUpdates.Hold();
    for (std::size_t i = 0; i < _types; ++i) _world._askedTypes[i]->Members.Hold();
  }
  ~BulkFree() {
    // Lists first asked for meanwhile were never held.
    for (std::size_t i = 0; i < _types; ++i) _world._askedTypes[i]->Members.Release();
    _world._lateUpdates.Release();
    _world._updates.Release();
    _world._components.Release();
  }
  BulkFree(const BulkFree&) = delete;
  BulkFree& operator=(const BulkFree&) = delete;

 private:
  World& _world;
  std::size_t _types;
};

World::World(ILog& log, const ITime& time)
    : _log(log),
      _time(time),
      _routines(std::make_unique<RoutineScheduler>(time, log)),
      _store(std::make_unique<detail::GameObjectStore>()) {
  _persistent.Id = PersistentScene;
  _persistent.Name = "DontDestroyOnLoad";
  _persistent.IsLoaded = true;
}

World::~World() {
  // Routines first: their frames may hold handles into the world. The scheduler itself stays until
  // the objects are gone, as the services freed with them still stop theirs.
  _routines->Close();
  for (auto& s : _scenes) {
    std::vector<GameObject*> roots = s.Roots.Items();
    for (auto* r : roots) FreeSubtree(*r);
  }
  std::vector<GameObject*> roots = _persistent.Roots.Items();
  for (auto* r : roots) FreeSubtree(*r);
}

ObjectId World::Register(Object& object) {
  object._world = this;
  object._id = _slots.Insert(&object);
  object._serial = _nextSerial++;
  return object._id;
}

void World::Unregister(Object& object) {
  // The id names this object for as long as its generation is current: no need to read the slot.
  _slots.Erase(object._id);
}

Object* LookupObject(const World* world, ObjectId id) { return world ? world->Lookup(id) : nullptr; }

const ObjectSlots& SlotsOf(const World& world) { return world.Slots(); }

Object* World::Lookup(ObjectId id) const {
  Object* const* slot = _slots.Get(id);
  return slot ? *slot : nullptr;
}

GameObject& World::Create(std::string name, GameObject* parent) {
  GameObject& object = *::new (_store->Take()) GameObject();
  Register(object);
  object._name = std::move(name);
  object._parent = parent;
  object._activeInHierarchy = !parent || parent->_activeInHierarchy;
  if (parent) {
    object._scene = parent->_scene;
    parent->_children.Append(object);
  } else {
    if (_activeScene == 0 && _scenes.empty()) {
      // Objects made before any scene exists go to an untitled scene, as in an empty editor.
      SetActiveScene(CreateScene("Untitled", ""));
    }
    object._scene = _activeScene;
    SiblingList(object).Append(object);
  }
  NoteHierarchyChanged();
  return object;
}

ChildList& World::SiblingList(GameObject& object) {
  if (object._parent) return object._parent->_children;
  if (object._scene == PersistentScene) return _persistent.Roots;
  if (auto* s = GetScene(object._scene)) return s->Roots;
  throw std::logic_error("Object " + object.Path() + " belongs to no scene");
}

void World::RegisterComponent(Component& component) {
  Register(component);
  component._typeId = detail::ComponentTypeId(typeid(component));
  _components.Add(component);
  for (TypeList* list : _askedTypes)
    if (list->Query->Matches(component)) list->Members.Add(component);
  component._pendingIndex = static_cast<int32_t>(_pendingStart.size());
  component._pendingNow = false;
  _pendingStart.push_back(&component);
  if (!IsBuilding()) Awake(component);
}

World::TypeList& World::MakeList(detail::TypeQuery& query) {
  uint32_t index = query.Index();
  if (index >= _typeLists.size()) _typeLists.resize(index + 1);
  auto& list = _typeLists[index];
  if (!list) {
    // First asked for: every live component is tested once, in creation order.
    list = std::make_unique<TypeList>();
    list->Query = &query;
    for (std::size_t i = 0, n = _components.Slots(); i < n; ++i)
      if (Component* c = _components.At(i))
        if (query.Matches(*c)) list->Members.Add(*c);
    _askedTypes.push_back(list.get());
  }
  return *list;
}

const std::vector<Component*>& World::Ordered(detail::TypeQuery& query) {
  TypeList& list = ListOf(query);
  if (list.OrderedAtChanges == list.Members.Changes() && list.OrderedAtHierarchy == _hierarchyRevision)
    return list.Ordered;
  if (_orderRevision != _hierarchyRevision) RefreshOrder();
  list.Ordered.clear();
  list.Ordered.reserve(list.Members.Size());
  for (std::size_t i = 0, n = list.Members.Slots(); i < n; ++i)
    if (Component* c = list.Members.At(i)) list.Ordered.push_back(c);
  // Members come in creation order, which is also the order of components on one object, so a
  // stable sort by the object's place gives engine order.
  std::stable_sort(list.Ordered.begin(), list.Ordered.end(), [](const Component* a, const Component* b) {
    return a->_gameObject->_order < b->_gameObject->_order;
  });
  list.OrderedAtChanges = list.Members.Changes();
  list.OrderedAtHierarchy = _hierarchyRevision;
  return list.Ordered;
}

void World::NumberSubtree(GameObject& object, uint32_t& next) {
  object._order = next++;
  for (GameObject* child : object._children) NumberSubtree(*child, next);
}

void World::RefreshOrder() {
  uint32_t next = 0;
  for (auto& scene : _scenes)
    for (GameObject* root : scene.Roots) NumberSubtree(*root, next);
  for (GameObject* root : _persistent.Roots) NumberSubtree(*root, next);
  _orderRevision = _hierarchyRevision;
}

void World::ForgetComponent(Component& component) {
  ForgetFromFixedLists(component);
  for (TypeList* list : _askedTypes)
    if (list->Query->Matches(component)) list->Members.Remove(component);
}

void World::ForgetFromFixedLists(Component& component) {
  _components.Remove(component);
  _updates.Remove(component);
  _lateUpdates.Remove(component);
  ForgetPendingStart(component);
}

void World::ForgetPendingStart(Component& component) {
  if (component._pendingIndex >= 0) {
    auto& pending = component._pendingNow ? _startingNow : _pendingStart;
    pending[static_cast<std::size_t>(component._pendingIndex)] = nullptr;
    component._pendingIndex = -1;
  }
}

void World::Awake(Component& component) {
  if (component._created || component._destroyed) return;
  if (!component._gameObject->ActiveInHierarchy()) return;  // awakes when first activated
  component._created = true;
  NoteStartable(component);
  component.OnCreated();
  if (component.IsActiveAndEnabled()) component.OnEnabled();
}

std::vector<std::pair<GameObject*, bool>>& World::BorrowActiveStates() {
  if (_activeStateListsLent == _activeStateLists.size())
    _activeStateLists.push_back(std::make_unique<std::vector<std::pair<GameObject*, bool>>>());
  auto& list = *_activeStateLists[_activeStateListsLent++];
  list.clear();
  return list;
}

void World::ReturnActiveStates() { --_activeStateListsLent; }

void World::OnHierarchyActiveChanged(GameObject&, const std::vector<std::pair<GameObject*, bool>>& before) {
  // The starts are due again only where a component still waiting to start came on: windows and
  // effects switched on and off all the time then cost no walk of everything still waiting.
  for (auto& [object, wasActive] : before) {
    bool isActive = object->ActiveInHierarchy();
    if (wasActive == isActive) continue;
    // Only the components there now: a hook may add more, and those are appended (components
    // leave an object only at the end of a frame).
    const std::size_t count = object->_components.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = object->_components[i].get();
      if (c->_destroyed) continue;
      if (isActive) {
        NoteStartable(*c);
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
  if (isActive) NoteStartable(component);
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
  // Most objects destroyed in numbers have no children: no list of the subtree for them.
  if (object._children.Empty()) {
    object._destroyRequested = true;
  } else {
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    for (auto* o : subtree) o->_destroyRequested = true;
  }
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
  SiblingList(object).Remove(object);
  std::vector<GameObject*> subtree;
  object.CollectSubtree(subtree);
  for (auto* o : subtree) o->_scene = PersistentScene;
  _persistent.Roots.Append(object);
  NoteHierarchyChanged();
}

void World::FreeSubtree(GameObject& object) {
  BulkFree hold(*this);
  // A leaf (the usual case when objects go one by one) is its own subtree, without a list.
  std::vector<GameObject*> collected;
  GameObject* leaf[1] = {&object};
  std::span<GameObject* const> subtree(leaf);
  if (!object._children.Empty()) {
    object.CollectSubtree(collected);
    subtree = collected;
  }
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
  // 4. Free. Only the subtree's root leaves a list of siblings: the rest go with it.
  (object._parent ? object._parent->_children : SiblingList(object)).Remove(object);
  NoteHierarchyChanged();
  // The fixed lists drop a component in one step each. The type lists search by serial, so for many
  // at once (a scene's worth) one pass over each list beats a search per component.
  std::size_t count = 0;
  for (auto* o : subtree) count += o->_components.size();
  bool inBulk = count >= BulkForget && count * 8 >= _components.Size();
  std::vector<uint64_t> serials;
  if (inBulk) serials.reserve(count);
  // Slots are given back in the order they were taken (an object, then its components), so the
  // next build takes them in an order that walks the slot table instead of jumping about it.
  for (auto* o : subtree) {
    Unregister(*o);
    for (auto& c : o->_components) {
      if (c->_destroyed) continue;  // one freed alone earlier is forgotten already
      c->_destroyed = true;
      Unregister(*c);
      if (inBulk) {
        ForgetFromFixedLists(*c);
        serials.push_back(c->CreationSerial());
      } else {
        ForgetComponent(*c);
      }
    }
  }
  if (inBulk && !_askedTypes.empty()) {
    // Pre-order usually meets components in creation order already.
    if (!std::is_sorted(serials.begin(), serials.end())) std::sort(serials.begin(), serials.end());
    for (TypeList* list : _askedTypes) list->Members.RemoveSorted(serials);
  }
  for (auto* o : subtree) FreeObject(*o);
}

void World::FreeObject(GameObject& object) {
  object.~GameObject();
  _store->Give(&object);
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
      ForgetComponent(*c);
      auto& list = c->_gameObject->_components;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    auto objects = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    for (auto& h : objects)
      if (auto* o = h.Get()) FreeSubtree(*o);
  }
}

SceneId World::CreateScene(std::string name, std::string path) {
  SceneInfo info;
  info.Id = _nextSceneId++;
  info.Name = std::move(name);
  info.Path = std::move(path);
  info.IsLoaded = true;
  _scenes.push_back(std::move(info));
  NoteHierarchyChanged();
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
  std::vector<GameObject*> roots = scene->Roots.Items();
  {
    BulkFree hold(*this);
    for (auto* r : roots) FreeSubtree(*r);
  }
  _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(), [id](const SceneInfo& s) { return s.Id == id; }),
                _scenes.end());
  NoteHierarchyChanged();
  if (_activeScene == id) _activeScene = _scenes.empty() ? 0 : _scenes.front().Id;
}

std::vector<GameObject*> World::GetRootObjects(SceneId id) {
  auto* s = GetScene(id);
  return s ? s->Roots.Items() : std::vector<GameObject*>{};
}

void World::Visit(GameObject& o, const std::function<void(GameObject&)>& fn, bool includeInactive) {
  if (!includeInactive && !o._activeSelf) return;
  fn(o);
  std::vector<GameObject*> children = o._children.Items();  // a visitor may change the hierarchy
  for (auto* c : children) Visit(*c, fn, includeInactive);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
  std::vector<GameObject*> roots;
  for (auto& s : _scenes) roots.insert(roots.end(), s.Roots.begin(), s.Roots.end());
  roots.insert(roots.end(), _persistent.Roots.begin(), _persistent.Roots.end());
  for (auto* r : roots) Visit(*r, fn, includeInactive);
}

template <typename Match>
GameObject* World::FindFirstObject(GameObject& o, const Match& match, bool includeInactive) {
  if (!includeInactive && !o._activeSelf) return nullptr;
  if (match(o)) return &o;
  // Nothing runs between here and the answer, so the children are walked as they are.
  for (GameObject* child : o._children)
    if (GameObject* found = FindFirstObject(*child, match, includeInactive)) return found;
  return nullptr;
}

GameObject* World::FindByName(std::string_view name, bool includeInactive) {
  auto match = [name](const GameObject& o) { return o._name == name; };
  for (auto& s : _scenes)
    for (GameObject* root : s.Roots)
      if (GameObject* found = FindFirstObject(*root, match, includeInactive)) return found;
  for (GameObject* root : _persistent.Roots)
    if (GameObject* found = FindFirstObject(*root, match, includeInactive)) return found;
  return nullptr;
}

GameObject* World::FindByTag(std::string_view tag) {
  auto match = [tag](const GameObject& o) { return o._tag == tag; };
  for (auto& s : _scenes)
    for (GameObject* root : s.Roots)
      if (GameObject* found = FindFirstObject(*root, match, false)) return found;
  for (GameObject* root : _persistent.Roots)
    if (GameObject* found = FindFirstObject(*root, match, false)) return found;
  return nullptr;
}

std::vector<GameObject*> World::FindAllByTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o._tag == tag) out.push_back(&o);
  });
  return out;
}

void World::SetPendingStart(std::vector<Component*>& list, bool now) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Component* c = list[i]) {
      c->_pendingIndex = static_cast<int32_t>(i);
      c->_pendingNow = now;
    }
}

void World::NoteStartable(const Component& component) {
  if (component._pendingIndex < 0) return;
  if (component._pendingNow || static_cast<std::size_t>(component._pendingIndex) < _freshFrom) _startsDue = true;
}

void World::RunPendingStarts() {
  // The components still waiting before _freshFrom are inactive or disabled, and none has changed
  // since the last run: when none came on, only the ones added since are looked at, so a level
  // making effects all the time walks no list of every window part still waiting.
  const std::size_t from = _startsDue ? 0 : std::min(_freshFrom, _pendingStart.size());
  if (from == _pendingStart.size()) return;
  _startsDue = false;
  // The list being run stays where a component freed by a hook can clear its own slot in it.
  _startingNow.assign(_pendingStart.begin() + static_cast<std::ptrdiff_t>(from), _pendingStart.end());
  _pendingStart.resize(from);
  SetPendingStart(_startingNow, true);
  for (std::size_t i = 0; i < _startingNow.size(); ++i) {
    Component* c = _startingNow[i];
    if (!c) continue;
    if (c->_destroyed || c->_started) {
      _startingNow[i] = nullptr;
      c->_pendingIndex = -1;
      continue;
    }
    // One not active and enabled yet stays in its slot: it starts once it is.
    if (!c->_created || !c->IsActiveAndEnabled()) continue;
    _startingNow[i] = nullptr;
    c->_pendingIndex = -1;
    c->_started = true;
    if (!c->_skipUpdate) _updates.Add(*c);
    if (!c->_skipLateUpdate) _lateUpdates.Add(*c);
    try {
      c->OnStart();
    } catch (const std::exception& e) {
      _log.Error("OnStart of " + c->_gameObject->Path() + " failed: " + e.what());
    }
  }
  // Components made by OnStart hooks start next frame, after the ones still waiting; the ones
  // waiting from before keep their slots (and a full run packs them).
  std::vector<Component*> next;
  next.reserve(_startingNow.size() + _pendingStart.size() - from);
  for (Component* c : _startingNow)
    if (c) next.push_back(c);
  const std::size_t waiting = from + next.size();
  for (std::size_t i = from; i < _pendingStart.size(); ++i)
    if (Component* c = _pendingStart[i]) next.push_back(c);
  _startingNow.clear();
  _pendingStart.resize(from);
  _pendingStart.insert(_pendingStart.end(), next.begin(), next.end());
  for (std::size_t i = from; i < _pendingStart.size(); ++i) {
    _pendingStart[i]->_pendingIndex = static_cast<int32_t>(i);
    _pendingStart[i]->_pendingNow = false;
  }
  _freshFrom = waiting;
}

namespace {
constexpr std::size_t WalkAhead = 8;
constexpr std::size_t ReadAheadFrom = 4096;
}  // namespace

template <void (Component::*Hook)(), bool Component::*Skip>
void World::RunFrameHook(ComponentList& list, const char* what) {
  // Only started components are listed, and starts happen in their own step, so nothing joins the
  // list during the walk; a component freed meanwhile leaves a hole.
  ComponentList::Walk walk(list);
  const std::size_t count = list.Slots();
  // A big level's components and objects do not stay in the cache from one frame to the next: they
  // are asked for from memory a few steps before they are read, the component first, then its
  // object's flags. A small level's stay, and reading ahead would only cost it.
  const bool readAhead = count >= ReadAheadFrom;
  for (std::size_t i = 0; i < count; ++i) {
    if (readAhead) {
      if (i + 2 * WalkAhead < count)
        if (const Component* later = list.At(i + 2 * WalkAhead)) __builtin_prefetch(later);
      if (i + WalkAhead < count)
        if (const Component* next = list.At(i + WalkAhead)) __builtin_prefetch(&next->_gameObject->_activeInHierarchy);
    }
    Component* c = list.At(i);
    if (!c || c->_destroyed || !c->_enabled) continue;
    const GameObject& o = *c->_gameObject;
    if (!o._activeInHierarchy || o._destroyRequested) continue;
    try {
      // Named, not through a pointer to member: the call is a plain virtual call.
      if constexpr (Hook == &Component::Update)
        c->Update();
      else
        c->LateUpdate();
    } catch (const std::exception& e) {
      _log.Error(std::string(what) + " of " + c->_gameObject->Path() + " failed: " + e.what());
    }
    // The base hook only marks the component as lacking it: it leaves the list for good.
    if (list.At(i) == c && c->*Skip) list.Remove(*c);
  }
}

void World::RunUpdates() { RunFrameHook<&Component::Update, &Component::_skipUpdate>(_updates, "Update"); }

void World::RunLateUpdates() {
  RunFrameHook<&Component::LateUpdate, &Component::_skipLateUpdate>(_lateUpdates, "LateUpdate");
}

void World::BroadcastApplicationPause(bool paused) {
  std::vector<Component*> components;
  components.reserve(_components.Size());
  for (std::size_t i = 0, n = _components.Slots(); i < n; ++i)
    if (Component* c = _components.At(i)) components.push_back(c);
  for (auto* c : components) {
    if (!c || c->_destroyed || !c->_created) continue;
    c->OnApplicationPause(paused);
  }
}

Subscription World::AddDestroyListener(DestroyListener listener) { return _destroyListeners.Add(std::move(listener)); }

}  // namespace Engine
