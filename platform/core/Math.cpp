#include "platform/core/Math.h"

namespace Engine {

namespace {
constexpr float DegToRad = 3.14159265358979323846f / 180.0f;
}

Quat Quat::FromZDegrees(float degrees) {
  float half = degrees * DegToRad * 0.5f;
  return {0, 0, std::sin(half), std::cos(half)};
}

Quat Quat::FromEulerDegrees(Vec3 e) {
  // Applied as z, then x, then y, like the usual editor order.
  float cx = std::cos(e.x * DegToRad * 0.5f), sx = std::sin(e.x * DegToRad * 0.5f);
  float cy = std::cos(e.y * DegToRad * 0.5f), sy = std::sin(e.y * DegToRad * 0.5f);
  float cz = std::cos(e.z * DegToRad * 0.5f), sz = std::sin(e.z * DegToRad * 0.5f);
  Quat qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
  return qy * qx * qz;
}

float Quat::ZDegrees() const {
  float siny = 2.0f * (w * z + x * y);
  float cosy = 1.0f - 2.0f * (y * y + z * z);
  // Unturned, as most sprites are: atan2 of a signed zero over a positive number is that zero.
  if (siny == 0 && cosy > 0) return siny / DegToRad;
  return std::atan2(siny, cosy) / DegToRad;
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
  // The identity, as most objects are: the sum below comes to v plus zeros.
  if (x == 0 && y == 0 && z == 0) return {v.x + 0.0f, v.y + 0.0f, v.z + 0.0f};
  // v' = q v q*, expanded.
  Vec3 u{x, y, z};
  auto cross = [](Vec3 a, Vec3 b) { return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

}  // namespace Engine
