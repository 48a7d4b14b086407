// Plane point-in-shape tests. Points on a boundary count as inside; Vector3 arguments use x and z.
#pragma once

#include "platform/base/maths.h"

namespace game {

class Geometric {
 public:
  struct Point {
    float x = 0, y = 0;
    Point(float x, float y) : x(x), y(y) {}
  };
  struct Triangle {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    Triangle(float x1, float y1, float x2, float y2, float x3, float y3)
        : x1(x1), y1(y1), x2(x2), y2(y2), x3(x3), y3(y3) {}
  };
  // Corners in order around.
  struct Rectangle {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    Rectangle(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3)
        : x0(x0), y0(y0), x1(x1), y1(y1), x2(x2), y2(y2), x3(x3), y3(y3) {}
  };
  struct Circle {
    float x = 0, y = 0, r = 0;
    Circle(float x, float y, float r) : x(x), y(y), r(r) {}
  };

  static bool IsWithinTriangle(const Triangle& t, const Point& p);
  static bool IsWithinRect(const Rectangle& r, const Point& p);
  static bool IsWithinCircle(const Circle& c, const Point& p);
  // The cross product of p1 - p0 and p2 - p0.
  static float Multiply(float p1x, float p1y, float p2x, float p2y, float p0x, float p0y);
  // Between both pairs of opposite sides of the corners k0..k3, given in order around.
  static bool IsWithinRect(wf::Vector3 point, wf::Vector3 k0, wf::Vector3 k1, wf::Vector3 k2, wf::Vector3 k3);
  // The wedge of opening `angle` degrees around the direction radian1 whose axis reaches middle_length.
  static Triangle GetTriangle(const Point& p, float radian1, float angle, float middle_length);
  // angle in degrees; the axis in radians from the x axis.
  static bool IsWithinSector(wf::Vector3 centerPos, float radius, float angle, float middle_line_angle_from_x,
                             wf::Vector3 pos);
};

}  // namespace game
