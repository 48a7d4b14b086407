// The boss-intro records, read once from the file "Data/Animation/bossAniInfo" when first asked for, kept for the
// run. A file that is missing or does not read is logged and gives no shows; the fights go on without them.
#pragma once

#include <cstdint>
#include <map>

#include "platform/base/maths.h"
#include "presentation/boss_ani_info.pb.h"

namespace game {

class BossAnimationConfig {
 public:
  static constexpr const char* ADDRESS = "Data/Animation/bossAniInfo";
  static BossAnimationConfig& Instance();
  BossAnimationConfig();

  // The record of that intro id, or null after an INFO line.
  const BossAnimationInfo* GetBossCfg(std::int32_t id) const;

  std::map<std::int32_t, const BossAnimationInfo*> dicBossCfg;

 private:
  BossAnimationInfos root_;
};

inline wf::Vector3 TrigerPos(const BossAnimationInfo& r) { return {r.trigerpos_x(), r.trigerpos_y(), r.trigerpos_z()}; }
inline wf::Vector3 BossPos(const BossAnimationInfo& r) { return {r.bosspos_x(), r.bosspos_y(), r.bosspos_z()}; }
inline wf::Vector3 PosOf(const AnimationPointJSC& p) { return {p.px(), p.py(), p.pz()}; }
inline wf::Vector3 RotOf(const AnimationPointJSC& p) { return {p.rx(), p.ry(), p.rz()}; }
inline wf::Vector3 VibrationV3(const AnimationPointJSC& p) { return {p.vx(), p.vy(), p.vz()}; }

}  // namespace game
