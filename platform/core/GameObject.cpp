#include "platform/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/World.h"

namespace Engine {

void GameObject::RefreshActiveInHierarchy() {
  _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  for (auto* c : _children) c->RefreshActiveInHierarchy();
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (auto* c : _children) c->CollectSubtree(out);
}

void GameObject::CollectActiveStates(std::vector<std::pair<GameObject*, bool>>& out) {
  out.emplace_back(this, _activeInHierarchy);
  for (auto* c : _children) c->CollectActiveStates(out);
}

namespace {
// Borrows one of the world's lists for a change of the hierarchy's active flags, and gives it back
// however the change ends (a hook may throw).
class BorrowedActiveStates {
 public:
  explicit BorrowedActiveStates(World& world) : _world(world), _list(world.BorrowActiveStates()) {}
  ~BorrowedActiveStates() { _world.ReturnActiveStates(); }
  BorrowedActiveStates(const BorrowedActiveStates&) = delete;
  BorrowedActiveStates& operator=(const BorrowedActiveStates&) = delete;
  std::vector<std::pair<GameObject*, bool>>& List() const { return _list; }

 private:
  World& _world;
  std::vector<std::pair<GameObject*, bool>>& _list;
};
}  // namespace

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Under an inactive parent the whole subtree stays inactive: only the own flag changes.
  if (_parent && !_parent->_activeInHierarchy) {
    _activeSelf = active;
    return;
  }
  World& world = GetWorld();
  BorrowedActiveStates before(world);
  CollectActiveStates(before.List());
  _activeSelf = active;
  RefreshActiveInHierarchy();
  world.OnHierarchyActiveChanged(*this, before.List());
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref._gameObject = this;
  _components.push_back(std::move(component));
  GetWorld().RegisterComponent(ref);
  return ref;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  for (GameObject* p = parent; p; p = p->_parent)
    if (p == this) throw std::invalid_argument("Cannot parent " + Path() + " under its own descendant");
  Vec3 worldPos = Position();
  Quat worldRot = Rotation();
  Vec3 worldScale = LossyScale();
  std::vector<std::pair<GameObject*, bool>> before;
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  for (auto* o : subtree) before.emplace_back(o, o->ActiveInHierarchy());

  GetWorld().SiblingList(*this).Remove(*this);
  _parent = parent;
  MarkChanged();  // the world values hang on the new parent from here on
  if (parent) {
    // A child always lives in its parent's scene.
    SceneId scene = parent->_scene;
    for (auto* o : subtree) o->_scene = scene;
  }
  GetWorld().SiblingList(*this).Append(*this);
  GetWorld().NoteHierarchyChanged();
  GetWorld().MarkLayoutDirty();

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    if (parent) {
      Vec3 ps = parent->LossyScale();
      auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
      _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      _localScale = worldScale;
    }
  }
  MarkChanged();
  RefreshActiveInHierarchy();
  GetWorld().OnHierarchyActiveChanged(*this, before);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount())
    throw std::out_of_range("Child index " + std::to_string(index) + " out of range on " + Path());
  return _children.Items()[static_cast<size_t>(index)];
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* c : current->_children)
      if (c->_name == part && !c->_destroyRequested) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(current == this ? nullptr : current);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->_parent)
    if (o == &ancestor) return true;
  return false;
}

int GameObject::SiblingIndex() const {
  return static_cast<int>(GetWorld().SiblingList(const_cast<GameObject&>(*this)).IndexOf(*this));
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = GetWorld().SiblingList(*this);
  list.Remove(*this);
  list.Insert(static_cast<std::size_t>(std::max(index, 0)), *this);
  GetWorld().NoteHierarchyChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(GetWorld().SiblingList(*this).Size())); }

GameObject& GameObject::Root() {
  GameObject* o = this;
  while (o->_parent) o = o->_parent;
  return *o;
}

std::string GameObject::Path() const {
  std::string path = _name;
  for (const GameObject* o = _parent; o; o = o->_parent) path = o->_name + "/" + path;
  return path;
}

void GameObject::MarkChanged(uint8_t own, uint8_t below) {
  _staleWorld |= own;
  _unseenWorld |= own;
  if (!_changedFlag) {
    _changedFlag = true;
    if (_transformObserver) _transformObserver->OnTransformChanged(*this);
  }
  for (auto* c : _children) c->MarkChanged(below, below);
}

void GameObject::SetLocalRotation(Quat q) {
  _localRotation = q;
  MarkChanged(WorldRotation, WorldPosition | WorldRotation);
}

void GameObject::SetLocalScale(Vec3 s) {
  _localScale = s;
  MarkChanged(WorldScale, WorldPosition | WorldScale);
}

namespace {
// Most objects are not turned; the rotation then comes to v plus zeros, without the call.
Vec3 Turn(const Quat& q, Vec3 v) {
  if (q.x == 0 && q.y == 0 && q.z == 0) return {v.x + 0.0f, v.y + 0.0f, v.z + 0.0f};
  return q.Rotate(v);
}
}  // namespace

Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const GameObject* o = this; o; o = o->_parent)
    p = Turn(o->_localRotation, Scale(p, o->_localScale)) + o->_localPosition;
  return p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  // The outermost ancestor's move, turn and scale are undone first; the recursion walks up the
  // chain without a list of it (a flight asks this of its parent every frame).
  Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
  p = Turn(_localRotation.Inverse(), p - _localPosition);
  // Most objects keep their template's unit scale, and dividing by 1 changes nothing.
  if (_localScale == Vec3{1, 1, 1}) return p;
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

// The cached values are worked out exactly as they would be without the cache, so reading them
// gives the same numbers whether or not anything was read before.
Vec3 GameObject::RefreshPosition() const {
  // As the parent's TransformPoint has it, without the call.
  Vec3 p = _localPosition;
  for (const GameObject* o = _parent; o; o = o->_parent)
    p = Turn(o->_localRotation, Scale(p, o->_localScale)) + o->_localPosition;
  _worldPosition = p;
  _staleWorld &= static_cast<uint8_t>(~WorldPosition);
  return _worldPosition;
}

void GameObject::SetPosition(Vec3 world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
  MarkChanged(WorldPosition, WorldPosition);
}

Quat GameObject::RefreshRotation() const {
  _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
  _staleWorld &= static_cast<uint8_t>(~WorldRotation);
  return _worldRotation;
}

void GameObject::SetRotation(Quat world) {
  _localRotation = _parent ? _parent->Rotation().Inverse() * world : world;
  MarkChanged(WorldRotation, WorldPosition | WorldRotation);
}

Vec3 GameObject::RefreshScale() const {
  _worldScale = _parent ? Scale(_parent->LossyScale(), _localScale) : _localScale;
  _staleWorld &= static_cast<uint8_t>(~WorldScale);
  return _worldScale;
}

}  // namespace Engine
