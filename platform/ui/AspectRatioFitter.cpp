/*
 * Resizes the element's rect from its current size, or from its parent's, whenever a setter or
 * enabling calls Apply.
 */
#include "platform/ui/AspectRatioFitter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace UI {

void AspectRatioFitter::SetMode(AspectMode mode) {
  _mode = mode;
  Apply();
}

// Zero, negative and NaN ratios leave the old one in place, which keeps Apply from dividing by
// them.
void AspectRatioFitter::SetAspectRatio(float ratio) {
  // A picture without height has no ratio to keep.
  if (!(ratio > 0)) return;
  _aspectRatio = ratio;
  Apply();
}

void AspectRatioFitter::Apply() {
  auto* rect = GetGameObject().Get<RectTransform>();
  if (!rect || _mode == AspectMode::None) return;
  const Engine::Vec2 size = rect->Size();
  switch (_mode) {
    case AspectMode::WidthControlsHeight:
      // The delta is shifted by the missing height, since it need not equal the size: 200 by 80 at
      // ratio 2 adds 20.
      rect->SetSizeDelta({rect->SizeDelta().x, rect->SizeDelta().y + size.x / _aspectRatio - size.y});
      break;
    case AspectMode::HeightControlsWidth:
      rect->SetSizeDelta({rect->SizeDelta().x + size.y * _aspectRatio - size.x, rect->SizeDelta().y});
      break;
    case AspectMode::FitInParent: {
      auto* parent = GetGameObject().Parent();
      auto* parentRect = parent ? parent->Get<RectTransform>() : nullptr;
      if (!parentRect) return;
      const Engine::Vec2 room = parentRect->Size();
      if (room.x <= 0 || room.y <= 0) return;
      // The tighter side decides: a 300 by 100 parent at ratio 2 gives min(300, 200), so 200 by
      // 100.
      const float width = std::min(room.x, room.y * _aspectRatio);
      rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, rect->Pivot(), {0, 0}, {width, width / _aspectRatio});
      break;
    }
    case AspectMode::None:
      break;
  }
}

}  // namespace UI
