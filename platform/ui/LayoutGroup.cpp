/*
 * Lines children up by measuring the whole row or column first, then walking a cursor along it and
 * writing each child's rect against the group's upper-left corner. A child is written only when
 * something differs, because Set marks the layout dirty and a settled group must not do that on
 * every rebuild. LayOutTree places all rects before it runs the groups, since they work from sizes
 * that hang on the parents' rects.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace UI {

void LayoutGroup::ForceRebuild() {
  if (!Enabled()) return;
  auto* own = GetGameObject().Get<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*> children;
  for (auto* child : GetGameObject().Children())
    if (child->ActiveSelf())
      if (auto* rect = child->Get<RectTransform>()) children.push_back(rect);
  if (children.empty()) return;

  const Engine::Rect area = own->GetRect();
  float length = 0;  // along the line
  for (auto* rect : children) length += _horizontal ? rect->Size().x : rect->Size().y;
  length += _spacing * static_cast<float>(children.size() - 1);
  // MiddleRight is 5: 5 % 3 gives column 2, 5 / 3 gives row 1.
  const int column = static_cast<int>(_alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(_alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const float innerWidth = area.width - _padding.Left - _padding.Right;
  const float innerHeight = area.height - _padding.Top - _padding.Bottom;
  // Room 300 with 200 used gives 0, 50 or 100 for places 0, 1 and 2. Children longer than the room
  // give a negative offset, so a centred line sticks out equally at both ends.
  auto along = [](float room, float used, int place) { return (room - used) * 0.5f * static_cast<float>(place); };

  // Children are anchored at the group's upper-left corner and placed from there (y down).
  float cursor = _horizontal ? _padding.Left + along(innerWidth, length, column)
                             : _padding.Top + along(innerHeight, length, row);
  for (auto* rect : children) {
    const Engine::Vec2 size = rect->Size();
    float left, top;
    if (_horizontal) {
      left = cursor;
      top = _padding.Top + along(innerHeight, size.y, row);
      cursor += size.x + _spacing;
    } else {
      top = cursor;
      left = _padding.Left + along(innerWidth, size.x, column);
      cursor += size.y + _spacing;
    }
    const Engine::Vec2 pivot = rect->Pivot();
    // A 100 × 40 child with a centred pivot at left 10, top 20 gets (60, -40).
    const Engine::Vec2 anchored{left + pivot.x * size.x, -(top + (1 - pivot.y) * size.y)};
    const Engine::Vec2 corner{0, 1};
    if (!(rect->AnchorMin() == corner) || !(rect->AnchorMax() == corner) || !(rect->AnchoredPosition() == anchored) ||
        !(rect->SizeDelta() == size)) {
      rect->Set(corner, corner, pivot, anchored, size);
      // Set placed only the child itself; the elements below it are placed again for its new rect.
      for (auto* below : rect->GetGameObject().GetAllInChildren<RectTransform>(true))
        if (below != rect) below->ApplyLayout();
    }
  }
}

}  // namespace UI

namespace UI {

void LayOutTree(Engine::GameObject& root) {
  for (auto* rect : root.GetAllInChildren<RectTransform>(true)) rect->ApplyLayout();
  for (auto* group : root.GetAllInChildren<LayoutGroup>(true)) group->ForceRebuild();
}

}  // namespace UI
