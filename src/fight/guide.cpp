/*
 * Serves waypoints to a caller that does the moving: UpdateTargetPos starts a search,
 * OnPathComplete announces its answer, and getVect steps along the points as the given position
 * nears them.
 */
#include "fight/guide.h"

#include <algorithm>

#include "core/event_bus.h"
#include "platform/base/clock.h"

namespace game {

void Guide::Start() {
  if (auto* s = seeker.Alive()) s->AddPathCallback(wf::Seeker::PathCallback::Bind<&Guide::OnPathComplete>(this));
  speed = 0;
}

void Guide::UpdateTargetPos(wf::Vector3 pos) {
  if (auto* s = seeker.Alive()) s->StartPath(transform().position(), pos);
}

void Guide::OnPathComplete(wf::Path* p) {
  AIPath::OnPathComplete(p);
  // Set before the event goes out, so its listeners already read true.
  isPathCom = true;
  ZEventCenter::DispatchEvent(ZEvent(PATHCOMPLETE));
}

wf::Vector3 Guide::getVect(wf::Vector3 currentPosition) {
  if (!path || path->vectorPath.empty()) return {0, 0, 0};
  auto& points = path->vectorPath;
  // A lone point gets the current position in front of it, so that index 1 exists for the clamp
  // below.
  if (points.size() == 1) points.insert(points.begin(), currentPosition);
  const auto last = static_cast<std::int32_t>(points.size()) - 1;
  currentWaypointIndex = std::max(std::min(currentWaypointIndex, last), 1);
  const float pickSqr = pickNextWaypointDist * pickNextWaypointDist;
  while (currentWaypointIndex < last &&
         XZSqrMagnitude(points[static_cast<std::size_t>(currentWaypointIndex)], currentPosition) < pickSqr) {
    lastFoundWaypointPosition = currentPosition;
    lastFoundWaypointTime = wf::Clock::Instance().time();
    ++currentWaypointIndex;
  }
  // Aims one point past the current one: with 4 points and index 2 it returns point 3, and at
  // index 3 it stays on that last point.
  const std::int32_t next = currentWaypointIndex + 1;
  return points[static_cast<std::size_t>(next <= last ? next : last)];
}

}  // namespace game
