/*
 * Hashes each unit's id, hit points and rounded position once per frame and adds the hash to a
 * running sum, which Hex prints. A unit that stands still adds its hash again in each frame, so
 * the digest also depends on how many frames were counted.
 */
#include "app/fight_digest.h"

#include <cmath>
#include <cstdio>

#include "combat/units/combat_entity.h"
#include "platform/scene/scene_object.h"

namespace app {
namespace {

// Takes the value's eight bytes, lowest first. Each step builds on the last, so the order of the
// Mix calls matters.
std::uint32_t Mix(std::uint32_t h, std::int64_t v) {
  auto u = static_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) {
    h ^= static_cast<std::uint32_t>(u & 0xff);
    h *= 16777619u;
    u >>= 8;
  }
  return h;
}

// Millimetres: positions that agree to well under a millimetre are the same.
std::int64_t Quantised(float v) { return std::isfinite(v) ? static_cast<std::int64_t>(std::lround(v * 1000)) : -1; }

}  // namespace

void FightDigest::AddFrame() {
  for (const char* holder : {"Heros", "Monsters"}) {
    wf::SceneObject* root = wf::SceneObject::Find(holder);
    if (!root) continue;
    for (auto* unit : root->GetComponentsInChildren<game::CombatEntity>()) {
      if (!unit) continue;
      wf::Vector3 p = unit->transform().position();
      std::uint32_t h = 2166136261u;
      h = Mix(h, unit->id);
      h = Mix(h, static_cast<std::int64_t>(unit->hp()));
      h = Mix(h, Quantised(p.x));
      h = Mix(h, Quantised(p.y));
      h = Mix(h, Quantised(p.z));
      sum_ += h;
    }
  }
}

std::string FightDigest::Hex() const {
  char text[16];
  // Pads to eight digits: a sum of 255 gives "000000ff".
  std::snprintf(text, sizeof text, "%08x", sum_);
  return text;
}

}  // namespace app
