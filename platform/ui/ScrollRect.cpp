/*
 * The scroll position is not stored: it is worked out from the bottom edges and heights of the
 * content's and viewport's world rects, and setting it rewrites only the content's anchored y.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace UI {

RectTransform* ScrollRect::Viewport() const {
  if (auto* v = _viewport.Get()) return v;
  return GetGameObject().Get<RectTransform>();
}

float ScrollRect::VerticalNormalizedPosition() const {
  auto* content = Content();
  auto* viewport = Viewport();
  if (!content || !viewport) return 0;
  Engine::Rect c = content->WorldRect();
  Engine::Rect v = viewport->WorldRect();
  float hidden = c.height - v.height;
  if (hidden <= 0) return v.y > c.y ? 1.0f : 0.0f;
  return std::clamp((v.y - c.y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  auto* content = Content();
  auto* viewport = Viewport();
  if (!content || !viewport) return;
  position = std::clamp(position, 0.0f, 1.0f);
  Engine::Rect c = content->WorldRect();
  Engine::Rect v = viewport->WorldRect();
  float hidden = c.height - v.height;
  if (hidden <= 0) return;
  // With the viewport's bottom at 0, height 100 and content 300 high, hidden is 200: position 1
  // puts the content's bottom at -200, so the tops meet.
  float wantedBottom = v.y - position * hidden;
  float worldDelta = wantedBottom - c.y;
  // The anchored position is in the parent's units; a scaled parent scales the move.
  float scale = 1;
  if (auto* parent = content->GetGameObject().Parent()) scale = parent->LossyScale().y;
  // A parent flattened to zero height cannot show a move, and would divide by zero.
  if (scale == 0) return;
  Engine::Vec2 at = content->AnchoredPosition();
  content->SetAnchoredPosition({at.x, at.y + worldDelta / scale});
}

}  // namespace UI
