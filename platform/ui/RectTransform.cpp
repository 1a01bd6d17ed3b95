/*
 * Turns anchors, pivot, size and anchored position into the object's local position, and works out
 * its rect from the parent's, up the tree. Place writes the position and remembers it with the
 * parent and the parent's rect; a later difference from that record means something else moved the
 * object. Most setters therefore run Adopt, change their field, then Place, so an outside move is
 * taken into the anchored position before the values it is measured with change. Rects are cached
 * under a stamp of world counters, which is why size changes must mark the layout dirty.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace UI {

namespace {
Engine::Vec2 Lerp(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
// An object with no parent gets the default id, so moving to or from the top level counts as a
// change of parent too.
Engine::ObjectId ParentId(const Engine::GameObject& object) {
  return object.Parent() ? object.Parent()->Id() : Engine::ObjectId{};
}
}  // namespace

bool RectTransform::IsDrivenByCanvas() const {
  auto* canvas = GetGameObject().Get<Canvas>();
  return canvas && canvas->IsRootCanvas();
}

// Only the direct parent is asked; a rect further up is not looked for.
Engine::Rect RectTransform::ParentRect() const {
  auto* parent = GetGameObject().Parent();
  if (parent)
    if (auto* rect = parent->Get<RectTransform>()) return rect->GetRect();
  return {};
}

Engine::Vec2 RectTransform::Size() const {
  if (IsDrivenByCanvas()) {
    return GetGameObject().Get<Canvas>()->CanvasSize();
  }
  // Parent width 400, anchors 0.25 to 0.75 and a size delta of -20 give 400 × 0.5 - 20 = 180.
  Engine::Rect parent = ParentRect();
  return {parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
          parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

RectTransform::LayoutStamp RectTransform::CurrentStamp() const {
  auto& world = GetWorld();
  return {world.LayoutRevision(), world.TypeChanges<RectTransform>(), world.TypeChanges<Canvas>()};
}

// A miss asks the parent through Size, which uses the parent's own cache in turn, so one change
// costs each rect on the chain one computation.
Engine::Rect RectTransform::GetRect() const {
  LayoutStamp now = CurrentStamp();
  if (now == _rectStamp) return _rect;
  Engine::Vec2 size = Size();
  // The pivot is the origin: size 200 × 50 with pivot (0.5, 0) starts at x -100, y 0.
  _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
  _rectStamp = now;
  return _rect;
}

Engine::Vec2 RectTransform::ReferencePoint(Engine::Rect parentRect) const {
  Engine::Vec2 a = Lerp(_anchorMin, _anchorMax, _pivot);
  return {parentRect.x + a.x * parentRect.width, parentRect.y + a.y * parentRect.height};
}

// The comparison can be exact because Place keeps the very values it wrote. A change of z does not
// count, and a new parent is left to Place.
bool RectTransform::MovedFromOutside() const {
  if (!_placed || ParentId(GetGameObject()) != _placedParent) return false;
  Engine::Vec3 local = GetGameObject().LocalPosition();
  return local.x != _placedAt.x || local.y != _placedAt.y;
}

// Measured in the parent rect of the last Place, not today's, so a resize in between is not
// mistaken for part of the move. With the reference point at 50, an object moved from 60 to 75 now
// has 25 instead of 10.
Engine::Vec2 RectTransform::AnchoredPosition() const {
  if (!MovedFromOutside()) return _anchoredPosition;
  return GetGameObject().LocalPosition().XY() - ReferencePoint(_placedParentRect);
}

void RectTransform::Adopt() {
  if (MovedFromOutside()) _anchoredPosition = AnchoredPosition();
}

void RectTransform::Place() {
  if (IsDrivenByCanvas()) return;  // the canvas places itself on the screen
  auto& object = GetGameObject();
  Engine::Rect parentRect = ParentRect();
  Engine::ObjectId parent = ParentId(object);
  Engine::Vec3 local = object.LocalPosition();
  // Moved to another parent: it stays where the move left it.
  if (_placed && parent != _placedParent) _anchoredPosition = local.XY() - ReferencePoint(parentRect);
  // Only x and y are driven; z is carried over. An object already in the right place is not
  // written again.
  Engine::Vec2 at = ReferencePoint(parentRect) + _anchoredPosition;
  if (local.x != at.x || local.y != at.y) object.SetLocalPosition({at.x, at.y, local.z});
  _placed = true;
  _placedAt = at;
  _placedParentRect = parentRect;
  _placedParent = parent;
}

// Adopt has to come first, or Place would put an object moved by a tween back where it was.
void RectTransform::ApplyLayout() {
  Adopt();
  Place();
}

void RectTransform::SetAnchorMin(Engine::Vec2 anchor) {
  Adopt();
  _anchorMin = anchor;
  Place();
  GetWorld().MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(Engine::Vec2 anchor) {
  Adopt();
  _anchorMax = anchor;
  Place();
  GetWorld().MarkLayoutDirty();
}

void RectTransform::SetPivot(Engine::Vec2 pivot) {
  Adopt();
  _pivot = pivot;
  Place();
  GetWorld().MarkLayoutDirty();
}

// With stretched anchors a new pivot shifts the reference point and so the object. Putting the
// position back then reads as an outside move, which the next Adopt turns into the anchored
// position.
void RectTransform::SetPivotKeepingPosition(Engine::Vec2 pivot) {
  Engine::GameObject& object = GetGameObject();
  const Engine::Vec3 at = object.Position();
  SetPivot(pivot);
  object.SetPosition(at);
}

void RectTransform::SetAnchoredPosition(Engine::Vec2 position) {
  Adopt();
  _anchoredPosition = position;
  Place();
  // A move sizes no rect, so the layout needs running again only where a row or column owns the
  // place: a bar's arrow sliding every frame then costs no layout.
  auto* parent = GetGameObject().Parent();
  if (parent && parent->Get<LayoutGroup>()) GetWorld().MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(Engine::Vec2 sizeDelta) {
  Adopt();
  _sizeDelta = sizeDelta;
  Place();
  GetWorld().MarkLayoutDirty();
}

void RectTransform::Set(Engine::Vec2 anchorMin, Engine::Vec2 anchorMax, Engine::Vec2 pivot,
                        Engine::Vec2 anchoredPosition, Engine::Vec2 sizeDelta) {
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  _pivot = pivot;
  _anchoredPosition = anchoredPosition;
  _sizeDelta = sizeDelta;
  // Forgets the last placement, so that Place cannot see a new parent and replace the given
  // anchored position with the object's old spot.
  _placed = false;
  Place();
  GetWorld().MarkLayoutDirty();
}

std::array<Engine::Vec3, 4> RectTransform::WorldCorners() const {
  Engine::Rect r = GetRect();
  std::array<Engine::Vec3, 4> corners{
      {{r.x, r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.y, 0}}};
  // The four corners go up the chain of placements together, each step worked out exactly as
  // TransformPoint works it: one walk of a deep interface tree instead of four.
  for (const Engine::GameObject* o = &GetGameObject(); o; o = o->Parent()) {
    const Engine::Quat turn = o->LocalRotation();
    const Engine::Vec3 scale = o->LocalScale(), move = o->LocalPosition();
    // A quaternion with no x, y or z part turns nothing, so the rotation is skipped; adding 0
    // makes a negative zero positive.
    const bool turned = turn.x != 0 || turn.y != 0 || turn.z != 0;
    for (auto& p : corners) {
      const Engine::Vec3 scaled = Scale(p, scale);
      p = (turned ? turn.Rotate(scaled) : Engine::Vec3{scaled.x + 0.0f, scaled.y + 0.0f, scaled.z + 0.0f}) + move;
    }
  }
  return corners;
}

// Rotation or a negative scale can make any corner the outermost, so all four are compared: a 100
// × 100 square turned by 45 degrees gives bounds about 141 wide.
Engine::Rect RectTransform::WorldRect() const {
  auto c = WorldCorners();
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (auto& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace UI
