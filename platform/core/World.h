#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ChildList.h"
#include "platform/core/ComponentList.h"
#include "platform/core/GameObject.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/SlotMap.h"
#include "platform/core/Subscription.h"

namespace Engine {

class ILog;
class ITime;
class RoutineScheduler;
namespace detail {
class GameObjectStore;
}

// What the engine knows of one scene. Objects keep their scene's id.
struct SceneInfo {
  SceneId Id = 0;
  std::string Name;
  std::string Path;
  bool IsLoaded = false;
  ChildList Roots;
};

// Owns every game object and component of the run: the slot map behind handles, the scenes' root
// lists, deferred destruction and the scene-wide finds. Lists come back in "engine order": scenes
// in load order with the persistent objects last, and inside a scene pre-order by sibling index.
class World {
 public:
  static constexpr SceneId PersistentScene = -1;

  World(ILog& log, const ITime& time);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  ILog& Log() const { return _log; }
  const ITime& Time() const { return _time; }
  RoutineScheduler& Routines() { return *_routines; }

  // Objects ----------------------------------------------------------------------------------------
  // A new active object: under `parent` (in the parent's scene), or a root of the active scene.
  GameObject& Create(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; `delaySeconds` of scaled time first when given. Twice does nothing.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component);
  // Frees at once; only for scene unloads and teardown, never from inside frame hooks of the object.
  void DestroyImmediate(GameObject& object);
  // Keeps the object (a root) across single-mode scene loads.
  void KeepAcrossScenes(GameObject& object);
  Object* Lookup(ObjectId id) const;
  // Runs at the end of every frame: frees what Destroy asked for.
  void FlushDestroyed(float deltaTime);

  // Scenes -----------------------------------------------------------------------------------------
  SceneId CreateScene(std::string name, std::string path);
  SceneInfo* GetScene(SceneId id);
  SceneInfo* FindScene(std::string_view name);
  // Loaded scenes in load order (the persistent scene is not among them).
  std::vector<SceneInfo*> LoadedScenes();
  SceneId ActiveScene() const { return _activeScene; }
  void SetActiveScene(SceneId id);
  // Frees every object of the scene at once and forgets the scene.
  void RemoveScene(SceneId id);
  std::vector<GameObject*> GetRootObjects(SceneId id);

  // Finds ------------------------------------------------------------------------------------------
  // The finds by name and tag walk the hierarchy and stop at the first match; the typed finds read
  // the world's list of the type (made on first use, kept as components come and go) instead.
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = false);
  GameObject* FindByName(std::string_view name, bool includeInactive = false);
  GameObject* FindByTag(std::string_view tag);
  std::vector<GameObject*> FindAllByTag(std::string_view tag);
  template <typename T>
  std::vector<T*> FindAll(bool includeInactive = false) {
    std::vector<T*> out;
    const auto& ordered = Ordered(detail::QueryOf<T>());
    out.reserve(ordered.size());
    for (Component* c : ordered)
      if (includeInactive || c->_gameObject->ActiveInHierarchy()) out.push_back(detail::As<T>(*c));
    return out;
  }
  template <typename T>
  T* FindFirst(bool includeInactive = false) {
    for (Component* c : Ordered(detail::QueryOf<T>()))
      if (includeInactive || c->_gameObject->ActiveInHierarchy()) return detail::As<T>(*c);
    return nullptr;
  }
  // The components of type T in engine order, as FindAll has them, until `fn` returns false. `fn`
  // must not add, free or move objects or components.
  template <typename T, typename F>
  void ForEachOfType(F&& fn, bool includeInactive = false) {
    for (Component* c : Ordered(detail::QueryOf<T>()))
      if (includeInactive || c->_gameObject->ActiveInHierarchy())
        if (!fn(*detail::As<T>(*c))) return;
  }
  // The same in creation order, for callers that sort what they get anyway: no hierarchy walk.
  template <typename T, typename F>
  void ForEachOfTypeUnordered(F&& fn, bool includeInactive = false) {
    const ComponentList& members = ListOf(detail::QueryOf<T>()).Members;
    for (std::size_t i = 0, n = members.Slots(); i < n; ++i)
      if (Component* c = members.At(i))
        if (includeInactive || c->_gameObject->ActiveInHierarchy())
          if (!fn(*detail::As<T>(*c))) return;
  }
  // Goes up whenever a component of type T is added or freed.
  template <typename T>
  uint64_t TypeChanges() {
    return ListOf(detail::QueryOf<T>()).Members.Changes();
  }

  // What the interface layout is computed from changed: a reparenting, or a rect setter (which calls
  // this). Lets the layout skip frames where nothing moved.
  void MarkLayoutDirty() { ++_layoutRevision; }
  uint64_t LayoutRevision() const { return _layoutRevision; }

  // Frame steps the engine drives ----------------------------------------------------------------
  void RunPendingStarts();
  void RunUpdates();
  void RunLateUpdates();
  void BroadcastApplicationPause(bool paused);

  // Listeners told when an object is really destroyed (after its OnDestroyed hooks): the DI glue
  // disposes the object's scope here.
  using DestroyListener = std::function<void(GameObject&)>;
  [[nodiscard]] Subscription AddDestroyListener(DestroyListener listener);

