#include "core/util.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace game {

float Util::GetYPos(wf::Vector3 point) {
  // Level scenes put their terrain objects on the "Terrain" layer; a scene without it has only the ground layers.
  const std::uint32_t mask = wf::Layers::GetMask({"Ground", "Ground2", "Terrain"});
  wf::RaycastHit hit;
  if (wf::Physics::Raycast(point + wf::Vector3(0, 100, 0), {0, -1, 0}, hit, wf::kInfinity, mask))
    return hit.point.y + 0.1f;
  return point.y;
}

wf::Vector3 Util::GetPhysicsPos(wf::Vector3 point) { return {point.x, GetYPos(point), point.z}; }

}  // namespace game
