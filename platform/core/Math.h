/*
 * Small value types for vectors, rotations, colours and rectangles. Their == compares floats
 * exactly; Approximately is the comparison with a tolerance.
 */
#pragma once
#include <cmath>

namespace Engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec2 XY() const { return {x, y}; }
};

// Unit quaternion rotation.
struct Quat {
  // The default w of 1 makes a default Quat the identity.
  float x = 0, y = 0, z = 0, w = 1;
  static Quat Identity() { return {}; }
  // Rotation about the z axis (the only axis a 2D scene rotates about), degrees.
  static Quat FromZDegrees(float degrees);
  static Quat FromEulerDegrees(Vec3 euler);
  // Comes from atan2, so the angle lies between -180 and 180: a turn of 270 reads back as about
  // -90.
  float ZDegrees() const;
  // The right-hand rotation applies first: (a * b) turns a vector by b, then by a.
  friend Quat operator*(Quat a, Quat b);
  Vec3 Rotate(Vec3 v) const;
  // Negating x, y and z gives the inverse only while the quaternion has unit length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  friend bool operator==(Quat a, Quat b) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color a, Color b) = default;
  static Color White() { return {1, 1, 1, 1}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  // All four edges count as inside, so a point on the border of two touching rectangles is in
  // both.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
  friend bool operator==(Rect a, Rect b) = default;
};

inline bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude, but at least 0.000008. Around 1000 it is
  // 0.001, so 1000 and 1000.0005 match; 0 and 0.00001 do not.
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

}  // namespace Engine
