#pragma once
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace Render {

class Material;

// A dark layer over `Dest` with a clear shape cut out of it: the ellipse of half-extents `Radii`
// swept from `Centre1` to `Centre2` (one ellipse when they meet; two joined by the band between
// their centres when they do not). Screen pixels, origin at the bottom-left, y up.
struct HoleDraw {
  Engine::Rect Dest;
  Engine::Color Color = {0, 0, 0, 1};
  Engine::Vec2 Centre1;
  Engine::Vec2 Centre2;
  Engine::Vec2 Radii;
};

// The hole shaders. Both read "_Width" and "_Height" as the half-extents of the hole in fractions
// of the screen's width and height.
struct HoleShaders {
  // "_Hole1" = (x1, x2, y1, y2): two centres as fractions of the screen (the same point twice for one).
  static constexpr const char* Hole = "UI/Hole";
  // "_Hole1" = (x, y, 0, 0): one centre as fractions of the screen.
  static constexpr const char* PortalHole = "UI/PortalHole";
  static bool IsHole(std::string_view shader) { return shader == Hole || shader == PortalHole; }
};

// The hole a material of a hole shader asks for over `dest` on a screen of `screen` pixels, tinted
// `color`; none for any other material.
std::optional<HoleDraw> HoleOf(const Material& material, Engine::Rect dest, Engine::Color color,
                               Engine::ScreenSize screen);

// The clear part of the pixel row whose centre is at height `y`: [from, to) in screen x, or none
// where the row is dark all across. A hole without size is clear nowhere.
std::optional<std::pair<float, float>> HoleSpan(const HoleDraw& hole, float y);

}  // namespace Render
