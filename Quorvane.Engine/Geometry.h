#pragma once
// Integer points and rectangles (canvas or window pixels), float vectors and the
// 2D affine transform that the sprite batch applies to everything it draws.
#include <cmath>

namespace Quorvane::Engine {

struct Point {
  int X = 0;
  int Y = 0;

  friend constexpr bool operator==(const Point&, const Point&) = default;
  friend constexpr Point operator+(Point a, Point b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.X - b.X, a.Y - b.Y}; }
};

struct Rectangle {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  constexpr int Left() const { return X; }
  constexpr int Top() const { return Y; }
  constexpr int Right() const { return X + Width; }
  constexpr int Bottom() const { return Y + Height; }
  // Integer halves, as the focus navigation measures.
  constexpr Point Center() const { return {X + Width / 2, Y + Height / 2}; }
  // Half-open: X <= x < X + Width and Y <= y < Y + Height.
  constexpr bool Contains(int x, int y) const { return X <= x && x < X + Width && Y <= y && y < Y + Height; }
  constexpr bool Contains(Point p) const { return Contains(p.X, p.Y); }
  constexpr bool IsEmpty() const { return X == 0 && Y == 0 && Width == 0 && Height == 0; }

  friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;
};

struct Vector2 {
  float X = 0;
  float Y = 0;

  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
  friend constexpr Vector2 operator*(Vector2 a, float f) { return {a.X * f, a.Y * f}; }
  float Length() const { return std::sqrt(X * X + Y * Y); }
};

// Row-vector affine transform: (x, y) -> (x*M11 + y*M21 + M41, x*M12 + y*M22 + M42).
struct Matrix {
  float M11 = 1, M12 = 0;
  float M21 = 0, M22 = 1;
  float M41 = 0, M42 = 0;

  static constexpr Matrix Identity() { return {}; }
  static constexpr Matrix CreateScale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  constexpr Vector2 Transform(Vector2 v) const { return {v.X * M11 + v.Y * M21 + M41, v.X * M12 + v.Y * M22 + M42}; }

  friend constexpr bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace Quorvane::Engine
