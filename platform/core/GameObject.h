#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/ChildList.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {

using SceneId = int32_t;

class GameObject;

// Hears when an object's transform starts to differ from what its reader last saw: the changed
// flag going up. Told once until the flag is cleared again.
class ITransformObserver {
 public:
  virtual ~ITransformObserver() = default;
  virtual void OnTransformChanged(GameObject& object) = 0;
};

// A named node of a scene: an active flag, a transform in a parent/child hierarchy, and components.
class GameObject final : public Object {
 public:
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  bool IsStatic() const { return _isStatic; }
  void SetStatic(bool isStatic) { _isStatic = isStatic; }
  SceneId Scene() const { return _scene; }

  // Active flags: own, and in the hierarchy (own and every ancestor's).
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Deferred: the object stays usable until the end of the frame.
  bool IsDestroyRequested() const { return _destroyRequested; }

  // Components -----------------------------------------------------------------------------------
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponent(std::move(component));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component);
  // First component of type T (interfaces included), in insertion order.
  template <typename T>
  T* Get() const {
    auto& query = detail::QueryOf<T>();
    for (auto& c : _components) {
      if (c->_destroyed || !query.Matches(*c)) continue;
      return detail::As<T>(*c);
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    auto& query = detail::QueryOf<T>();
    for (auto& c : _components)
      if (!c->_destroyed && query.Matches(*c)) out.push_back(detail::As<T>(*c));
    return out;
  }
  // Pre-order over this object and its descendants.
  template <typename T>
  T* GetInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
  // Nearest on this object or an ancestor.
  template <typename T>
  T* GetInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Hierarchy ------------------------------------------------------------------------------------
  GameObject* Parent() const { return _parent; }
  // Keeps the world placement by default, like moving a node in an editor.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<GameObject*>& Children() const { return _children.Items(); }
  int ChildCount() const { return static_cast<int>(_children.Size()); }
  GameObject* GetChild(int index) const;
  // A direct child by name, or a "/" separated path of names below this object.
  GameObject* Find(std::string_view path) const;
  bool IsDescendantOf(const GameObject& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  GameObject& Root();
  // "Parent/Child" path from the root, for messages.
  std::string Path() const;

  // Transform ------------------------------------------------------------------------------------
  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) {
    _localPosition = p;
    // An object moved every frame is usually a leaf whose flag nobody cleared since: nothing to tell.
    if (_changedFlag && _children.Empty()) {
      _staleWorld |= WorldPosition;
      _unseenWorld |= WorldPosition;
    } else
      MarkChanged(WorldPosition, WorldPosition);
  }
  Quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quat q);
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s);
  // World placement; each is worked out once after a change to the object or an ancestor.
  Vec3 Position() const { return _staleWorld & WorldPosition ? RefreshPosition() : _worldPosition; }
  void SetPosition(Vec3 world);
  Quat Rotation() const { return _staleWorld & WorldRotation ? RefreshRotation() : _worldRotation; }
  void SetRotation(Quat world);
  Vec3 LossyScale() const { return _staleWorld & WorldScale ? RefreshScale() : _worldScale; }
  Vec3 Right() const { return Rotation().Rotate({1, 0, 0}); }
  Vec3 Up() const { return Rotation().Rotate({0, 1, 0}); }
  // Local point to world and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Set by any change of position, rotation or scale; the reader clears it.
  bool ChangedFlag() const { return _changedFlag; }
  void ClearChangedFlag() { _changedFlag = false; }
  // The one observer of the changed flag (the reader that clears it), or none; it must leave before
  // it goes.
  ITransformObserver* TransformObserver() const { return _transformObserver; }
  void SetTransformObserver(ITransformObserver* observer) { _transformObserver = observer; }
  // Which world values a change makes stale.
  enum WorldValue : uint8_t { WorldPosition = 1, WorldRotation = 2, WorldScale = 4, AllWorldValues = 7 };
  // For the one reader that follows every drawn object's place from frame to frame (the renderer),
  // without the changed flag, which is the game's: the world values (WorldValue bits) that may differ
  // from what it saw when it last took them, forgotten as they are taken. All of them at first.
  uint8_t TakeUnseenWorldChanges() {
    const uint8_t changes = _unseenWorld;
    _unseenWorld = 0;
    return changes;
  }

 private:
  friend class World;
  friend class ChildList;
  GameObject() = default;
  // Sets the changed flag here and below; `own` goes stale here and `below` in every descendant.
  void MarkChanged(uint8_t own = AllWorldValues, uint8_t below = AllWorldValues);
  // Work out a stale world value again, keep it and return it.
  Vec3 RefreshPosition() const;
  Quat RefreshRotation() const;
  Vec3 RefreshScale() const;
  void CollectSubtree(std::vector<GameObject*>& out);
  // Recomputes the cached hierarchy flag of this object and its descendants.
  void RefreshActiveInHierarchy();
  // This object and its descendants, each with its active-in-hierarchy flag, in tree order.
  void CollectActiveStates(std::vector<std::pair<GameObject*, bool>>& out);

  // What the frame, finds and destruction read of every object comes first, so that they touch as
  // few cache lines of it as they can; names and tags, read by finds by name and messages, come last.
  GameObject* _parent = nullptr;
  ChildList _children;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;  // cached: own flag and every ancestor's
  bool _destroyRequested = false;
  bool _changedFlag = false;
  bool _isStatic = false;
  mutable uint8_t _staleWorld = AllWorldValues;  // which of the world values below are stale
  uint8_t _unseenWorld = AllWorldValues;         // see TakeUnseenWorldChanges
  SceneId _scene = 0;
  uint32_t _order = 0;       // place in engine order, as the world last numbered it
  uint32_t _siblingSlot = 0;  // place in the list of siblings it is in (see ChildList)
  int _layer = 0;
  Vec3 _localPosition;
  Quat _localRotation;
  Vec3 _localScale{1, 1, 1};
  // World values as last worked out.
  mutable Vec3 _worldPosition;
  mutable Quat _worldRotation;
  mutable Vec3 _worldScale{1, 1, 1};
  ITransformObserver* _transformObserver = nullptr;
  std::string _name;
  std::string _tag;
};

template <typename T>
T* GameObject::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (auto* t = Get<T>()) return t;
  for (auto* child : _children) {
    if (!includeInactive && !child->_activeSelf) continue;
    if (auto* t = child->GetInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  auto mine = GetAll<T>();
  out.insert(out.end(), mine.begin(), mine.end());
  for (auto* child : _children) {
    if (!includeInactive && !child->_activeSelf) continue;
    auto theirs = child->GetAllInChildren<T>(includeInactive);
    out.insert(out.end(), theirs.begin(), theirs.end());
  }
  return out;
}

}  // namespace Engine
