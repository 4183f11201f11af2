/*
 * Plain float vectors in two and three dimensions with componentwise arithmetic, scaling by a
 * number, and length.
 */
#pragma once
// Small vector types for positions, rotations and scales.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares the floats exactly: results reached by different arithmetic may differ in the last
  // bit, and a NaN is unequal even to itself.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  // z may be left out and is then 0. For a scale this matters: Vec3{2, 2} flattens z, while a
  // neutral depth needs Vec3{2, 2, 1}.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// Vec2 and Vec3 do not convert to each other; to measure in the plane, pass xy() of a Vec3.
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

}  // namespace engine
