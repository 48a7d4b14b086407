/*
 * Checks the flat hit shapes used for areas: rectangle, triangle, circle and sector, along with
 * the cross product and the wedge triangle. Shapes lie in the x-z plane, and points exactly on an
 * edge are tried as well as points just beyond it.
 */
#include "combat/rules/geometric.h"

#include <gtest/gtest.h>

#include <numbers>

namespace game {
namespace {

using G = Geometric;
constexpr float kPi = std::numbers::pi_v<float>;

TEST(Geometric, RectOfCornersInOrderHoldsEveryEdgeAndCorner) {
  wf::Vector3 k0{0, 0, 2}, k1{4, 0, 2}, k2{4, 0, 0}, k3{0, 0, 0};
  // The same corners as k0 to k3, given as x and z pairs, so both overloads must agree on every
  // point. The y of 5 below shows that height is ignored.
  G::Rectangle rect(0, 2, 4, 2, 4, 0, 0, 0);
  struct Case {
    float x, z;
    bool inside;
  } cases[] = {{0, 0, true},      {4, 0, true},      {4, 2, true},      {0, 2, true}, {2, 0, true},
               {2, 2, true},      {0, 1, true},      {4, 1, true},      {2, 1, true}, {-0.01f, 1, false},
               {4.01f, 1, false}, {2, 2.01f, false}, {2, -0.01f, false}};
  for (auto c : cases) {
    EXPECT_EQ(G::IsWithinRect(wf::Vector3{c.x, 5, c.z}, k0, k1, k2, k3), c.inside) << c.x << "," << c.z;
    EXPECT_EQ(G::IsWithinRect(rect, G::Point(c.x, c.z)), c.inside) << c.x << "," << c.z;
  }
}

TEST(Geometric, TriangleAndCircleIncludeTheirBoundary) {
  G::Triangle t(0, 0, 4, 0, 0, 4);
  EXPECT_TRUE(G::IsWithinTriangle(t, G::Point(0, 0)));
  EXPECT_TRUE(G::IsWithinTriangle(t, G::Point(2, 2)));
  EXPECT_FALSE(G::IsWithinTriangle(t, G::Point(2.1f, 2.1f)));
  EXPECT_FALSE(G::IsWithinTriangle(G::Triangle(0, 0, 1, 1, 2, 2), G::Point(1, 1)));  // no area, no inside
  // (1, 1) to (4, 5) is a 3-4-5 triangle, so the point lies exactly on the radius of 5.
  EXPECT_TRUE(G::IsWithinCircle(G::Circle(1, 1, 5), G::Point(4, 5)));
  EXPECT_FALSE(G::IsWithinCircle(G::Circle(1, 1, 5), G::Point(4, 5.01f)));
  EXPECT_FLOAT_EQ(G::Multiply(1, 0, 0, 1, 0, 0), 1);
  EXPECT_FLOAT_EQ(G::Multiply(0, 1, 1, 0, 0, 0), -1);
}

TEST(Geometric, TriangleOfAWedgeReachesTheAxisLength) {
  // The axis, not the sides, has length 2. With a half angle of 45 degrees the far corners lie 2
  // along and 2 across from the apex (1, 1): (3, -1) and (3, 3).
  auto t = G::GetTriangle(G::Point(1, 1), 0, 90, 2);
  EXPECT_NEAR(t.x1, 3, 1e-5f);
  EXPECT_NEAR(t.y1, -1, 1e-5f);
  EXPECT_NEAR(t.x2, 3, 1e-5f);
  EXPECT_NEAR(t.y2, 3, 1e-5f);
  EXPECT_FLOAT_EQ(t.x3, 1);
  EXPECT_FLOAT_EQ(t.y3, 1);
}

TEST(Geometric, SectorByOpeningAngle) {
  wf::Vector3 c{0, 0, 0};
  struct Case {
    // The opening angle is in degrees but the axis is in radians. At 360 only the radius matters,
    // while 0 and 400 hold no point.
    float angle, axis, x, z;
    bool inside;
  } cases[] = {
      {90, 0, 1.5f, 0, true},                                      // on the axis
      {90, 0, 1, 0.9f, true},                                      // within the half angle
      {90, 0, 0, 1.5f, false},                                     // beside
      {90, 0, 2.5f, 0, false},                                     // past the radius
      {180, kPi / 2, 1, 0.1f, true},                               // the half plane towards +z
      {180, kPi / 2, 1, -0.1f, false}, {180, 0, 1, -0.5f, false},  // plain comparison: the wrapped quarter is lost
      {360, 0, -1.5f, -1, true},       {360, 0, 2.5f, 0, false},  {0, 0, 1, 0, false}, {400, 0, 1, 0, false},
  };
  for (auto k : cases)
    EXPECT_EQ(G::IsWithinSector(c, 2, k.angle, k.axis, {k.x, 0, k.z}), k.inside) << k.angle << " " << k.x << "," << k.z;
}

}  // namespace
}  // namespace game