  // While a build is open, components added do not run OnCreated/OnEnabled; the builder runs them
  // after injection (see ObjectBuilder).
  void BeginBuild() { ++_buildDepth; }
  void EndBuild() { --_buildDepth; }
  bool IsBuilding() const { return _buildDepth > 0; }
  // Awakes a component made during a build: OnCreated, then OnEnabled when active and enabled.
  void Awake(Component& component);

  // Internal, used by GameObject and Component.
  void RegisterComponent(Component& component);
  void OnHierarchyActiveChanged(GameObject& root, const std::vector<std::pair<GameObject*, bool>>& before);
  // A list for one change of active flags, reused from change to change (a hook may start another
  // change inside one, which gets a list of its own); given back in the order borrowed.
  std::vector<std::pair<GameObject*, bool>>& BorrowActiveStates();
  void ReturnActiveStates();
  void OnComponentEnabledChanged(Component& component, bool wasActive);
  ChildList& SiblingList(GameObject& object);
  // The order of objects changed (made, freed, reparented, moved among siblings, scenes changed).
  void NoteHierarchyChanged() { ++_hierarchyRevision; }
  uint64_t HierarchyRevision() const { return _hierarchyRevision; }
  const ObjectSlots& Slots() const { return _slots; }

 private:
  // The components of one asked-for type: members in creation order, and a view in engine order
  // rebuilt only when the members or the hierarchy changed since.
  struct TypeList {
    detail::TypeQuery* Query = nullptr;
    ComponentList Members;
    std::vector<Component*> Ordered;
    uint64_t OrderedAtChanges = ~uint64_t{0};
    uint64_t OrderedAtHierarchy = 0;
  };
  TypeList& ListOf(detail::TypeQuery& query) {
    const uint32_t index = query.Index();
    if (index < _typeLists.size() && _typeLists[index]) return *_typeLists[index];
    return MakeList(query);
  }
  // The list of a type asked for the first time.
  TypeList& MakeList(detail::TypeQuery& query);
  const std::vector<Component*>& Ordered(detail::TypeQuery& query);
  // Numbers every object by its place in engine order.
  void RefreshOrder();
  void NumberSubtree(GameObject& object, uint32_t& next);
  void ForgetComponent(Component& component);
  void ForgetFromFixedLists(Component& component);
  void ForgetPendingStart(Component& component);
  // From this many components freed together, and an eighth of all, they leave the type lists in one pass.
  static constexpr std::size_t BulkForget = 256;
  void FreeObject(GameObject& object);
  // Keeps removals from squeezing the component lists while many objects go at once: squeezing
  // renumbers every component left, so doing it once afterwards saves touching them again and again.
  class BulkFree;
  void SetPendingStart(std::vector<Component*>& list, bool now);
  struct DelayedDestroy {
    Handle<GameObject> Target;
    float Remaining;
  };

  ObjectId Register(Object& object);
  void Unregister(Object& object);
  void FreeSubtree(GameObject& object);
  template <void (Component::*Hook)(), bool Component::*Skip>
  void RunFrameHook(ComponentList& list, const char* what);
  void Visit(GameObject& o, const std::function<void(GameObject&)>& fn, bool includeInactive);
  template <typename Match>
  GameObject* FindFirstObject(GameObject& o, const Match& match, bool includeInactive);

  ILog& _log;
  const ITime& _time;
  std::unique_ptr<RoutineScheduler> _routines;
  SlotMap<Object*, ObjectId> _slots;
  uint64_t _nextSerial = 1;
  // Every object lives in the store, side by side with those made near it; the scenes' trees own
  // them (the world frees what its scenes hold).
  std::unique_ptr<detail::GameObjectStore> _store;
  ComponentList _components{ComponentList::Kind::All};          // every live component
  ComponentList _updates{ComponentList::Kind::Update};          // started, and not known to lack the hook
  ComponentList _lateUpdates{ComponentList::Kind::LateUpdate};
  std::vector<Component*> _pendingStart;             // nulls: freed before their start
  std::vector<Component*> _startingNow;              // the list RunPendingStarts is going through
  // Set by whatever can make a waiting component ready to start (one added, awoken, activated or
  // enabled): a frame after none of these passes the waiting list by.
  bool _startsDue = true;       // a component waiting before _freshFrom may start now
  std::size_t _freshFrom = 0;  // _pendingStart from here on came since the last run looked
  // Whether `component`, waiting to start, came on where the next run looks only at the fresh ones.
  void NoteStartable(const Component& component);
  std::vector<std::unique_ptr<TypeList>> _typeLists;  // by query index; null where never asked
  std::vector<TypeList*> _askedTypes;                  // the lists in use, in the order first asked
  uint64_t _hierarchyRevision = 1;
  std::vector<std::unique_ptr<std::vector<std::pair<GameObject*, bool>>>> _activeStateLists;
  std::size_t _activeStateListsLent = 0;
  uint64_t _orderRevision = 0;
  uint64_t _layoutRevision = 0;
  std::vector<Handle<GameObject>> _pendingDestroy;
  std::vector<Handle<Component>> _pendingComponentDestroy;
  std::vector<DelayedDestroy> _delayedDestroy;
  std::vector<SceneInfo> _scenes;  // load order
  SceneInfo _persistent;
  SceneId _activeScene = 0;
  SceneId _nextSceneId = 1;
  int _buildDepth = 0;
  ListenerList<GameObject&> _destroyListeners;
};

}  // namespace Engine
