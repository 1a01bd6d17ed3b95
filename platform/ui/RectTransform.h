#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace UI {

// An interface element's rectangle, placed by anchors in its parent's rectangle.
// Size = parent size × (anchorMax − anchorMin) + sizeDelta. The pivot's local position = the anchor
// reference point (anchorMin..anchorMax interpolated by the pivot, in the parent's rect) + anchoredPosition.
// The object's transform holds the result, so its world position is screen pixels on an overlay
// canvas. The rect of a root canvas's own element is the screen.
// Moving the object from outside (a tween, SetPosition) is kept: the anchored position follows it.
class RectTransform : public Engine::Component {
 public:
  Engine::Vec2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Engine::Vec2 anchor);
  Engine::Vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Engine::Vec2 anchor);
  Engine::Vec2 Pivot() const { return _pivot; }
  // Keeps the anchored position, so the rect moves around the new pivot.
  void SetPivot(Engine::Vec2 pivot);
  // Keeps the object's world position instead: the rect moves so that the new pivot stands where the
  // old one stood (a bubble whose tail must stay on its anchor).
  void SetPivotKeepingPosition(Engine::Vec2 pivot);
  Engine::Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Engine::Vec2 position);
  Engine::Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Engine::Vec2 sizeDelta);
  // Sets all five at once without placing the object in between (for loaders).
  void Set(Engine::Vec2 anchorMin, Engine::Vec2 anchorMax, Engine::Vec2 pivot, Engine::Vec2 anchoredPosition,
           Engine::Vec2 sizeDelta);

  Engine::Vec2 Size() const;
  // The rect in local space, relative to the pivot: x, y is the lower-left corner. Worked out again
  // only after something it hangs on changed (see LayoutStamp), so drawing reads it cheaply.
  Engine::Rect GetRect() const;
  // Lower-left, upper-left, upper-right, lower-right in world space.
  std::array<Engine::Vec3, 4> WorldCorners() const;
  // The axis-aligned bounds of the world corners (screen pixels on an overlay canvas).
  Engine::Rect WorldRect() const;

  // Places the object for its parent's current rect. The UI system calls it top-down on every frame
  // where something rects are computed from changed, so a new screen size moves anchored elements;
  // the setters call it at once (and tell the world the layout is stale).
  void ApplyLayout();

 private:
  Engine::Rect ParentRect() const;
  Engine::Vec2 ReferencePoint(Engine::Rect parentRect) const;
  bool IsDrivenByCanvas() const;
  bool MovedFromOutside() const;
  void Adopt();
  void Place();

  // What every rect is computed from, as the world counts it: a rect setter, a reparenting or a
  // root canvas's new screen (the layout revision), and rects or canvases added or freed.
  struct LayoutStamp {
    uint64_t Revision = ~uint64_t{0};
    uint64_t Rects = 0;
    uint64_t Canvases = 0;
    friend bool operator==(const LayoutStamp&, const LayoutStamp&) = default;
  };
  LayoutStamp CurrentStamp() const;

  Engine::Vec2 _anchorMin{0.5f, 0.5f};
  Engine::Vec2 _anchorMax{0.5f, 0.5f};
  Engine::Vec2 _pivot{0.5f, 0.5f};
  Engine::Vec2 _anchoredPosition;
  Engine::Vec2 _sizeDelta{100, 100};
  // What Place last wrote, to tell our own writes from outside moves.
  bool _placed = false;
  Engine::Vec2 _placedAt;
  Engine::Rect _placedParentRect;
  Engine::ObjectId _placedParent;
  mutable LayoutStamp _rectStamp;
  mutable Engine::Rect _rect;
};

}  // namespace UI
