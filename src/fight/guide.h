// The guide marker: a path-following object that walks nowhere by itself. Scripts ask it for a path to a point and
// read from it, frame by frame, the waypoint to head for, so a marker can lead the player's eye along the road.
#pragma once

#include "combat/units/ai_path.h"

namespace game {

class Guide : public AIPath {
 public:
  static constexpr const char* PATHCOMPLETE = "PATHCOMPLETE";

  bool isPathCom = false;

  // Hooks its own completion handler to the seeker and stands still: only its path is wanted, not its walk.
  void Start() override;

  // Asks the seeker for a path from where the marker stands to `pos`.
  void UpdateTargetPos(wf::Vector3 pos);
  void OnPathComplete(wf::Path* p) override;
  // The point on the current path to head for from `currentPosition`; the zero vector without a path.
  wf::Vector3 getVect(wf::Vector3 currentPosition);
};

}  // namespace game
