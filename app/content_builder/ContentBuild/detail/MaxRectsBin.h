#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace Game::ContentBuild::detail {

struct IntRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  int Right() const { return X + Width; }
  int Top() const { return Y + Height; }
  friend bool operator==(IntRect, IntRect) = default;
};

// A MaxRects bin without rotation: every free area is kept as the maximal rectangles that fit in
// it, and a new rectangle goes into the free one it leaves the least area of (ties: the shorter
// leftover side).
class MaxRectsBin {
 public:
  MaxRectsBin(int width, int height);
  // Where a rectangle of this size went; none when it fits nowhere.
  std::optional<IntRect> Insert(int width, int height);
  // Used area / bin area.
  float Occupancy() const;

 private:
  void Place(const IntRect& used);
  static bool Split(const IntRect& free, const IntRect& used, std::vector<IntRect>& out);
  void Prune();

  int _width;
  int _height;
  int64_t _usedArea = 0;
  std::vector<IntRect> _free;
};

}  // namespace Game::ContentBuild::detail
