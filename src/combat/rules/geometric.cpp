/*
 * Answers whether a point lies in a triangle, rectangle, circle or sector, without keeping any
 * state. The triangle test is the base: one rectangle test splits into two triangles, and a sector
 * is a wedge triangle combined with the circle.
 */
#include "combat/rules/geometric.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The sign tells which side of the line through a and b the point is on; 0 means on the line.
float Side(wf::Vector3 a, wf::Vector3 b, wf::Vector3 p) {
  return (p.x - a.x) * (b.z - a.z) - (p.z - a.z) * (b.x - a.x);
}

}  // namespace

bool Geometric::IsWithinTriangle(const Triangle& t, const Point& p) {
  float det = (t.y2 - t.y3) * (t.x1 - t.x3) + (t.x3 - t.x2) * (t.y1 - t.y3);
  // A degenerate triangle has no inside; dividing by its zero area would give NaN coordinates.
  if (det == 0) return false;
  // These are the point's weights towards the three corners; all are non-negative only inside. For
  // corners (0,0), (4,0), (0,4) and point (1,1), det is 16 and the weights are 0.5, 0.25 and 0.25.
  // Either winding works, as the signs cancel.
  float a = ((t.y2 - t.y3) * (p.x - t.x3) + (t.x3 - t.x2) * (p.y - t.y3)) / det;
  float b = ((t.y3 - t.y1) * (p.x - t.x3) + (t.x1 - t.x3) * (p.y - t.y3)) / det;
  float c = 1 - a - b;
  return a >= 0 && b >= 0 && c >= 0;
}

bool Geometric::IsWithinRect(const Rectangle& r, const Point& p) {
  // Both triangles share the diagonal from corner 0 to corner 2, so the corners must be in order.
  return IsWithinTriangle(Triangle(r.x0, r.y0, r.x1, r.y1, r.x2, r.y2), p) ||
         IsWithinTriangle(Triangle(r.x0, r.y0, r.x3, r.y3, r.x2, r.y2), p);
}

bool Geometric::IsWithinCircle(const Circle& c, const Point& p) {
  float dx = p.x - c.x, dy = p.y - c.y;
  return std::sqrt(dx * dx + dy * dy) <= c.r;
}

float Geometric::Multiply(float p1x, float p1y, float p2x, float p2y, float p0x, float p0y) {
  return (p1x - p0x) * (p2y - p0y) - (p2x - p0x) * (p1y - p0y);
}

bool Geometric::IsWithinRect(wf::Vector3 point, wf::Vector3 k0, wf::Vector3 k1, wf::Vector3 k2, wf::Vector3 k3) {
  // Opposite edges are passed running the same way, so a point between them gets opposite signs
  // and a product of 0 or less.
  return Side(k1, k0, point) * Side(k2, k3, point) <= 0 && Side(k1, k2, point) * Side(k0, k3, point) <= 0;
}

Geometric::Triangle Geometric::GetTriangle(const Point& p, float radian1, float angle, float middle_length) {
  float h = angle / 2 * kPi / 180;
  // Lengthening the sides puts the far edge at middle_length: at 120 degrees and 5 they become 10.
  // The wedge thus covers the whole sector, and the circle test trims the rest.
  float length = middle_length / std::cos(h);
  return Triangle(p.x + length * std::cos(radian1 - h), p.y + length * std::sin(radian1 - h),
                  p.x + length * std::cos(radian1 + h), p.y + length * std::sin(radian1 + h), p.x, p.y);
}

bool Geometric::IsWithinSector(wf::Vector3 centerPos, float radius, float angle, float middle_line_angle_from_x,
                               wf::Vector3 pos) {
  Point centre(centerPos.x, centerPos.z), p(pos.x, pos.z);
  bool inCircle = IsWithinCircle(Circle(centre.x, centre.y, radius), p);
  // A half circle needs its own test because the cosine of 90 degrees leaves GetTriangle no usable
  // side length.
  if (angle == 180) {
    float direction = std::atan2(p.y - centre.y, p.x - centre.x);
    if (direction < 0) direction += 2 * kPi;
    // Compared as plain numbers: an axis near 0 or 2π loses the half that wraps (nothing in a fight asks).
    return inCircle && direction >= middle_line_angle_from_x - kPi / 2 &&
           direction <= middle_line_angle_from_x + kPi / 2;
  }
  if (angle > 0 && angle < 180)
    return IsWithinTriangle(GetTriangle(centre, middle_line_angle_from_x, angle, radius), p) && inCircle;
  if (angle > 180 && angle < 360) {
    float opposite = middle_line_angle_from_x + kPi;
    if (opposite >= 2 * kPi) opposite -= 2 * kPi;
    // Past 180 degrees the cosine is negative, which flips the sides: for 270 degrees the triangle
    // becomes the missing 90 degree wedge around the opposite axis, and its points are excluded.
    return !IsWithinTriangle(GetTriangle(centre, opposite, angle, radius), p) && inCircle;
  }
  if (angle == 360) return inCircle;
  return false;
}

}  // namespace game
