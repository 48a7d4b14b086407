// Ray casts against the colliders of the loaded scenes, filtered by layer; the nearest hit wins.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/maths.h"

namespace wf {

class Collider;

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};
  float distance = 0;
  Collider* collider = nullptr;
};

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Physics {
 public:
  // Nearest hit along the ray within maxDistance (unlimited by default) on the masked layers. Triggers are
  // skipped unless asked for. The direction need not be normalised.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kAllLayers);
  // Every enabled collider whose world bounds meet the box, in creation order.
  static std::vector<Collider*> OverlapBox(Vector3 min, Vector3 max, std::uint32_t layerMask = kAllLayers);
  // Every enabled collider, in creation order (for the path-finding scan).
  static std::vector<Collider*> AllColliders();
};

}  // namespace wf
