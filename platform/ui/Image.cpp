#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace UI {

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

Engine::Rect Image::FitPreservingAspect(Engine::Rect rect, Engine::Vec2 aspectSize, Engine::Vec2 pivot) {
  if (!(aspectSize.x > 0) || !(aspectSize.y > 0) || !(rect.width > 0) || !(rect.height > 0)) return rect;
  float aspect = aspectSize.x / aspectSize.y;
  Engine::Rect fitted = rect;
  if (rect.width / rect.height > aspect) {
    fitted.width = rect.height * aspect;
    fitted.x += (rect.width - fitted.width) * pivot.x;
  } else {
    fitted.height = rect.width / aspect;
    fitted.y += (rect.height - fitted.height) * pivot.y;
  }
  return fitted;
}

Engine::Rect Image::DrawnRect() const {
  auto* rt = GetRectTransform();
  return rt ? DrawnRect(*rt) : Engine::Rect{};
}

Engine::Rect Image::DrawnRect(const RectTransform& rt) const {
  Engine::Rect rect = rt.GetRect();
  if (!_preserveAspect || !_sprite) return rect;
  Engine::Rect source = _sprite->TextureRect();
  return FitPreservingAspect(rect, {source.width, source.height}, rt.Pivot());
}

}  // namespace UI
