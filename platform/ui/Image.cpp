/*
 * Works out which part of an image is visible, in the local rect and in the sprite. Linear fills
 * cut both rects by the same fraction, radial fills compare angles round the centre with the
 * filled share of a turn, and aspect fitting shrinks the rect before any fill. The radial grid
 * keeps its angles between calls, so a changed fill amount costs only comparisons.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace UI {

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

bool Image::CutLinearFill(Engine::Rect& local, Engine::Rect& source) const {
  if (_fillAmount <= 0) return false;
  const float f = _fillAmount;
  if (_fillMethod == FillMethod::Vertical) {
    // Sprite rects count rows from the bottom, as the local rect does.
    if (_fillOrigin == 1) {
      // Filling from the far side moves the start past the hidden part: at 0.25, a rect from 0
      // with height 100 becomes y 75, height 25.
      local.y += local.height * (1 - f);
      source.y += source.height * (1 - f);
    }
    local.height *= f;
    source.height *= f;
  } else {
    if (_fillOrigin == 1) {
      local.x += local.width * (1 - f);
      source.x += source.width * (1 - f);
    }
    local.width *= f;
    source.width *= f;
  }
  return true;
}

namespace {
constexpr float Turn = 6.2831853f;
}  // namespace

float Image::SweepAngle(Engine::Vec2 offset) const {
  // The angle from the origin side's direction, in the sweep's sense.
  static constexpr float OriginAngle[4] = {-1.5707963f, 0.0f, 1.5707963f, 3.1415927f};
  const float start = OriginAngle[std::clamp(_fillOrigin, 0, 3)];
  // From the top origin, clockwise, a point straight right gives 0 - 1.57, negated to 1.57: a
  // quarter turn into the sweep.
  float angle = std::atan2(offset.y, offset.x) - start;
  if (_fillClockwise) angle = -angle;
  angle = std::fmod(angle, Turn);
  if (angle < 0) angle += Turn;
  return angle;
}

bool Image::RadialFillShows(Engine::Vec2 offset) const {
  // Zero needs its own answer, since a point exactly on the start direction has angle 0 and would
  // pass the comparison below.
  if (_fillAmount <= 0) return false;
  if (_fillAmount >= 1) return true;
  return SweepAngle(offset) <= _fillAmount * Turn;
}

const std::vector<uint8_t>& Image::RadialCellsShown(int cells, Engine::Vec2 size) const {
  RadialCells& kept = _radialCells;
  const size_t count = static_cast<size_t>(std::max(cells, 0)) * static_cast<size_t>(std::max(cells, 0));
  // The fill amount is left out of this test because the angles do not depend on it.
  if (kept.Cells != cells || !(kept.Size.x == size.x) || !(kept.Size.y == size.y) || kept.Origin != _fillOrigin ||
      kept.Clockwise != _fillClockwise || kept.Angles.size() != count) {
    kept.Cells = cells;
    kept.Size = size;
    kept.Origin = _fillOrigin;
    kept.Clockwise = _fillClockwise;
    kept.Angles.clear();
    for (int row = 0; row < cells; ++row)
      for (int column = 0; column < cells; ++column) {
        const float u = (column + 0.5f) / cells, v = (row + 0.5f) / cells;
        kept.Angles.push_back(SweepAngle({(u - 0.5f) * size.x, (v - 0.5f) * size.y}));
      }
  }
  kept.Shown.resize(count);
  const float sweep = _fillAmount * Turn;
  for (size_t i = 0; i < count; ++i)
    kept.Shown[i] = _fillAmount <= 0 ? 0 : _fillAmount >= 1 ? 1 : static_cast<uint8_t>(kept.Angles[i] <= sweep);
  // The result is a reference to a buffer that the next call on this image overwrites.
  return kept.Shown;
}

Engine::Rect Image::FitPreservingAspect(Engine::Rect rect, Engine::Vec2 aspectSize, Engine::Vec2 pivot) {
  if (!(aspectSize.x > 0) || !(aspectSize.y > 0) || !(rect.width > 0) || !(rect.height > 0)) return rect;
  float aspect = aspectSize.x / aspectSize.y;
  Engine::Rect fitted = rect;
  // A square sprite in a 200 by 100 rect gets width 100, and a pivot of 0.5 moves it 50 to the
  // right.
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
