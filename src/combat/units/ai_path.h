// The path-following agent every unit stands on: it asks the seeker for a path to its target, follows the waypoints
// with look-ahead, slowdown and turning, and says when the end is reached. It moves nothing itself: each unit kind
// moves its unit from the velocity this agent computes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/maths.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

namespace game {

class AIPath : public wf::Component {
 public:
  AIPath() = default;
  ~AIPath() override;

  std::uint32_t AIId = 0;  // kept for the script layer
  float repathRate = 0.5f;
  wf::Ref<wf::Transform> target;
  bool canSearch = true;
  bool _canMove = true;
  bool canMoveNextWaypoint = true;  // kept for the script layer
  float speed = 3;
  float turningSpeed = 5;
  float slowdownDistance = 0.6f;
  float pickNextWaypointDist = 2;
  float forwardLook = 1;
  float endReachedDistance = 0.2f;
  bool closestOnPathCheck = true;
  float minMoveScale = 0.05f;
  wf::Ref<wf::Seeker> seeker;
  wf::Ref<wf::Transform> tr;
  float lastRepath = -9999;
  std::shared_ptr<wf::Path> path;
  wf::Ref<wf::CharacterController> controller;
  wf::Ref<wf::NavmeshController> navController;
  wf::Ref<wf::LocalAvoidanceController> rvoController;
  wf::Ref<wf::Rigidbody> rigid;
  std::int32_t currentWaypointIndex = 0;
  bool targetReached = false;
  bool canSearchAgain = true;
  wf::Vector3 lastFoundWaypointPosition{0, 0, 0};
  float lastFoundWaypointTime = -9999;
  bool startHasRun = false;
  bool IsSearchPathing = false;
  wf::Vector3 targetPoint{0, 0, 0};
  wf::Vector3 targetDirection{0, 0, 0};

  virtual bool canMove() const { return _canMove; }
  virtual void set_canMove(bool value) { _canMove = value; }
  bool TargetReached() const { return targetReached; }

  // Engine callbacks: creation caches the companions, start runs the enable step once, enable hooks the seeker.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override {}

  // Starts a search from the feet to the target; throws "Target is null" without one.
  virtual std::shared_ptr<wf::Path> SearchPath();
  virtual void OnTargetReached() {}
  virtual void OnPathComplete(wf::Path* p);
  virtual wf::Vector3 GetFeetPosition();
  virtual void RotateTowards(wf::Vector3 dir);

  // One periodic attempt; the seconds to wait before the next.
  float TrySearchPath();
  wf::Routine RepeatTrySearchPath();
  // This frame's velocity; also moves the waypoint index and the reached state. Allocates nothing.
  wf::Vector3 CalculateVelocity(wf::Vector3 currentPosition);
  wf::Vector3 CalculateTargetPoint(wf::Vector3 p, wf::Vector3 a, wf::Vector3 b) const;
  static float XZSqrMagnitude(wf::Vector3 a, wf::Vector3 b);

  // The agent's own completion callback, as the seeker holds it.
  wf::Seeker::PathCallback PathCompleteCallback();

 private:
  wf::RoutineHandle repeatSearch_;
};

}  // namespace game
