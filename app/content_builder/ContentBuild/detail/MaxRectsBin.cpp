/*
 * Finds room for rectangles in a fixed bin by keeping a list of free rectangles that may overlap.
 * Insert picks one and puts the new rectangle at its lower-left corner; Place then cuts that area
 * out of the whole list through Split, and Prune removes redundant pieces before the next Insert.
 */
#include "app/content_builder/ContentBuild/detail/MaxRectsBin.h"

#include <algorithm>
#include <limits>

namespace Game::ContentBuild::detail {

namespace {
bool Contains(const IntRect& outer, const IntRect& inner) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.Right() <= outer.Right() && inner.Top() <= outer.Top();
}
}  // namespace

MaxRectsBin::MaxRectsBin(int width, int height) : _width(width), _height(height) {
  _free.push_back({0, 0, width, height});
}

// In a 100 by 100 bin, 60 by 30 goes to (0, 0) and leaves {0, 30, 100, 70} and {60, 0, 40, 100}. A
// 40 by 30 one would then leave 5800 of the first and 2800 of the second, so it goes to (60, 0).
std::optional<IntRect> MaxRectsBin::Insert(int width, int height) {
  int64_t bestArea = std::numeric_limits<int64_t>::max();
  int bestShort = std::numeric_limits<int>::max();
  std::optional<IntRect> best;
  for (const auto& f : _free) {
    if (width > f.Width || height > f.Height) continue;
    int64_t areaFit = int64_t{f.Width} * f.Height - int64_t{width} * height;
    int shortFit = std::min(f.Width - width, f.Height - height);
    if (areaFit < bestArea || (areaFit == bestArea && shortFit < bestShort)) {
      bestArea = areaFit;
      bestShort = shortFit;
      best = IntRect{f.X, f.Y, width, height};
    }
  }
  if (best) Place(*best);
  return best;
}

void MaxRectsBin::Place(const IntRect& used) {
  std::vector<IntRect> next;
  next.reserve(_free.size() + 4);
  std::vector<IntRect> pieces;
  // Free rectangles overlap, so the used one can cut several, not just the one Insert chose.
  for (const auto& f : _free) {
    pieces.clear();
    if (Split(f, used, pieces)) next.insert(next.end(), pieces.begin(), pieces.end());
    else next.push_back(f);
  }
  _free = std::move(next);
  Prune();
  _usedArea += int64_t{used.Width} * used.Height;
}

// The parts of `free` that `used` leaves, as up to four maximal rectangles; false when they do not
// overlap at all.
bool MaxRectsBin::Split(const IntRect& free, const IntRect& used, std::vector<IntRect>& out) {
  if (used.X >= free.Right() || used.Right() <= free.X || used.Y >= free.Top() || used.Top() <= free.Y) return false;
  // The used rectangle may stick out of this one, so each side is tested on its own. Pieces keep
  // the full width or height and thus overlap at the corners.
  if (used.Y > free.Y) out.push_back({free.X, free.Y, free.Width, used.Y - free.Y});
  if (used.Top() < free.Top()) out.push_back({free.X, used.Top(), free.Width, free.Top() - used.Top()});
  if (used.X > free.X) out.push_back({free.X, free.Y, used.X - free.X, free.Height});
  if (used.Right() < free.Right()) out.push_back({used.Right(), free.Y, free.Right() - used.Right(), free.Height});
  return true;
}

// Drops every free rectangle that lies inside another (of two equal ones, the later).
void MaxRectsBin::Prune() {
  std::vector<bool> dropped(_free.size(), false);
  for (size_t i = 0; i < _free.size(); ++i) {
    if (dropped[i]) continue;
    for (size_t j = 0; j < _free.size(); ++j) {
      // Skipping a dropped rectangle loses nothing: whatever contains it also contains this one.
      if (i == j || dropped[j]) continue;
      if (Contains(_free[j], _free[i]) && !(_free[i] == _free[j] && i < j)) {
        dropped[i] = true;
        break;
      }
    }
  }
  std::vector<IntRect> kept;
  for (size_t i = 0; i < _free.size(); ++i)
    if (!dropped[i]) kept.push_back(_free[i]);
  _free = std::move(kept);
}

float MaxRectsBin::Occupancy() const {
  return static_cast<float>(static_cast<double>(_usedArea) / (double(_width) * double(_height)));
}

}  // namespace Game::ContentBuild::detail
