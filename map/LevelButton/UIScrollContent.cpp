/*
 * Centres the map on a stand by tweening the strip's anchored position to a bounded x, one scroll
 * at a time: a new call first completes the scroll still running.
 */
#include "map/LevelButton/UIScrollContent.h"

#include <algorithm>

#include "platform/core/FieldTable.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI::LevelButton {

const Engine::FieldTable<UIScrollContent>& UIScrollContent::Fields() {
  static const Engine::FieldTable<UIScrollContent> table{{"Content", &UIScrollContent::Content}};
  return table;
}

void UIScrollContent::SetAlignment(Engine::Vec3 position) {
  ::UI::RectTransform* content = Content.Get();
  if (!content) return;
  if (_scroll.IsActive()) _scroll.Complete(false);
  const float half = content->Size().x / 2;
  // A strip 2000 wide gives a half of 1000, so a request for 1300 stops at 1000.
  const float x = std::clamp(position.x, -half, half);
  _scroll = Tween::ToVec3(
      *_tweens, *content,
      [](const ::UI::RectTransform& rect) {
        Engine::Vec2 at = rect.AnchoredPosition();
        return Engine::Vec3{at.x, at.y, 0};
      },
      [](::UI::RectTransform& rect, Engine::Vec3 at) { rect.SetAnchoredPosition({at.x, at.y}); },
      Engine::Vec3{x, 0, 0}, ScrollSeconds);
}

}  // namespace Game::UI::LevelButton
