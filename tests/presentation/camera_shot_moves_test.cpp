/*
 * Drives the camera helper's moves on a small stage and compares positions, angles and events with
 * hand-worked values. A move starts with a call on the helper, then advances either by physics
 * steps called directly or by whole frames, and ends by sending an event that carries the id it
 * was given. Paths and fades are counted in steps of 0.02 s, speed ramps and dollies in frames of
 * 1/30 s, and orbits by single late updates. The turning cases at the end reuse the same fixture.
 */
#include <cmath>

#include "presentation/camera_bezier.h"
#include "shot_fixture.h"

namespace game::testing {
namespace {

constexpr float kRad = 3.1415927f / 180;

class ShotMoves : public ShotTest {
 protected:
  // The base set-up comes first because it makes the stage whose camera object receives the
  // helper.
  void SetUp() override {
    ShotTest::SetUp();
    cam = &stage->camera->gameObject();
    h = cam->AddComponent<CameraShotHelper>();
  }
  wf::Vector3 CameraAt() const { return cam->transform().position(); }
  // Starts a path with neutral settings: no focus unit, no rotation and no turn time, so a case
  // sees only the positions and the lens. The constant flag is the same for all points, and 42 is
  // the id the completion event must carry.
  CameraBezier* Path(std::vector<wf::Vector3> points, std::vector<float> speeds, std::int32_t constant,
                     std::vector<float> views = {}, std::vector<float> ortho = {}) {
    const std::size_t n = points.size();
    // Fills short lists up to one entry per point with -1; entries the caller gave are kept.
    views.resize(n, -1);
    ortho.resize(n, -1);
    h->Preview(points, std::vector<wf::Vector3>(n, wf::Vector3(0, 0, 0)), speeds, std::vector<std::int32_t>(n, -1),
               std::vector<std::int32_t>(n, 0), std::vector<float>(n, -1), views, std::vector<float>(n, 0),
               std::vector<std::int32_t>(n, 0), ortho, 42, std::vector<std::int32_t>(n, constant));
    return h->cameraBezier.Alive();
  }
  // Calls the physics step directly, so the number of 0.02 s steps is exact and does not depend on
  // frame timing.
  static void Steps(CameraBezier* path, int count) {
    for (int i = 0; i < count; ++i) path->FixedUpdate();
  }
  wf::SceneObject* cam = nullptr;
  CameraShotHelper* h = nullptr;
};

void ExpectNear(wf::Vector3 got, wf::Vector3 want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(ShotMoves, APathCurvesThroughItsPointsWithWrappedTangents) {
  // The points act as a ring: the tangent at point 0 runs from point 3 to point 1, (10, 0, 0) -
  // (0, 0, 10) = (10, 0, -10), then is scaled to unit length. With cubic control points one unit
  // along the tangents, each adds 3/8 of -0.707 to z at the middle, about -0.53 in all.
  CameraBezier* path = Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, {-1, -1, -1, -1}, 0);
  // Tangents at the first segment's ends: (1, 0, -1) and (1, 0, 1), unit length; the curve's middle by hand.
  ExpectNear(path->Plot(0.5f), {5, 0, -0.375f * 2 * 0.70710678f});
  ExpectNear(path->Plot(1), {10, 0, 0});
  ExpectNear(path->Plot(3.5f), {-0.375f * 2 * 0.70710678f, 0, 5});  // the last segment runs back to the first
}

// A segment takes the duration, in milliseconds, of the point it leads to: 500 for the first and
// 2000 for the second. The first point's -1 is never used as a time.
TEST_F(ShotMoves, PerSegmentTimingTakesEachPointsOwnDuration) {
  auto moves = Hear("CAMERASHOT_MOVE_COMPLETE");
  CameraBezier* path = Path({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, {-1, 500, 2000}, 0);
  auto stepsUntil = [&](float time) {
    int steps = 0;
    // Path time counts segments, so 1 is the second point. The cap keeps a stalled path from
    // looping forever.
    while (path->time < time && steps < 1000) {
      path->FixedUpdate();
      ++steps;
    }
    return steps;
  };
  const int first = stepsUntil(1);  // 0.5 s of 0.02 s steps
  // 0.5 s / 0.02 s is 25 steps; one more is allowed for float rounding.
  EXPECT_GE(first, 25);
  EXPECT_LE(first, 26);
  ExpectNear(CameraAt(), {4, 0, 0});
  const int second = stepsUntil(2);  // 2 s
  EXPECT_GE(second, 100);
  EXPECT_LE(second, 101);
  ExpectNear(CameraAt(), {4, 0, 4});
  EXPECT_EQ(moves->count, 0);
  Steps(path, 1);  // reaches the end mark
  Steps(path, 3);
  // Four steps gave three events: after the end mark the path reports again on each step, so a
  // listener must bear repeats.
  EXPECT_EQ(moves->count, 3);
  EXPECT_EQ(moves->last.AsInt(), 42);
}

TEST_F(ShotMoves, ConstantTimingSpreadsThePathOverTheLastDuration) {
  // Path time advances by the number of points over the last duration, 4 / 4 s = 1 per second. So
  // 75 steps of 0.02 s give 1.5, and the last point comes after 3 s. The three durations of 100
  // have no effect.
  CameraBezier* path = Path({{0, 0, 0}, {3, 0, 0}, {3, 0, 3}, {0, 0, 3}}, {100, 100, 100, 4000}, 1);
  Steps(path, 75);
  EXPECT_NEAR(path->time, 1.5f, 1e-3f);
  Steps(path, 75);
  EXPECT_NEAR(path->time, 3, 1e-3f);
  ExpectNear(CameraAt(), {0, 0, 3});
}

TEST_F(ShotMoves, TheLensApproachesTheViewOrTheOrthographicSize) {
  auto* lens = stage->camera.Alive();
  lens->fieldOfView = 60;
  // The very long durations keep the camera almost still. A view of -1 makes the lens head for
  // 51.2, and each step closes 0.02 of the gap: 60 becomes 59.824.
  CameraBezier* path = Path({{0, 0, 0}, {1, 0, 0}}, {100000, 100000}, 0, {-1, -1});
  Steps(path, 1);
  EXPECT_NEAR(lens->fieldOfView, 60 + (51.2f - 60) * 0.02f, 1e-4f);
  path = Path({{0, 0, 0}, {1, 0, 0}}, {100000, 100000}, 0, {}, {5, 5});
  lens->orthographicSize = 10;
  Steps(path, 1);
  EXPECT_TRUE(lens->orthographic);
  // The same 0.02 share applied to the size: 10 + (5 - 10) * 0.02 = 9.9.
  EXPECT_NEAR(lens->orthographicSize, 9.9f, 1e-4f);
}

TEST_F(ShotMoves, AOnePointOrEmptyPathCompletesOnItsSecondStep) {
  auto moves = Hear("CAMERASHOT_MOVE_COMPLETE");
  CameraBezier* path = Path({{2, 3, 4}}, {-1}, 0);
  Steps(path, 1);
  ExpectNear(CameraAt(), {2, 3, 4});
  EXPECT_EQ(moves->count, 0);
  Steps(path, 1);
  EXPECT_EQ(moves->count, 1);
  // With no point to stand on, a single step already reports.
  Steps(Path({}, {}, 0), 1);
  EXPECT_EQ(moves->count, 2);
}

TEST_F(ShotMoves, TheRampFallsHoldsAndRisesInUnscaledTime) {
  auto done = Hear("GAMESPEED_DONE");
  // Falls to half speed in 1 s, holds for 0.5 s and rises in 1 s, so the whole ramp lasts 2.5 s.
  // Half way through either slope the factor is 0.75.
  h->gameSpeedCtrl(0.5f, 1, 0.5f, 1, 9);
  auto factor = [&] { return stage->timeScale.at("GAMESPEED"); };
  Frames(15);  // 0.5 s
  EXPECT_NEAR(factor(), 0.75f, 1e-3f);
  Frames(20);  // 1.17 s: held
  EXPECT_NEAR(factor(), 0.5f, 1e-6f);
  Frames(25);  // 2.0 s: half way back
  EXPECT_NEAR(factor(), 0.75f, 1e-3f);
  float t = 2.0f;
  int frames = 0;
  while (done->count == 0 && frames < 100) {
    Frames(1);
    ++frames;
    t += 1.0f / 30;
  }
  EXPECT_EQ(done->count, 1);
  EXPECT_NEAR(t, 2.5f, 1.0f / 30 + 1e-4f);
  // An exact comparison: the end has to set the factor to 1, since a sum of small steps could
  // leave the game slightly slow.
  EXPECT_EQ(factor(), 1.0f);
  EXPECT_EQ(done->last.AsInt(), 9);
}

TEST_F(ShotMoves, AZeroLengthRampOrAStoppedClockNeverStallsIt) {
  auto done = Hear("GAMESPEED_DONE");
  h->gameSpeedCtrl(0.5f, 0, 0, 0, 3);
  Frames(1);
  EXPECT_EQ(done->count, 1);
  EXPECT_EQ(stage->timeScale.at("GAMESPEED"), 1.0f);
  wf::Clock::Instance().set_timeScale(0);
  h->gameSpeedCtrl(0.5f, 0.1f, 0, 0.1f, 4);
  // The ramp needs 0.1 + 0.1 = 0.2 s, which is ten such frames, plus one to spare. Were it to use
  // scaled time, it could never undo a stop.
  Frames(11);  // 0.02 s a frame while paused
  EXPECT_EQ(done->count, 2);
}

TEST_F(ShotMoves, AnOrbitAroundAPointTurnsByThePhysicsStepEachFrame) {
  cam->transform().set_position({4, 3, 0});
  ASSERT_TRUE(h->circleAction(0, "", {0, 0, 0}, 90, 5, 3, 0, 0, 1));
  // The orbit distance is the slant from the centre, so with height 3 the flat radius is sqrt(5 *
  // 5 - 3 * 3) = 4.
  EXPECT_FLOAT_EQ(h->circle_R, 4);
  h->LateUpdate();
  EXPECT_FLOAT_EQ(h->circle_angled, 1.8f);
  const wf::Vector3 goal(4 * std::cos(1.8f * kRad), 3, 4 * std::sin(1.8f * kRad));
  ExpectNear(h->curCirclePos, goal, 1e-4f);
  // One update covers half the way to the goal, so the camera trails its orbit point instead of
  // sitting on it.
  ExpectNear(CameraAt(), (wf::Vector3(4, 3, 0) + goal) * 0.5f, 1e-4f);
  h->circle_angled = 359;
  h->LateUpdate();
  // 90 degrees per second times 0.02 s is 1.8, and 359 + 1.8 = 360.8 wraps to 0.8. Turning the
  // other way mirrors this below zero.
  EXPECT_NEAR(h->circle_angled, 0.8f, 1e-4f);
  h->isRight = 0;
  h->circle_angled = -359;
  h->LateUpdate();
  EXPECT_NEAR(h->circle_angled, -0.8f, 1e-4f);
  h->circle_High = 9;  // above the distance: no radius, no NaN
  h->LateUpdate();
  EXPECT_FALSE(std::isnan(CameraAt().x));
}

TEST_F(ShotMoves, AnOrbitFromWhereTheCameraIsStartsAtItsBearing) {
  struct Case {
    wf::Vector3 camera;
    float lo, hi;
  };
  // The bearing is measured from the x axis towards z and lies between -180 and 180. The last
  // camera stands straight above the centre, where no bearing exists, and must get 0.
  for (const Case& c :
       {Case{{5, 2, 0}, 0, 0}, Case{{-3, 2, 3}, 90, 180}, Case{{-3, 2, -3}, -180, -90}, Case{{0, 7, 0}, 0, 0}}) {
    cam->transform().set_position(c.camera);
    ASSERT_TRUE(h->circleAction_default(0, "", {0, 2, 0}, 1, 30, 0));
    EXPECT_GE(h->circle_angled, c.lo - 1e-4f) << c.camera.x << "," << c.camera.z;
    EXPECT_LE(h->circle_angled, c.hi + 1e-4f) << c.camera.x << "," << c.camera.z;
  }
  cam->transform().set_position({-3, 2, 3});
  h->circleAction_default(0, "", {0, 2, 0}, 1, 30, 0);
  EXPECT_NEAR(h->circle_angled, 135, 1e-3f);
}

TEST_F(ShotMoves, AnOrbitAroundAUnitsBoneFindsItUnderTheThirdChild) {
  wf::SceneObject* unit = AddUnit(true, 7, {10, 0, 0});
  // The bone is looked up below the unit's third child, so three children have to exist before it
  // is attached.
  for (const char* name : {"a", "b", "c"}) (new wf::SceneObject(name))->transform().SetParent(&unit->transform());
  auto* bone = new wf::SceneObject("head");
  bone->transform().SetParent(unit->transform().GetChild(2), false);
  bone->transform().set_localPosition({0, 2, 0});
  ASSERT_TRUE(h->circleAction(7, "head", {0, 0, 0}, 0, 5, 0, 0, 1, 1));
  EXPECT_EQ(h->circle_TargetTr.Alive(), &bone->transform());
  // No unit has id 8 and no effect 601 has been recorded, so both orbits refuse to start and say
  // so by returning false.
  EXPECT_FALSE(h->circleAction(8, "", {0, 0, 0}, 0, 5, 0, 0, 1, 1));
  EXPECT_FALSE(h->circleAction_Effect(601, 10, 5, 1, 0, 1));
}

TEST_F(ShotMoves, AStraightDollyEndsAtItsPointAndReportsOnce) {
  auto line = Hear("LINE_MOVE");
  cam->transform().set_position({0, 0, -10});
  ASSERT_TRUE(h->lineMoveCtrl(0, 0, {0, 0, 0}, -1, 1, 0, 17));
  Frames(15);
  // Undamped motion is linear: half of the 1 s covers half of the 10 units.
  ExpectNear(CameraAt(), {0, 0, -5}, 1e-3f);
  Frames(20);
  EXPECT_LE(wf::Distance(CameraAt(), {0, 0, 0}), 0.01f);
  EXPECT_EQ(line->count, 1);
  EXPECT_EQ(line->last.AsInt(), 17);
  EXPECT_FALSE(h->isLineRunning);
}

TEST_F(ShotMoves, ADampedDollyStopsShortOfItsUnit) {
  auto line = Hear("LINE_MOVE");
  AddUnit(false, 5, {0, 0, 10});
  cam->transform().set_position({0, 0, 0});
  // Unit 5 stands at z 10 and the distance is 2, so the dolly ends at z 8. Damping approaches that
  // point gradually, hence the 4 s of frames for a time of 0.3 s.
  ASSERT_TRUE(h->lineMoveCtrl(5, 0, {0, 0, 0}, 2, 0.3f, 1, 18));
  Frames(120);
  EXPECT_EQ(line->count, 1);
  ExpectNear(CameraAt(), {0, 0, 8}, 0.011f);
}

TEST_F(ShotMoves, AFadeReachesItsEndAndReusesItsOverlay) {
  auto bright = Hear("BRIGHT_DONE");
  h->brightChange(1, 2, 14);
  ASSERT_TRUE(h->brightUI);
  auto* texture = h->brightUI->GetComponent<wf::UITexture>();
  EXPECT_EQ(texture->alpha(), 0);
  // 50 steps of 0.02 s are half of the 2 s fade, so alpha is 0.5.
  for (int i = 0; i < 50; ++i) h->FixedUpdate();
  EXPECT_NEAR(texture->alpha(), 0.5f, 1e-3f);
  for (int i = 0; i < 51 && bright->count == 0; ++i) h->FixedUpdate();
  EXPECT_EQ(bright->count, 1);
  EXPECT_EQ(bright->last.AsInt(), 14);
  EXPECT_NEAR(texture->alpha(), 1, 1e-3f);
  h->brightChange(0, 0, 15);  // no time: done on the next step
  EXPECT_EQ(texture->alpha(), 1);
  h->FixedUpdate();
  EXPECT_EQ(texture->alpha(), 0);
  EXPECT_EQ(bright->count, 2);
  // The second fade found the overlay of the first, so only one load took place.
  EXPECT_EQ(stage->overlayLoads, 1);
}

TEST_F(ShotMoves, AMissingOverlayStillEndsTheFade) {
  stage->overlayMissing = true;
  auto bright = Hear("BRIGHT_DONE");
  h->brightChange(0, 0.1f, 3);
  for (int i = 0; i < 6; ++i) h->FixedUpdate();
  // Five steps make up the 0.1 s and the sixth is spare. The event must come even with nothing to
  // draw, or whoever waits for the fade would hang.
  EXPECT_EQ(bright->count, 1);
  EXPECT_TRUE(LogHas("fade overlay missing"));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class ShotTurns : public ShotMoves {};

TEST_F(ShotTurns, APathTurnsByItsRotationTimesOrTowardsItsFocus) {
  const std::size_t n = 2;
  auto preview = [&](std::int32_t constant, std::vector<std::int32_t> focus) {
    h->Preview({{0, 0, 0}, {0, 0, 100}}, {{0, 0, 0}, {0, 90, 0}}, {100000, 100000}, focus,
               std::vector<std::int32_t>(n, 0), std::vector<float>(n, -1), std::vector<float>(n, -1), {0, 1000},
               std::vector<std::int32_t>(n, 0), std::vector<float>(n, -1), 1, std::vector<std::int32_t>(n, constant));
    return h->cameraBezier.Alive();
  };
  CameraBezier* path = preview(0, {-1, -1});
  for (int i = 0; i < 25; ++i) path->FixedUpdate();
  // The turn has its own clock of 1000 ms, separate from the 100 s of travel, so 25 steps give
  // half of the 90 degrees.
  EXPECT_NEAR(cam->transform().eulerAngles().y, 45, 0.05f);  // 0.5 s of the second point's 1 s turn
  for (int i = 0; i < 30; ++i) path->FixedUpdate();
  EXPECT_TRUE(path->isRoted);

  AddUnit(false, 9, {50, 0, 0});
  path = preview(0, {-1, 9});
  // The first path left the camera turned by 90 degrees. Starting again from no rotation makes the
  // focus do the turning.
  cam->transform().set_rotation(wf::Quaternion(1, 0, 0, 0));
  for (int i = 0; i < 200; ++i) path->FixedUpdate();
  const wf::Vector3 towards = wf::Normalized(wf::Vector3(50, 0, 0) - cam->transform().position());
  EXPECT_GT(glm::dot(cam->transform().forward(), towards), 0.99f);
}

TEST_F(ShotTurns, AConstantPathTurnsEvenlyFromItsFirstToItsLastRotation) {
  const std::size_t n = 3;
  h->Preview({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, {{0, 0, 0}, {0, 10, 0}, {0, 80, 0}}, {-1, -1, 2000},
             std::vector<std::int32_t>(n, -1), std::vector<std::int32_t>(n, 0), std::vector<float>(n, -1),
             std::vector<float>(n, -1), std::vector<float>(n, 0), std::vector<std::int32_t>(n, 0),
             std::vector<float>(n, -1), 1, std::vector<std::int32_t>(n, 1));
  CameraBezier* path = h->cameraBezier.Alive();
  for (int i = 0; i < 25; ++i) path->FixedUpdate();  // a third of the way: time 0.75 of 2
  // Path time runs at 3 points / 2 s = 1.5 per second, so 0.5 s gives 0.75 of 2 segments and 30
  // degrees. The middle rotation of 10 plays no part.
  EXPECT_NEAR(cam->transform().eulerAngles().y, 80 * 0.75f / 2, 0.1f);
}

TEST_F(ShotTurns, APausedDollyHoldsAndAnEffectOrbitStartsBesideItsEffect) {
  cam->transform().set_position({0, 0, -10});
  h->lineMoveCtrl(0, 0, {0, 0, 0}, -1, 1, 0, 1);
  wf::Clock::Instance().set_timeScale(0);
  Frames(5);
  // Unlike the speed ramp, a dolly uses scaled time: it stays put but remains running, ready to go
  // on.
  ExpectNear(CameraAt(), {0, 0, -10});
  EXPECT_TRUE(h->isLineRunning);

  auto* effect = new wf::SceneObject("effect601");
  effect->transform().set_position({1, 0, 1});
  ZEvent bare("EFFECT_DONE", wf::Value(std::int32_t{601}));
  CameraShotMgr::Instance().OnEffectDone(bare);  // no object: nothing recorded
  EXPECT_TRUE(CameraShotMgr::Instance().effectDic.empty());
  ZEvent shown("EFFECT_DONE", wf::Value(std::int32_t{601}), wf::Value(effect));
  CameraShotMgr::Instance().OnEffectDone(shown);
  ASSERT_TRUE(h->circleAction_Effect(601, 10, 5, 2, 90, 1));
  // The camera is placed at once, without an update: distance 5 along x and height 2 are added to
  // the effect's (1, 0, 1).
  ExpectNear(CameraAt(), {6, 2, 1}, 1e-4f);
}

}  // namespace
}  // namespace game::testing
