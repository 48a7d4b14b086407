/*
 * Places colliders and checks what rays, box overlaps and a walking character find. Queries must
 * reflect a collider's present transform, scale and enabled state without a frame in between,
 * while a destroyed object is given one frame to go. The expected heights follow from the shapes:
 * a box reaches half its size above its centre, times its scale.
 */
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

class PhysicsTest : public testing::FreshGame {
 protected:
  BoxCollider* Box(const char* name, Vector3 at, Vector3 size, int layer = 0) {
    auto* o = new SceneObject(name);
    o->set_layer(layer);
    o->transform().set_position(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->set_size(size);
    return box;
  }
};

TEST_F(PhysicsTest, DownwardRayFindsTheNearestSurfaceOnTheMaskedLayers) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20}, 8);
  Box("roof", {0, 5, 0}, {4, 1, 4}, 9);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 100, 0}, {0, -1, 0}, hit, kInfinity, ~0u));
  // The roof's centre is at 5 and it is 1 thick, so its top is 5.5. With the mask reduced to layer
  // 8 the ray passes through it to the ground's top at -0.5 + 0.5 = 0.
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
  EXPECT_EQ(hit.collider->gameObject().name(), "roof");
  ASSERT_TRUE(Physics::Raycast({0, 100, 0}, {0, -1, 0}, hit, kInfinity, 1u << 8));
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_NEAR(hit.distance, 100, 1e-3f);
  // The ground is 100 below the start, and this ray ends after 50.
  EXPECT_FALSE(Physics::Raycast({0, 100, 0}, {0, -1, 0}, hit, 50, 1u << 8)) << "beyond the ray's reach";
  EXPECT_FALSE(Physics::Raycast({30, 100, 0}, {0, -1, 0}, hit)) << "off the ground";
}

// An unbounded ray that passes just beside a box misses it: the search along a very long ray must not settle on a
// point far down the line (a unit walking past the edge of the ground would drop through the world).
TEST_F(PhysicsTest, AnUnboundedRayJustBesideABoxMissesIt) {
  // The edges lie at 24 and -24. The rays below miss them by between 0.01 and 0.5, and the last
  // one starts 0.05 inside.
  Box("ground", {0, -0.5f, 0}, {48, 1, 48}, 8);
  RaycastHit hit;
  for (Vector3 from : {Vector3{12.985855f, 100.1f, 24.068308f}, Vector3{12.985855f, 100.1f, -24.068308f},
                       Vector3{24.01f, 100.1f, 3}, Vector3{-24.2f, 100.1f, 3}, Vector3{13, 100.1f, 24.5f}}) {
    EXPECT_FALSE(Physics::Raycast(from, {0, -1, 0}, hit, kInfinity, ~0u))
        << from.x << ", " << from.z << ": hit at y " << hit.point.y;
  }
  ASSERT_TRUE(Physics::Raycast({12.985855f, 100.1f, 23.95f}, {0, -1, 0}, hit, kInfinity, ~0u));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f) << "just inside the edge the top face is found";
}

TEST_F(PhysicsTest, MovedDisabledAndDestroyedCollidersAreSeenAsTheyAreNow) {
  BoxCollider* box = Box("crate", {0, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  box->transform().set_position({3, 0, 0});
  // No frame has run since the move, so an answer from a stale copy of the position would still
  // hit here.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
  box->set_enabled(false);
  EXPECT_FALSE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
  box->set_enabled(true);
  box->transform().set_localScale({1, 4, 1});
  ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
  // Scaled by 4, the unit box reaches from -2 to 2.
  EXPECT_NEAR(hit.point.y, 2, 1e-4f);
  Destroy(&box->gameObject());
  Frames(1);
  EXPECT_FALSE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
}

TEST_F(PhysicsTest, MeshCollidersFollowTheirMeshAndBoundsCoverTheShape) {
  Mesh slope;
  slope.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 2, 5}, {5, 2, -5}};
  slope.triangles = {0, 1, 2, 0, 2, 3};
  // The arrays are filled in directly, so the change is announced once both are complete and
  // before the collider gets the mesh.
  slope.MarkChanged();
  auto* o = new SceneObject("slope");
  o->AddComponent<MeshCollider>()->set_sharedMesh(&slope);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2.5f, 50, 0}, {0, -1, 0}, hit));
  // The slope climbs 2 over the 10 units from x -5 to 5. At 2.5 it has covered 7.5 of them: 2 *
  // 0.75 = 1.5.
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  Bounds b = o->GetComponent<MeshCollider>()->bounds();
  EXPECT_NEAR(b.max().y, 2, 1e-5f);
  EXPECT_EQ(Physics::OverlapBox({4, 0, 4}, {6, 3, 6}).size(), 1u);
  // The arguments are two opposite corners. This box begins at 6, past the slope's edge at 5,
  // while the one above begins at 4 and overlaps it.
  EXPECT_TRUE(Physics::OverlapBox({6, 0, 6}, {7, 3, 7}).empty());
}

TEST_F(PhysicsTest, AWalkerKeepsItsFeetOnTheGround) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  Box("step", {5, 0.25f, 0}, {2, 0.5f, 2});
  auto* o = new SceneObject("walker");
  auto* walker = o->AddComponent<CharacterController>();
  walker->center = {0, 1, 0};  // feet at the object's origin
  Clock::Instance().SetFixedStep(0.5f);
  Frames(1);
  // The argument is a speed: 10 a second over the 0.5 s step moves 5 along x. That lands on the
  // step, which covers x 4 to 6 and has its top at 0.25 + 0.25 = 0.5.
  EXPECT_TRUE(walker->SimpleMove({10, 0, 0}));
  EXPECT_NEAR(o->transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(o->transform().position().y, 0.5f, 1e-4f) << "stands on the step";
}

}  // namespace
}  // namespace wf
