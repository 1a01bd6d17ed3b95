/*
 * Turns a hole material's parameters into pixel geometry, then finds the clear stretch of a single
 * pixel row in it. HoleOf does the scaling by screen size, so HoleSpan needs only the HoleDraw.
 */
#include "platform/render/HoleDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Material.h"

namespace Render {

namespace {
constexpr int32_t Hole1 = PropertyToId("_Hole1");
constexpr int32_t Width = PropertyToId("_Width");
constexpr int32_t Height = PropertyToId("_Height");
// Steps along the segment between the centres: the swept shape is convex, so its row is one span,
// found closely enough from this many ellipses along the way.
constexpr int SweepSteps = 48;
}  // namespace

std::optional<HoleDraw> HoleOf(const Material& material, Engine::Rect dest, Engine::Color color,
                               Engine::ScreenSize screen) {
  if (!HoleShaders::IsHole(material.Shader())) return std::nullopt;
  const ShaderVector h = material.GetVector(Hole1);
  const float w = static_cast<float>(screen.Width);
  const float ht = static_cast<float>(screen.Height);
  HoleDraw hole;
  hole.Dest = dest;
  hole.Color = color;
  if (material.Shader() == HoleShaders::PortalHole) {
    // Equal centres let HoleSpan test one ellipse instead of a sweep.
    hole.Centre1 = hole.Centre2 = {h.x * w, h.y * ht};
  } else {
    // Both x values come before both y values: (0.25, 0.75, 0.5, 0.5) on 800 by 600 gives centres
    // (200, 300) and (600, 300).
    hole.Centre1 = {h.x * w, h.z * ht};
    hole.Centre2 = {h.y * w, h.w * ht};
  }
  hole.Radii = {std::fabs(material.GetFloat(Width)) * w, std::fabs(material.GetFloat(Height)) * ht};
  return hole;
}

std::optional<std::pair<float, float>> HoleSpan(const HoleDraw& hole, float y) {
  const float rx = hole.Radii.x, ry = hole.Radii.y;
  if (!(rx > 0) || !(ry > 0)) return std::nullopt;
  const bool single = hole.Centre1.x == hole.Centre2.x && hole.Centre1.y == hole.Centre2.y;
  // Zero steps still run the loop once, at t = 0.
  const int steps = single ? 0 : SweepSteps;
  float from = 0, to = 0;
  bool any = false;
  for (int i = 0; i <= steps; ++i) {
    const float t = steps == 0 ? 0 : static_cast<float>(i) / static_cast<float>(steps);
    const float cx = hole.Centre1.x + (hole.Centre2.x - hole.Centre1.x) * t;
    const float cy = hole.Centre1.y + (hole.Centre2.y - hole.Centre1.y) * t;
    const float dy = (y - cy) / ry;
    if (dy * dy >= 1) continue;
    // The ellipse's half-width at this row: with radii 50 and 100, a row 60 above the centre has
    // dy 0.6 and half 40.
    const float half = rx * std::sqrt(1 - dy * dy);
    // The first hit sets both ends, otherwise the initial 0 would stretch the span to x = 0.
    from = any ? std::min(from, cx - half) : cx - half;
    to = any ? std::max(to, cx + half) : cx + half;
    any = true;
  }
  if (!any) return std::nullopt;
  return std::pair{from, to};
}

}  // namespace Render
